#!/usr/bin/env bash
# Runs every benchmark of a build and prints its figures.
set -euo pipefail
build_dir=${1:?build folder}
shopt -s nullglob
for b in "$build_dir"/bench/bench_*; do
  [[ -x "$b" && ! -d "$b" ]] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.5
done
# Whole-program figures, measured from outside the program.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
for s in "$here"/bench/*.sh; do
  echo "== $(basename "$s")"
  bash "$s" "$build_dir"
done
