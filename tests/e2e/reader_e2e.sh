#!/usr/bin/env bash
# End-to-end checks of issueview in a real terminal: tmux runs it in a detached session of a given
# size, and the checks read the screen back with capture-pane. Every wait polls for the screen (or
# file) it expects, with a deadline, instead of sleeping.
#
#   reader_e2e.sh ISSUEVIEW ISSUE_SOURCES CASE
#   CASE: walk25 walk50 sigterm ctrlc small notatty
set -u
bin=$1 sources=$2 case=$3

command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }

work=$(mktemp -d)
socket="issueview-e2e-$case-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tm kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

fail() { echo "FAIL ($case): $*"; echo "--- screen:"; tm capture-pane -p -t e2e 2>/dev/null; exit 1; }

# Stable texts: the front block's header lines and the sections' menu titles.
title_line=$(sed -n 2p "$sources/front.txt" | sed 's/^ *//; s/ *$//')
mapfile -t titles < <(for f in "$sources"/[0-9]*.txt; do sed -n 's/^title: *//p' "$f" | head -1; done)
[ ${#titles[@]} -ge 2 ] || fail "fewer than two sections in $sources"

# Starts issueview in a cols x rows terminal, under a shell that records the terminal modes
# before and after and the exit status.
start() {
    local cols=$1 rows=$2 prelude=${3:-}
    cat >"$work/run.sh" <<RUN
$prelude
stty -g >"$work/before"
LANG=C.UTF-8 TERM=tmux-256color "$bin" 2>"$work/stderr"
echo \$? >"$work/status.tmp"
stty -g >"$work/after"
mv "$work/status.tmp" "$work/status"
exec sleep 600
RUN
    tm -u new-session -d -s e2e -x "$cols" -y "$rows" "sh $work/run.sh" || fail "tmux did not start"
}

screen() { tm capture-pane -p -t e2e "$@"; }

# Polls until the command succeeds, for up to twenty seconds: a loaded machine (the other tests
# run beside these) can take seconds over one screen.
waitfor() {
    local what=$1; shift
    for _ in $(seq 1000); do "$@" && return 0; sleep 0.02; done
    fail "timed out waiting for $what"
}
# Waits until two captures 100 ms apart agree, so that a screen is not read mid-redraw.
settle() {
    local last now
    last=$(screen -e)
    for _ in $(seq 50); do
        sleep 0.1
        now=$(screen -e)
        [ "$now" = "$last" ] && return 0
        last=$now
    done
    fail "the screen did not settle"
}
shows() { screen | grep -qF -- "$1"; }
lacks() { ! screen | grep -qF -- "$1"; }
exited() { [ -f "$work/status" ]; }
# The screen row (0-based) holding text, with its escape sequences.
rowof() { screen | grep -nF -- "$1" | head -1 | cut -d: -f1 | awk '{print $1 - 1}'; }
highlighted() {  # the menu line of title is drawn in yellow on blue (bright yellow: 93 or 1;33)
    local row; row=$(rowof "$1")
    [ -n "$row" ] && screen -e -S "$row" -E "$row" | grep -qE $'\e\\[(93|33;1|1;33)m.*'"$1"
}
keys() { tm send-keys -t e2e "$@"; }
# Predicates for waitfor: each call captures the pane afresh.
screen_is() { [ "$(screen -e)" = "$1" ]; }
screen_is_not() { [ "$(screen -e)" != "$1" ]; }
top_rows_are() { [ "$(screen | sed -n "1,$1p")" = "$2" ]; }
pane() { tm display -p -t e2e "$1"; }
pane_is() { [ "$(pane "$1")" = "$2" ]; }

# The terminal as the program found it: primary screen, cursor shown, same modes.
restored() {
    [ "$(pane '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
    [ "$(pane '#{cursor_flag}')" = 1 ] || fail "cursor left hidden"
    cmp -s "$work/before" "$work/after" || fail "terminal modes changed: $(cat "$work/before") -> $(cat "$work/after")"
}

expect_status() {
    waitfor "the program to end" exited
    [ "$(cat "$work/status")" = "$1" ] || fail "exit status $(cat "$work/status"), expected $1"
}

walk() {
    local rows=$1
    start 80 "$rows"
    waitfor "the front screen" shows "$title_line"
    waitfor "the alternate screen" pane_is '#{alternate_on}' 1
    shows "Issue 1" || fail "no issue line"
    for t in "${titles[@]}"; do shows "$t" || fail "menu lacks \"$t\""; done
    highlighted "${titles[0]}" || fail "first entry not highlighted"
    # The front screen takes the top 24 rows; below it the screen is blank.
    [ -z "$(screen | sed -n "25,${rows}p" | tr -d ' \n')" ] || fail "rows below the front screen not blank"
    settle
    local front; front=$(screen -e)

    keys Up  # nothing above the first entry
    keys Down
    waitfor "the highlight to move" highlighted "${titles[1]}"
    highlighted "${titles[0]}" && fail "old highlight stays"

    keys Enter
    waitfor "the section" lacks "$title_line"
    settle
    local page plain; page=$(screen -e); plain=$(screen)
    keys PageDown
    waitfor "the next page" screen_is_not "$page"
    keys PageUp
    waitfor "the page back" screen_is "$page"
    # One row on is the page moved up by one row.
    keys Down
    waitfor "the page one row on" top_rows_are $((rows - 1)) "$(printf '%s\n' "$plain" | sed -n "2,${rows}p")"

    keys Escape
    waitfor "the front screen again" shows "$title_line"
    highlighted "${titles[1]}" || fail "highlight not kept"
    keys Up
    waitfor "the highlight back" highlighted "${titles[0]}"
    waitfor "the front screen restored exactly" screen_is "$front"

    keys Escape
    expect_status 0
    restored
}

case $case in
walk25) walk 25 ;;
walk50) walk 50 ;;
sigterm)
    start 80 25
    waitfor "the front screen" shows "$title_line"
    waitfor "the alternate screen" pane_is '#{alternate_on}' 1
    kill -TERM "$(pgrep -P "$(pane '#{pane_pid}')" -x "$(basename "$bin" | cut -c1-15)")" || fail "no process to signal"
    expect_status 143
    restored
    ;;
ctrlc)
    # A shell without job control would take the interrupt itself; the reader gets it all.
    start 80 25 "trap '' INT"
    waitfor "the front screen" shows "$title_line"
    keys C-c
    expect_status 130
    restored
    ;;
small)
    start 60 20
    expect_status 1
    grep -q "80 columns and 25 rows" "$work/stderr" || fail "message lacks what is needed: $(cat "$work/stderr")"
    grep -q "60 columns and 20 rows" "$work/stderr" || fail "message lacks what was found: $(cat "$work/stderr")"
    restored
    ;;
notatty)
    "$bin" </dev/null >"$work/out" 2>"$work/stderr"; status=$?
    [ $status = 1 ] || fail "exit status $status, expected 1"
    grep -q "standard input is not a terminal" "$work/stderr" || fail "message: $(cat "$work/stderr")"
    [ ! -s "$work/out" ] || fail "wrote to standard output"
    ;;
*) echo "unknown case $case"; exit 2 ;;
esac
echo "ok ($case)"
