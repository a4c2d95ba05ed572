#!/usr/bin/env bash
# The Debian packages, as a user gets them: built by scripts/package.sh (in RELEASE_DIR), installed into a scratch
# root by dpkg with a database of its own, their programs run from there, their manual pages
# found and linted, their desktop entries, metainfo, screenshots and icons checked, lintian
# clean of errors and warnings; then purged, which must leave nothing. Then make install's rules
# into a DESTDIR and the uninstall script after them, which must leave nothing either.
#   package_test.sh SOURCE_DIR VERSION RELEASE_DIR
set -u
src=$1 version=$2 release=$3
for tool in dpkg dpkg-deb cpack; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipping"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

"$src/scripts/package.sh" "$release" >"$work/debs" 2>"$work/build.log"
declare -A deb
while IFS= read -r path; do
  case $path in *.deb) deb[$(dpkg-deb -f "$path" Package)]=$path ;; esac
done <"$work/debs"
games=segoff-issue1 tools=segoff-issue1-tools data=segoff-issue1-data
for p in $games $tools $data; do
  [ -f "${deb[$p]:-}" ] || { cat "$work/build.log" >&2; echo "FAIL: no package $p built" >&2; exit 1; }
done
[ ${#deb[@]} = 3 ] || fail "packages built: ${!deb[*]}"
# The release build, with a distribution's flags and optimisation, warns of nothing.
! grep -q 'warning:' "$work/build.log" || fail "the release build warns: $(grep -m3 'warning:' "$work/build.log")"
echo "packages: ${deb[*]}"

# The control fields a reviewer reads first.
field() { dpkg-deb -f "${deb[$1]}" "$2"; }
declare -A section=([$games]=games [$tools]=devel [$data]=games)
for p in $games $tools $data; do
  [ "$(field $p Version)" = "$version" ] || fail "$p: Version $(field $p Version), not $version"
  [ "$(field $p Section)" = "${section[$p]}" ] || fail "$p: Section $(field $p Section)"
  field $p Maintainer | grep -qE '^[^<]+ <[^@>]+@[^>]+>$' || fail "$p: Maintainer $(field $p Maintainer)"
done
[ "$(field $data Architecture)" = all ] || fail "$data: Architecture $(field $data Architecture)"
[ "$(field $games Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "$games: Architecture $(field $games Architecture)"
for lib in libc6 libsdl2 libtinfo6; do
  field $games Depends | grep -q "$lib" || fail "$games: Depends lacks $lib: $(field $games Depends)"
done
field $tools Depends | grep -q zlib1g || fail "$tools: Depends lacks zlib1g: $(field $tools Depends)"
[ -z "$(field $data Depends)" ] || fail "$data: Depends $(field $data Depends)"
# Each description as its text has it: the summary, then every line indented by one space more
# (an empty one is " ."), the last line too.
declare -A component=([$games]=games [$tools]=tools [$data]=data)
for p in $games $tools $data; do
  text=$release/packaging/description/${component[$p]}.txt
  expected=$(sed '1!{s/^[[:space:]]*$/./;s/^/ /}' "$text")
  [ "$(field $p Description)" = "$expected" ] ||
    fail "$p: the Description is not its text: $(diff <(echo "$expected") <(field $p Description))"
done
field $games Suggests | grep -qw dosbox || fail "$games: Suggests lacks dosbox: $(field $games Suggests)"

# Each file in the package it belongs to: no program of one package in another's place.
declare -A owner=([usr/games/issueview]=$games [usr/games/shapeshow]=$games
                  [usr/games/issueview-window]=$games [usr/share/man/man6/issueview-window.6.gz]=$games
                  [usr/bin/issuec]=$tools [usr/bin/shaperender]=$tools
                  [usr/share/man/man6/issueview.6.gz]=$games [usr/share/man/man6/shapeshow.6.gz]=$games
                  [usr/share/man/man1/issuec.1.gz]=$tools [usr/share/man/man1/shaperender.1.gz]=$tools)
if [ -f "$src/build-dos/issue1.img" ]; then owner[usr/share/segoff-issue1/issue1.img]=$data; fi
if [ -f "$src/build-web/index.html" ]; then owner[usr/share/segoff-issue1/web/index.html]=$data; fi
for p in $games $tools $data; do
  dpkg-deb -c "${deb[$p]}" | awk '{print $6}' | sed 's|^\./||' >"$work/$p.files"
done
for f in "${!owner[@]}"; do
  for p in $games $tools $data; do
    if grep -qx "$f" "$work/$p.files"; then
      [ "$p" = "${owner[$f]}" ] || fail "$f is in $p, not ${owner[$f]}"
    elif [ "$p" = "${owner[$f]}" ]; then
      fail "$f is not in $p"
    fi
  done
done

# Installed side by side into a scratch root, as dpkg does it (nothing else is installed there,
# so the dependencies are taken as met).
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
: >"$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
dpkgroot() { dpkg --root="$root" --log="$work/dpkg.log" --force-not-root --force-depends "$@"; }
dpkgroot -i "${deb[@]}" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "dpkg -i"; }

# The reader is a terminal program: the demo's SDL2 is nothing to it.
if command -v objdump >/dev/null; then
  needed=$(objdump -p "$root/usr/games/issueview" | awk '$1 == "NEEDED" {print $2}')
  ! grep -qi sdl <<<"$needed" || fail "issueview needs SDL: $needed"
fi
for program in usr/games/issueview usr/games/issueview-window usr/games/shapeshow usr/bin/issuec \
               usr/bin/shaperender; do
  bin=$root/$program
  [ -x "$bin" ] || { fail "no $program"; continue; }
  first=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --version </dev/null | head -n 1)
  [ "$first" = "${program##*/} $version" ] || fail "$program --version: '$first'"
done

# Manual pages: found by man through the scratch root's MANPATH, clean under the linters.
declare -A mansection=([issueview]=6 [issueview-window]=6 [shapeshow]=6 [issuec]=1 [shaperender]=1)
for page in "${!mansection[@]}"; do
  file=$root/usr/share/man/man${mansection[$page]}/$page.${mansection[$page]}.gz
  [ -f "$file" ] || { fail "no manual page $page(${mansection[$page]})"; continue; }
  found=$(MANPATH=$root/usr/share/man man -w "${mansection[$page]}" "$page" 2>/dev/null)
  [ "$found" = "$file" ] || fail "man -w $page: '$found'"
  zcat "$file" | grep -q "^\.TH .*$version" || fail "$page(${mansection[$page]}) does not name $version"
  ! zcat "$file" | grep -q /usr/local || fail "$page(${mansection[$page]}) names /usr/local"
  if command -v mandoc >/dev/null; then
    lint=$(zcat "$file" | mandoc -Tlint -W style 2>&1)
    [ -z "$lint" ] || fail "mandoc -Tlint $page: $lint"
  fi
  warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man --warnings $page: $warnings"
done

# Desktop entries and metainfo under one id each; the icons the entries name, at every size, of
# that size; the screenshots the metainfo names, shipped, of the size it says.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
# Both entries start a window of ours, which goes by the entry's id (its class on X11).
declare -A exec=([issueview]=issueview-window [shapeshow]=shapeshow)
for program in issueview shapeshow; do
  id=org.example.segment_offset.$program
  entry=$root/usr/share/applications/$id.desktop
  meta=$root/usr/share/metainfo/$id.metainfo.xml
  [ -f "$entry" ] || { fail "no desktop entry $id.desktop"; continue; }
  [ -f "$meta" ] || { fail "no metainfo $id.metainfo.xml"; continue; }
  if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $program: $out"
  fi
  if command -v appstreamcli >/dev/null; then
    # --no-net: the home page's host is not reached from a build.
    out=$(appstreamcli validate --pedantic --no-net --explain "$meta" 2>&1) ||
      fail "appstreamcli validate $program: $out"
  fi
  grep -qx "Exec=${exec[$program]}" "$entry" || fail "$id.desktop: Exec"
  grep -qx "Icon=$program" "$entry" || fail "$id.desktop: Icon"
  grep -qx "Terminal=false" "$entry" || fail "$id.desktop: not Terminal=false"
  grep -qx "StartupWMClass=$id" "$entry" || fail "$id.desktop: not StartupWMClass=$id"
  grep -q "<id>$id</id>" "$meta" || fail "$id.metainfo.xml: id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" ||
    fail "$id.metainfo.xml: launchable"
  grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$meta" ||
    fail "$id.metainfo.xml: no release $version with its date"
  shot=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/<]*\)</image>.*|\1x\2 \3|p' "$meta")
  read -r size name <<<"$shot"
  file=$root/usr/share/segoff-issue1/screenshots/${name:-none}
  if [ ! -f "$file" ]; then
    fail "$id.metainfo.xml: the screenshot '${name:-}' is not in the package"
  else
    [ "$(png_size "$file")" = "$size" ] || fail "$file is $(png_size "$file"), the metainfo says $size"
  fi
  for size in 16 22 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$program.png
    [ -f "$icon" ] || { fail "no ${size}px icon for $program"; continue; }
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon")"
  done
done

for p in $games $tools $data; do
  doc=$root/usr/share/doc/$p
  for f in copyright changelog.gz; do
    [ -f "$doc/$f" ] || fail "no $f in /usr/share/doc/$p"
  done
done
[ -f "$root/usr/share/doc/$games/README.md.gz" ] || fail "no README.md.gz in /usr/share/doc/$games"
# The licences' texts are in the copyright file, and only there.
[ ! -e "$root/usr/share/doc/$games/LICENSE" ] || fail "LICENSE beside the copyright file in /usr/share/doc/$games"
# Every document but the copyright is compressed unless it is short (Debian Policy 12.3).
big=$(find "$root/usr/share/doc" -type f ! -name copyright ! -name '*.gz' -size +4k)
[ -z "$big" ] || fail "uncompressed documents of over 4 KiB: ${big//$root/}"
# The data package says how to open what it holds: the floppy in DOSBox, the page in a browser.
readme=$root/usr/share/doc/$data/README
if [ ! -f "$readme" ]; then
  fail "no README in /usr/share/doc/$data"
else
  grep -q "imgmount a .*issue1.img -t floppy" "$readme" || fail "$data's README does not say how to mount the floppy"
  grep -q "/usr/share/segoff-issue1/web/index.html" "$readme" || fail "$data's README does not name the page"
fi
for page in issueview shapeshow; do
  zcat "$root/usr/share/man/man6/$page.6.gz" | grep -q '^\.SH FILES' || fail "$page(6) has no FILES"
done
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$root/usr/share/doc/$games/copyright" || fail "copyright is not machine-readable"
zcat "$root/usr/share/doc/$games/changelog.gz" | head -n 1 | grep -q "^$games ($version) " ||
  fail "the changelog's newest entry is not $version"
if [ -f "$src/build-dos/issue1.img" ]; then
  img=$root/usr/share/segoff-issue1/issue1.img
  if [ ! -f "$img" ]; then
    fail "the floppy image was built but is not in the package"
  else
    # The floppy names its issue, not a release: the package must carry the image this tree built.
    cmp -s "$img" "$src/build-dos/issue1.img" || fail "the package's floppy image is not build-dos/issue1.img"
  fi
fi
if [ -f "$src/build-web/index.html" ]; then
  page=$root/usr/share/segoff-issue1/web
  for f in index.html font.css font-licence.txt issueview.js shapeshow.js shapeshow-simd.js; do
    [ -f "$page/$f" ] || fail "the page was built but $f is not in the package"
  done
  grep -q "release $version<" "$page/index.html" 2>/dev/null || fail "the page's footer lacks $version"
fi

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "${deb[@]}" >"$work/lintian" 2>&1 || {
    cat "$work/lintian" >&2
    fail "lintian"
  }
fi

# Purged, the packages leave nothing but dpkg's own database.
dpkgroot -P $games $tools $data >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "dpkg -P"; }
left=$(cd "$root" && find . -mindepth 1 -path ./var -prune -o -print)
[ -z "$left" ] || fail "purge left: $left"

# make install's rules under a DESTDIR, and the uninstall script after them: everything, then the
# programs and tools alone (an install without the floppy and the page).
stage=$work/stage
for components in all "games tools"; do
  if [ "$components" = all ]; then
    DESTDIR=$stage cmake --install "$release" --prefix /opt/issue >/dev/null ||
      fail "cmake --install"
  else
    for c in $components; do
      DESTDIR=$stage cmake --install "$release" --prefix /opt/issue --component "$c" \
        >/dev/null || fail "cmake --install --component $c"
    done
  fi
  [ -x "$stage/opt/issue/games/issueview" ] || fail "install ($components): no issueview under the prefix"
  [ -x "$stage/opt/issue/bin/issuec" ] || fail "install ($components): no issuec under the prefix"
  [ -f "$stage/opt/issue/share/man/man6/shapeshow.6.gz" ] || fail "install ($components): no shapeshow(6)"
  manifests=$release/install_manifest.txt
  [ "$components" = all ] || manifests=$(printf "$release/install_manifest_%s.txt " $components)
  for manifest in $manifests; do
    DESTDIR=$stage "$src/scripts/uninstall.sh" "$manifest" >/dev/null || fail "uninstall ($components)"
  done
  left=$(find "$stage" -type f -o -type d -name 'segoff-issue1*')
  [ -z "$left" ] || fail "uninstall ($components) left: $left"
done

[ $failed = 0 ] && echo "package: ok"
exit $failed
