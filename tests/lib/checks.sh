#!/usr/bin/env bash
# What every test script shares: which build it tests, the programs it needs from that build,
# where it leaves what it saves, and its checks, one line each ("ok   WHAT" or "FAIL WHAT"), counted in `passed` and `failed`
# for the summary line "SUITE: N passed, M failed" at the end. Source it, then:
#
#   build=$(build_dir win32 "${1:-}")
#   require_built wine-dpi win32 "$build/app/Orveler.exe"
#   check "the window shows" inspect wait main shown
#   check_equal "the client area" "$got" "461 498"
#   checks_summary wine-dpi     # the summary line; false when a check failed

CHECKS_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The build folder of a preset a script was given: its argument, else (for win32)
# ORVELER_WIN32_BUILD, else build/PRESET of this checkout.
build_dir() {  # PRESET [GIVEN]
  local given=${2:-}
  [ -z "$given" ] && [ "$1" = win32 ] && given=${ORVELER_WIN32_BUILD:-}
  realpath -m "${given:-$CHECKS_ROOT/build/$1}"
}

# The folder a script leaves its screenshots and logs in: ORVELER_TEST_OUT when the runner gives
# each script its own (scripts/test.sh runs them side by side), else the script's usual one.
test_out_dir() {  # DEFAULT
  realpath -m "${ORVELER_TEST_OUT:-$1}"
}

# Ends the script, before anything is started, when one of the programs was not built.
require_built() {  # SUITE PRESET PROGRAM...
  local suite=$1 preset=$2 program
  shift 2
  for program in "$@"; do
    if [ ! -f "$program" ] || { [ "$preset" = linux ] && [ ! -x "$program" ]; }; then
      echo "$suite: missing $program (build the $preset preset first)"
      exit 2
    fi
  done
}

passed=0
failed=0
pass() { echo "ok   $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1"; failed=$((failed + 1)); }

# Runs the command; it passes when the command succeeds, and returns as the command did, so that
# a script can end on a failed step that the rest needs.
check() {  # DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then
    pass "$what"
  else
    fail "$what"
    return 1
  fi
}

# Passes when what was seen is what was expected; a failure says both.
check_equal() {  # DESCRIPTION GOT EXPECTED
  if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: got '$2', expected '$3'"; fi
}

checks_summary() {  # SUITE
  echo "$1: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
