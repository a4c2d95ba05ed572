#!/usr/bin/env bash
# Installs the Debian packages that are missing for a job: "run" (build and run the programs),
# "dos" (the DOS edition and DOSBox to run it), "web" (the web edition), "package" (what make
# package and make dist build with: the three editions, the packaging tools; no emulator, browser
# or test tool), or "test" (everything the test suite and the benchmarks use). apt-get as root,
# sudo otherwise.
set -eu
job=${1:-run}
run_pkgs=(cmake ninja-build g++ pkg-config libncurses-dev libsdl2-dev zlib1g-dev)
# The DOS edition's build, and the emulator that runs it.
dos_build_pkgs=(clang lld llvm mtools nasm)
dos_pkgs=("${dos_build_pkgs[@]}" dosbox)
# console-setup-linux: the VGA console fonts of the page's face.
web_build_pkgs=(emscripten nodejs python3-fonttools console-setup-linux)
web_pkgs=("${web_build_pkgs[@]}")
# dpkg-shlibdeps and dpkg-buildflags, file for cpack, zip for the page's archive; python3 and
# console-setup-linux (the VGA console fonts) draw the reader's screenshot.
package_pkgs=(dpkg-dev file zip python3 console-setup-linux)
# The benchmarks' peers: Allegro 4, SDL2_gfx and libgd.
test_pkgs=(libgtest-dev libbenchmark-dev tmux less xvfb xdotool xauth liballegro4-dev libsdl2-gfx-dev libgd-dev
           chromium firefox-esr webkit2gtk-driver
           dpkg-dev file lintian debhelper autopkgtest mandoc man-db desktop-file-utils appstream zip
           xterm x11-apps fonts-dejavu-core python3 python3-pyte faketime openbox x11-utils)
# npm comes with some builds of nodejs (which then conflict with Debian's npm package).
command -v npm >/dev/null 2>&1 || web_pkgs+=(npm)
case "$job" in
  run) want=("${run_pkgs[@]}") ;;
  dos) want=("${run_pkgs[@]}" "${dos_pkgs[@]}") ;;
  web) want=("${run_pkgs[@]}" "${web_pkgs[@]}") ;;
  package) want=("${run_pkgs[@]}" "${dos_build_pkgs[@]}" "${web_build_pkgs[@]}" "${package_pkgs[@]}") ;;
  test) want=("${run_pkgs[@]}" "${dos_pkgs[@]}" "${web_pkgs[@]}" "${package_pkgs[@]}" "${test_pkgs[@]}") ;;
  *) echo "usage: $0 run|dos|web|package|test" >&2; exit 2 ;;
esac

# The reproducibility check builds a second time in a locale that sorts otherwise than C.
test_locale=
if [ "$job" = test ] && ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
  test_locale=de_DE.UTF-8
  want+=(locales)
fi

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ -z "$test_locale" ] && exit 0

[ ${#missing[@]} -eq 0 ] || echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  root=(sudo)
else
  echo "These Debian packages are needed and could not be installed (not root, no sudo):" >&2
  echo "  ${missing[*]} ${test_locale:+(and the locale $test_locale)}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  "${root[@]}" apt-get update -qq
  "${root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ -n "$test_locale" ]; then
  echo "Generating the locale $test_locale"
  "${root[@]}" sed -i "s/^# *\($test_locale UTF-8\)$/\1/" /etc/locale.gen
  grep -qx "$test_locale UTF-8" /etc/locale.gen ||
    echo "$test_locale UTF-8" | "${root[@]}" tee -a /etc/locale.gen >/dev/null
  "${root[@]}" locale-gen
fi
