#!/usr/bin/env bash
# The whole program from its start to its first frame, as a fan's first launch: the headless
# app on a fresh data folder, one frame. Prints the median wall time and peak memory of a few
# runs beside the targets. The target machine has two cores: run it under `taskset -c 0,1`.
# usage: bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build_dir=${1:?build folder}
runs=${2:-7}
app="$build_dir/app/tollavex"
[[ -x "$app" ]] || { echo "startup: $app is not built" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tollavex-startup-XXXXXX")
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
what="tollavex --headless --frames 1, fresh data folder"
: > "$work/times"
for ((i = 0; i < runs; i++)); do
  rm -rf "$work/data"
  /usr/bin/time -f "%e %M" -o "$work/one" \
    "$app" --headless --frames 1 --data-dir "$work/data" > /dev/null 2>&1 ||
    { echo "startup: the app failed" >&2; exit 1; }
  cat "$work/one" >> "$work/times"
done
wall=$(awk '{print $1 * 1000}' "$work/times" | median)
rss=$(awk '{print $2 / 1024}' "$work/times" | median)
echo "$what"
printf '  wall, median of %d runs: %6.0f ms   (target: under 200 ms)\n' "$runs" "$wall"
printf '  peak memory, median:     %6.0f MB   (target: under 120 MB)\n' "$rss"

: > "$work/times"
for ((i = 0; i < runs; i++)); do
  /usr/bin/time -f "%e %M" -o "$work/one" "$app" --help > /dev/null 2>&1 || true
  cat "$work/one" >> "$work/times"
done
echo "tollavex --help (the program's load alone)"
printf '  wall, median of %d runs: %6.0f ms\n' "$runs" "$(awk '{print $1 * 1000}' "$work/times" | median)"
printf '  peak memory, median:     %6.0f MB\n' "$(awk '{print $2 / 1024}' "$work/times" | median)"
