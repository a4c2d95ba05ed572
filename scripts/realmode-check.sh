#!/usr/bin/env bash
# Compiles every core source (the lists in reader/sources.cmake and demo/sources.cmake) for 16-bit
# real mode, as the DOS build does.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
flags=(--target=i386-unknown-none -m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti
       -fno-pic -fno-stack-protector -fno-asynchronous-unwind-tables -mno-mmx -mno-sse
       -std=c++20 -Os -Wall -Wextra -Werror -nostdinc -isystem "$(clang++ -print-resource-dir)/include"
       -I "$top/platform/dos" -DDEMO_HARDWARE_DIVIDE)
n=0
sources=$(cmake -P "$top/scripts/core-sources.cmake")
[ -n "$sources" ] || { echo "no core sources listed" >&2; exit 1; }
while IFS= read -r src; do
  dir=$(dirname "$src")
  clang++ "${flags[@]}" -I "$dir" -c "$src" -o "$out/$(basename "$src").o"
  n=$((n + 1))
done <<<"$sources"
echo "real-mode compile: $n core sources"
