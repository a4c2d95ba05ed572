#!/usr/bin/env bash
# The command lines of the four host programs, as GNU programs answer them: --help and --version,
# every kind of wrong argument (named on standard error with the hint to --help, status 2), and a
# standard output that cannot be written (status 1).
#   options_test.sh VERSION PROGRAM...
set -u
version=$1; shift
export LC_ALL=C  # the messages of getopt_long follow the locale: the rows are in English
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
declare -A path
for bin in "$@"; do path[$(basename "$bin")]=$bin; done

# --help: the usage on standard output only; --version: "NAME VERSION" first. Status 0.
for name in "${!path[@]}"; do
  bin=${path[$name]}
  "$bin" --help >"$out/o" 2>"$out/e" </dev/null || fail "$name --help: status $?"
  grep -q "^usage: $name" "$out/o" || fail "$name --help: no usage: $(head -c 200 "$out/o")"
  [ -s "$out/e" ] && fail "$name --help: standard error: $(head -c 200 "$out/e")"
  "$bin" --version >"$out/o" 2>"$out/e" </dev/null || fail "$name --version: status $?"
  [ "$(head -n 1 "$out/o")" = "$name $version" ] || fail "$name --version: $(head -n 1 "$out/o")"
  [ -s "$out/e" ] && fail "$name --version: standard error: $(head -c 200 "$out/e")"
done

# The window's signals come from the terminal it was started from, as shapeshow says.
if [ -n "${path[shapeshow]:-}" ]; then
  "${path[shapeshow]}" --help | grep -q "Ctrl-C or SIGTERM in the terminal" ||
    fail "shapeshow --help: Ctrl-C without the terminal it comes from"
fi

# PROGRAMS | ARGUMENTS | STATUS | STANDARD ERROR (its first line; the hint follows it when the
# status is 2). PROGRAMS "all" is the four; the message's leading P is the program's name.
# ">full" as the last argument sends standard output to /dev/full. Nothing goes to standard output.
while IFS='|' read -r programs arguments status message; do
  [ -z "$programs" ] && continue
  [ "$programs" = all ] && programs="${!path[*]}"
  for name in $programs; do
    bin=${path[$name]}
    read -ra args <<<"$arguments"
    sink=$out/o
    if [ ${#args[@]} -gt 0 ] && [ "${args[-1]}" = ">full" ]; then
      [ -w /dev/full ] || continue
      unset 'args[-1]'
      sink=/dev/full
    fi
    expected=$name${message#P}
    [ "$status" = 2 ] && expected+=$'\n'"Try '$name --help' for more information."
    env -u DISPLAY -u WAYLAND_DISPLAY "$bin" "${args[@]}" >"$sink" 2>"$out/e" </dev/null
    got=$?
    [ "$got" = "$status" ] || fail "$name $arguments: status $got, not $status"
    [ "$(cat "$out/e")" = "$expected" ] || fail "$name $arguments: standard error $(head -c 300 "$out/e")"
    [ "$sink" = /dev/full ] || [ ! -s "$out/o" ] || fail "$name $arguments: standard output $(head -c 200 "$out/o")"
  done
done <<'EOF'
all|--bogus|2|P: unrecognized option '--bogus'
all|-x|2|P: invalid option -- 'x'
all|--help extra|2|P: extra argument 'extra' with --help
all|--version --bogus|2|P: extra argument '--bogus' with --version
all|--help --version|2|P: extra argument '--version' with --help
all|--help >full|1|P: write error: No space left on device
all|--version >full|1|P: write error: No space left on device
issueview shapeshow shaperender|extra|2|P: extra operand 'extra'
issueview shapeshow|extra --help|2|P: extra operand 'extra'
issuec||2|P: missing operand
issuec|--summary|2|P: missing operand
issuec|-o only.cpp|2|P: missing operand
issuec|-o|2|P: option requires an argument -- 'o'
issuec|--bogus dir|2|P: unrecognized option '--bogus'
issuec|-o a b c|2|P: extra operand 'c'
issuec|dir|2|P: either -o OUT.cpp or --summary is needed
issuec|-o a.cpp --summary dir|2|P: -o and --summary cannot go together
shaperender||2|P: no picture to write: give --raw FILE or --png FILE
shaperender|--png|2|P: option '--png' requires an argument
shaperender|--list extra|2|P: extra argument 'extra' with --list
shaperender|--raw x.raw --help|2|P: extra argument '--raw' with --help
shaperender|--list >full|1|P: write error: No space left on device
issueview shapeshow shaperender|-- extra|2|P: extra operand 'extra'
issueview shapeshow shaperender|-- --help|2|P: extra operand '--help'
shaperender|--|2|P: no picture to write: give --raw FILE or --png FILE
issuec|--summary -- --bogus|1|P: --bogus: cannot read the folder: No such file or directory
issuec|-oonly.cpp|2|P: missing operand
issuec|--summary=x dir|2|P: option '--summary' doesn't allow an argument
shaperender|--demo=1 --raw=x.raw|2|P: --demo needs --stage K, the stage to write
shaperender|--stage 1 --raw x.raw|2|P: --stage is for --demo: calls read from standard input have no stages
shaperender|--raw x.raw --png ./x.raw|2|P: --raw and --png name the same file, './x.raw'
all|--vers extra|2|P: extra argument 'extra' with --version
shaperender|--li extra|2|P: extra argument 'extra' with --list
issuec|--sum|2|P: missing operand
all|--h=x|2|P: option '--help' doesn't allow an argument
shaperender|--s 2|2|P: option '--s' is ambiguous; possibilities: '--scale' '--stage'
shaperender|--tr --bogus|2|P: unrecognized option '--bogus'
EOF
# In the user's language where the C library's German texts are installed: getopt_long's own
# words, not the English ones (the locale is made here when the system has not got it).
if [ -e /usr/share/locale/de/LC_MESSAGES/libc.mo ] &&
   mkdir -p "$out/locale" && localedef -i de_DE -f UTF-8 "$out/locale/de_DE.UTF-8" 2>/dev/null; then
  LOCPATH=$out/locale LC_ALL=de_DE.UTF-8 "${path[issuec]}" --bogus 2>"$out/e" </dev/null
  line=$(head -n 1 "$out/e")
  case $line in
    "issuec: unrecognized option '--bogus'") fail "issuec --bogus under de_DE: in English" ;;
    "issuec: "*--bogus*) ;;
    *) fail "issuec --bogus under de_DE: $line" ;;
  esac
fi

[ $failed = 0 ] && echo "options: ok"
exit $failed
