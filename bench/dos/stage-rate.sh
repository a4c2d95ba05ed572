#!/usr/bin/env bash
# Batches per second of each shapeshow stage in DOSBox at a fixed cycle count (default 20000):
#   bench/dos/stage-rate.sh [CYCLES]        (after `make dos`)
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
cycles=${1:-20000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$top/build-dos/STAGERAT.EXE" "$work/"
printf 'STAGERAT.EXE\r\nEXIT\r\n' >"$work/RUN.BAT"
DOSBOX_CYCLES="fixed $cycles" DOSBOX_TIMEOUT=200 "$top/tests/dos/dosbox.sh" "$work" RUN.BAT
echo "DOSBox, cycles=fixed $cycles: batches per second"
tr -d '\r' <"$work/STAGERAT.TXT" | while read -r stage batches ticks tenths name; do
  printf '%2d %-19s %6d.%d   (%d batches in %d ticks)\n' "$stage" "$name" \
    $((tenths / 10)) $((tenths % 10)) "$batches" "$ticks"
done
