#!/usr/bin/env bash
# Runs a DOS batch file in DOSBox and types keys into its window.
#
#   dosbox.sh WORKDIR BATCH [STEP...]
#
# WORKDIR becomes drive C: (the batch file lives there and writes its results there); the floppy
# image, if FLOPPY is set, is drive A:. Each STEP is `wait=SECONDS` or `key=XKEYSYM[+...]`
# (xdotool names: Return, Next, Escape, ctrl+Pause ...). The batch file must end with EXIT. With
# no DISPLAY, a private Xvfb is started. Exits 0 once DOSBox has ended by itself, 1 on timeout.
set -eu
work=$1 batch=$2
shift 2
timeout=${DOSBOX_TIMEOUT:-120}

cleanup() {
  [ -n "${box:-}" ] && kill "$box" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 130); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break
  done
  Xvfb :$n -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:$n
  for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
fi

conf=$work/dosbox.conf
cat >"$conf" <<CONF
[sdl]
usescancodes=false
[dosbox]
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

SDL_AUDIODRIVER=dummy dosbox -conf "$conf" >"$work/dosbox.log" 2>&1 &
box=$!

window=
for _ in $(seq 100); do
  window=$(xdotool search --pid "$box" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "dosbox.sh: no DOSBox window" >&2; exit 1; }

for step in "$@"; do
  case $step in
    wait=*) sleep "${step#wait=}" ;;
    key=*) xdotool windowfocus "$window" 2>/dev/null; xdotool key "${step#key=}" 2>/dev/null ;;
    *) echo "dosbox.sh: bad step $step" >&2; exit 2 ;;
  esac
done

for _ in $(seq $((timeout * 10))); do
  kill -0 "$box" 2>/dev/null || { box=; exit 0; }
  sleep 0.1
done
echo "dosbox.sh: DOSBox did not end within $timeout s" >&2
exit 1
