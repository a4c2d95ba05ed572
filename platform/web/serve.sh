#!/usr/bin/env bash
# Serves the built page (build-web/) on 127.0.0.1 only: the page's own files and nothing else of
# the build folder (serve.py). PORT picks the port (8765; 0 for any free one).
set -eu
dir=${1:-build-web}
port=${PORT:-8765}
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$dir/index.html" ] && [ -f "$dir/page-files.txt" ] || { echo "no page in $dir: run make web first" >&2; exit 1; }
echo "Without a server, open $(cd "$dir" && pwd)/index.html directly. Ctrl-C stops the server." >&2
exec python3 "$here/serve.py" "$dir" "$port"
