#!/usr/bin/env bash
# The Debian source packaging of packaging/debian, as a distribution uses it: copied into the
# unpacked source tarball (git archive, as scripts/dist.sh makes it) as debian/, built with
# dpkg-buildpackage -b with no network, then checked. One build in WORK, shared by the steps:
#   debian_test.sh build WORK SOURCE_DIR     the tarball, dpkg-buildpackage (WORK/*.deb)
#   debian_test.sh cpack WORK                upstream's packages from the same tree and date
#                                            (scripts/package.sh, with the floppy and the page
#                                            of the Debian build)
#   debian_test.sh lintian WORK              lintian, failing on errors and warnings
#   debian_test.sh compare WORK              the three packages' files against upstream's
#   debian_test.sh autopkgtest WORK          debian/tests against the built packages, with
#                                            autopkgtest's null runner in a throwaway overlay
#                                            of this system, so nothing is installed here
set -u
step=$1 work=$2
packages=(segoff-issue1 segoff-issue1-tools segoff-issue1-data)
fail() { echo "FAIL: $*" >&2; exit 1; }
need() { for t in "$@"; do command -v "$t" >/dev/null || { echo "$t is not installed: skipping"; exit 77; }; done; }
tree() { ls -d "$work"/segoff-issue1-*/ 2>/dev/null | head -n 1; }
deb() { ls "$work/$1"_*.deb 2>/dev/null | head -n 1; }
built() { [ -f "$work/built" ] || fail "the Debian build failed (see the test debian_build)"; }

# Runs a command without the network where this system lets us cut it off.
offline() {
  if unshare -n true 2>/dev/null; then unshare -n "$@"
  elif unshare -rn true 2>/dev/null; then unshare -rn "$@"
  else echo "note: cannot cut the network off here (no network namespace): built with it" >&2; "$@"
  fi
}

case $step in
build)
  src=$3
  need git dpkg-buildpackage dh
  git_top=$(git -C "$src" rev-parse --show-toplevel 2>/dev/null) || git_top=
  if [ -z "$git_top" ] || [ "$(realpath "$git_top")" != "$(realpath "$src")" ]; then
    echo "not a git checkout of its own (the tarball is made by git archive): skipping"; exit 77
  fi
  version=$(sed -n 's/^project(issue1 VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
  name=segoff-issue1-$version
  rm -rf "$work"
  mkdir -p "$work"
  # The tracked files as they stand (git stash create: the last commit when the tree is clean),
  # dated as the last commit, as git archive of a release dates them.
  head_date=$(git -C "$src" log -1 --format='%ct %z')
  commit=$(cd "$src" && GIT_COMMITTER_DATE=$head_date git stash create)
  git -C "$src" archive --format=tar --prefix="$name/" "${commit:-HEAD}" | tar -C "$work" -xf - ||
    fail "git archive"
  rm -rf "$work/$name/debian"
  cp -r "$src/packaging/debian" "$work/$name/debian"
  jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
  start=$SECONDS
  (cd "$work/$name" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" offline dpkg-buildpackage -b -us -uc) \
    >"$work/build.log" 2>&1 || { tail -n 80 "$work/build.log"; fail "dpkg-buildpackage -b"; }
  echo "dpkg-buildpackage -b: $((SECONDS - start)) s"
  for p in "${packages[@]}"; do [ -f "$(deb $p)" ] || fail "no package $p built"; done
  ls "$work"/*.deb
  touch "$work/built"
  ;;

cpack)
  built
  need cpack dpkg-parsechangelog
  t=$(tree)
  # Upstream's packages, dated as the Debian build was (dpkg-buildpackage takes the date of
  # debian/changelog), from the same floppy image and page.
  epoch=$(dpkg-parsechangelog -l "$t/debian/changelog" -STimestamp)
  rm -rf "$work/cpack"
  mkdir -p "$work/cpack"
  (cd "$t" && SOURCE_DATE_EPOCH=$epoch ./scripts/package.sh) >"$work/cpack.log" 2>&1 ||
    { tail -n 40 "$work/cpack.log"; fail "scripts/package.sh"; }
  grep '\.deb$' "$work/cpack.log" | while read -r f; do cp "$f" "$work/cpack/"; done
  for p in "${packages[@]}"; do
    ls "$work/cpack/$p"_*.deb >/dev/null 2>&1 || fail "scripts/package.sh made no $p"
  done
  ls "$work"/cpack/*.deb
  ;;

lintian)
  built
  need lintian
  # Every tag, down to the pedantic ones, shown; errors and warnings fail.
  lintian --display-info --pedantic --fail-on error,warning "$work"/*.changes
  status=$?
  [ $status = 0 ] && echo "lintian: no errors or warnings"
  exit $status
  ;;

compare)
  built
  need dpkg-deb
  failed=0
  # Each file's type, mode and path, and the contents of all but the programs (built with other
  # flags by each) and the files that name their package's own build.
  listing() {  # DEB
    dpkg-deb --fsys-tarfile "$1" | tar -tvf - | awk '{ m = $1; $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print m, $0 }' | LC_ALL=C sort -k2
  }
  for p in "${packages[@]}"; do
    d=$(deb $p) c=$(ls "$work/cpack/$p"_*.deb 2>/dev/null | head -n 1)
    [ -f "$c" ] || fail "no upstream package $p (see the test debian_cpack)"
    # Debian's own additions: its changelog and the note of the lintian tag it overrides. The
    # archives' own root entry, which CPack leaves out, is no file of the package.
    listing "$d" | grep -v -E -e ' \./$' -e " \./usr/share/doc/$p/changelog\.Debian\.gz$" \
      -e ' \./usr/share/lintian/(overrides/)?$' -e " \./usr/share/lintian/overrides/$p$" >"$work/$p.debian"
    listing "$c" >"$work/$p.cpack"
    if ! diff -u "$work/$p.cpack" "$work/$p.debian" >"$work/$p.diff"; then
      echo "FAIL: $p: the files differ from upstream's package (- upstream, + Debian):" >&2
      cat "$work/$p.diff" >&2
      failed=1
    fi
    rm -rf "$work/$p.d" "$work/$p.c"
    mkdir -p "$work/$p.d" "$work/$p.c"
    dpkg-deb -x "$d" "$work/$p.d"
    dpkg-deb -x "$c" "$work/$p.c"
    while IFS= read -r f; do
      [ -f "$work/$p.c/$f" ] && [ ! -L "$work/$p.c/$f" ] && [ -f "$work/$p.d/$f" ] || continue
      case $(head -c 4 "$work/$p.c/$f" | od -An -c | tr -d ' ') in
        177ELF) continue ;;
      esac
      cmp -s "$work/$p.c/$f" "$work/$p.d/$f" || { echo "FAIL: $p: $f differs from upstream's" >&2; failed=1; }
    done < <(cd "$work/$p.c" && find . -type f | LC_ALL=C sort)
    # The control fields that both packagings set.
    for field in Package Architecture Section Priority Maintainer Homepage Suggests Description; do
      [ "$(dpkg-deb -f "$d" $field)" = "$(dpkg-deb -f "$c" $field)" ] ||
        { echo "FAIL: $p: $field: Debian's '$(dpkg-deb -f "$d" $field)', upstream's '$(dpkg-deb -f "$c" $field)'" >&2; failed=1; }
    done
    echo "$p: $(wc -l <"$work/$p.debian") entries compared"
  done
  [ $failed = 0 ] && echo "compare: the same files as upstream's packages"
  exit $failed
  ;;

autopkgtest)
  built
  need autopkgtest unshare chroot
  [ "$(id -u)" = 0 ] || { echo "the throwaway overlay of the system needs root: skipping"; exit 77; }
  t=$(tree)
  root=$(mktemp -d)
  rm -rf "$work/autopkgtest"
  # Private mount and network namespaces: a tmpfs holds the overlay's changes, the system is its
  # lower layer, and autopkgtest installs the packages and their tests' dependencies in there,
  # offline (apt's update at its end finds no network and is ignored).
  unshare -m -n --propagation private bash -c '
    set -e
    root=$1 work=$2 tree=$3; shift 3
    mount -t tmpfs tmpfs "$root"
    mkdir "$root/upper" "$root/work" "$root/sys"
    mount -t overlay overlay -o "lowerdir=/,upperdir=$root/upper,workdir=$root/work" "$root/sys"
    for m in /proc /sys /dev; do mount --rbind "$m" "$root/sys$m"; done
    mount -t tmpfs tmpfs "$root/sys/tmp"
    mkdir -p "$root/sys$work"
    mount --bind "$work" "$root/sys$work"
    exec chroot "$root/sys" env -C "$tree" autopkgtest "$@" -- null' \
    overlay "$root" "$work" "$t" --output-dir "$work/autopkgtest" \
      $(for p in "${packages[@]}"; do deb $p; done) "${t%/}//"
  status=$?
  rmdir "$root" 2>/dev/null
  # 2: some tests skipped; 8: no tests.
  [ $status = 0 ] || [ $status = 2 ] || fail "autopkgtest: status $status"
  echo "autopkgtest: ok"
  ;;
*)
  fail "unknown step $step" ;;
esac
