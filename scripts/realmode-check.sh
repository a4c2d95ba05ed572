#!/usr/bin/env bash
# Compiles every core source (reader/, demo/) for 16-bit real mode, as the DOS build will.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
flags=(--target=i386-unknown-none -m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti
       -fno-pic -fno-stack-protector -fno-asynchronous-unwind-tables -mno-mmx -mno-sse
       -std=c++20 -Os -Wall -Wextra -Werror -nostdinc -isystem "$(clang++ -print-resource-dir)/include"
       -I "$top/platform/dos" -DDEMO_HARDWARE_DIVIDE)
n=0
for src in "$top"/reader/*.cpp "$top"/demo/*.cpp; do
  [ -e "$src" ] || continue
  dir=$(dirname "$src")
  clang++ "${flags[@]}" -I "$dir" -c "$src" -o "$out/$(basename "$src").o"
  n=$((n + 1))
done
echo "real-mode compile: $n core sources"
