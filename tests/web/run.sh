#!/usr/bin/env bash
# The web edition's end-to-end test: builds build-web/ (as make web does) with the issuec of the
# host build under test, fetches playwright-core once, and runs page_test.mjs in Debian's chromium.
# Skips (77) when the browser, Emscripten, Node or tmux is missing.
#
#   run.sh SOURCE_DIR HOST_ISSUEVIEW      (WEB_BUILD overrides the folder, build-web/ by default)
set -u
src=$1 issueview=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in emcmake node npm chromium tmux; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipping"; exit 77; }
done
web=${WEB_BUILD:-$src/build-web}
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$src/platform/web" -B "$web" -G Ninja \
    -DISSUEC="$(dirname "$issueview")/issuec" >/dev/null || exit 1
cmake --build "$web" >/dev/null || { cmake --build "$web"; exit 1; }
if [ ! -d "$here/node_modules/playwright-core" ]; then
    (cd "$here" && npm install --no-audit --no-fund --silent) ||
        { echo "playwright-core could not be installed from npm: skipping"; exit 77; }
fi
exec node "$here/page_test.mjs" "$web" "$issueview"
