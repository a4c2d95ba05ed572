#!/usr/bin/env bash
# Runs a DOS batch file in DOSBox and types keys into its window.
#
#   dosbox.sh WORKDIR BATCH [STEP...]
#
# WORKDIR becomes drive C: (the batch file lives there and writes its results there); the floppy
# image, if FLOPPY is set, is drive A:. Each STEP is `wait=SECONDS` or `key=XKEYSYM[+...]`
# (xdotool names: Return, Next, Escape, ctrl+Pause ...) or `title=NAME` (wait until DOSBox's
# title names the running program NAME, or fail). The batch file must end with EXIT. DOSBOX_MACHINE picks
# the video adapter (machine=, svga_s3 unless set), DOSBOX_CYCLES the speed. With
# no DISPLAY, a private Xvfb is started. Exits 0 once DOSBox has ended by itself, 1 on timeout.
set -eu
work=$1 batch=$2
shift 2
timeout=${DOSBOX_TIMEOUT:-120}

# The private X server is waited for, so that the next run's server never meets it shutting down.
cleanup() {
  [ -n "${box:-}" ] && kill "$box" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; } || true
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  # -displayfd picks a free display and reports it once the server takes connections.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/.display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/.display" ] && break; sleep 0.1; done
  [ -s "$work/.display" ] || { echo "dosbox.sh: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$(head -n 1 "$work/.display")
fi

conf=$work/dosbox.conf
cat >"$conf" <<CONF
[sdl]
usescancodes=false
[dosbox]
machine=${DOSBOX_MACHINE:-svga_s3}
captures=$work
memsize=4
[cpu]
core=normal
cputype=386
cycles=${DOSBOX_CYCLES:-fixed 20000}
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$work"
CONF
[ -n "${FLOPPY:-}" ] && echo "imgmount a \"$FLOPPY\" -t floppy" >>"$conf"
printf 'c:\n%s\n' "$batch" >>"$conf"

# The X server here now and then refuses a connection for a moment: DOSBox then ends at once
# with "Can't init SDL" (SDL_VIDEODRIVER keeps SDL from falling back to a text-mode driver
# instead). Such a start is tried again, for a few seconds on a loaded machine.
window=
for _ in 1 2 3 4 5 6 7 8; do
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy dosbox -conf "$conf" >"$work/dosbox.log" 2>&1 &
  box=$!
  for _ in $(seq 100); do
    window=$(xdotool search --pid "$box" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    kill -0 "$box" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$window" ] && break
  kill "$box" 2>/dev/null || true
  wait "$box" 2>/dev/null || true
  box=
  grep -q "Can't init SDL" "$work/dosbox.log" || break
  # Start again once the server takes a connection, asked afresh on each poll.
  for _ in $(seq 100); do
    xdotool getdisplaygeometry >"$work/.xcheck" 2>&1 && break
    sleep 0.1
  done
done
[ -n "$window" ] || {
  echo "dosbox.sh: no DOSBox window" >&2
  cat "$work/dosbox.log" >&2
  echo "the X server last said: $(cat "$work/.xcheck" 2>/dev/null)" >&2
  exit 1
}

for step in "$@"; do
  case $step in
    wait=*) sleep "${step#wait=}" ;;
    key=*) xdotool windowfocus "$window" 2>/dev/null; xdotool key "${step#key=}" 2>/dev/null ;;
    title=*)
      # Keys sent before the program runs would go to DOS instead: a title that never comes
      # ends the run, with the last title seen.
      named=
      for _ in $(seq 300); do
        seen=$(xdotool getwindowname "$window" 2>/dev/null || true)
        grep -q "Program: *${step#title=}" <<<"$seen" && { named=1; break; }
        kill -0 "$box" 2>/dev/null || break
        sleep 0.1
      done
      [ -n "$named" ] || {
        echo "dosbox.sh: the title never named ${step#title=}; last seen: '$seen'" >&2
        exit 1
      } ;;
    *) echo "dosbox.sh: bad step $step" >&2; exit 2 ;;
  esac
done

for _ in $(seq $((timeout * 10))); do
  kill -0 "$box" 2>/dev/null || { box=; exit 0; }
  sleep 0.1
done
echo "dosbox.sh: DOSBox did not end within $timeout s" >&2
exit 1
