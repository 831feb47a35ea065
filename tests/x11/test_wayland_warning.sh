#!/usr/bin/env bash
# orveler started in a Wayland session that offers an X display (XWayland), played on Xvfb and
# openbox with WAYLAND_DISPLAY or XDG_SESSION_TYPE=wayland set: first a box titled "Orveler"
# alone, with no terms window behind it; OK (Return) closes it and the terms window comes. In
# an X11 session the terms window comes with no such box. "wayland-warning: N passed, M failed".
#
#   tests/x11/test_wayland_warning.sh [build/linux]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
program=${ORVELER_PROGRAM:-$build/app/orveler}
require_built wayland-warning linux "$program"
# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"

WarningTitle='Orveler'
TermsTitle='Orveler by Tessik'

# The id of a shown window of this title, waiting up to LIMIT seconds; empty when none came.
shown_window() {  # TITLE LIMIT
  local end=$(($(date +%s) + $2)) id
  while (($(date +%s) <= end)); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# True once no window of this title is shown, within LIMIT seconds.
gone() {  # TITLE LIMIT
  local end=$(($(date +%s) + $2))
  while (($(date +%s) <= end)); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Ends the program and waits till its windows are off the screen, for the next case.
stop_program() {
  kill "$1" 2>/dev/null
  for _ in $(seq 40); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  gone "$TermsTitle" 5 && gone "$WarningTitle" 5
}

if ! x11_session_start 24 96; then
  fail "Xvfb and openbox start"
  checks_summary wayland-warning
  exit 1
fi

for session in "WAYLAND_DISPLAY=wayland-0" "XDG_SESSION_TYPE=wayland"; do
  x11_start env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "$session" "$program"
  pid=$X11_LAST_PID
  box=$(shown_window "$WarningTitle" 20)
  check "$session: the warning box is shown" test -n "$box"
  if [ -n "$box" ]; then
    sleep 0.5  # anything else that was to come has come by now
    check "$session: the terms window is not shown behind it" bash -c "! xdotool search --onlyvisible --name '^$TermsTitle\$' >/dev/null 2>&1"
    check "$session: it is orveler's" test "$(xdotool getwindowpid "$box" 2>/dev/null)" = "$pid"
    # Return pressed and released through XTest with the box focused: both reach the server
    # whatever the box does on the press (a key-up aimed at a box already gone would be lost,
    # and the key left down, repeating into the next program's windows).
    for _ in 1 2 3; do
      xdotool windowactivate --sync "$box" >/dev/null 2>&1
      for _ in $(seq 20); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ] && break; sleep 0.1; done
      xdotool keydown Return keyup Return 2>/dev/null
      gone "$WarningTitle" 3 && break
    done
    check "$session: OK closes the box" gone "$WarningTitle" 1
    check "$session: then the terms window comes" bash -c "$(declare -f shown_window); shown_window '$TermsTitle' 10 >/dev/null"
    check "$session: orveler goes on running" kill -0 "$pid"
  fi
  stop_program "$pid"
done

x11_start env -u WAYLAND_DISPLAY XDG_SESSION_TYPE=x11 "$program"
pid=$X11_LAST_PID
check "an X11 session: the terms window comes" bash -c "$(declare -f shown_window); shown_window '$TermsTitle' 20 >/dev/null"
check "an X11 session: no warning box" bash -c "! xdotool search --onlyvisible --name '^$WarningTitle\$' >/dev/null 2>&1"
stop_program "$pid"

checks_summary wayland-warning
