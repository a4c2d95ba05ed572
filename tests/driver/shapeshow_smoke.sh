#!/usr/bin/env bash
# The real shapeshow under Xvfb: a key per stage ends it with 0, SIGTERM with "^C" and 255, and with
# no display it says why and ends with 1. Run as: xvfb-run -a shapeshow_smoke.sh SHAPESHOW
# (the stages are counted by the shaperender beside it).
set -u
bin=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
stages=$("$(dirname "$bin")/shaperender" --list | awk 'NF > 2' | wc -l)
[ "$stages" -gt 0 ] || fail "shaperender --list gave no stages"

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" >"$out/o" 2>"$out/e"
[ $? -eq 1 ] || fail "no display: status not 1"
grep -q '^shapeshow: cannot open a window: ' "$out/e" || fail "no display: no message"

start() {
  "$bin" >"$out/o" 2>"$out/e" &
  pid=$!
  wid=$(timeout 10 xdotool search --sync --name '^shapeshow$' | head -n 1)
  [ -n "$wid" ] || fail "no window"
}

start
# The drain between stages takes every key waiting, so each key needs a stage of its own: the
# pause lets the next stage start (a key swallowed by a drain leaves the run to time out).
for i in $(seq 1 "$stages"); do
  xdotool windowfocus "$wid" key space 2>/dev/null
  sleep 0.2
done
if ! timeout 10 tail --pid=$pid -f /dev/null; then
  kill -KILL $pid
  fail "still running 10 s after $stages keys"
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
