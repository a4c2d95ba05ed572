#!/usr/bin/env bash
# Builds the DOS edition, the page and the host build's dated files twice, as two users would, and
# compares what they give byte for byte: the floppy image, the EXEs, README.TXT, the page's files,
# the manual pages, the metainfo files and the screenshots. With --package, the release as well:
# the Debian packages (a release build per copy, so it takes longer) and what make dist makes of
# them, whose SHA256SUMS must have the same lines.
#   reproducible-check.sh [--package] [WORK]     (WORK: a scratch folder, a temporary one if not given)
# Neither build has SOURCE_DATE_EPOCH or anything else set for it; each runs the Makefile's own
# targets (make web-build dos-build, which install nothing; then scripts/package.sh and
# scripts/dist.sh), so the date each one finds is the one cmake/source_date.cmake works out:
#   - the first is a clone of this repository (with the working tree's uncommitted changes laid
#     over it), built in UTC with umask 022, LC_ALL=C and as many jobs as there are cores (up to
#     8): the date comes from the last commit;
#   - the second is the source tarball git archive makes (of the working tree, dated as the last
#     commit), unpacked inside another git repository whose only commit is from 2001, as in a
#     packaging repository; it is built in Pacific/Auckland (13 hours ahead in summer, a day
#     ahead for much of the day) with the clock three days on (faketime), with umask 002, in
#     LANG=de_DE.UTF-8 (which sorts "-" and "_" otherwise than C) and two jobs, so a date taken
#     from the other repository, the clock or the builder's zone, a mode from the umask, an order
#     from the locale or the jobs shows as a difference. Without the de_DE.UTF-8 locale
#     (scripts/install-deps.sh test makes it) it says so and builds in C.UTF-8. Its SHA256SUMS
#     has no source tarball line: a tarball has no last commit to make one of.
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
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
if locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
  second_locale=de_DE.UTF-8
else
  second_locale=C.UTF-8
  echo "note: the de_DE.UTF-8 locale is not generated (scripts/install-deps.sh test makes it):" \
    "the second build runs in C.UTF-8, which sorts as C does"
fi

# The first copy: a clone, then the tracked files as they stand in the working tree.
rm -rf "$work/one" "$outer"
(umask 022 && git clone -q "$top" "$a") || exit 1
(cd "$top" && git ls-files -z | tar --null -T - --ignore-failed-read -cf -) | tar -C "$a" -xf -
# The second: git archive of the working tree's tracked files, as a commit of the same date as the
# last one (git stash create gives nothing when the tree is clean), inside a repository of its own.
# The commit's objects go to a scratch store (the repository's own are only read): the check
# writes nothing into the tree it checks.
mkdir -p "$b" "$work/objects" || exit 1
head_date=$(git -C "$top" log -1 --format='%ct %z')
objects=$(git -C "$top" rev-parse --path-format=absolute --git-path objects)
cp "$(git -C "$top" rev-parse --path-format=absolute --git-path index)" "$work/index" || exit 1
export GIT_OBJECT_DIRECTORY=$work/objects GIT_ALTERNATE_OBJECT_DIRECTORIES=$objects
tree=$(cd "$top" && GIT_COMMITTER_DATE=$head_date GIT_INDEX_FILE=$work/index git stash create)
git -C "$top" archive "${tree:-HEAD}" | (umask 002 && tar -C "$b" -xf -) || exit 1
unset GIT_OBJECT_DIRECTORY GIT_ALTERNATE_OBJECT_DIRECTORIES
(cd "$outer" && git init -q && git add deeper &&
   GIT_COMMITTER_DATE='1000000000 +0000' git commit -q --date='1000000000 +0000' -m unpacked) || exit 1

# build COPY ZONE UMASK LOCALE JOBS [PREFIX...]: issuec, stagetext and the manual pages, the DOS
# edition and the page (and with --package the packages and the release), in time zone ZONE with
# that umask, locale (LANG, nothing else of the locale set) and number of jobs, each command run
# under PREFIX. The host build is configured without its tests first, as a user would have it
# (make's own configure keeps that).
build() {
  local copy=$1 zone=$2 mask=$3 lang=$4 jobs=$5; shift 5
  # One chain of &&: set -e does not hold in a subshell whose status || tests.
  (
    cd "$copy" &&
      umask "$mask" &&
      unset LANGUAGE LC_ALL LC_COLLATE LC_CTYPE LC_MESSAGES LC_NUMERIC LC_TIME &&
      export TZ=$zone LANG=$lang CMAKE_BUILD_PARALLEL_LEVEL=$jobs &&
      "$@" cmake --preset default -DISSUE_TESTS=OFF -DISSUE_BENCH=OFF >/dev/null &&
      "$@" make web-build dos-build >/dev/null &&
      if [ $package = 1 ]; then "$@" ./scripts/package.sh >/dev/null && "$@" ./scripts/dist.sh >/dev/null; fi
  ) >"$copy.log" 2>&1 || { cat "$copy.log" >&2; echo "FAIL: the build in $copy failed" >&2; return 1; }
}

build "$a" UTC 022 C "$jobs" & pa=$!
build "$b" Pacific/Auckland 002 "$second_locale" 2 faketime -f +3d & pb=$!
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
for f in "$a"/build-dos/*.EXE "$a"/build-dos/{README.TXT,FILE_ID.DIZ,STARTER.OUT}; do compare "build-dos/$(basename "$f")"; done
while read -r f; do compare "build-web/$f"; done <"$a"/build-web/page-files.txt
for f in "$a"/build/packaging/man/*.gz "$a"/build/packaging/*.metainfo.xml "$a"/build/packaging/screenshots/*.png; do
  compare "${f#"$a"/}"
done
if [ $package = 1 ]; then
  for f in "$a"/build/release/package/*.deb; do compare "build/release/package/$(basename "$f")"; done
  # The release's checksums, line for line, but for the source tarball the second cannot make.
  tarball_line=' segoff-issue1-[0-9.]*\.tar\.gz$'
  sums_a=$(grep -v "$tarball_line" "$a/build/dist/SHA256SUMS" 2>/dev/null)
  sums_b=$(cat "$b/build/dist/SHA256SUMS" 2>/dev/null)
  compared=$((compared + 1))
  if [ -z "$sums_a" ] || [ "$sums_a" != "$sums_b" ]; then
    echo "FAIL: SHA256SUMS differ:" >&2
    diff <(echo "$sums_a") <(echo "$sums_b") >&2
    failed=1
  fi
  grep -q "$tarball_line" "$a/build/dist/SHA256SUMS" || { echo "FAIL: no source tarball in SHA256SUMS" >&2; failed=1; }
fi
[ $failed = 0 ] && echo "reproducible: $compared files the same in both builds"
exit $failed
