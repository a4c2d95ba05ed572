#!/usr/bin/env bash
# Serves the built page (build-web/) on 127.0.0.1 only, and says where. PORT picks the port.
set -eu
dir=${1:-build-web}
port=${PORT:-8765}
[ -f "$dir/index.html" ] || { echo "no $dir/index.html: run make web first" >&2; exit 1; }
echo "The issue in the browser: http://127.0.0.1:$port/  (Ctrl-C stops the server)"
echo "Without a server, open $(cd "$dir" && pwd)/index.html directly."
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir"
