#!/usr/bin/env bash
# Batches per second of each shapeshow stage in DOSBox at a fixed cycle count (default 20000):
#   bench/dos/stage-rate.sh [CYCLES]        (after `make dos`)
set -eu
. "$(dirname "$0")/dosbox_run.sh"
cycles=${1:-20000}
dosbox_run STAGERAT.EXE "$cycles"
echo "DOSBox, cycles=fixed $cycles: batches per second"
tr -d '\r' <"$work/STAGERAT.TXT" | while read -r stage batches ticks tenths name; do
  printf '%2d %-19s %6d.%d   (%d batches in %d ticks)\n' "$stage" "$name" \
    $((tenths / 10)) $((tenths % 10)) "$batches" "$ticks"
done
