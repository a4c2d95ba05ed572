#!/usr/bin/env bash
# The real shapeshow under Xvfb: a key per stage ends it with 0, SIGTERM with "^C" and 255, and with
# no display it says why and ends with 1. Run as: xvfb-run -a shapeshow_smoke.sh SHAPESHOW
# (the stages are counted by the shaperender beside it, or else the one on PATH, as installed).
set -u
bin=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
shaperender=$(dirname "$bin")/shaperender
[ -x "$shaperender" ] || shaperender=shaperender
stages=$("$shaperender" --list | awk 'NF > 2' | wc -l)
[ "$stages" -gt 0 ] || fail "shaperender --list gave no stages"

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" >"$out/o" 2>"$out/e"
[ $? -eq 1 ] || fail "no display: status not 1"
grep -q '^shapeshow: cannot open a window: ' "$out/e" || fail "no display: no message"

start() {
  "$bin" >"$out/o" 2>"$out/e" &
  pid=$!
  wid=$(timeout 60 xdotool search --sync --name '^shapeshow$' | head -n 1)
  [ -n "$wid" ] || fail "no window"
}

# Waits until the window's picture has changed N times, each capture taken afresh; fails with the
# last capture kept when the program ends or a minute goes by first.
changes() {  # N
  local seen=0 last= now deadline=$((SECONDS + 60))
  while [ $seen -lt "$1" ]; do
    if xwd -silent -id "$wid" >"$out/shot.new" 2>/dev/null && [ -s "$out/shot.new" ]; then
      mv "$out/shot.new" "$out/shot"
      now=$(md5sum <"$out/shot")
      [ -n "$last" ] && [ "$now" != "$last" ] && seen=$((seen + 1))
      last=$now
    fi
    if ! kill -0 $pid 2>/dev/null || [ $SECONDS -ge $deadline ]; then
      kept=$(mktemp "${TMPDIR:-/tmp}/shapeshow-window-XXXXXX.xwd")
      cp "$out/shot" "$kept" 2>/dev/null
      kill -0 $pid 2>/dev/null && why="no more in a minute" || why="the program ended"
      fail "$seen of $1 changes of the picture, then $why; the last capture is in $kept"
    fi
  done
}

start
# The desktop entry's id is the window's class, and the window has its icon.
class=$(xprop -id "$wid" WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "org.example.segment_offset.shapeshow", "org.example.segment_offset.shapeshow"' ] ||
  fail "the window's class: $class"
xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || fail "the window has no 64 x 64 icon"
# The drain between stages takes every key waiting, so each key needs a stage of its own. The
# program sends a picture at most every 15 ms, each time after taking the events, and waits for
# the X server to show it: the second change after a key follows the key's intake, the third the
# drain, the clear and the next stage's first batch (a fourth in case the drain was held up).
changes 3
for i in $(seq 1 "$stages"); do
  xdotool windowfocus "$wid" key space 2>/dev/null
  [ "$i" -lt "$stages" ] && changes 4
done
if ! timeout 60 tail --pid=$pid -f /dev/null; then
  kill -KILL $pid
  fail "still running a minute after $stages keys"
fi
wait $pid
[ $? -eq 0 ] || fail "$stages keys: status not 0"

# The window opens after the SIGTERM handler is in place (installbreak comes before setmode).
start
kill -TERM $pid
wait $pid
[ $? -eq 255 ] || fail "SIGTERM: status not 255"
[ "$(cat "$out/o")" = "^C" ] || fail "SIGTERM: no ^C"
echo "shapeshow smoke: ok"
