#!/usr/bin/env bash
# The Linux driver answering a box (drive_answer_box of tests/lib/drive_run.sh with
# tests/lib/drive_linux.sh), on the box orveler shows first in a Wayland session: one call
# closes it, with no note that it stayed, and leaves no key held in the X server: a window
# focused afterwards gets no Return, repeated or otherwise. Five boxes in a row, each from a
# fresh orveler, as the end-to-end run meets them. "driver-box: N passed, M failed".
#
#   tests/x11/test_driver_box.sh [build/linux]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
program=$build/app/orveler
target=$build/tests/x11/target_window
require_built driver-box linux "$program" "$target"
# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
# shellcheck source=../lib/drive_linux.sh
source "$here/../lib/drive_linux.sh"

BoxTitle='Orveler'
Boxes=5

if ! x11_session_start 24 96; then
  fail "Xvfb and openbox start"
  checks_summary driver-box
  exit 1
fi
x11_start "$target" "$X11_DIR/target.log" --seconds 120
targetWindow=$(drive_visible_window 'x11-test-target' 20)
check "another window is shown" test -n "$targetWindow"

for ((n = 1; n <= Boxes; n++)); do
  x11_start env WAYLAND_DISPLAY=wayland-0 "$program"
  pid=$X11_LAST_PID
  notes=$(drive_answer_box "$BoxTitle" 2>&1 >/dev/null)
  status=$?
  check "box $n: one call answers it" test "$status" -eq 0
  check_equal "box $n: with no note" "$notes" ""
  check "box $n: the terms window follows" eval "drive_visible_window 'Orveler by Tessik' 10 >/dev/null"
  # Whatever the key did, the other window now takes the keyboard: a Return still down in the
  # server would repeat into it.
  before=$(grep -c 'KEY .* Return' "$X11_DIR/target.log")
  drive_focus "$targetWindow"
  sleep 1
  check_equal "box $n: no Return reaches the window focused next" "$(grep -c 'KEY .* Return' "$X11_DIR/target.log")" "$before"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  drive_window_gone 'Orveler by Tessik' 5 2>/dev/null
done

checks_summary driver-box
