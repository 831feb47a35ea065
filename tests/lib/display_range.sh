#!/usr/bin/env bash
# The X display numbers a script may start its Xvfb on: its own range, or the one the user gives
# in ORVELER_DISPLAY_RANGE as FIRST-LAST (e.g. ORVELER_DISPLAY_RANGE=200-209), for when another
# program uses the script's displays. Sourced by tests/lib/x11_session.sh and wine_session.sh.
#
#   read -r first last < <(display_range 160 169) || exit 1   # "first last"

display_range() {  # DEFAULT_FIRST DEFAULT_LAST
  local given=${ORVELER_DISPLAY_RANGE:-}
  if [ -z "$given" ]; then
    echo "$1 $2"
    return 0
  fi
  if [[ ! "$given" =~ ^([0-9]{1,4})-([0-9]{1,4})$ ]] || ((10#${BASH_REMATCH[1]} > 10#${BASH_REMATCH[2]})); then
    echo "ORVELER_DISPLAY_RANGE=$given: give it as FIRST-LAST display numbers, e.g. 200-209" >&2
    return 1
  fi
  echo "$((10#${BASH_REMATCH[1]})) $((10#${BASH_REMATCH[2]}))"
}
