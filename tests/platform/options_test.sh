#!/usr/bin/env bash
# --help and --version of every host program, and what an unknown option gets.
#   options_test.sh VERSION PROGRAM...
# --help: the usage on standard output, nothing on standard error, status 0.
# --version: "NAME VERSION" first, status 0. Anything else: the usage on standard error only,
# status 2; issueview and shapeshow take nothing besides (not even an option after --help).
set -u
version=$1; shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# expect PROGRAM STATUS STDOUT-PATTERN STDERR-PATTERN ARG... (an empty pattern: empty stream)
expect() {
  local bin=$1 status=$2 outpat=$3 errpat=$4; shift 4
  local name; name=$(basename "$bin")
  env -u DISPLAY -u WAYLAND_DISPLAY "$bin" "$@" >"$out/o" 2>"$out/e" </dev/null
  local got=$?
  [ "$got" -eq "$status" ] || fail "$name $*: status $got, not $status"
  for stream in o e; do
    local pat=$outpat; [ $stream = e ] && pat=$errpat
    if [ -z "$pat" ]; then
      [ -s "$out/$stream" ] && fail "$name $*: unexpected output on std$stream: $(head -c 200 "$out/$stream")"
    else
      grep -qE -- "$pat" "$out/$stream" || fail "$name $*: std$stream lacks /$pat/: $(head -c 200 "$out/$stream")"
    fi
  done
}

for bin in "$@"; do
  name=$(basename "$bin")
  expect "$bin" 0 "^usage: $name" "" --help
  expect "$bin" 0 "^$name ${version//./\\.}\$" "" --version
  [ "$(head -n 1 < <("$bin" --version))" = "$name $version" ] || fail "$name: first line of --version"
  expect "$bin" 2 "" "^usage: $name" --no-such-option
  case $name in
    issueview|shapeshow)
      expect "$bin" 2 "" "^usage: $name" extra
      expect "$bin" 2 "" "^usage: $name" --help extra ;;
  esac
done
# Output that cannot be written is a failure, not a silent success.
if [ -w /dev/full ]; then
  for bin in "$@"; do
    "$bin" --version >/dev/full 2>/dev/null && fail "$(basename "$bin") --version >/dev/full: status 0"
  done
fi
[ $failed = 0 ] && echo "options: ok"
exit $failed
