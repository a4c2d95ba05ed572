#!/usr/bin/env bash
# CPU time per viewer key of the DOS reader in DOSBox at a fixed cycle count (default 3000, a
# 386SX-16): bench/dos/key-rate.sh [CYCLES]        (after `make dos`)
# At fixed cycles DOSBox's own time is counted in instructions, so the figures do not move with
# the host's load.
set -eu
. "$(dirname "$0")/dosbox_run.sh"
cycles=${1:-3000}
dosbox_run KEYRATE.EXE "$cycles"
echo "DOSBox, cycles=fixed $cycles: CPU time per key in the viewer"
tr -d '\r' <"$work/KEYRATE.TXT" | while read -r key keys ticks tenths; do
  # tenths of a microsecond per key, as milliseconds and as cycles at this speed
  printf '%-13s %7d.%04d ms %8d cycles   (%d keys in %d ticks)\n' "$key" \
    $((tenths / 10000)) $((tenths % 10000)) $((tenths * cycles / 10000)) "$keys" "$ticks"
done
