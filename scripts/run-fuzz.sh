#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time each.
# usage: run-fuzz.sh <build-dir> [seconds-per-target]
set -euo pipefail
build=$1
seconds=${2:-8}
src=$(cd "$(dirname "$0")/.." && pwd)
targets=("$build"/fuzz-targets/*)
if [ ! -e "${targets[0]}" ]; then
  echo "no fuzz targets in $build" >&2
  exit 1
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/vellora-fuzz.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="$work/$name"
  mkdir -p "$corpus" "$work/artifacts-$name"
  seeds=()
  [ -d "$src/fuzz/corpus/$name" ] && seeds=("$src/fuzz/corpus/$name")
  # A target's own options (a larger input cap, say) sit beside it in fuzz/<name>.options.
  options=()
  [ -f "$src/fuzz/$name.options" ] && read -r -a options <"$src/fuzz/$name.options"
  echo "fuzz: $name for ${seconds}s"
  # Each target gets a temporary folder of its own, which must be empty when it ends.
  mkdir -p "$work/tmp-$name"
  if ! TMPDIR="$work/tmp-$name" "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "${options[@]}" \
        -artifact_prefix="$work/artifacts-$name/" "$corpus" "${seeds[@]}" >"$work/$name.log" 2>&1; then
    tail -n 60 "$work/$name.log" >&2
    mkdir -p "$build/fuzz-failures"
    cp -r "$work/artifacts-$name" "$build/fuzz-failures/" || true
    echo "fuzz: $name FAILED (crash input kept in $build/fuzz-failures/)" >&2
    exit 1
  fi
  grep -Eo 'exec/s: [0-9]+' "$work/$name.log" | tail -n 1 | sed "s/^/fuzz: $name /"
  if [ -n "$(ls -A "$work/tmp-$name")" ]; then
    ls -A "$work/tmp-$name" >&2
    echo "fuzz: $name FAILED (it left files in its temporary folder)" >&2
    exit 1
  fi
done
echo "fuzz: ${#targets[@]} target(s) ran clean"
