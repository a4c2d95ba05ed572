#!/usr/bin/env bash
# Builds the DOS edition, the page and the host build's dated files twice, as two users would, and
# compares what they give byte for byte: the floppy image, the EXEs, README.TXT, the page's files,
# the manual pages, the metainfo files and the screenshots. With --package, the Debian packages as
# well (a release build per copy, so it takes longer).
#   reproducible-check.sh [--package] [WORK]     (WORK: a scratch folder, a temporary one if not given)
# Neither build has SOURCE_DATE_EPOCH or anything else set for it; each runs the Makefile's own
# targets (make web-build dos-build, which install nothing), so the date each one finds is the
# one cmake/source_date.cmake works out:
#   - the first is a clone of this repository (with the working tree's uncommitted changes laid
#     over it), built in UTC: the date comes from the last commit;
#   - the second is the source tarball git archive makes (of the working tree, dated as the last
#     commit), unpacked inside another git repository whose only commit is from 2001, as in a
#     packaging repository; it is built in Pacific/Auckland (13 hours ahead in summer, a day
#     ahead for much of the day) with the clock three days on (faketime), so a date taken from the
#     other repository, the clock or the builder's zone shows as a difference.
set -u
package=0
if [ "${1:-}" = --package ]; then package=1; shift; fi
top=$(cd "$(dirname "$0")/.." && pwd)
for tool in git clang mformat emcmake node faketime; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipping"; exit 77; }
done
# A source tarball has no repository of its own (it may sit inside another one's, a packaging one).
git_top=$(git -C "$top" rev-parse --show-toplevel 2>/dev/null)
if [ -z "$git_top" ] || [ "$(realpath "$git_top")" != "$(realpath "$top")" ]; then
  echo "not a git checkout of its own: skipping"
  exit 77
fi
if [ -n "${1:-}" ]; then
  work=$1
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
unset SOURCE_DATE_EPOCH
export GIT_AUTHOR_NAME=check GIT_AUTHOR_EMAIL=check@localhost GIT_COMMITTER_NAME=check \
  GIT_COMMITTER_EMAIL=check@localhost

a=$work/one/issue
outer=$work/packaging
b=$outer/deeper/segoff-issue1

# The first copy: a clone, then the tracked files as they stand in the working tree.
rm -rf "$work/one" "$outer"
git clone -q "$top" "$a" || exit 1
(cd "$top" && git ls-files -z | tar --null -T - --ignore-failed-read -cf -) | tar -C "$a" -xf -
# The second: git archive of the working tree's tracked files, as a commit of the same date as the
# last one (git stash create gives nothing when the tree is clean), inside a repository of its own.
mkdir -p "$b" || exit 1
head_date=$(git -C "$top" log -1 --format='%ct %z')
tree=$(cd "$top" && GIT_COMMITTER_DATE=$head_date git stash create)
git -C "$top" archive "${tree:-HEAD}" | tar -C "$b" -xf - || exit 1
(cd "$outer" && git init -q && git add deeper &&
   GIT_COMMITTER_DATE='1000000000 +0000' git commit -q --date='1000000000 +0000' -m unpacked) || exit 1

# build COPY ZONE [PREFIX...]: issuec, stagetext and the manual pages, the DOS edition and the page,
# in time zone ZONE, each command run under PREFIX. The host build is configured without its
# tests first, as a user would have it (make's own configure keeps that).
build() {
  local copy=$1 zone=$2; shift 2
  # One chain of &&: set -e does not hold in a subshell whose status || tests.
  (
    cd "$copy" &&
      export TZ=$zone &&
      "$@" cmake --preset default -DISSUE_TESTS=OFF -DISSUE_BENCH=OFF >/dev/null &&
      "$@" make web-build dos-build >/dev/null &&
      if [ $package = 1 ]; then "$@" ./scripts/package.sh >/dev/null 2>&1; fi
  ) >"$copy.log" 2>&1 || { cat "$copy.log" >&2; echo "FAIL: the build in $copy failed" >&2; return 1; }
}

build "$a" UTC & pa=$!
build "$b" Pacific/Auckland faketime -f +3d & pb=$!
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
for f in "$a"/build/packaging/man/*.gz "$a"/build/packaging/*.metainfo.xml "$a"/build/packaging/screenshots/*.png; do
  compare "${f#"$a"/}"
done
if [ $package = 1 ]; then
  for f in "$a"/build/release/package/*.deb; do compare "build/release/package/$(basename "$f")"; done
fi
[ $failed = 0 ] && echo "reproducible: $compared files the same in both builds"
exit $failed
