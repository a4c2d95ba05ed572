#!/usr/bin/env bash
# Builds the Debian packages from a release build of its own: Release, no tests, Debian's
# hardening flags, dated by cmake/source_date.cmake, with the floppy image of build-dos/ and the
# page of build-web/ (make package builds both first). The programs take the distribution's shared
# C++ runtime, as the Debian source package's build does. Prints the packages' paths, one a line:
# segoff-issue1 (the programs), -tools (the editor's tools) and -data (floppy and page).
#   package.sh [BUILD_DIR]     (the release build's folder, build/release/ by default: the
#                               packages land in its package/)
set -eu
# The packages are the same bytes whoever builds them: the files, folders and archive members
# get the usual modes whatever the builder's umask, and nothing follows the builder's locale.
umask 022
export LC_ALL=C
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$top/build/release}")
cd "$top"
# Debian's flags for a package: hardening, and the source folder mapped out of the binaries.
# CMake reads CFLAGS, CXXFLAGS and LDFLAGS, so the preprocessor's go with the compilers'.
if command -v dpkg-buildflags >/dev/null; then
  eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
  export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
fi
for part in build-dos/issue1.img build-web/index.html; do
  [ -f "$part" ] || echo "note: $part is not built; the package goes without it" >&2
done
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DISSUE_TESTS=OFF -DISSUE_BENCH=OFF -DISSUE_SCREENSHOTS=ON -DISSUE_STATIC_CXX_RUNTIME=OFF \
  -DISSUE_FLOPPY="$top/build-dos/issue1.img" -DISSUE_WEB_DIR="$top/build-web" >/dev/null
cmake --build "$out"
rm -f "$out"/package/*.deb
(cd "$out" && cpack -G DEB >/dev/null)
ls "$out"/package/*.deb
