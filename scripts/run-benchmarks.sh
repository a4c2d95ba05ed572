#!/usr/bin/env bash
# Runs every benchmark of the host build (build/bin/*_bench), with repetitions so that the
# medians mean something on a shared machine. Extra arguments go to each benchmark.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
found=0
for b in "$top"/build/bin/*_bench; do
  [ -x "$b" ] || continue
  found=1
  if [ "$(basename "$b")" = window_bench ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "== window_bench: skipped, it needs a display (run it under xvfb-run -a, or on a desktop)"
    continue
  fi
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"
done
[ "$found" = 1 ] || { echo "no benchmarks in build/bin: run 'make build' first" >&2; exit 1; }
