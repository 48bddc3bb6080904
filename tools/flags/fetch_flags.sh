#!/usr/bin/env bash
# Installs the national flags into assets/flags (nothing to do when they are already there).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
exec /usr/bin/python3 "$here/make_flag_set.py" "$@"
