#!/usr/bin/env bash
# Runs a DOS batch file in DOSBox and types keys into its window.
#
#   dosbox.sh WORKDIR BATCH [STEP...]
#
# WORKDIR becomes drive C: (the batch file lives there and writes its results there); the floppy
# image, if FLOPPY is set, is drive A: (a copy of it in WORKDIR: DOSBox writes to the image it
# mounts, even when nothing on the disk changes). Each STEP is one of
#   key=XKEYSYM[+...]  type the keys (xdotool names: Return, Next, Escape, ctrl+Scroll_Lock ...)
#   title=NAME         wait until DOSBox's title names the running program NAME
#   drawn              wait until the window shows a pixel that is not black
#   frames=N           wait until the window's picture has changed N times: DOSBox shows a new
#                      picture at most once a frame of its own time, so this lets at least N
#                      frames pass inside DOSBox, however slowly the machine runs it
# Each wait is polled afresh until DOSBOX_WAIT seconds (90 unless set) have gone by; then the run
# fails with what it last saw (the title, or the last capture of the window, kept in a file).
# The batch file must end with EXIT. DOSBOX_MACHINE picks the video adapter (machine=, svga_s3
# unless set), DOSBOX_CYCLES the speed. With no DISPLAY, a private Xvfb is started. Exits 0 once
# DOSBox has ended by itself within DOSBOX_TIMEOUT seconds (120 unless set), 1 otherwise.
set -eu
work=$1 batch=$2
shift 2
timeout=${DOSBOX_TIMEOUT:-120}
patience=${DOSBOX_WAIT:-90}

# The window's last capture, for the report when a wait fails (one of this run only).
shot=$work/.window.xwd
rm -f "$shot"

# The private X server is waited for, so that the next run's server never meets it shutting down.
cleanup() {
  [ -n "${box:-}" ] && kill "$box" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; } || true
  rm -f "${displayfile:-}" "${displayfile:-}.log" "$shot" "$shot.new" "$work/.floppy.img"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  # -displayfd picks a free display and writes its number and a line end once the server takes
  # connections. Each run reads a file of its own, made empty before the server starts: a file
  # left by an earlier run in the same folder would give that run's display.
  displayfile=$(mktemp "$work/.display.XXXXXX")
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" >"$displayfile.log" 2>&1 &
  xvfb=$!
  deadline=$((SECONDS + 60))
  until [ "$(wc -l <"$displayfile")" -ge 1 ]; do
    kill -0 "$xvfb" 2>/dev/null && [ $SECONDS -lt $deadline ] || {
      echo "dosbox.sh: Xvfb did not start; it said:" >&2
      cat "$displayfile.log" >&2
      exit 1
    }
    sleep 0.05
  done
  export DISPLAY=:$(head -n 1 "$displayfile")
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
if [ -n "${FLOPPY:-}" ]; then
  cp "$FLOPPY" "$work/.floppy.img"
  echo "imgmount a \"$work/.floppy.img\" -t floppy" >>"$conf"
fi
printf 'c:\n%s\n' "$batch" >>"$conf"

# The X server here now and then refuses a connection for a moment: DOSBox then ends at once
# with "Can't init SDL" (SDL_VIDEODRIVER keeps SDL from falling back to a text-mode driver
# instead). Such a start is tried again, for a few seconds on a loaded machine.
window=
for _ in 1 2 3 4 5 6 7 8; do
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy dosbox -conf "$conf" >"$work/dosbox.log" 2>&1 &
  box=$!
  deadline=$((SECONDS + patience))
  while [ $SECONDS -lt $deadline ]; do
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

# The window's picture, captured afresh into $shot (xwd's format: a header, a colour map, then
# 32 bits a pixel, the top byte unused). The last good capture stays there for the report.
capture() {
  xwd -silent -id "$window" >"$shot.new" 2>/dev/null && [ -s "$shot.new" ] && mv "$shot.new" "$shot"
}
pixels_at() {  # the offset of the pixels: the header's own size plus 12 bytes a colour
  local size colours
  read -r size < <(od -An -tu4 --endian=big -N4 "$shot")
  read -r colours < <(od -An -tu4 --endian=big -j76 -N4 "$shot")
  echo $((size + colours * 12))
}
drawn() {  # a pixel whose colour is not black
  tail -c +$(($(pixels_at) + 1)) "$shot" | od -An -v -w4 -tx4 | grep -q '[1-9a-f].\{0,5\}$'
}
describe() {  # what the last capture shows, and where it is kept
  local kept width height lit
  kept=$(mktemp "${TMPDIR:-/tmp}/dosbox-window-XXXXXX.xwd")
  cp "$shot" "$kept"
  read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$shot")
  lit=$(tail -c +$(($(pixels_at) + 1)) "$shot" | od -An -v -w4 -tx4 | grep -c '[1-9a-f].\{0,5\}$')
  echo "a ${width}x$height picture with $lit pixels not black (kept in $kept)"
}

# Polls CHECK afresh until it holds; CHECK sets $seen to what it saw. Fails when DOSBox ends or
# the time runs out, with what was last seen.
seen=
until_seen() {  # WHAT CHECK...
  local what=$1 deadline=$((SECONDS + patience))
  shift
  until "$@"; do
    if ! kill -0 "$box" 2>/dev/null; then
      echo "dosbox.sh: DOSBox ended before the $what; last saw $seen" >&2
    elif [ $SECONDS -ge $deadline ]; then
      echo "dosbox.sh: no $what within $patience s; last saw $seen" >&2
    else
      sleep 0.02
      continue
    fi
    capture || true
    [ -s "$shot" ] && echo "the window's last capture: $(describe)" >&2
    exit 1
  done
}
title_names() {
  local title
  title=$(xdotool getwindowname "$window" 2>/dev/null || true)
  seen="the title '$title'"
  grep -q "Program: *$1" <<<"$title"
}
picture_drawn() {
  seen="no capture of the window"
  capture || return 1
  seen="only black pictures"
  drawn
}
changes=0 last=
picture_changed() {  # NEEDED: counts the pictures unlike the one before
  capture || { seen="$changes changes, then no capture of the window"; return 1; }
  local now
  now=$(md5sum <"$shot")
  [ -n "$last" ] && [ "$now" != "$last" ] && changes=$((changes + 1))
  last=$now
  seen="$changes changes"
  [ $changes -ge "$1" ]
}

for step in "$@"; do
  case $step in
    key=*) xdotool windowfocus "$window" 2>/dev/null; xdotool key "${step#key=}" 2>/dev/null ;;
    # Keys sent before the program runs would go to DOS instead.
    title=*) until_seen "title naming ${step#title=}" title_names "${step#title=}" ;;
    drawn) until_seen "picture" picture_drawn ;;
    frames=*)
      changes=0 last=
      until_seen "${step#frames=} changes of the picture" picture_changed "${step#frames=}" ;;
    *) echo "dosbox.sh: bad step $step" >&2; exit 2 ;;
  esac
done

for _ in $(seq $((timeout * 10))); do
  kill -0 "$box" 2>/dev/null || { box=; exit 0; }
  sleep 0.1
done
echo "dosbox.sh: DOSBox did not end within $timeout s" >&2
exit 1
