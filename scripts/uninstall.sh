#!/usr/bin/env bash
# Removes what `make install` installed, as listed in the build's install manifest (the paths
# below the prefix; DESTDIR, when set, is put in front as it was for the install). Then the
# packages' own folders (segoff-issue1, segoff-issue1-tools, ...), if nothing else is left in
# them; shared folders stay. A manifest of one component (install_manifest_games.txt) does too.
#   uninstall.sh [MANIFEST]      (build/install_manifest.txt by default)
set -eu
manifest=${1:-build/install_manifest.txt}
if [ ! -f "$manifest" ]; then
  echo "$manifest does not exist: nothing was installed from this build" >&2
  exit 1
fi
package=segoff-issue1
dirs=()
while IFS= read -r file || [ -n "$file" ]; do  # the last line has no newline
  [ -n "$file" ] || continue
  path=${DESTDIR:-}$file
  if [ -e "$path" ] || [ -L "$path" ]; then
    rm -f -- "$path"
    echo "removed $path"
  fi
  case $path in */$package/* | */$package-*/*) dirs+=("$(dirname "$path")") ;; esac
done <"$manifest"
# Deepest first, so that web/ goes before the folder that holds it.
if [ ${#dirs[@]} -gt 0 ]; then
  printf '%s\n' "${dirs[@]}" | sort -u -r | while IFS= read -r dir; do
    while [ -d "$dir" ] && [ -z "$(ls -A "$dir")" ]; do
      case $dir in */$package | */$package/* | */$package-* | */$package-*/*) ;; *) break ;; esac
      rmdir -- "$dir"
      dir=$(dirname "$dir")
    done
  done
fi
