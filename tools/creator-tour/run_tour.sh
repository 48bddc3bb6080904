#!/usr/bin/env bash
# Walks the card creator as a new fan would, in a real window under Xvfb, and leaves a
# screenshot of every stop: the gallery grid of a folder of test pictures (one of them not a
# picture), "No camera found", the cut-out, framing the photo and a double tap, the country
# search, the discard and delete questions, the toasts, the real-player rows and their drawn
# portraits. Look at the pictures; the run fails on a step that cannot be done.
# Usage: tools/creator-tour/run_tour.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
out="$(mkdir -p "${2:-$build/creator-tour}" && cd "${2:-$build/creator-tour}" && pwd)"
samples=/usr/lib/python3/dist-packages/skimage/data

home="$(mktemp -d "${TMPDIR:-/tmp}/tollavex-tour-XXXXXX")"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Pictures" "$home/Downloads" "$home/Desktop" "$home/data"
# Oldest first, so the grid shows them newest first: the portrait, the broken file, the rest.
for picture in coffee.png chelsea.png rocket.jpg; do
  cp "$samples/$picture" "$home/Pictures/"
  touch -d "-$((RANDOM % 50 + 10)) minutes" "$home/Pictures/$picture"
done
echo "these are words" > "$home/Pictures/broken.png"
touch -d "-5 minutes" "$home/Pictures/broken.png"
cp "$samples/astronaut.png" "$home/Pictures/"
cp "$samples/horse.png" "$home/Downloads/"
# Alone in its folder, so the tour can tap it: a list's reused rows share one name.
cp "$samples/astronaut.png" "$home/Desktop/portrait.png"

cd "$out"
env -u XDG_PICTURES_DIR -u XDG_DOWNLOAD_DIR -u XDG_DESKTOP_DIR \
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  xvfb-run -a -s "-screen 0 1080x1920x24" \
  "$build/app/tollavex" --data-dir "$home/data" --script "$here/tour.json"
echo "tour screenshots in $out: $(ls "$out" | tr '\n' ' ')"
