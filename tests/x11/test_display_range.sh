#!/usr/bin/env bash
# The virtual displays the X11 tests and `scripts/demo.sh --linux` start on: a free one of the
# script's range, or of the range the user gives as ORVELER_DISPLAY_RANGE=FIRST-LAST, skipping
# one that is taken; a range written otherwise is refused with a message saying how to write it.
# "display-range: N passed, M failed".
#
#   tests/x11/test_display_range.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
# shellcheck source=../lib/display_range.sh
source "$here/../lib/display_range.sh"

check_equal "no override: the script's own range" "$(ORVELER_DISPLAY_RANGE='' display_range 160 169)" "160 169"
check_equal "an override replaces it" "$(ORVELER_DISPLAY_RANGE=200-209 display_range 160 169)" "200 209"
check_equal "one display" "$(ORVELER_DISPLAY_RANGE=205-205 display_range 160 169)" "205 205"
check_equal "leading zeros read as decimal" "$(ORVELER_DISPLAY_RANGE=080-089 display_range 160 169)" "80 89"
for bad in 209-200 200 a-b 200-209x ' 200-209' 200:209 -5-3; do
  message=$(ORVELER_DISPLAY_RANGE=$bad display_range 160 169 2>&1 >/dev/null)
  if ORVELER_DISPLAY_RANGE=$bad display_range 160 169 >/dev/null 2>&1; then
    fail "'$bad' is refused"
  else
    check "'$bad' is refused, saying how to write it" grep -q 'FIRST-LAST' <<<"$message"
  fi
done

# A real session in a range of two free displays of this script's own range (230 to 239, or the
# one it is given: no other script starts a server there meanwhile), the first of them taken by
# a lock file as another server's would be: it starts on the second.
read -r base top < <(display_range 230 239) || exit 1
first=$base
while [ -e "/tmp/.X$first-lock" ] || [ -e "/tmp/.X$((first + 1))-lock" ] ||
  [ -e "/tmp/.X11-unix/X$first" ] || [ -e "/tmp/.X11-unix/X$((first + 1))" ]; do first=$((first + 2)); done
if ((first + 1 > top)); then
  fail "two free displays side by side in :$base to :$top"
  checks_summary display-range
  exit
fi
echo "99999" >"/tmp/.X$first-lock"
output=$(
  export ORVELER_DISPLAY_RANGE="$first-$((first + 1))"
  # shellcheck source=../lib/x11_session.sh
  source "$here/../lib/x11_session.sh"
  x11_session_start 24 96 && echo "started on $DISPLAY"
)
rm -f "/tmp/.X$first-lock"
check_equal "x11_session_start takes the free display of the given range" "$output" "started on :$((first + 1))"
output=$(
  export ORVELER_DISPLAY_RANGE=nonsense
  source "$here/../lib/x11_session.sh"
  x11_session_start 24 96 2>&1 && echo "started on $DISPLAY"
)
check "x11_session_start refuses a range written otherwise" grep -q 'FIRST-LAST' <<<"$output"
check "and starts nothing" bash -c "! grep -q 'started on' <<<\"\$1\"" _ "$output"

checks_summary display-range
