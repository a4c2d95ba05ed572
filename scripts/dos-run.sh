#!/usr/bin/env bash
# Opens the issue's floppy in DOSBox as drive A: and starts the reader. DOSBox's BIOS has no
# Ctrl-Break, so the test fixture BREAKKEY.COM is loaded first, from a drive of its own: with it
# Ctrl+ScrollLock is Ctrl-Break.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
img=$top/build-dos/issue1.img
[ -f "$img" ] || { echo "no floppy image: run 'make dos' first" >&2; exit 1; }
tools=$(mktemp -d)
trap 'rm -rf "$tools"' EXIT
cp "$top/build-dos/BREAKKEY.COM" "$tools/"
dosbox -c "mount t \"$tools\"" -c "t:\\breakkey" -c "imgmount a \"$img\" -t floppy" -c "a:" \
  -c "dir /w" -c "issuevw"
