#!/usr/bin/env bash
# Installs the built app into an empty DESTDIR, as `make install` would under /usr, without
# building anything.
set -euo pipefail
build_dir="$1" destdir="$2"
rm -rf "$destdir"
DESTDIR="$destdir" cmake --install "$build_dir" --prefix /usr --component app >/dev/null
echo "installed into $destdir"
