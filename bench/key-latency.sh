#!/usr/bin/env bash
# Key to last byte: the time from a key written to the pseudo-terminal to the last byte of what it
# brought, for issueview (a section opened, then Down or PgDn through it) and for `less -R` on the
# issue's own rows (reader_bench --issue-text), 80 x 25, TERM=xterm-256color and tmux-256color.
#
#   bench/key-latency.sh [BUILD_DIR]      (default build/; needs less)
set -eu
build=${1:-build}
bench=$build/bin/reader_bench
view=$build/bin/issueview
. "$(dirname "$0")/beside-less.sh"
besidepager key-latency "$bench" "$view"
for term in xterm-256color tmux-256color; do
  run=(env TERM="$term" LANG=C.UTF-8 LC_ALL=C.UTF-8)
  echo "TERM=$term, 80 x 25:"
  # The Introduction and on: 40 Downs stay inside the issue; PgDn 30 times from the Introduction.
  printf '  issueview Down: '
  "$bench" --pty-latency 25 $'\r' $'\e[B' 300 "${run[@]}" "$view"
  printf '  issueview PgDn: '
  "$bench" --pty-latency 25 $'\r' $'\e[6~' 30 "${run[@]}" "$view"
  pager=("${run[@]}" LESS= LESSOPEN= LESSCLOSE= LESSHISTFILE=- less -R "$work/colour.txt")
  printf '  less -R   Down: '
  "$bench" --pty-latency 25 '' j 300 "${pager[@]}"
  printf '  less -R   PgDn: '
  "$bench" --pty-latency 25 '' ' ' 30 "${pager[@]}"
done
