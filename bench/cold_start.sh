#!/usr/bin/env bash
# Cold start of the headless executable through the housekeeper's start-up, as a whole process:
# one frame, fresh data folder each run (a first launch), release build. Prints the mean and best.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/velmor
[ -x "$bin" ] || cmake --build --preset release --target velmor_app >/dev/null
runs=${1:-20}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
total=0 best=999999
for i in $(seq "$runs"); do
  rm -rf "$data"/*
  t0=$(date +%s%N)
  VELMOR_DATA="$data" "$bin" --headless --frames 1 --content "$PWD/content" >/dev/null 2>&1
  t1=$(date +%s%N)
  ms=$(( (t1 - t0) / 1000000 ))
  total=$(( total + ms )); [ "$ms" -lt "$best" ] && best=$ms
done
echo "cold start to the end of the housekeeper's start-up: mean $(( total / runs )) ms, best ${best} ms over ${runs} runs"
