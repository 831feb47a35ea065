#!/usr/bin/env bash
# orveler started where there is no X11 display: a Wayland session without DISPLAY, no session
# at all, a DISPLAY that names no server. Each time it must say on stderr that it needs an X11
# session (and that a game under XWayland cannot be reached), exit non-zero at once, and open no
# window anywhere. "no-display: N passed, M failed".
#
#   tests/x11/test_no_display.sh [build/linux]   (or ORVELER_PROGRAM=/usr/bin/orveler)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
program=${ORVELER_PROGRAM:-$build/app/orveler}
require_built no-display linux "$program"

# A display number nobody serves: no socket and no lock for it.
unserved=179
while [ -e "/tmp/.X11-unix/X$unserved" ] || [ -e "/tmp/.X$unserved-lock" ]; do unserved=$((unserved - 1)); done

cases=(
  "a Wayland session without DISPLAY|WAYLAND_DISPLAY=wayland-0|Wayland session"
  "no graphical session|WAYLAND_DISPLAY=|DISPLAY is not set"
  "a DISPLAY with no X server behind it|DISPLAY=:$unserved|\":$unserved\" (DISPLAY) cannot be opened"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r what environment reason <<<"$entry"
  err=$(mktemp)
  start=$(date +%s%N)
  env -u DISPLAY -u WAYLAND_DISPLAY $environment timeout 10 "$program" 2>"$err" >/dev/null
  status=$?
  elapsedMs=$((($(date +%s%N) - start) / 1000000))
  message=$(cat "$err")
  rm -f "$err"
  if [ "$status" -ne 0 ] && [ "$status" -ne 124 ]; then pass "$what: exits with status $status"; else fail "$what: exits non-zero at once (status $status)"; fi
  if grep -qF -- "$reason" <<<"$message" && grep -q 'X11' <<<"$message" && grep -q 'XWayland cannot be reached' <<<"$message"; then
    pass "$what: says why and what works"
  else
    fail "$what: says why and what works; it said:"
    sed 's/^/       /' <<<"$message"
  fi
  [ "$elapsedMs" -lt 5000 ] || fail "$what: leaves at once (took ${elapsedMs} ms)"
done

checks_summary no-display
