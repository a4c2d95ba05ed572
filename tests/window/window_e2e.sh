#!/usr/bin/env bash
# issueview-window under Xvfb: the window captured with xwd and held, cell by cell, against the
# screen the reader's core shows after the same keys (window_screen_check). Every wait captures
# afresh until the expected screen is there, with a deadline, and fails with the last comparison.
#
#   xvfb-run -a -s "-screen 0 1600x1200x24" window_e2e.sh ISSUEVIEW_WINDOW CHECK CASE
#   CASE: pixels walk refit fullscreen close nodisplay
set -u
bin=$1 check=$2 case=$3
out=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$out"; }
trap cleanup EXIT
fail() {
    echo "FAIL ($case): $*"
    [ -s "$out/result" ] && { echo "--- the last comparison:"; cat "$out/result"; }
    if [ -s "$out/shot" ]; then
        kept=$(mktemp "${TMPDIR:-/tmp}/issueview-window-XXXXXX.xwd")
        cp "$out/shot" "$kept" && echo "--- the last capture: $kept"
    fi
    exit 1
}

start() {
    "$bin" >"$out/stdout" 2>"$out/stderr" &
    pid=$!
    wid=$(timeout 60 xdotool search --sync --pid "$pid" 2>/dev/null | head -n 1)
    [ -n "$wid" ] || fail "no window ($(cat "$out/stderr"))"
}

# Waits until the window shows the core's screen at ROWS rows and SCALE after KEYS.
screen() {  # ROWS SCALE KEYS
    local deadline=$((SECONDS + 60))
    while :; do
        if xwd -silent -id "$wid" >"$out/shot.new" 2>"$out/result" && [ -s "$out/shot.new" ]; then
            mv "$out/shot.new" "$out/shot"
            if "$check" "$1" "$2" "$3" <"$out/shot" >"$out/result" 2>&1; then
                echo "$(xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'): $1 rows at scale $2 after ${3:0:12}$([ ${#3} -gt 12 ] && echo ...): $(head -n 1 "$out/result")"
                return 0
            fi
        else
            echo "xwd: no capture ($(cat "$out/result")); the window: $(xwininfo -id "$wid" 2>&1 | grep -E 'Map State|Width|Height' | tr -s ' \n' ' ')" >"$out/result"
        fi
        kill -0 "$pid" 2>/dev/null || fail "the program ended waiting for $1 rows at scale $2 after keys $3"
        [ $SECONDS -ge $deadline ] && fail "no $1 rows at scale $2 after keys $3 in a minute"
        sleep 0.05
    done
}

key() { xdotool windowfocus "$wid" key "$@" 2>/dev/null; }

# Sends each key letter of KEYS and waits for its screen; WALKED holds the keys so far.
walk() {  # ROWS SCALE KEYS
    local k name i
    for ((i = 0; i < ${#3}; ++i)); do
        k=${3:i:1}
        case $k in
        u) name=Up ;; d) name=Down ;; U) name=Prior ;; D) name=Next ;; e) name=Return ;;
        x) name=Escape ;;
        esac
        key "$name"
        walked+=$k
        screen "$1" "$2" "$walked"
    done
}

# Waits for the program to end with STATUS.
ended() {  # STATUS WHY
    timeout 60 tail --pid="$pid" -f /dev/null || fail "$2: still running a minute later"
    wait "$pid"
    local status=$?
    pid=
    [ "$status" -eq "$1" ] || fail "$2: status $status, not $1 ($(cat "$out/stderr"))"
}

repeat() { printf "%${2}s" "" | tr ' ' "$1"; }  # LETTER COUNT

# The screen sizes are the test's own statement of the fit: the largest whole scale at which
# 80 x 25 cells fit, then the rows the height holds at it (25 to 50), centred.
walked=
case $case in
pixels)
    # The window opens at twice 720 x 400 on a 1600 x 1200 screen; a size that leaves a margin
    # on both axes centres the screen in it.
    start
    screen 25 2 -
    xdotool windowsize "$wid" 1000 700
    screen 43 1 -
    key Escape
    ended 0 "Esc on the contents" ;;
walk)
    start
    screen 25 2 -
    walk 25 2 ddueDDDUudxdedUxuu
    key Escape
    ended 0 "Esc on the contents" ;;
refit)
    # A section's page at 25 rows, then the window taller and smaller: a fresh reader at each new
    # row count, at the same entry and top row, and Esc back to the contents as they were left.
    start
    screen 25 2 -
    walk 25 2 deddD
    place="de$(repeat d 27)"
    xdotool windowmove "$wid" 0 0 windowsize "$wid" 1440 1200
    screen 37 2 "$place"
    xdotool windowsize "$wid" 800 450
    screen 28 1 "$place"
    key Escape
    screen 28 1 "${place}x"
    key Down
    screen 28 1 "${place}xd"
    xdotool windowsize "$wid" 1440 800
    screen 25 2 dd
    key Escape
    ended 0 "Esc on the contents" ;;
fullscreen)
    # Full screen is the window manager's to grant: one started once the window shows (a window
    # mapped while the manager is still starting can be left unmapped), which then manages it.
    command -v openbox >/dev/null || { echo "openbox is not installed"; exit 77; }
    start
    screen 25 2 -
    openbox >/dev/null 2>&1 &
    wm=$!
    managed=$(printf '0x%x' "$wid")
    deadline=$((SECONDS + 60))
    until xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -qw "$managed"; do
        [ $SECONDS -ge $deadline ] && fail "openbox did not take the window in a minute"
        sleep 0.05
    done
    screen 25 2 -
    walk 25 2 ed
    key alt+Return
    screen 37 2 ed
    key alt+Return
    screen 25 2 ed
    key Escape Escape
    ended 0 "Esc on the contents"
    kill $wm ;;
close)
    # Known to the desktop by the entry's id, with an icon of its own; ended by a close.
    start
    class=$(xprop -id "$wid" WM_CLASS)
    [ "$class" = 'WM_CLASS(STRING) = "org.example.segment_offset.issueview", "org.example.segment_offset.issueview"' ] ||
        fail "the window's class: $class"
    xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || fail "the window has no 64 x 64 icon"
    screen 25 2 -
    walk 25 2 de
    "$check" close "$wid" || fail "could not ask the window to close"
    ended 0 "closing the window" ;;
nodisplay)
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" >"$out/stdout" 2>"$out/stderr"
    [ $? -eq 1 ] || fail "no display: status not 1"
    grep -q '^issueview-window: cannot open a window: ' "$out/stderr" ||
        fail "no display: no message ($(cat "$out/stderr"))" ;;
*) fail "no case $case" ;;
esac
echo "issueview-window $case: ok"
