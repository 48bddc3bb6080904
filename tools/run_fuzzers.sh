#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a short while, from its seed corpus when one exists.
# Inputs may reach 256 KB (libFuzzer's default stops at 4 KB), so long texts, deep documents
# and large picture headers are tried too.
set -euo pipefail
build_dir=${1:?build folder}
seconds=${FUZZ_SECONDS:-20}
max_len=${FUZZ_MAX_LEN:-262144}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
for target in "$build_dir"/tests/fuzz/fuzz_*; do
  [[ -x "$target" && ! -d "$target" ]] || continue
  name=$(basename "$target")
  corpus=$(mktemp -d)
  seeds="$root/tests/fuzz/corpus/$name"
  [[ -d "$seeds" ]] && cp -r "$seeds"/. "$corpus"/
  echo "fuzz: $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 "$corpus"
  rm -rf "$corpus"
done
