#!/usr/bin/env bash
# The web edition's end-to-end test in one engine: builds the page (as make web does) with the
# issuec of the host build under test, fetches playwright-core and puppeteer-core from the npm
# registry once into DEPS (a folder of the build, never the source tree), and runs page_test.mjs
# from there in Debian's chromium or firefox-esr, or WebKitGTK's MiniBrowser (through
# WebKitWebDriver, under Xvfb). Skips (77) when the browser, Emscripten, Node or tmux is missing,
# or npm cannot fetch.
#
#   run.sh chromium|firefox|webkit SOURCE_DIR HOST_ISSUEVIEW DEPS [TEST]   (the page is built in
#   page/ beside DEPS, a folder of the build, never the tree's build-web/, unless WEB_BUILD names
#   another; TEST is the test module, page_test.mjs by default)
set -u
engine=$1 src=$2 issueview=$3 deps=$4 test=${5:-page_test.mjs}
here=$(cd "$(dirname "$0")" && pwd)
case "$engine" in
  chromium) browser=chromium ;;
  firefox) browser=firefox-esr ;;
  webkit) browser=WebKitWebDriver ;;
  *) echo "usage: $0 chromium|firefox|webkit SOURCE_DIR HOST_ISSUEVIEW DEPS" >&2; exit 2 ;;
esac
tools=(emcmake node npm "$browser" tmux)
[ "$engine" = webkit ] && tools+=(Xvfb xdotool)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipping"; exit 77; }
done
if [ "$engine" = webkit ] && ! ls /usr/lib/*/webkit2gtk-4.*/MiniBrowser >/dev/null 2>&1; then
    echo "WebKitGTK's MiniBrowser is not installed (webkit2gtk-driver): skipping"; exit 77
fi
web=${WEB_BUILD:-$(dirname "$(realpath -m "$deps")")/page}
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$src/platform/web" -B "$web" -G Ninja -DISSUE_WERROR=ON \
    -DISSUEC="$(dirname "$issueview")/issuec" >/dev/null || exit 1
cmake --build "$web" >/dev/null || { cmake --build "$web"; exit 1; }
mkdir -p "$deps"
if [ ! -d "$deps/node_modules/playwright-core" ] || [ ! -d "$deps/node_modules/puppeteer-core" ] ||
   ! cmp -s "$here/package.json" "$deps/package.json"
then
    cp "$here/package.json" "$deps/"
    status=0
    "$here/../npm_install.sh" "$deps" || status=$?
    [ $status = 0 ] || exit $status
fi
# Node finds a module's packages beside the module, so the test's modules run from DEPS.
cp "$here"/*.mjs "$deps/"
export SOURCE_DIR=$src
exec node "$deps/$test" "$engine" "$web" "$issueview"
