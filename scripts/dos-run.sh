#!/usr/bin/env bash
# Opens the issue's floppy in DOSBox as drive A: and starts the reader.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
img=$top/build-dos/issue1.img
[ -f "$img" ] || { echo "no floppy image: run 'make dos' first" >&2; exit 1; }
exec dosbox -c "imgmount a \"$img\" -t floppy" -c "a:" -c "dir /w" -c "issuevw"
