#!/usr/bin/env bash
# The Debian package, as a user gets it: built by scripts/package.sh, unpacked into a scratch
# root, its programs run from there, its manual pages found and linted, its desktop entries and
# icons checked, lintian clean of errors and warnings. Then make install's rules into a DESTDIR
# and the uninstall script, which must leave nothing behind.
#   package_test.sh SOURCE_DIR VERSION
set -u
src=$1 version=$2
for tool in dpkg-deb cpack; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipping"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

deb=$("$src/scripts/package.sh" 2>"$work/build.log" | tail -n 1)
[ -f "$deb" ] || { cat "$work/build.log" >&2; echo "FAIL: no package built" >&2; exit 1; }
echo "package: $deb"

# The control fields a reviewer reads first.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = segoff-issue1 ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
field Maintainer | grep -qE '^[^<]+ <[^@>]+@[^>]+>$' || fail "Maintainer: $(field Maintainer)"
for lib in libc6 libsdl2 libtinfo6 zlib1g; do
  field Depends | grep -q "$lib" || fail "Depends lacks $lib: $(field Depends)"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
for program in issueview shapeshow issuec shaperender; do
  bin=$root/usr/games/$program
  [ -x "$bin" ] || { fail "$program not in /usr/games"; continue; }
  first=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --version </dev/null | head -n 1)
  [ "$first" = "$program $version" ] || fail "$program --version: '$first'"
done

# Manual pages: found by man through the scratch root's MANPATH, clean under the linters.
declare -A section=([issueview]=6 [shapeshow]=6 [issuec]=1 [shaperender]=1)
for page in "${!section[@]}"; do
  file=$root/usr/share/man/man${section[$page]}/$page.${section[$page]}.gz
  [ -f "$file" ] || { fail "no manual page $page(${section[$page]})"; continue; }
  found=$(MANPATH=$root/usr/share/man man -w "${section[$page]}" "$page" 2>/dev/null)
  [ "$found" = "$file" ] || fail "man -w $page: '$found'"
  zcat "$file" | grep -q "^\.TH .*$version" || fail "$page(${section[$page]}) does not name $version"
  ! zcat "$file" | grep -q /usr/local || fail "$page(${section[$page]}) names /usr/local"
  if command -v mandoc >/dev/null; then
    lint=$(zcat "$file" | mandoc -Tlint -W warning 2>&1)
    [ -z "$lint" ] || fail "mandoc -Tlint $page: $lint"
  fi
  warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man --warnings $page: $warnings"
done

# Desktop entries and the icons they name, at every size, of that size.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for program in issueview shapeshow; do
  entry=$root/usr/share/applications/$program.desktop
  [ -f "$entry" ] || { fail "no desktop entry for $program"; continue; }
  if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $program: $out"
  fi
  grep -qx "Exec=$program" "$entry" || fail "$program.desktop: Exec"
  grep -qx "Icon=$program" "$entry" || fail "$program.desktop: Icon"
  for size in 16 22 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$program.png
    [ -f "$icon" ] || { fail "no ${size}px icon for $program"; continue; }
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon")"
  done
done
grep -qx 'Terminal=true' "$root/usr/share/applications/issueview.desktop" ||
  fail "issueview.desktop: not Terminal=true"
grep -qx 'Terminal=false' "$root/usr/share/applications/shapeshow.desktop" ||
  fail "shapeshow.desktop: not Terminal=false"

doc=$root/usr/share/doc/segoff-issue1
for f in copyright changelog.gz README.md LICENSE; do
  [ -f "$doc/$f" ] || fail "no $f in /usr/share/doc/segoff-issue1"
done
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$doc/copyright" || fail "copyright is not machine-readable"
if [ -f "$src/build-dos/issue1.img" ]; then
  img=$root/usr/share/segoff-issue1/issue1.img
  if [ ! -f "$img" ]; then
    fail "the floppy image was built but is not in the package"
  elif command -v mtype >/dev/null; then
    MTOOLS_SKIP_CHECK=1 mtype -i "$img" ::README.TXT | grep -q "[Rr]elease $version\b" ||
      fail "README.TXT on the floppy does not name release $version"
  fi
fi

if [ -f "$src/build-web/index.html" ]; then
  page=$root/usr/share/segoff-issue1/web
  for f in index.html font.css font-licence.txt issueview.js shapeshow.js; do
    [ -f "$page/$f" ] || fail "the page was built but $f is not in the package"
  done
  grep -q "release $version<" "$page/index.html" 2>/dev/null || fail "the page's footer lacks $version"
fi

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || {
    cat "$work/lintian" >&2
    fail "lintian"
  }
fi

# make install's rules under a DESTDIR, and the uninstall script after them.
stage=$work/stage
DESTDIR=$stage cmake --install "$src/build/release" --prefix /opt/issue >/dev/null ||
  fail "cmake --install"
[ -x "$stage/opt/issue/games/issueview" ] || fail "install: no issueview under the prefix"
[ -f "$stage/opt/issue/share/man/man6/shapeshow.6.gz" ] || fail "install: no shapeshow(6)"
DESTDIR=$stage "$src/scripts/uninstall.sh" "$src/build/release/install_manifest.txt" >/dev/null ||
  fail "uninstall"
left=$(find "$stage" -type f -o -type d -name 'segoff-issue1*')
[ -z "$left" ] || fail "uninstall left: $left"

[ $failed = 0 ] && echo "package: ok"
exit $failed
