#!/usr/bin/env bash
# The kill drill: runs the app saving card after card (each with a photo and its two pictures),
# kills it with SIGKILL at a random moment of a save, starts it again on what was left and
# counts, after that start, torn files, records without pictures, pictures without records and
# leftover temporary files. All four must stay zero; the script fails when one does not.
#
# Usage: tools/kill_drill.sh [BUILD_DIR] [KILLS]   (defaults: build, 320)
# Needs a build with the tests (make build). Takes about a second or two per kill.
set -euo pipefail

build_dir=${1:-build}
kills=${2:-320}
# A fresh data folder every so many kills keeps each start as quick as a fan's.
kills_per_folder=${KILLS_PER_FOLDER:-20}
drill="$build_dir/tests/tollavex-card-save-drill"
[[ -x "$drill" ]] || { echo "kill_drill: $drill is missing; run make build first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
log="$work/drill.log"

declare -A before_total=() after_total=()
keys=(tornFiles recordsWithoutPictures picturesWithoutRecords temporaryFiles)
for key in "${keys[@]}"; do before_total[$key]=0; after_total[$key]=0; done
save_ms=250  # how long a save takes, learnt as the drill goes
saves_seen=0

add_counts() {  # add_counts <array name> "key=value …"
  local -n total=$1
  local pair
  for pair in $2; do
    local key=${pair%%=*} value=${pair#*=}
    [[ -v "total[$key]" ]] && total[$key]=$((total[$key] + value))
  done
  return 0
}

for ((kill = 1; kill <= kills; kill++)); do
  if (((kill - 1) % kills_per_folder == 0)); then rm -rf "$data"; fi
  # Kill during the first, second or third save of this run.
  target=$((RANDOM % 3 + 1))
  coproc SAVER { exec "$drill" save-loop "$data" 2>>"$log"; }
  saver=$SAVER_PID
  while read -r word number millis <&"${SAVER[0]}"; do
    if [[ $word == saved ]]; then
      save_ms=$(((save_ms * 3 + millis) / 4))
      saves_seen=$((saves_seen + 1))
    elif [[ $word == saving && $number -ge $target ]]; then
      delay=$((RANDOM % (save_ms + 1)))
      sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
      kill -KILL "$saver" 2>/dev/null || true
      break
    fi
  done
  wait "$saver" 2>/dev/null || true

  report=$("$drill" check "$data" 2>>"$log") || { echo "kill_drill: the start after kill $kill failed" >&2; exit 1; }
  before=$(sed -n 's/^before //p' <<<"$report")
  after=$(sed -n 's/^after //p' <<<"$report")
  add_counts before_total "$before"
  add_counts after_total "$after"
  for key in "${keys[@]}"; do
    if ! grep -q "$key=0" <<<"$after"; then
      echo "kill $kill: after the next start: $after" >&2
    fi
  done
  ((kill % 20 == 0)) && echo "kill_drill: $kill of $kills kills done"
done

echo "kill_drill: $kills SIGKILLs during saves ($saves_seen saves finished between them; a save takes about ${save_ms} ms)"
echo "right after the kills, summed:  $(for k in "${keys[@]}"; do printf '%s=%s ' "$k" "${before_total[$k]}"; done)"
echo "after the next start, summed:   $(for k in "${keys[@]}"; do printf '%s=%s ' "$k" "${after_total[$k]}"; done)"
failed=0
for key in "${keys[@]}"; do ((after_total[$key] == 0)) || failed=1; done
exit $failed
