#!/usr/bin/env bash
# The Debian source packaging of packaging/debian, as a distribution uses it: copied into the
# unpacked source tarball (git archive, as scripts/dist.sh makes it) as debian/, built with no
# network, then checked. Each build is made once in WORK and shared by the checks:
#   debian_test.sh build WORK SOURCE_DIR     dpkg-buildpackage -b, then -S (which cleans first:
#                                            the build must leave the tree as it found it), in
#                                            WORK/debian
#   debian_test.sh upstream WORK SOURCE_DIR  upstream's packages from the same tarball, as make
#                                            package makes them, dated as the Debian build is
#                                            (by debian/changelog), in WORK/upstream
#   debian_test.sh lintian WORK              lintian on both uploads, failing on errors and
#                                            warnings, every tag shown
#   debian_test.sh compare WORK              the three packages' files against upstream's
#   debian_test.sh autopkgtest WORK          debian/tests against the built packages, with
#                                            autopkgtest's null runner in a throwaway overlay
#                                            of this system, so nothing is installed here
set -u
step=$1 work=$2
packages=(segoff-issue1 segoff-issue1-tools segoff-issue1-data)
fail() { echo "FAIL: $*" >&2; exit 1; }
# A build that skips says why in WORK/STEP.skipped, and the checks that need it skip with it
# (ctest runs them after a fixture that skipped).
skip() {
  echo "$*: skipping"
  case $step in build|upstream) mkdir -p "$work" && echo "$*" >"$work/$step.skipped" ;; esac
  exit 77
}
need() { for t in "$@"; do command -v "$t" >/dev/null || skip "$t is not installed"; done; }
tree() { ls -d "$work"/debian/segoff-issue1-*/ 2>/dev/null | head -n 1; }
deb() { ls "$work/debian/$1"_*.deb 2>/dev/null | head -n 1; }
built() {  # [upstream]
  local b
  for b in build ${1:-}; do
    [ -f "$work/$b.skipped" ] && { echo "debian_$b skipped: $(cat "$work/$b.skipped")"; exit 77; }
  done
  [ -f "$work/debian/built" ] || fail "the Debian build failed (see the test debian_build)"
}
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8

# Runs a command without the network where this system lets us cut it off.
offline() {
  if unshare -n true 2>/dev/null; then unshare -n "$@"
  elif unshare -rn true 2>/dev/null; then unshare -rn "$@"
  else echo "note: cannot cut the network off here (no network namespace): built with it" >&2; "$@"
  fi
}

# unpack SOURCE_DIR DEST: the source tarball of the tracked files as they stand (git stash
# create: the last commit when the tree is clean), dated as the last commit, as git archive of a
# release dates them, as DEST/ORIG (the name a Debian source package's upstream tarball takes)
# and unpacked in DEST; prints the unpacked tree's path.
unpack() {
  local src=$1 dest=$2 version name head_date commit git_top
  need git
  git_top=$(git -C "$src" rev-parse --show-toplevel 2>/dev/null) || git_top=
  if [ -z "$git_top" ] || [ "$(realpath "$git_top")" != "$(realpath "$src")" ]; then
    skip "not a git checkout of its own (the tarball is made by git archive)"
  fi
  version=$(sed -n 's/^project(issue1 VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
  name=segoff-issue1-$version
  rm -rf "$dest"
  mkdir -p "$dest"
  head_date=$(git -C "$src" log -1 --format='%ct %z')
  commit=$(cd "$src" && GIT_COMMITTER_DATE=$head_date git stash create)
  set -o pipefail
  git -C "$src" archive --format=tar --prefix="$name/" "${commit:-HEAD}" |
    gzip -9n >"$dest/segoff-issue1_$version.orig.tar.gz" || fail "git archive"
  set +o pipefail
  tar -C "$dest" -xzf "$dest/segoff-issue1_$version.orig.tar.gz" || fail "tar"
  echo "$dest/$name"
}

case $step in
build)
  src=$3
  rm -f "$work/build.skipped"
  need dpkg-buildpackage dh
  t=$(unpack "$src" "$work/debian") || exit $?
  cp -r "$src/packaging/debian" "$t/debian"
  start=$SECONDS
  (cd "$t" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" offline dpkg-buildpackage -b -us -uc) \
    >"$work/debian/build.log" 2>&1 || { tail -n 80 "$work/debian/build.log"; fail "dpkg-buildpackage -b"; }
  echo "dpkg-buildpackage -b: $((SECONDS - start)) s"
  for p in "${packages[@]}"; do [ -f "$(deb $p)" ] || fail "no package $p built"; done
  ls "$work"/debian/*.deb
  # The source package after the build, as a maintainer makes it: debian/rules clean must take
  # away everything the build made, or dpkg-source refuses the tree.
  (cd "$t" && offline dpkg-buildpackage -S -us -uc) >"$work/debian/source.log" 2>&1 ||
    { tail -n 40 "$work/debian/source.log"; fail "dpkg-buildpackage -S after the build"; }
  ls "$work"/debian/*.dsc
  touch "$work/debian/built"
  ;;

upstream)
  src=$3
  rm -f "$work/upstream.skipped"
  need cpack dpkg-parsechangelog emcmake clang
  t=$(unpack "$src" "$work/upstream") || exit $?
  # make package's steps (scripts/install-deps.sh aside), dated as dpkg-buildpackage dates the
  # Debian build: by the newest entry of debian/changelog.
  export SOURCE_DATE_EPOCH CMAKE_BUILD_PARALLEL_LEVEL=$jobs
  SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$src/packaging/debian/changelog" -STimestamp)
  (cd "$t" && cmake --preset default -DISSUE_TESTS=OFF -DISSUE_BENCH=OFF >/dev/null &&
     make build dos-build web-build && ./scripts/package.sh) >"$work/upstream/build.log" 2>&1 ||
    { tail -n 40 "$work/upstream/build.log"; fail "make package's steps"; }
  mkdir "$work/upstream/debs"
  grep '\.deb$' "$work/upstream/build.log" | while read -r f; do cp "$f" "$work/upstream/debs/"; done
  for p in "${packages[@]}"; do
    ls "$work/upstream/debs/$p"_*.deb >/dev/null 2>&1 || fail "make package made no $p"
  done
  ls "$work"/upstream/debs/*.deb
  ;;

lintian)
  built
  need lintian
  # Every tag shown, down to the pedantic and the overridden ones (O:); an error or a warning
  # fails. lintian's own --fail-on would count the overridden ones once they are shown.
  lintian --display-info --pedantic --show-overrides "$work"/debian/*.changes >"$work/lintian.txt" 2>&1
  status=$?
  cat "$work/lintian.txt"
  [ $status = 0 ] || fail "lintian: status $status"
  ! grep -q '^[EW]: ' "$work/lintian.txt" || fail "lintian: errors or warnings"
  echo "lintian: no errors or warnings"
  ;;

compare)
  built upstream
  need dpkg-deb
  failed=0
  rm -rf "$work/compare"
  mkdir "$work/compare"
  # Each file's type, mode and path, and the contents of all but the programs (built with other
  # flags by each) and the files that name their package's own build.
  listing() {  # DEB
    dpkg-deb --fsys-tarfile "$1" | tar -tvf - | awk '{ m = $1; $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print m, $0 }' | LC_ALL=C sort -k2
  }
  for p in "${packages[@]}"; do
    d=$(deb $p) c=$(ls "$work/upstream/debs/$p"_*.deb 2>/dev/null | head -n 1)
    [ -f "$c" ] || fail "no upstream package $p (see the test debian_upstream)"
    # Debian's own additions: its changelog and the note of the lintian tag it overrides. The
    # archives' own root entry, which CPack leaves out, is no file of the package.
    listing "$d" | grep -v -E -e ' \./$' -e " \./usr/share/doc/$p/changelog\.Debian\.gz$" \
      -e ' \./usr/share/lintian/(overrides/)?$' -e " \./usr/share/lintian/overrides/$p$" >"$work/compare/$p.debian"
    listing "$c" >"$work/compare/$p.cpack"
    if ! diff -u "$work/compare/$p.cpack" "$work/compare/$p.debian" >"$work/compare/$p.diff"; then
      echo "FAIL: $p: the files differ from upstream's package (- upstream, + Debian):" >&2
      cat "$work/compare/$p.diff" >&2
      failed=1
    fi
    rm -rf "$work/compare/$p.d" "$work/compare/$p.c"
    mkdir -p "$work/compare/$p.d" "$work/compare/$p.c"
    dpkg-deb -x "$d" "$work/compare/$p.d"
    dpkg-deb -x "$c" "$work/compare/$p.c"
    while IFS= read -r f; do
      [ -f "$work/compare/$p.c/$f" ] && [ ! -L "$work/compare/$p.c/$f" ] && [ -f "$work/compare/$p.d/$f" ] || continue
      case $(head -c 4 "$work/compare/$p.c/$f" | od -An -c | tr -d ' ') in
        177ELF) continue ;;
      esac
      cmp -s "$work/compare/$p.c/$f" "$work/compare/$p.d/$f" || { echo "FAIL: $p: $f differs from upstream's" >&2; failed=1; }
    done < <(cd "$work/compare/$p.c" && find . -type f | LC_ALL=C sort)
    # The control fields that both packagings set.
    for field in Package Architecture Section Priority Maintainer Homepage Depends Suggests Description; do
      [ "$(dpkg-deb -f "$d" $field)" = "$(dpkg-deb -f "$c" $field)" ] ||
        { echo "FAIL: $p: $field: Debian's '$(dpkg-deb -f "$d" $field)', upstream's '$(dpkg-deb -f "$c" $field)'" >&2; failed=1; }
    done
    echo "$p: $(wc -l <"$work/compare/$p.debian") entries compared"
  done
  [ $failed = 0 ] && echo "compare: the same files as upstream's packages"
  exit $failed
  ;;

autopkgtest)
  built
  need autopkgtest unshare chroot
  [ "$(id -u)" = 0 ] || skip "the throwaway overlay of the system needs root"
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
