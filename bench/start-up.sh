#!/usr/bin/env bash
# Start-up beside a pager: issueview and `less -R` on the issue's own rows (reader_bench
# --issue-text), turn about on a pseudo-terminal of 80 x 25, each timed from fork to the last byte
# of its first screen, with its peak resident set; medians of RUNS (default 40).
#
#   bench/start-up.sh [BUILD_DIR] [RUNS]      (default build/ and 40; needs less)
set -eu
build=${1:-build}
runs=${2:-40}
bench=$build/bin/reader_bench
view=$build/bin/issueview
. "$(dirname "$0")/beside-less.sh"
besidepager start-up "$bench" "$view"
export TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 LESS= LESSOPEN= LESSCLOSE= LESSHISTFILE=-
"$bench" --pty-startup 25 "$runs" "$view" --vs less -R "$work/colour.txt"
