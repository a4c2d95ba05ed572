#!/usr/bin/env bash
# Every tool that writes a file, attacked by another user sharing the output's folder: links
# planted at the names the old tools wrote their temporary files to, a link or a file planted at
# the output itself. Nothing planted may be written through; the output is a new regular file with
# the umask's mode, or refused; nothing is left behind. Run as root, the planter is nobody in a
# sticky world-writable folder; run as anyone else, the planter is the user itself.
#   output_safety_test.sh ISSUEC SHAPERENDER STAGETEXT FRONTPICTURE ISSUE_DIR
set -u
issuec=$1 shaperender=$2 stagetext=$3 frontpicture=$4 issue=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

planter=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  planter=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# The planter's python, one the other user may run (not a shim in root's home).
python=$(command -v /usr/bin/python3 || command -v python3)
printf 'T\n' >"$work/template.txt"
head -c 8192 /dev/zero >"$work/cells"

# NAME | COMMAND, OUT the output's path
tools=(
  "issuec|$issuec -o OUT $issue"
  "shaperender --raw|$shaperender --raw OUT"
  "shaperender --png|$shaperender --png OUT"
  "stagetext|$stagetext $work/template.txt OUT"
  "frontpicture|$frontpicture $work/cells OUT"
)

for entry in "${tools[@]}"; do
  name=${entry%%|*} command=${entry#*|}
  shared=$work/shared
  rm -rf "$shared"; mkdir "$shared"; chmod 1777 "$shared"
  out=$shared/out
  printf 'secret\n' >"$work/victim"; chmod 600 "$work/victim"
  run() { echo 'putpixel 1 1 4' | (umask 027; ${command//OUT/$out}) >"$work/stdout" 2>"$work/err"; }

  # Links for the next pids at the old names, out.tmp.PID and out.tmp.PID.0, and a new name.
  "${planter[@]}" "$python" - "$work/victim" "$out" <<'PY' || fail "$name: cannot plant"
import os, sys
last = int(open("/proc/sys/kernel/ns_last_pid").read())
for pid in range(last + 1, last + 200):
    for name in ("%s.tmp.%d" % (sys.argv[2], pid), "%s.tmp.%d.0" % (sys.argv[2], pid)):
        os.symlink(sys.argv[1], name)
PY
  planted=$(ls -A "$shared" | wc -l)
  run || fail "$name with links planted beside: status $?: $(cat "$work/err")"
  [ "$(cat "$work/victim")" = secret ] || fail "$name: a planted link was written through"
  [ -f "$out" ] && [ ! -L "$out" ] || fail "$name: no regular output"
  [ "$(stat -c %a "$out")" = 640 ] || fail "$name: output mode $(stat -c %a "$out") under umask 027"
  [ "$(ls -A "$shared" | wc -l)" = $((planted + 1)) ] || fail "$name: left behind: $(ls -A "$shared" | grep -v tmp)"
  [ "$(find "$shared" -type l | wc -l)" = "$planted" ] || fail "$name: a planted link was replaced"

  # A link at the output: refused, named, left as it was.
  rm -rf "$shared"/*; "${planter[@]}" ln -s "$work/victim" "$out"
  run; status=$?
  [ $status = 1 ] || fail "$name onto a link: status $status"
  grep -q "^${name%% *}: $out: not a regular file but a symbolic link" "$work/err" ||
    fail "$name onto a link: $(cat "$work/err")"
  [ "$(cat "$work/victim")" = secret ] && [ -L "$out" ] || fail "$name onto a link: written through"
  [ "$(ls -A "$shared")" = out ] || fail "$name onto a link: left behind: $(ls -A "$shared")"

  # A file of another user at the output, which that user keeps a second name of: replaced by a
  # new file, never written into.
  if [ ${#planter[@]} -gt 0 ]; then
    rm -rf "$shared"/*
    "${planter[@]}" sh -c "echo planted >'$out' && ln '$out' '$shared/kept'"
    run || fail "$name over another user's file: status $?: $(cat "$work/err")"
    [ "$(cat "$shared/kept")" = planted ] || fail "$name: another user's file was written into"
    [ "$(stat -c %u "$out")" = 0 ] || fail "$name: the output is not the user's own"
  fi
done

# shaperender writes both outputs or neither: a --png it cannot write leaves no --raw and nothing
# beside it; the devices named on purpose are written in place.
mkdir -p "$work/both"
echo 'putpixel 1 1 4' | "$shaperender" --raw "$work/both/a.raw" --png "$work/none/a.png" 2>"$work/err"
[ $? = 1 ] && [ -z "$(ls -A "$work/both")" ] || fail "shaperender, one output failing: $(ls -A "$work/both") $(cat "$work/err")"
bytes=$(echo 'putpixel 1 1 4' | "$shaperender" --raw /dev/stdout | wc -c)
[ "$bytes" = 65536 ] || fail "shaperender --raw /dev/stdout: $bytes bytes"
echo 'putpixel 1 1 4' | "$shaperender" --raw /dev/stdout >"$work/stdout.raw"
[ "$(stat -c %s "$work/stdout.raw")" = 65536 ] || fail "shaperender --raw /dev/stdout >FILE"
mkfifo "$work/fifo"
cat "$work/fifo" >"$work/fifo.raw" &
echo 'putpixel 1 1 4' | "$shaperender" --raw "$work/fifo" || fail "shaperender --raw FIFO: status $?"
wait
[ "$(stat -c %s "$work/fifo.raw")" = 65536 ] || fail "shaperender --raw FIFO"
[ $failed = 0 ] && echo "output safety: ok"
exit $failed
