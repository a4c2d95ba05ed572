#!/usr/bin/env bash
# The release artifacts in build/dist/ (make dist builds what they come from first):
#   segoff-issue1*_VERSION_ARCH.deb      the three Debian packages (scripts/package.sh)
#   segoff-issue1-VERSION.tar.gz         the sources of the last commit (git archive)
#   issue1.img                           the DOS floppy image
#   segoff-issue1-VERSION-web.zip        the web page, to unpack and open anywhere
#   SHA256SUMS                           a checksum of each
# Each is the same bytes for every build of the same commit, wherever and whenever it is built,
# whatever the builder's umask, locale and time zone: every date is the release date of
# cmake/source_date.cmake, every mode is 0644 or 0755, every list is in C order.
# Outside a git checkout of this project (an unpacked source tarball) there is no last commit
# to make a source tarball of: the rest is made, and SHA256SUMS has the lines it can compare.
set -eu
export LC_ALL=C
umask 022
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
# The source tarball is the last commit of this project's own repository, never of one that a
# source tarball was unpacked in.
git_top=$(git rev-parse --show-toplevel 2>/dev/null) || git_top=
source_tarball=1
if [ -z "$git_top" ] || [ "$(realpath "$git_top")" != "$(realpath "$top")" ]; then
  echo "note: not a git checkout of this project: no source tarball (it is made of the last commit)" >&2
  source_tarball=0
fi
# The zip's dates: the release date, from the one place the builds take it from.
release_date=$(cmake -P cmake/source_date.cmake)
version=$(sed -n 's/^project(issue1 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=segoff-issue1-$version
dist=build/dist
for part in build/release/package/*.deb build-dos/issue1.img build-web/index.html; do
  [ -f "$part" ] || { echo "$part is missing: run make dist (or make package) first" >&2; exit 1; }
done
if [ $source_tarball = 1 ] && [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "note: the tree has uncommitted changes; the source tarball holds the last commit only" >&2
fi

rm -rf "$dist"
mkdir -p "$dist"
cp build/release/package/*.deb build-dos/issue1.img "$dist"/
if [ $source_tarball = 1 ]; then
  git archive --format=tar --prefix="$name/" HEAD | gzip -9n >"$dist/$name.tar.gz"
fi

# The page: its files only, in a fixed order, with the commit's time and no extra attributes.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name-web"
while read -r f; do cp "build-web/$f" "$stage/$name-web/"; done <build-web/page-files.txt
find "$stage/$name-web" -type d -exec chmod 0755 {} + -o -type f -exec chmod 0644 {} +
find "$stage/$name-web" -exec touch -h -d "@$release_date" {} +
(cd "$stage" && find "$name-web" -type f | LC_ALL=C sort |
   TZ=UTC zip -q -X -D -9 "$top/$dist/$name-web.zip" -@)

# (No source tarball outside a checkout: nullglob drops its pattern.)
(cd "$dist" && shopt -s nullglob && sha256sum -- *.deb *.tar.gz *.img *.zip >SHA256SUMS && cat SHA256SUMS)
