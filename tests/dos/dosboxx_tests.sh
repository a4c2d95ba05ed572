#!/usr/bin/env bash
# The DOS edition's tests in a second emulator, DOSBox-X (dosboxx.js), one case per call:
#   dosboxx_tests.sh CASE DOS_BUILD HOST_BIN TOOL_DIR
# install          puts the npm package `emulators` into TOOL_DIR (a test tool: never shipped)
# pixels           PIXCHECK.EXE without a coprocessor gives the host's hashes
# screens          SCRCHECK.EXE gives the host's screens, the cursor out of sight at each
# shapeshow-keys   SHAPESHW.EXE is still drawing after twelve keys and ends with 0 after the 13th,
#                  with a coprocessor and without one
# shapeshow-break  SHAPESHW.EXE with Ctrl-Break (the emulator's own) ends with 255 in mode 13h
# issueview        ISSUEVW.EXE takes Enter, PgDn, Esc, Esc and ends with 0
# issueview-break  ISSUEVW.EXE ignores Ctrl-Break (the emulator's own) and ends with 0 on Esc,
#                  and the program after it in the batch writes its line whole
# boot             a PC started from the floppy shows what the disk is and how to use it
# displays         on a CGA SHAPESHW.EXE refuses with its message and 1, ISSUEVW.EXE runs
# Return codes are read through LAUNCH.COM, which asks DOS: this emulator's shell reports
# errorlevel 0 after a Ctrl-Break whatever the program returned. Skips (77) without npm, or when
# npm cannot reach its registry (a build machine without the network), and every case after it.
set -eu
case=$1 dos=$2 bin=$3 tools=$(realpath -m "$4")
here=$(cd "$(dirname "$0")" && pwd)
img=$dos/issue1.img
package=emulators@8.4.2
dist=$tools/node_modules/emulators/dist

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipping the DOSBox-X tests"; exit 77; }
done

if [ "$case" = install ]; then
  mkdir -p "$tools"
  [ -f "$tools/package.json" ] || echo '{"private": true}' >"$tools/package.json"
  if [ ! -f "$dist/wdosbox-x.wasm" ]; then
    status=0
    "$here/../npm_install.sh" "$tools" "$package" || status=$?
    [ $status = 0 ] || exit $status
  fi
  [ -f "$dist/wdosbox-x.wasm" ] || fail "$package has no dist/wdosbox-x.wasm"
  echo "$package in $tools"
  exit 0
fi
if [ ! -f "$dist/emulators.js" ]; then
  echo "$package is not in $tools (the install case sets it up, and skipped or failed): skipping"
  exit 77
fi
[ -f "$img" ] || fail "no floppy image at $img (run 'make dos')"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The emulator now and then fails inside (a WebAssembly trap, status 3): such a run is started
# again; any other failure stands. On a loaded machine the trap comes in about one run in four
# on the CGA and around a screen clear, by itself, before any key, so three tries left about one
# test in a hundred failing for the emulator's sake; six leave about one in five thousand.
dosboxx() {  # ARGS... of dosboxx.js after the package's folder
  local attempt status
  for attempt in 1 2 3 4 5 6; do
    status=0
    node "$here/dosboxx.js" "$dist" "$@" || status=$?
    [ "$status" = 3 ] || return "$status"
    echo "the emulator failed inside (run $attempt); starting again" >&2
  done
  return 3
}

# BATCH-LINE STEP... : runs the line through LAUNCH.COM, then THEN if set, to the batch's last
# line; what DOS wrote to the console is in CONSOLE.TXT.
emulate() {
  rm -f "$work/RESULT.TXT"
  cp "$dos/LAUNCH.COM" "$work/"
  printf '@ECHO OFF\r\nLAUNCH %s\r\n%sECHO RUN-IS-OVER\r\n' "$1" "${THEN:+$THEN$'\r\n'}" >"$work/RUN.BAT"
  shift
  FLOPPY=$img dosboxx "$work" RUN.BAT "$@" said=RUN-IS-OVER console=CONSOLE.TXT
  [ -f "$work/RESULT.TXT" ] || fail "no RESULT.TXT from LAUNCH"
}

expect_result() {  # CODE: the return code, after a normal end
  local got
  got=$(tr -d '\r\n' <"$work/RESULT.TXT")
  [ "$got" = "$1 0" ] || fail "LAUNCH reported '$got', expected '$1 0'"
  echo "return code $1"
}

# The demo's stages change on a key only once the batch in hand is drawn: each key waits for 25
# frames of the emulator's own time, more than any batch takes at 20000 cycles.
# A key per stage, the stages counted by shaperender.
key_per_stage() {
  local steps=(mode=640x400) stages
  stages=$("$bin/shaperender" --list | awk 'NF > 2' | wc -l)
  [ "$stages" -gt 1 ] || fail "shaperender --list gave no stages"
  for _ in $(seq $((stages - 1))); do steps+=(key=space frames=25); done
  steps+=(mode=640x400 key=space)  # still in mode 13h before the last stage's key
  emulate 'A:\SHAPESHW.EXE' "${steps[@]}"
  expect_result 0
}

case $case in
pixels)
  cp "$dos/PIXCHECK.EXE" "$work/"
  "$bin/pixel_check_host" | tr -d '\r' >"$work/host.txt"
  # Without a coprocessor only: realcircle then walks in the 48-bit real, and the rest is the code
  # that DOSBox checks with one (a run here takes half a minute).
  for fpu in false; do
    rm -f "$work/PIXELS.TXT"
    DOSBOX_FPU=$fpu DOSBOX_CYCLES="fixed 300000" emulate PIXCHECK.EXE
    expect_result 0
    if ! diff <(tr -d '\r' <"$work/PIXELS.TXT") "$work/host.txt" >"$work/diff.txt"; then
      head -n 20 "$work/diff.txt" >&2
      fail "pixels differ with fpu=$fpu (index routine arguments hash; < DOS, > host)"
    fi
    echo "fpu=$fpu: $(wc -l <"$work/host.txt") calls, the same hashes as on the host"
  done
  ;;
screens)
  cp "$dos/SCRCHECK.EXE" "$work/"
  DOSBOX_CYCLES=max emulate SCRCHECK.EXE
  expect_result 0
  "$bin/screen_check_host" >"$work/host.bin"
  cmp "$work/SCREENS.BIN" "$work/host.bin" || fail "screens differ"
  echo "$(( $(stat -c %s "$work/host.bin") / 4000 )) screens, the same as on the host"
  "$here/cursor_hidden.sh" "$work/CURSOR.TXT" $(( $(stat -c %s "$work/host.bin") / 4000 ))
  ;;
shapeshow-keys)
  for fpu in true false; do
    echo "fpu=$fpu"
    DOSBOX_FPU=$fpu key_per_stage
  done
  ;;
shapeshow-break)
  # Ctrl+Pause is the emulator's Ctrl-Break; the display stays in mode 13h.
  emulate 'A:\SHAPESHW.EXE' mode=640x400 key=space frames=40 key=ctrl+pause
  expect_result 255
  ;;
issueview)
  # The reader reads its keys in turn from the BIOS buffer: they are typed once its front screen,
  # with its blue bars, is up.
  emulate 'A:\ISSUEVW.EXE' colour=0,0,170 key=enter key=pgdn key=esc key=esc
  expect_result 0
  ;;
issueview-break)
  # Ctrl+Pause on a section: the reader reads the BIOS's 0000h word and ignores it, Esc still goes
  # back to the menu and Esc there ends it with 0. A break it left pending in DOS would end the
  # next program at its first output with "^C": SAYLINE, after it in the batch, must write its line.
  cp "$dos/SAYLINE.COM" "$work/"
  THEN=SAYLINE emulate 'A:\ISSUEVW.EXE' colour=0,0,170 key=enter nocolour=0,0,170 key=ctrl+pause \
    key=esc colour=0,0,170 key=esc
  expect_result 0
  said=$(tr -d '\r' <"$work/CONSOLE.TXT")
  grep -q '^SAYLINE-WROTE-THIS-LINE$' <<<"$said" && ! grep -q '\^C' <<<"$said" ||
    fail "the program after the reader was cut short; DOS wrote: $(sed -n '/RUN.BAT/,$p' <<<"$said" | tr '\n' ' ')"
  echo "the program after the reader wrote its line"
  ;;
displays)
  # The CGA: this emulator's EGA now and then fails inside (DOSBox tests the EGA).
  DOSBOX_MACHINE=cga emulate 'A:\SHAPESHW.EXE >OUT.TXT'
  expect_result 1
  grep -q 'needs a VGA or MCGA display' "$work/OUT.TXT" || fail "SHAPESHW said '$(cat "$work/OUT.TXT")'"
  DOSBOX_MACHINE=cga emulate 'A:\ISSUEVW.EXE' colour=0,0,170 key=esc
  expect_result 0
  ;;
boot)
  # The screen of a PC started from the floppy, against the same lines typed out by DOS in the
  # same emulator (its font, its colours): rows 0 to 7 of the text screen, 16 pixel rows each.
  {
    printf 'THE SEGMENT:OFFSET DISK MAGAZINE, issue 1\r\n\r\n'
    printf "This is the issue's data disk; it does not start a PC. Start DOS,\r\n"
    printf 'put this disk in drive A: and type\r\n\r\n'
    printf '    A:ISSUEVW     to read the issue\r\n'
    printf '    A:SHAPESHW    to run the mode 13h demo\r\n\r\n'
    printf 'Press a key to start from the hard disk.\r\n'
  } >"$work/BOOT.TXT"
  printf '@ECHO OFF\r\nCLS\r\nTYPE BOOT.TXT\r\nECHO RUN-IS-OVER>NUL\r\n' >"$work/RUN.BAT"
  dosboxx "$work" RUN.BAT said=RUN-IS-OVER frames=5 save=typed.rgb
  [ -s "$work/typed.rgb" ] || fail "no screen from DOS"
  DOSBOX_BOOT=1 FLOPPY=$img dosboxx "$work" - match=typed.rgb:128
  echo "the boot sector's screen is the eight lines DOS types"
  ;;
*)
  fail "unknown case $case"
  ;;
esac
