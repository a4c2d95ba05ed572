#!/usr/bin/env bash
# Runs every benchmark of the host build (build/bin/*_bench), with repetitions so that the
# medians mean something on a shared machine. Extra arguments go to each benchmark.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
found=0
for b in "$top"/build/bin/*_bench; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"
done
[ "$found" = 1 ] || { echo "no benchmarks in build/bin: run 'make build' first" >&2; exit 1; }
