#!/usr/bin/env bash
# orveler's and practice-mine's command lines, where there is no display at all: --help and -h
# print the usage on standard output, --version the program's name and the project's version
# (CMakeLists.txt), both with status 0 and nothing on standard error; an option or argument
# they do not know gives the usage on standard error, nothing on standard output, status 2.
# "command-line: N passed, M failed".
#
#   tests/x11/test_command_line.sh [build/linux]   (or ORVELER_PROGRAM=/usr/bin/orveler
#                                                    PRACTICE_PROGRAM=/usr/bin/practice-mine)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
orveler=${ORVELER_PROGRAM:-$build/app/orveler}
mine=${PRACTICE_PROGRAM:-$build/practice/linux/practice-mine}
require_built command-line linux "$orveler" "$mine"

version=$(sed -n 's/^project(Orveler VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")

# Runs PROGRAM ARGS... with no display of any kind; its output in $out, $err, $status.
run_without_display() {
  local outFile errFile
  outFile=$(mktemp)
  errFile=$(mktemp)
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE timeout 10 "$@" >"$outFile" 2>"$errFile" </dev/null
  status=$?
  out=$(cat "$outFile")
  err=$(cat "$errFile")
  rm -f "$outFile" "$errFile"
}

# program|name|arguments|expected status|where the answer goes|what it starts with
cases=(
  "$orveler|orveler|--help|0|stdout|Usage: orveler"
  "$orveler|orveler|-h|0|stdout|Usage: orveler"
  "$orveler|orveler|--version|0|stdout|orveler $version"
  "$orveler|orveler|--bogus|2|stderr|orveler: unknown option --bogus"
  "$orveler|orveler|game.log|2|stderr|orveler: unexpected argument game.log"
  "$mine|practice-mine|--help|0|stdout|Usage: practice-mine"
  "$mine|practice-mine|--seed 7 -h|0|stdout|Usage: practice-mine"
  "$mine|practice-mine|--version|0|stdout|practice-mine $version"
  "$mine|practice-mine|--bogus|2|stderr|practice-mine: unknown option --bogus"
  "$mine|practice-mine|--pickaxes 29|2|stderr|practice-mine: bad value for --pickaxes: 29"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r program name arguments expectedStatus stream first <<<"$entry"
  # shellcheck disable=SC2086
  run_without_display "$program" $arguments
  what="$name $arguments"
  check_equal "$what: exit status" "$status" "$expectedStatus"
  if [ "$stream" = stdout ]; then answer=$out quiet=$err; else answer=$err quiet=$out; fi
  line=$(head -n 1 <<<"$answer")
  case "$first" in
    Usage:*) [[ "$line" == "$first "* ]] && line=$first ;;  # the synopsis follows the name
  esac
  check_equal "$what: the first line on $stream" "$line" "$first"
  check_equal "$what: nothing on the other stream" "$quiet" ""
  case "$first" in
    Usage:*) ;;
    *" $version") check_equal "$what: one line" "$(wc -l <<<"$answer")" 1 ;;
    *) check "$what: the usage follows" grep -q "^Usage: $name" <<<"$answer" ;;
  esac
  if [ "$stream" = stdout ] && [ "${first%% *}" = Usage: ]; then
    for option in --help --version; do
      check "$what: the usage names $option" grep -q -- "$option" <<<"$answer"
    done
  fi
done

checks_summary command-line
