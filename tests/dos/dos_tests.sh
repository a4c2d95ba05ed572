#!/usr/bin/env bash
# The DOS edition's tests, one case per call:
#   dos_tests.sh CASE DOS_BUILD HOST_BIN [ARG...]
# floppy           the image holds both programs, README.TXT, FILE_ID.DIZ (as boards read it) and
#                  the listings (each .ASM with its .COM, STARTER.COM with STARTER.OUT); the EXE
#                  headers are sound
# floppy-dates     (and the issue's DATE and TIME) every entry and the label carry that moment,
#                  the serial is made from it, README.TXT and FILE_ID.DIZ's first line name its
#                  month; the image comes out the same in other time zones
# pixels           PIXCHECK.EXE in DOSBox gives the host's hashes for the same calls
# screens          SCRCHECK.EXE in DOSBox gives the host's screens for the same keys, and the
#                  CRT controller has the cursor out of sight at each of them
# shapeshow-keys   SHAPESHW.EXE with a key per stage ends with errorlevel 0
# shapeshow-break  SHAPESHW.EXE with Ctrl-Break ends with errorlevel 255
# issueview        ISSUEVW.EXE takes Enter, PgDn, Esc, Esc and ends with errorlevel 0
# listings         STARTER, the UPCASE takes and TINYCLK in DOSBox, against what the issue says;
#                  the disk's STARTER.OUT is what STARTER.COM writes
# displays         without a VGA SHAPESHW.EXE refuses, and ISSUEVW.EXE on a monochrome adapter:
#                  their message, errorlevel 1; ISSUEVW.EXE runs on an EGA and a CGA
set -eu
case=$1 dos=$2 bin=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
img=$dos/issue1.img
export MTOOLS_SKIP_CHECK=1

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$img" ] || fail "no floppy image at $img (run 'make dos')"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A batch file that runs one command and writes its errorlevel to RESULT.TXT.
errorlevel_batch() {
  {
    printf '@ECHO OFF\r\n'
    for pre in "${@:2}"; do printf '%s\r\n' "$pre"; done
    printf '%s\r\n' "$1"
    printf 'IF ERRORLEVEL 255 GOTO E255\r\nIF ERRORLEVEL 1 GOTO E1\r\n'
    printf 'ECHO 0>RESULT.TXT\r\nGOTO END\r\n:E255\r\nECHO 255>RESULT.TXT\r\nGOTO END\r\n'
    printf ':E1\r\nECHO 1 OR MORE>RESULT.TXT\r\n:END\r\nEXIT\r\n'
  } >"$work/RUN.BAT"
}

expect_errorlevel() {
  local want=$1
  [ -f "$work/RESULT.TXT" ] || fail "the program did not end (no RESULT.TXT)"
  local got
  got=$(tr -d '\r\n ' <"$work/RESULT.TXT")
  [ "$got" = "$want" ] || fail "errorlevel $got, expected $want"
  echo "errorlevel $got"
}

# Runs the check program EXE in DOSBox (its output lands in $work) and the host's half into HOST.
run_check() {
  local exe=$1 host=$2
  shift 2
  cp "$dos/$exe" "$work/"
  printf '%s\r\nEXIT\r\n' "$exe" >"$work/RUN.BAT"
  DOSBOX_CYCLES=max "$here/dosbox.sh" "$work" RUN.BAT
  "$@" >"$work/$host"
}

exe_header_ok() {  # MZ, no relocations, size fields matching the file, SP inside our memory
  local f=$1 size
  size=$(stat -c %s "$f")
  read -r mz last pages relocs hdr minalloc _ ss sp _ ip cs < <(od -An -tu2 -N24 -v "$f" | tr -s ' \n' ' '; echo)
  [ "$mz" = 23117 ] || fail "$f: no MZ signature"
  [ "$relocs" = 0 ] || fail "$f: $relocs relocations"
  [ "$hdr" = 2 ] || fail "$f: header of $hdr paragraphs"
  local want_pages=$(( (size + 511) / 512 )) want_last=$(( size % 512 ))
  [ "$pages" = "$want_pages" ] && [ "$last" = "$want_last" ] || fail "$f: size fields $pages/$last, file $size"
  [ "$ss" = 0 ] && [ "$cs" = 0 ] || fail "$f: CS $cs SS $ss"
  [ "$sp" -gt "$ip" ] || fail "$f: SP $sp below IP $ip"
  # The stack lies in what DOS gives us: the load module, then the minimum allocation.
  local memory=$(( (size - hdr * 16 + 15) / 16 * 16 + minalloc * 16 ))
  [ "$sp" -le "$memory" ] || fail "$f: SP $sp past the $memory bytes DOS gives"
  # No stored stack: the file's last 256 bytes are not all zero.
  [ -n "$(tail -c 256 "$f" | tr -d '\0')" ] || fail "$f: ends in 256 zero bytes"
  echo "$f: $size bytes, $minalloc paragraphs more, header sound"
}

case $case in
floppy)
  listing=$(mdir -i "$img" -b ::)
  echo "$listing"
  for f in ISSUEVW.EXE SHAPESHW.EXE README.TXT FILE_ID.DIZ STARTER.OUT; do
    grep -qi "::/$f$" <<<"$listing" || fail "$f is not on the floppy"
  done
  for src in "$here"/../../listings/*.ASM "$here"/../../listings/*.C; do
    [ -e "$src" ] || continue
    f=$(basename "$src")
    grep -qi "::/$f$" <<<"$listing" || fail "$f is not on the floppy"
    [ "${f%.ASM}" = "$f" ] || grep -qi "::/${f%.ASM}.COM$" <<<"$listing" || fail "${f%.ASM}.COM is not on the floppy"
  done
  for f in ISSUEVW.EXE SHAPESHW.EXE; do
    mcopy -i "$img" "::$f" "$work/$f"
    exe_header_ok "$work/$f"
  done
  # Our boot sector, with the parameter block of a 1.44 MB FAT12 disk (mdir above has read it).
  head -c 512 "$img" >"$work/boot.bin"
  [ "$(od -An -tx1 -j510 -N2 "$work/boot.bin" | tr -d ' ')" = 55aa ] || fail "no boot signature"
  read -r bytes _ < <(od -An -tu2 -j11 -N2 "$work/boot.bin")
  read -r sectors _ < <(od -An -tu2 -j19 -N2 "$work/boot.bin")
  [ "$bytes" = 512 ] && [ "$sectors" = 2880 ] || fail "boot sector: $bytes bytes a sector, $sectors sectors"
  grep -q "data disk" "$work/boot.bin" || fail "the boot sector is not ours"
  mcopy -i "$img" ::README.TXT "$work/README.TXT"
  grep -q $'\r$' "$work/README.TXT" || fail "README.TXT has no CRLF line ends"
  # TYPE README.TXT must not scroll its first line away on a 25-row screen: the command, the
  # file, DOS's blank line and the next prompt.
  lines=$(wc -l <"$work/README.TXT")
  [ "$lines" -le 22 ] || fail "README.TXT has $lines lines: TYPE scrolls it off a 25-row screen"
  ! tr -d '\r' <"$work/README.TXT" | grep -q '.\{80\}' || fail "README.TXT has a line of 80 columns or more"
  # FILE_ID.DIZ as a board's upload tools take it: at most 10 lines of at most 45 columns, each
  # ended by CR LF, the first naming the magazine and the issue (floppy-dates: and its month).
  mcopy -i "$img" ::FILE_ID.DIZ "$work/FILE_ID.DIZ"
  diz=$(tr -d '\r' <"$work/FILE_ID.DIZ")
  lines=$(wc -l <"$work/FILE_ID.DIZ")
  [ "$lines" -le 10 ] || fail "FILE_ID.DIZ has $lines lines, more than 10"
  [ "$(grep -c $'\r$' "$work/FILE_ID.DIZ")" = "$lines" ] && [ "$(tail -c 1 "$work/FILE_ID.DIZ" | od -An -tx1)" = " 0a" ] ||
    fail "FILE_ID.DIZ has a line not ended by CR LF"
  long=$(awk 'length > 45 { print NR ": " length " columns" }' <<<"$diz")
  [ -z "$long" ] || fail "FILE_ID.DIZ has lines over 45 columns: $long"
  head -n 1 <<<"$diz" | grep -q "^SEGMENT:OFFSET Issue [0-9]" ||
    fail "FILE_ID.DIZ's first line does not name the magazine and the issue: $(head -n 1 <<<"$diz")"
  echo "FILE_ID.DIZ: $lines lines, the longest $(awk '{ print length }' <<<"$diz" | sort -n | tail -n 1) columns"
  ;;
floppy-dates)
  date=$1 time=$2
  python3 "$here/floppy_dates.py" "$img" "$date" "$time"
  month=$(LC_ALL=C date -u -d "$date" '+%B %Y')
  mcopy -i "$img" ::README.TXT "$work/README.TXT"
  grep -q "$month" "$work/README.TXT" || fail "README.TXT does not name $month, the disk's month"
  mcopy -i "$img" ::FILE_ID.DIZ "$work/FILE_ID.DIZ"
  head -n 1 "$work/FILE_ID.DIZ" | grep -q "$month" ||
    fail "FILE_ID.DIZ's first line does not name $month, the disk's month"
  # mtools writes local time: the build pins the zone, so the builder's own must not show.
  for zone in Pacific/Auckland America/St_Johns UTC -; do
    if [ "$zone" = - ]; then
      env -u TZ sh "$dos/write-floppy.sh" "$work/zone.img"
    else
      TZ=$zone sh "$dos/write-floppy.sh" "$work/zone.img"
    fi
    cmp "$img" "$work/zone.img" || fail "the image written with TZ=$zone differs"
  done
  echo "the same image with TZ Pacific/Auckland, America/St_Johns, UTC and unset"
  ;;
pixels)
  run_check PIXCHECK.EXE host.txt "$bin/pixel_check_host"
  [ -s "$work/PIXELS.TXT" ] || fail "PIXCHECK.EXE wrote nothing"
  if ! diff <(tr -d '\r' <"$work/PIXELS.TXT") <(tr -d '\r' <"$work/host.txt") >"$work/diff.txt"; then
    head -n 20 "$work/diff.txt" >&2
    fail "pixels differ (index routine arguments hash; < DOS, > host)"
  fi
  echo "$(wc -l <"$work/host.txt") calls, the same hashes on DOS and on the host"
  ;;
screens)
  run_check SCRCHECK.EXE host.bin "$bin/screen_check_host"
  [ -s "$work/SCREENS.BIN" ] || fail "SCRCHECK.EXE wrote nothing"
  if ! cmp "$work/SCREENS.BIN" "$work/host.bin"; then
    at=$(cmp "$work/SCREENS.BIN" "$work/host.bin" | awk '{print $5}' | tr -d ,)
    fail "screens differ at byte $at: screen $(( (at - 1) / 4000 )), row $(( (at - 1) % 4000 / 160 ))"
  fi
  echo "$(( $(stat -c %s "$work/host.bin") / 4000 )) screens, the same on DOS and on the host"
  "$here/cursor_hidden.sh" "$work/CURSOR.TXT" $(( $(stat -c %s "$work/host.bin") / 4000 ))
  ;;
shapeshow-keys)
  errorlevel_batch 'A:\SHAPESHW.EXE'
  stages=$("$bin/shaperender" --list | awk 'NF > 2' | wc -l)
  [ "$stages" -gt 1 ] || fail "shaperender --list gave no stages"
  # The drain between stages takes every key waiting, so each key needs a stage of its own: after
  # a key, 40 changes of the picture let 40 frames pass in DOSBox, longer than any batch takes
  # at 20000 cycles (five rectangles as large as the screen, pixel by pixel, take about 36).
  # The picture keeps changing after every key but the last: the program is still drawing.
  steps=(title=SHAPESHW drawn)
  for _ in $(seq $((stages - 1))); do steps+=(key=space frames=40); done
  FLOPPY=$img "$here/dosbox.sh" "$work" RUN.BAT "${steps[@]}" key=space
  expect_errorlevel 0
  ;;
shapeshow-break)
  cp "$dos/BREAKKEY.COM" "$work/"
  errorlevel_batch 'A:\SHAPESHW.EXE' 'BREAKKEY.COM'
  # Ctrl-Break in the second stage, once it draws.
  FLOPPY=$img "$here/dosbox.sh" "$work" RUN.BAT title=SHAPESHW drawn key=space frames=40 \
    key=ctrl+Scroll_Lock
  expect_errorlevel 255
  ;;
issueview)
  errorlevel_batch 'A:\ISSUEVW.EXE'
  # The reader takes the keys from the BIOS buffer in turn: once it runs, they need no pacing.
  FLOPPY=$img "$here/dosbox.sh" "$work" RUN.BAT title=ISSUEVW key=Return key=Next key=Escape \
    key=Escape
  expect_errorlevel 0
  ;;
listings)
  # The programs on the disk do what their articles say: the starter prints the triangle the
  # contest describes, each UPCASE take prints the tail in capitals, and TINYCLK stays, then
  # refuses a second copy with errorlevel 1.
  {
    printf '@ECHO OFF\r\n'
    printf 'A:\\STARTER.COM >STARTER.OUT\r\n'
    for n in 1 2 3 4; do printf 'A:\\UPCASE%s.COM Hello, World 1995 >UPCASE%s.OUT\r\n' $n $n; done
    printf 'A:\\TINYCLK.COM >CLOCK1.OUT\r\nA:\\TINYCLK.COM >CLOCK2.OUT\r\n'
    # DOSBox opens the target of a redirection even when the IF before it is false: the file is
    # there either way, and its contents tell.
    printf 'IF ERRORLEVEL 1 GOTO REFUSED\r\nECHO 0>CLOCK2.EL\r\nEXIT\r\n'
    printf ':REFUSED\r\nECHO 1>CLOCK2.EL\r\nEXIT\r\n'
  } >"$work/RUN.BAT"
  FLOPPY=$img "$here/dosbox.sh" "$work" RUN.BAT
  for y in $(seq 31 -1 0); do  # row r has y = 31 - r; a star where x AND y is 0
    for x in $(seq 0 31); do
      if (( (x & y) == 0 )); then printf '*'; else printf ' '; fi
    done
    printf '\r\n'
  done >"$work/triangle.txt"
  cmp "$work/STARTER.OUT" "$work/triangle.txt" || fail "STARTER.COM does not print the contest's triangle"
  mcopy -i "$img" ::STARTER.OUT "$work/disk-STARTER.OUT"
  cmp "$work/STARTER.OUT" "$work/disk-STARTER.OUT" || fail "the disk's STARTER.OUT is not what STARTER.COM writes"
  for n in 1 2 3 4; do
    [ "$(cat "$work/UPCASE$n.OUT")" = $' HELLO, WORLD 1995\r' ] ||
      fail "UPCASE$n.COM printed '$(od -c "$work/UPCASE$n.OUT" | head -n 3)'"
  done
  grep -q 'Clock installed.' "$work/CLOCK1.OUT" || fail "TINYCLK.COM did not install"
  grep -q 'Already running.' "$work/CLOCK2.OUT" || fail "a second TINYCLK.COM did not refuse"
  [ "$(tr -d '\r\n ' <"$work/CLOCK2.EL" 2>/dev/null)" = 1 ] ||
    fail "a second TINYCLK.COM ended with errorlevel '$(cat "$work/CLOCK2.EL" 2>/dev/null)', not 1 or more"
  echo "STARTER, UPCASE1 to UPCASE4 and TINYCLK do as the issue says"
  ;;
displays)
  # Each refusal's message goes to standard output, here a file, and the run ends by itself.
  refuses() {  # MACHINE EXE MESSAGE
    rm -f "$work/RESULT.TXT" "$work/OUT.TXT"
    errorlevel_batch "A:\\$2 >OUT.TXT"
    DOSBOX_MACHINE=$1 FLOPPY=$img "$here/dosbox.sh" "$work" RUN.BAT
    expect_errorlevel '1ORMORE'
    grep -q "$3" "$work/OUT.TXT" || fail "$2 on $1: said '$(cat "$work/OUT.TXT")'"
    echo "$2 on $1: $(tr -d '\r' <"$work/OUT.TXT")"
  }
  refuses ega SHAPESHW.EXE 'needs a VGA or MCGA display'
  refuses cga SHAPESHW.EXE 'needs a VGA or MCGA display'
  refuses hercules SHAPESHW.EXE 'needs a VGA or MCGA display'
  refuses hercules ISSUEVW.EXE 'needs a colour display'
  for machine in ega cga; do
    rm -f "$work/RESULT.TXT"
    errorlevel_batch 'A:\ISSUEVW.EXE'
    # The key waits in the BIOS buffer until the reader reads it: no pacing needed.
    DOSBOX_MACHINE=$machine FLOPPY=$img "$here/dosbox.sh" "$work" RUN.BAT title=ISSUEVW key=Escape
    expect_errorlevel 0
  done
  ;;
*)
  fail "unknown case $case"
  ;;
esac
