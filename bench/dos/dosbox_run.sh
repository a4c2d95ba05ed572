# Sourced by the DOS benchmarks: dosbox_run EXE CYCLES runs build-dos/EXE in DOSBox at a fixed
# cycle count, in a folder of its own ($work, removed at exit) where the program leaves its table.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dosbox_run() {
  cp "$top/build-dos/$1" "$work/"
  printf '%s\r\nEXIT\r\n' "$1" >"$work/RUN.BAT"
  DOSBOX_CYCLES="fixed $2" DOSBOX_TIMEOUT=200 "$top/tests/dos/dosbox.sh" "$work" RUN.BAT
}
