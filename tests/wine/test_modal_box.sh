#!/usr/bin/env bash
# The Step ONE box under Wine is modal to the main window: with the box open and moved off the
# Start button, clicks of the mouse on HELP! and on Start of the main window do nothing (no help
# window, still one box); OK on the box then goes on as usual. The same as the Linux windows
# script checks on X11. One line per check, then "wine-modal: N passed, M failed".
#
#   tests/wine/test_modal_box.sh [build/win32]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/drive_wine.sh
source "$here/../lib/drive_wine.sh"
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir win32 "${1:-}")

exe="$build/app/Orveler.exe"
require_built wine-modal win32 "$exe"

StepOneTitle="Tessik's ORVELER: Step ONE"
HelpTitle="Tessik's Orveler: HELP"
HelpAt=(392 268)  # HELP! in Frame3: 8,184 + 352,72, size 65 x 25
BoxPlace=(600 480)  # off the main window's buttons

shown_count() { session_run xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }

session_init 150
session_start_xvfb || exit 1
session_make_prefix || exit 1
drive_prepare_prefix
session_release_keys

drive_start_orveler "$exe"
check "\"I Agree\" shows the main window" drive_agree || { checks_summary wine-modal; exit 1; }
main=$DRIVE_MAIN_WINDOW
drive_focus "$main"
drive_click_client "$main" "${DRIVE_MAIN_CLIENT[@]}" "${DRIVE_START_AT[@]}"
if box=$(drive_visible_window "$StepOneTitle" 15); then
  pass "Start shows the Step ONE box"
  session_run xdotool windowmove --sync "$box" "${BoxPlace[@]}" 2>/dev/null
  sleep 0.5
  # HELP! first: a second box would open over the main window's middle, where HELP! is.
  drive_click_client "$main" "${DRIVE_MAIN_CLIENT[@]}" "${HelpAt[@]}"
  sleep 1
  check_equal "HELP! behind the open Step ONE box opens no help window" "$(shown_count "$HelpTitle")" 0
  # One that opened all the same would cover Start.
  for id in $(session_run xdotool search --onlyvisible --name "^$HelpTitle\$" 2>/dev/null); do
    session_run xdotool windowunmap "$id"
  done
  drive_click_client "$main" "${DRIVE_MAIN_CLIENT[@]}" "${DRIVE_START_AT[@]}"
  sleep 1
  check_equal "Start behind the open Step ONE box opens no second box" "$(shown_count "$StepOneTitle")" 1
  check "OK takes the Step ONE box away" drive_answer_box "$StepOneTitle"
else
  fail "Start shows the Step ONE box"
fi
kill "$DRIVE_ORVELER_PID" 2>/dev/null

checks_summary wine-modal
