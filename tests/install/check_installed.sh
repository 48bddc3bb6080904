#!/usr/bin/env bash
# Uses an installed copy of the app the way a user would: its files are where the desktop looks
# for them, both programs say their version, and tollavex runs from there with no source tree
# or build folder to lean on.
set -euo pipefail
root="$1" version="$2" app_id="$3"
prefix="$root/usr"
fail() { echo "FAIL: $*" >&2; exit 1; }

for file in \
  "bin/tollavex" "bin/tollavex-admin" \
  "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
  "share/icons/hicolor/scalable/apps/$app_id.svg" "share/icons/hicolor/256x256/apps/$app_id.png" \
  "share/tollavex/data/male_players.csv" "share/tollavex/cards/designs.json" \
  "share/tollavex/formations/formations.json" "share/tollavex/sounds/button_press.wav" \
  "lib/tollavex/libtollavex_camera.so" "lib/tollavex/libtollavex_segmentation.so"; do
  [[ -s "$prefix/$file" ]] || fail "$file is missing from the installed tree"
done

# The PNG icon is the 256 pixel square its folder promises (width and height from IHDR).
read -r width height < <(od -An -t u1 -j 16 -N 8 "$prefix/share/icons/hicolor/256x256/apps/$app_id.png" |
  awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
[[ "$width x $height" == "256 x 256" ]] || fail "the PNG icon is $width x $height"

[[ "$("$prefix/bin/tollavex" --version)" == "tollavex $version" ]] || fail "tollavex --version"
[[ "$("$prefix/bin/tollavex-admin" --version)" == "tollavex-admin $version" ]] ||
  fail "tollavex-admin --version"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tollavex-installed-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
# Out of the source tree, with no display and the run's settings kept in the scratch folder.
cd "$scratch"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/share" \
  "$prefix/bin/tollavex" --headless --frames 30 --data-dir "$scratch/data" 2>"$scratch/log" || status=$?
[[ $status -eq 0 ]] || { cat "$scratch/log" >&2; fail "the installed tollavex exited with $status"; }
grep -qF "Shipped assets: $prefix/share/tollavex" "$scratch/log" ||
  { cat "$scratch/log" >&2; fail "the installed tollavex did not read its installed assets"; }
if grep -E "\[(error|warning)\]" "$scratch/log" >&2; then
  fail "the installed tollavex complained"
fi
echo "the installed tollavex ran 30 frames from $prefix"

# The segmentation module opens from the installed layout: a background removal with the
# installed model (when setup fetched it).
portrait=/usr/lib/python3/dist-packages/skimage/data/astronaut.png
if [[ -f "$prefix/share/tollavex/models/person_segmentation.onnx" && -f "$portrait" ]]; then
  "$prefix/bin/tollavex-admin" remove-background --in "$portrait" --out "$scratch/cut.png" \
    >"$scratch/admin.log" 2>&1 || { cat "$scratch/admin.log" >&2; fail "remove-background"; }
  [[ -s "$scratch/cut.png" ]] || fail "remove-background wrote no picture"
  echo "the installed tollavex-admin removed a background"
fi
