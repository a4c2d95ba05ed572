#!/usr/bin/env bash
# End-to-end checks of issueview in a real terminal: tmux runs it in a detached session of a given
# size, and the checks read the screen back with capture-pane. Every wait polls for the screen (or
# file) it expects, capturing afresh each time, with a deadline, instead of sleeping.
#
#   reader_e2e.sh ISSUEVIEW ISSUE_SOURCES CASE SCREEN_CHECK
#   CASE: walk24 walk25 walk50 ctrlc small small-esc notatty suspend resize refit esc-enter
#         keys-ignored
#         exact-tmux-24 exact-tmux-25 exact-tmux-50 exact-screen-25 exact-screen-50
#         signal-NAME (TERM, HUP, INT, QUIT, USR1, ...)
#   SCREEN_CHECK: reader_screen_check, which holds a captured pane against the screen the
#   reader's core shows after the same keys, every cell and its colours
set -u
bin=$1 sources=$2 case=$3 check=${4:-}
term=tmux-256color rows=25

command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }

work=$(mktemp -d)
socket="issueview-e2e-$case-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tm kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

fail() {
    echo "FAIL ($case): $*"
    echo "--- screen:"; tm capture-pane -p -t e2e 2>/dev/null
    [ -s "$work/differences" ] && { echo "--- differences from the expected screen:"; cat "$work/differences"; }
    exit 1
}

# Stable texts: the front block's header lines and the sections' menu titles.
title_line=$(sed -n 2p "$sources/front.txt" | sed 's/^ *//; s/ *$//')
mapfile -t titles < <(for f in "$sources"/[0-9]*.txt; do sed -n 's/^title: *//p' "$f" | head -1; done)
[ ${#titles[@]} -ge 2 ] || fail "fewer than two sections in $sources"

# Starts issueview in a cols x rows terminal, under a shell that records the terminal modes
# before and after and the exit status.
start() {
    local cols=$1 lines=$2 prelude=${3:-}
    cat >"$work/run.sh" <<RUN
$prelude
stty -g >"$work/before"
LANG=C.UTF-8 TERM=$term "$bin" 2>"$work/stderr"
echo \$? >"$work/status.tmp"
stty -g >"$work/after"
mv "$work/status.tmp" "$work/status"
exec sleep 600
RUN
    tm -u new-session -d -s e2e -x "$cols" -y "$lines" "sh $work/run.sh" || fail "tmux did not start"
}

screen() { tm capture-pane -p -t e2e "$@"; }

# Polls until the command succeeds, for up to twenty seconds: a loaded machine (the other tests
# run beside these) can take seconds over one screen. The command runs afresh on every poll.
waitfor() {
    local what=$1; shift
    for _ in $(seq 1000); do "$@" && return 0; sleep 0.02; done
    fail "timed out waiting for $what"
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
top_rows_are() { [ "$(screen | sed -n "1,$1p")" = "$2" ]; }
pane() { tm display -p -t e2e "$1"; }
pane_is() { [ "$(pane "$1")" = "$2" ]; }
# The pane, colours included, is the screen the core shows after the keys in $1.
matches() { screen -e -N | "$check" "$rows" "$1" >"$work/differences"; }
# The issueview process in the pane (the child of the pane's shell).
viewpid() { pgrep -P "$(pane '#{pane_pid}')" -x "$(basename "$bin" | cut -c1-15)"; }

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
    rows=$1
    [ -x "$check" ] || fail "no screen check program"
    start 80 "$rows"
    waitfor "the front screen" shows "$title_line"
    waitfor "the alternate screen" pane_is '#{alternate_on}' 1
    shows "Issue 1" || fail "no issue line"
    for t in "${titles[@]}"; do shows "$t" || fail "menu lacks \"$t\""; done
    waitfor "the first entry highlighted" highlighted "${titles[0]}"
    # The front screen takes the top 24 rows; below it the screen is blank.
    [ -z "$(screen | sed -n "25,${rows}p" | tr -d ' \n')" ] || fail "rows below the front screen not blank"
    waitfor "the front screen, every cell" matches ""

    keys Up  # nothing above the first entry
    keys Down
    waitfor "the highlight to move" highlighted "${titles[1]}"
    highlighted "${titles[0]}" && fail "old highlight stays"
    waitfor "the moved highlight, every cell" matches "ud"

    keys Enter
    waitfor "the section" lacks "$title_line"
    waitfor "the section, every cell" matches "ude"
    local plain; plain=$(screen)
    keys PageDown
    waitfor "the next page" matches "udeD"
    keys PageUp
    waitfor "the page back" matches "udeDU"
    # One row on is the page moved up by one row.
    keys Down
    waitfor "the page one row on" top_rows_are $((rows - 1)) "$(printf '%s\n' "$plain" | sed -n "2,${rows}p")"
    waitfor "the page one row on, every cell" matches "udeDUd"

    keys Escape
    waitfor "the front screen again" shows "$title_line"
    highlighted "${titles[1]}" || fail "highlight not kept"
    waitfor "the front screen as left" matches "udeDUdx"
    keys Up
    waitfor "the highlight back" highlighted "${titles[0]}"
    waitfor "the front screen restored exactly" matches "udeDUdxu"

    keys Escape
    expect_status 0
    restored
}

# Every cell, colours included, against the core's screens after each key of a walk that moves
# the highlight, opens sections, scrolls by rows both ways, pages, runs past the end and back.
exact() {
    term=$1 rows=$2
    [ -x "$check" ] || fail "no screen check program"
    start 80 "$rows"
    local walk="" k
    waitfor "the front screen" matches "$walk"
    for k in d d u e d d d u D D d U u x d d e D D D D D D D D D D D D D D d d U x \
             d d d d d d d d d d d d e u D u U x; do
        walk+=$k
        case $k in
        u) keys Up ;; d) keys Down ;; U) keys PageUp ;; D) keys PageDown ;; e) keys Enter ;;
        x) keys Escape ;;
        esac
        waitfor "the screen after keys $walk" matches "$walk"
    done
    keys Escape
    expect_status 0
    restored
}

# Ctrl-Z in an interactive shell, then fg; and a TSTP sent from outside, a resize, then fg.
suspend() {
    [ -x "$check" ] || fail "no screen check program"
    tm -u new-session -d -s e2e -x 80 -y 25 \
        "env -i PATH=/usr/bin:/bin HOME=$work TERM=$term LANG=C.UTF-8 PS1='ready\$ ' bash --norc --noprofile -i" ||
        fail "tmux did not start"
    waitfor "the shell's prompt" shows 'ready$'
    keys "stty -g >$work/before" Enter
    waitfor "the modes before" test -s "$work/before"
    keys "clear; $bin" Enter
    waitfor "the front screen" matches ""
    keys Enter
    waitfor "the first section" matches "e"
    local how
    for how in keyboard kill; do
        if [ $how = keyboard ]; then keys C-z; else kill -TSTP "$(viewpid)" || fail "no process to stop"; fi
        waitfor "the primary screen ($how)" pane_is '#{alternate_on}' 0
        waitfor "the cursor shown ($how)" pane_is '#{cursor_flag}' 1
        waitfor "the shell's report of the stop ($how)" shows "Stopped"
        rm -f "$work/during"
        keys "stty -g >$work/during" Enter
        waitfor "the modes while stopped ($how)" test -s "$work/during"
        cmp -s "$work/before" "$work/during" ||
            fail "modes while stopped ($how): $(cat "$work/during"), before: $(cat "$work/before")"
        # Resized while stopped: continued, it fits the new rows at the same place.
        if [ $how = kill ]; then tm resize-window -t e2e -x 80 -y 30; rows=30; fi
        keys "fg" Enter
        waitfor "the alternate screen again ($how)" pane_is '#{alternate_on}' 1
        waitfor "the page redrawn as it was ($how)" matches "e"
        if [ $how = keyboard ]; then
            keys Down
            waitfor "a key after fg" matches "ed"
            keys Up
            waitfor "and back" matches "edu"
        fi
    done
    keys Escape
    waitfor "the front screen after Esc" matches "edux"
    keys Escape
    waitfor "the shell after the program" pane_is '#{alternate_on}' 0
    keys "echo \$? >$work/status" Enter
    waitfor "the exit status" test -s "$work/status"
    [ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status"), expected 0"
    keys "stty -g >$work/after" Enter
    waitfor "the modes after" test -s "$work/after"
    cmp -s "$work/before" "$work/after" || fail "modes changed: $(cat "$work/before") -> $(cat "$work/after")"
    [ "$(pane '#{cursor_flag}')" = 1 ] || fail "cursor left hidden"
}

case $case in
walk24) walk 24 ;;
walk25) walk 25 ;;
walk50) walk 50 ;;
exact-tmux-24) exact tmux-256color 24 ;;
exact-tmux-25) exact tmux-256color 25 ;;
exact-tmux-50) exact tmux-256color 50 ;;
exact-screen-25) exact screen-256color 25 ;;
exact-screen-50) exact screen-256color 50 ;;
suspend) suspend ;;
resize)
    # A resize that keeps the rows (wider, or taller past the 80 the reader covers) draws the
    # page again whole, the same page.
    [ -x "$check" ] || fail "no screen check program"
    start 80 25
    waitfor "the front screen" matches ""
    keys Enter
    waitfor "the section" matches "e"
    tm resize-window -t e2e -x 100 -y 25
    waitfor "the page at 100 x 25" matches "e"
    tm resize-window -t e2e -x 80 -y 25
    waitfor "the page at 80 x 25 again" matches "e"
    keys Down
    waitfor "a key after the resizes" matches "ed"
    keys Escape Escape
    expect_status 0
    restored
    ;;
refit)
    # A resize that changes the rows: a fresh reader at the new count, at the same place (the
    # entry; in a section the same top row), and paging by the new count; below 80 x 24 the
    # message, and then the same place again. Each screen is the core's at the new row count
    # after keys that reach that place there: Down to the entry, Enter, Down to the top row.
    [ -x "$check" ] || fail "no screen check program"
    # Waits until the pane's terminal has the size (its resize, and so SIGWINCH, has happened).
    sized() { [ "$(stty -F "$(pane '#{pane_tty}')" size 2>/dev/null)" = "$2 $1" ]; }
    resize() {
        tm resize-window -t e2e -x "$1" -y "$2"
        waitfor "the terminal at $1 x $2" sized "$1" "$2"
    }
    place() { printf 'd%.0s' $(seq "$1"); printf e; printf 'd%.0s' $(seq "$2"); }
    rows=24
    start 80 24
    waitfor "the front screen at 80 x 24" matches ""
    keys Down
    waitfor "the second entry" matches "d"
    # On the menu.
    rows=40; resize 100 40
    waitfor "the menu at 100 x 40" matches "d"
    rows=20; resize 70 20
    waitfor "the message at 70 x 20" shows "this terminal is 70 x 20"
    shows "needs 80 x 24" || fail "message lacks what is needed"
    rows=30; resize 80 30
    waitfor "the menu at 80 x 30" matches "d"
    # In a section: 30 rows a page, then 31 rows in.
    keys Enter PageDown Down
    waitfor "31 rows into the section at 80 x 30" matches "deDd"
    rows=24; resize 80 24
    waitfor "the same top row at 80 x 24" matches "$(place 1 31)"
    rows=40; resize 100 40
    waitfor "the same top row at 100 x 40" matches "$(place 1 31)"
    keys PageDown
    waitfor "a page of 40 rows on" matches "$(place 1 31)D"
    rows=20; resize 70 20
    waitfor "the message at 70 x 20, mid-section" shows "this terminal is 70 x 20"
    keys Down  # dropped: the reader is not shown
    rows=30; resize 80 30
    waitfor "the same top row at 80 x 30" matches "$(place 1 71)"
    keys Escape
    waitfor "the menu as left, at 80 x 30" matches "$(place 1 71)x"
    keys Up
    waitfor "the highlight moved at 80 x 30" matches "$(place 1 71)xu"
    keys Escape
    expect_status 0
    restored
    ;;
signal-*)
    # A signal that ends the program: the terminal given back first, then the end by that signal.
    sig=${case#signal-}
    start 80 25 "ulimit -c 0"
    waitfor "the front screen" shows "$title_line"
    waitfor "the alternate screen" pane_is '#{alternate_on}' 1
    keys Enter
    waitfor "the section" lacks "$title_line"
    kill -"$sig" "$(viewpid)" || fail "no process to signal"
    expect_status $((128 + $(kill -l "$sig")))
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
    # Too small: the reader waits with what it needs and what it has, and starts once the window
    # is large enough, at the rows it then has.
    start 60 20
    waitfor "the message of a terminal too small" shows "needs 80 x 24"
    shows "this terminal is 60 x 20" || fail "message lacks what was found"
    shows "Esc to leave" || fail "message lacks the way out"
    tm resize-window -t e2e -x 70 -y 30
    waitfor "the message redrawn at 70 x 30" shows "this terminal is 70 x 30"
    exited && fail "ended while waiting"
    rows=25
    tm resize-window -t e2e -x 80 -y 25
    waitfor "the front screen at 80 x 25" matches ""
    keys Enter
    waitfor "the section" matches "e"
    keys Escape Escape
    expect_status 0
    restored
    ;;
small-esc)
    start 60 20
    waitfor "the message of a terminal too small" shows "needs 80 x 24"
    keys Escape
    expect_status 1
    restored
    ;;
esc-enter)
    # Esc and Enter in one write: back to the menu, then the highlighted section opened again.
    start 80 25
    waitfor "the front screen" matches ""
    keys Down Enter
    waitfor "the second section" matches "de"
    keys PageDown
    waitfor "its next page" matches "deD"
    tm send-keys -t e2e -H 1b 0d
    waitfor "the section opened afresh" matches "deDxe"
    keys Escape Escape
    expect_status 0
    restored
    ;;
keys-ignored)
    # The keys that the table of keys gives nothing to do (Home, End, F1, ...) do nothing on the
    # menu nor in a section: the next key moves from where the screen was. Their names as tmux
    # gives them.
    mapfile -t quiet < <("$check" ignored | sed 's/^Ins$/IC/; s/^Del$/DC/')
    [ ${#quiet[@]} -gt 0 ] || fail "no ignored keys from $check ignored"
    start 80 25
    waitfor "the front screen" matches ""
    keys "${quiet[@]}" Down
    waitfor "the highlight moved by Down alone" matches "d"
    keys Enter
    waitfor "the section" matches "de"
    keys "${quiet[@]}" Down
    waitfor "the page moved by Down alone" matches "ded"
    keys Escape Escape
    expect_status 0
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
