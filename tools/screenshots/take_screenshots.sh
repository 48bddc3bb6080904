#!/usr/bin/env bash
# Takes the screenshots of the software-centre description (packaging/screenshots/) with the
# built app itself: headless, in a fresh data folder, playing screenshots.json.
# Usage: tools/screenshots/take_screenshots.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
out="$root/packaging/screenshots"

data="$(mktemp -d "${TMPDIR:-/tmp}/tollavex-screenshots-XXXXXX")"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
# The script's screenshot steps write into the current folder.
cd "$out"
XDG_CONFIG_HOME="$data/config" XDG_DATA_HOME="$data/share" \
  "$build/app/tollavex" --headless --fixed-dt 0.0166667 --data-dir "$data/data" \
  --script "$here/screenshots.json" --screenshot "$out/cards-list.png"
echo "screenshots written to $out: $(ls "$out" | tr '\n' ' ')"
