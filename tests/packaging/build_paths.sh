#!/usr/bin/env bash
# The builds a distribution runs: CMake's default generator (the Makefiles, which is what Debian's
# dh picks), under the flags dpkg-buildflags exports for a package, in a scratch folder.
#   - the host build takes the flags (its programs come out hardened) and installs into a DESTDIR;
#   - the DOS edition and the page, built with the same flags in the environment, ignore them: they
#     are the same bytes as a Ninja build of them with nothing exported.
#   build_paths.sh SOURCE_DIR
set -u
src=$1
for tool in dpkg-buildflags readelf clang ld.lld nasm mformat emcmake node; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipping"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
# run LOG COMMAND...: the command's output goes to LOG, shown if it fails.
run() {
  local log=$work/$1; shift
  "$@" >"$log" 2>&1 || { cat "$log" >&2; echo "FAIL: $*" >&2; exit 1; }
}
unset CMAKE_GENERATOR SOURCE_DATE_EPOCH
export NODE_PATH=/usr/share/nodejs
dos_configure() { cmake -S "$src" -B "$1" --toolchain "$src/platform/dos/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DISSUE_DOS=ON -DISSUE_WERROR=ON -DISSUEC="$work/host/bin/issuec" "${@:2}"; }
web_configure() { emcmake cmake -S "$src/platform/web" -B "$1" -DISSUEC="$work/host/bin/issuec" "${@:2}"; }

# With a distribution's flags, as dh_auto_configure and dh_auto_build run them: the unit tests
# are built too (their generated sources as well), as a package's build does unless nocheck.
(
  eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
  run host.configure cmake -S "$src" -B "$work/host" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DISSUE_TESTS=ON -DISSUE_BENCH=OFF
  run host.build cmake --build "$work/host" -j "$jobs"
  run host.install env DESTDIR="$work/root" cmake --install "$work/host"
  run dos.configure dos_configure "$work/dos"
  run dos.build cmake --build "$work/dos" -j "$jobs"
  run web.configure web_configure "$work/web"
  run web.build cmake --build "$work/web" -j "$jobs"
) || exit 1

# The host's programs took the flags: read-only relocations bound at start, a stack protector.
for program in usr/games/issueview usr/games/shapeshow usr/bin/issuec usr/bin/shaperender; do
  bin=$work/root/$program
  [ -x "$bin" ] || { fail "$program was not installed"; continue; }
  readelf -lW "$bin" | grep -q GNU_RELRO || fail "$program has no RELRO segment: LDFLAGS were not used"
  readelf -dW "$bin" | grep -q 'BIND_NOW' || fail "$program is not bound now: LDFLAGS were not used"
  readelf -sW "$bin" | grep -q '__stack_chk_fail' || fail "$program has no stack protector: CXXFLAGS were not used"
done
for page in man6/issueview.6.gz man6/shapeshow.6.gz man1/issuec.1.gz man1/shaperender.1.gz; do
  [ -f "$work/root/usr/share/man/$page" ] || fail "$page was not installed"
done

# The cross builds again, with nothing exported and with Ninja: the same bytes.
run dos-ninja.configure dos_configure "$work/dos-ninja" -G Ninja
run dos-ninja.build cmake --build "$work/dos-ninja"
run web-ninja.configure web_configure "$work/web-ninja" -G Ninja
run web-ninja.build cmake --build "$work/web-ninja"
compared=0
for f in "$work"/dos-ninja/{issue1.img,*.EXE,*.COM,README.TXT,FILE_ID.DIZ,STARTER.OUT} "$work"/web-ninja/{*.html,*.css,*.js,*-licence.txt}; do
  rel=${f#"$work"/}
  other=$work/${rel/-ninja/}
  compared=$((compared + 1))
  [ -f "$other" ] || { fail "${rel/-ninja/} was not built"; continue; }
  cmp -s "$f" "$other" || fail "${rel/-ninja/} differs from the build without the flags (with Ninja)"
done

[ $failed = 0 ] && echo "build paths: ok (the cross builds' $compared files the same without the flags)"
exit $failed
