#!/usr/bin/env bash
# Gives every benchmark of a build one quick run, so that they keep working.
# For real measurements run a benchmark by hand without the short minimum time.
# usage: run-bench.sh <build-dir>
set -euo pipefail
build=$1
shopt -s nullglob
benches=("$build"/bench-targets/*)
if [ ${#benches[@]} -eq 0 ]; then
  echo "no benchmarks in $build" >&2
  exit 1
fi
for bench in "${benches[@]}"; do
  echo "bench: $(basename "$bench")"
  "$bench" --benchmark_min_time=0.01 --benchmark_color=false
done
