#!/usr/bin/env bash
# Builds the DOS edition and the web page twice, from two copies of this tree in folders of
# different names and depths, and compares what they give byte for byte: the floppy image, the
# EXEs, README.TXT and the page's files. With --package, the Debian package as well (a release
# build per copy, so it takes longer). Each copy gets one host configuration, for issuec and
# stagetext.
#   reproducible-check.sh [--package] [WORK]     (WORK: a scratch folder, a temporary one if not given)
# The copies hold the tracked files as they stand in the working tree, dated from the last commit.
# They are built as two users would build them: the first with SOURCE_DATE_EPOCH exported, in UTC;
# the second as from the source tarball (no git, the date in cmake/source-date.txt as git archive
# writes it, nothing exported), in a time zone half an hour off the hour.
set -u
package=0
if [ "${1:-}" = --package ]; then package=1; shift; fi
top=$(cd "$(dirname "$0")/.." && pwd)
for tool in git clang mformat emcmake node; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipping"; exit 77; }
done
git -C "$top" rev-parse --git-dir >/dev/null 2>&1 || { echo "not a git checkout: skipping"; exit 77; }
if [ -n "${1:-}" ]; then
  work=$1
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct)}
export SOURCE_DATE_EPOCH NODE_PATH=/usr/share/nodejs

# build COPY ZONE [tarball]: the tree's tracked files into COPY, then issuec and stagetext, the DOS
# edition and the page, in time zone ZONE; with "tarball", SOURCE_DATE_EPOCH is not exported and
# the date comes from cmake/source-date.txt.
build() {
  local copy=$1 zone=$2 how=${3:-}
  mkdir -p "$copy"
  (cd "$top" && git ls-files -z | tar --null -T - --ignore-failed-read -cf -) | tar -C "$copy" -xf -
  # One chain of &&: set -e does not hold in a subshell whose status || tests.
  (
    cd "$copy" &&
      export TZ=$zone &&
      if [ "$how" = tarball ]; then
        echo "$SOURCE_DATE_EPOCH" >cmake/source-date.txt && unset SOURCE_DATE_EPOCH
      fi &&
      cmake --preset default -DISSUE_TESTS=OFF -DISSUE_BENCH=OFF >/dev/null &&
      cmake --build --preset default --target issuec stagetext >/dev/null &&
      cmake --preset dos >/dev/null &&
      cmake --build --preset dos >/dev/null &&
      emcmake cmake -S platform/web -B build-web -G Ninja -DISSUEC="$copy/build/bin/issuec" >/dev/null &&
      cmake --build build-web >/dev/null &&
      if [ $package = 1 ]; then ./scripts/package.sh >/dev/null 2>&1; fi
  ) >"$copy.log" 2>&1 || { cat "$copy.log" >&2; echo "FAIL: the build in $copy failed" >&2; return 1; }
}

a=$work/one/issue
b=$work/second-copy/deeper/tree
build "$a" UTC & pa=$!
build "$b" Asia/Kolkata tarball & pb=$!
wait $pa || exit 1
wait $pb || exit 1

failed=0
compared=0
compare() {
  local rel=$1
  if [ ! -f "$a/$rel" ]; then echo "FAIL: $rel was not built" >&2; failed=1; return; fi
  compared=$((compared + 1))
  if ! cmp -s "$a/$rel" "$b/$rel"; then
    echo "FAIL: $rel differs: $(sha256sum <"$a/$rel" | cut -c1-16) vs $(sha256sum <"$b/$rel" | cut -c1-16)" >&2
    failed=1
  fi
}
compare build-dos/issue1.img
for f in "$a"/build-dos/*.EXE "$a"/build-dos/README.TXT; do compare "build-dos/$(basename "$f")"; done
for f in "$a"/build-web/*.html "$a"/build-web/*.css "$a"/build-web/*.js "$a"/build-web/*-licence.txt; do
  compare "build-web/$(basename "$f")"
done
if [ $package = 1 ]; then
  for f in "$a"/build/release/package/*.deb; do compare "build/release/package/$(basename "$f")"; done
fi
[ $failed = 0 ] && echo "reproducible: $compared files the same in both builds"
exit $failed
