#!/usr/bin/env bash
# The programs on the disk against the issue's words about them:
#   listing_counts.sh LISTINGS ISSUE
# Assembles every .ASM in LISTINGS with nasm, then checks each line of LISTINGS/counts.txt:
# the article in ISSUE holds the words, and the last number in them is what the measure gives
# for the assembled program ("size": the file's bytes; otherwise a nasm expression over the
# program's own labels and constants, measured by assembling the program with that many bytes
# put after its end; "table": the column of a table headed by the words, line by line against
# nasm's listing, whose total is the count). Every .ASM must be 8086 code and have its size
# stated, and every listing printed as an excerpt of one must be its lines as they stand.
set -eu
listings=$1 issue=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
trim() { sed 's/^[[:space:]]*//; s/[[:space:]]*$//' <<<"$1"; }

shopt -s nullglob
sources=("$listings"/*.ASM)
[ ${#sources[@]} -gt 0 ] || { echo "FAIL: no .ASM in $listings" >&2; exit 1; }
for src in "${sources[@]}"; do
  name=$(basename "$src" .ASM)
  nasm -f bin -w+all -Werror "$src" -o "$work/$name.COM" || fail "$name.ASM does not assemble"
  # The issue and README.TXT promise the listings to 8088 owners: no 186 or later instruction.
  printf 'cpu 8086\n%%include "%s"\n' "$src" >"$work/8086.asm"
  nasm -f bin "$work/8086.asm" -o "$work/8086.com" 2>"$work/8086.txt" ||
    fail "$name.ASM is not 8086 code: $(grep -m 1 error "$work/8086.txt")"
done

# An article's text as one line, runs of blanks and line ends as one space.
article_text() { tr -s ' \n' '  ' <"$issue/$1"; }

checked=0
declare -A sized=()
while IFS='|' read -r file measure article words; do
  file=$(trim "$file")
  case $file in '' | '#'*) continue ;; esac
  measure=$(trim "$measure") article=$(trim "$article") words=$(trim "$words")
  name=${file%.ASM}
  com=$work/$name.COM
  [ -f "$com" ] || { fail "$file: no such program"; continue; }
  [ -f "$issue/$article" ] || { fail "$file: no article $article"; continue; }
  stated=$(grep -o '[0-9]\+' <<<"$words" | tail -n 1)
  [ -n "$stated" ] || { fail "$file: no number in \"$words\""; continue; }
  if ! article_text "$article" | grep -qF -- "$(tr -s ' ' <<<"$words")"; then
    fail "$article does not say \"$words\""
    continue
  fi
  if [ "$measure" = size ]; then
    value=$(stat -c %s "$com")
    sized[$file]=1
  elif [ "$measure" = table ]; then
    nasm -f bin "$listings/$file" -o "$work/table.com" -l "$work/table.lst"
    value=$(awk -v words="$words" -f "$here/listing_table.awk" "$work/table.lst" "$issue/$article")
    case $value in FAIL*) fail "$file, the table under \"$words\": ${value#FAIL }"; continue ;; esac
  else
    printf '%%include "%s"\n__measure: times (%s) db 0\n' "$listings/$file" "$measure" >"$work/measure.asm"
    if ! nasm -f bin "$work/measure.asm" -o "$work/measure.com" 2>"$work/nasm.txt"; then
      fail "$file: cannot measure $measure: $(head -n 1 "$work/nasm.txt")"
      continue
    fi
    value=$(( $(stat -c %s "$work/measure.com") - $(stat -c %s "$com") ))
  fi
  if [ "$value" != "$stated" ]; then
    fail "$file: $measure is $value, but $article says \"$words\""
  else
    checked=$((checked + 1))
  fi
done <"$listings/counts.txt"

for src in "${sources[@]}"; do
  [ -n "${sized[$(basename "$src")]:-}" ] || fail "$(basename "$src"): no stated size in counts.txt"
done

# A listing that opens with "; excerpt from NAME.ASM" must be NAME.ASM's own lines, in one run
# (the article indents them by two columns).
excerpts=0
for article in "$issue"/[0-9]*.txt; do
  rm -f "$work"/excerpt.*
  awk -v dir="$work" '
    $0 == "::pre" {inb = 1; first = 1; next}
    $0 == "::end" {inb = 0; if (out) close(out); out = ""; next}
    inb && first {
      first = 0
      if (match($0, /; excerpt from [A-Z0-9_]+\.ASM/)) {
        n++; out = dir "/excerpt." n
        print substr($0, RSTART + 15, RLENGTH - 15) >(out ".name"); close(out ".name")
      }
      next
    }
    inb && out {sub(/^  /, ""); sub(/[ \t]+$/, ""); print >out}' "$article"
  for excerpt in "$work"/excerpt.[0-9]*; do
    [ -e "$excerpt" ] || continue
    case $excerpt in *.name) continue ;; esac
    name=$(cat "$excerpt.name")
    [ -f "$listings/$name" ] || { fail "$(basename "$article"): an excerpt names $name, not on the disk"; continue; }
    if ! sed 's/[ \t]*$//' "$listings/$name" | awk 'NR == FNR {want[++n] = $0; next} {have[++m] = $0}
        END {for (s = 1; s + n - 1 <= m; s++) {for (i = 1; i <= n && have[s + i - 1] == want[i]; i++);
             if (i > n) exit 0}; exit 1}' "$excerpt" -; then
      fail "$(basename "$article"): an excerpt from $name is not a run of its lines"
    fi
    excerpts=$((excerpts + 1))
  done
done

[ "$failures" -eq 0 ] || exit 1
echo "${#sources[@]} programs assembled, $checked counts as the issue states them, $excerpts excerpts as in their files"
