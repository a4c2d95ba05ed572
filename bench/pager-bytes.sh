#!/usr/bin/env bash
# What a pager sends to the terminal for the pages reader_bench's BM_BytesPerDown and
# BM_BytesPerPgDn walk: the issue's rows (reader_bench --issue-text: glyphs in UTF-8, colours as
# SGR) in `less -R` on a pseudo-terminal of 80 x 25, one Down (j) or one PgDn (space) at a time
# through the whole file, each key sent when less has done with the one before (reader_bench
# --pty-bytes); with colour, and as plain text for reference; for each TERM of the reader's
# benchmarks (BM_BytesPerDown/TERM, BM_BytesPerPgDn/TERM).
#
#   bench/pager-bytes.sh [BUILD_DIR]      (default build/; needs less)
#   ROWS=26 bench/pager-bytes.sh ...      pages of 25 text rows, as many as the reader shows
#   TERMS="xterm-256color linux" ...      other terminals
set -eu
build=${1:-build}
rows=${ROWS:-25}
bench=$build/bin/reader_bench
. "$(dirname "$0")/beside-less.sh"
besidepager pager-bytes "$bench"
"$bench" --issue-plain >"$work/plain.txt"
lines=$(wc -l <"$work/plain.txt")
page=$((rows - 1))  # less keeps the last row for its prompt

for term in ${TERMS:-xterm-256color tmux-256color screen-256color linux vt100}; do
  pager=(env TERM="$term" LANG=C.UTF-8 LC_ALL=C.UTF-8 LESS= LESSOPEN= LESSCLOSE=
         LESSHISTFILE=- less -R)
  echo "less -R, 80 x $rows, TERM=$term, $lines rows ($page per page):"
  for kind in colour plain; do
    # Only keys that move: Down to the last full page, PgDn while a whole page follows.
    printf '  %-6s Down: ' "$kind"
    "$bench" --pty-bytes "$rows" j $((lines - page)) "${pager[@]}" "$work/$kind.txt"
    printf '  %-6s PgDn: ' "$kind"
    "$bench" --pty-bytes "$rows" ' ' $(((lines - page) / page)) "${pager[@]}" "$work/$kind.txt"
  done
done
