# Sourced by the benchmarks that set the reader beside `less -R`: besidepager NAME TOOL... checks
# that less and the tools are there (NAME says who is missing them), makes $work (gone on exit)
# and writes the issue's rows in colour, as reader_bench --issue-text gives them, to
# $work/colour.txt. $bench is reader_bench.
besidepager() {
  local name=$1 tool
  shift
  for tool in less "$@"; do
    command -v "$tool" >/dev/null || { echo "$name: $tool not found" >&2; exit 1; }
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  "$bench" --issue-text >"$work/colour.txt"
}
