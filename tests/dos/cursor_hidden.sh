#!/usr/bin/env bash
# Whether the hardware cursor stayed out of sight at every wait for a key of the screen check:
#   cursor_hidden.sh CURSOR.TXT SCREENS
# Each line of CURSOR.TXT (cursor_dos.cpp) holds the rows in use, the CRT controller's cursor
# start register, the start address of the page shown and the cursor's location. The cursor
# shows unless bit 5 of the start register turns it off or its location lies outside the rows
# shown. (A start line below the end line is no way to hide it: the EGA then draws a split cursor.)
set -eu
file=$1 screens=$2
[ -s "$file" ] || { echo "FAIL: no cursor registers in $file" >&2; exit 1; }
tr -d '\r' <"$file" | awk -v screens="$screens" '
  {
    rows = $1; start = $2; page = $3; location = $4
    cell = (location - page + 65536) % 65536
    if (int(start / 32) % 2 == 0 && cell < rows * 80) {
      printf "FAIL: at screen %d the cursor shows at row %d, column %d (start register %02Xh, location %04Xh, page at %04Xh)\n",
        NR - 1, int(cell / 80), cell % 80, start, location, page > "/dev/stderr"
      bad = 1
    }
  }
  END {
    if (NR != screens) { printf "FAIL: cursor registers for %d screens of %d\n", NR, screens > "/dev/stderr"; exit 1 }
    if (bad) exit 1
    printf "the cursor out of sight at all %d screens (last: start register %02Xh, location %04Xh)\n", NR, start, location
  }'
