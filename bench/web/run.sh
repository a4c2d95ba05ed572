#!/usr/bin/env bash
# Runs one of the web edition's measurements (not a test) against a built page: installs its npm
# packages once into DEPS (build/bench/web by default, a folder of the build, never the source
# tree), puts the measuring modules there beside the tests' engine driver (tests/web/browser.mjs)
# and runs the one named.
#
#   bench/web/run.sh first-screen WEB_BUILD_DIR [LOADS]     the front screen against a blank page,
#                                                           chromium, firefox and webkit
#   bench/web/run.sh lighthouse WEB_BUILD_DIR [RUNS]        Lighthouse (mobile) over serve.py
#
# DEPS=DIR puts the packages elsewhere; ENGINES="chromium firefox" leaves an engine out.
set -eu
what=$1; shift
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
deps=${DEPS:-$top/build/bench/web}
mkdir -p "$deps"
if [ ! -d "$deps/node_modules/lighthouse" ] || ! cmp -s "$here/package.json" "$deps/package.json"; then
  cp "$here/package.json" "$deps/"
  "$top/tests/npm_install.sh" "$deps"
fi
cp "$here"/*.mjs "$top/tests/web/browser.mjs" "$deps/"
export SERVE_PY=$top/platform/web/serve.py
exec node "$deps/$what.mjs" "$@"
