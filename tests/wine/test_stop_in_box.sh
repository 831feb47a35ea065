#!/usr/bin/env bash
# CTRL+S under Wine while one of Orveler's own boxes is open: after "I Agree", Start, OK on
# Step ONE and HOME, the Step TWO question is open when CTRL+S comes. The question leaves the
# screen, "Orveling stopped." is the only box and is drawn (not a black rectangle); after its OK
# the main window is the only window of the program on the screen, enabled, active in its
# thread and the system's foreground window (the one keys such as Alt+F4 go to), and a new
# Start works as it always does.
#
#   tests/wine/test_stop_in_box.sh [build/win32]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/drive_wine.sh
source "$here/../lib/drive_wine.sh"
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir win32 "${1:-}")

exe="$build/app/Orveler.exe"
inspector="$build/tests/wine/inspector/OrvelerInspector.exe"
mine="$build/practice/PracticeMine.exe"
require_built wine-stop-in-box win32 "$exe" "$inspector" "$mine"

MainCaption="Orveler by Tessik"
StepOneTitle="Tessik's ORVELER: Step ONE"
StepTwoTitle="Tessik's ORVELER: Step TWO"
StopTitle="Tessik's orveler"
DrawnMeanAtLeast=0.2  # the notice's mean brightness (0 black, 1 white); a black box is near 0

inspect() { session_run wine "$inspector" "$@" 2>/dev/null | tr -d '\r'; return "${PIPESTATUS[0]}"; }

# The mean brightness of a window's area on the screen, from a screenshot.
window_brightness() {  # X_WINDOW NAME
  local geometry X Y WIDTH HEIGHT
  geometry=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
  eval "$(grep -E '^(X|Y|WIDTH|HEIGHT)=' <<<"$geometry")"
  session_screenshot "$SESSION_DIR/$2.png" || return 1
  convert "$SESSION_DIR/$2.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$SESSION_DIR/$2-box.png"
  convert "$SESSION_DIR/$2-box.png" -colorspace Gray -format '%[fx:mean]' info:
}

window_shown() { drive_visible_window "$1" "$2" >/dev/null; }

drawn() { awk -v mean="$1" -v least="$DrawnMeanAtLeast" 'BEGIN { exit !(mean >= least) }'; }

# HOME as the user presses it with the pointer over the game's window (the practice mine stands
# for it: calibration takes HOME only over another program's window), held long enough for a
# step's poll to see it.
press_home() {
  local geometry X Y WIDTH HEIGHT
  geometry=$(xdotool getwindowgeometry --shell "$DRIVE_MINE_WINDOW" 2>/dev/null) || return 1
  eval "$(grep -E '^(X|Y|WIDTH|HEIGHT)=' <<<"$geometry")"
  drive_hover $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  drive_hold_home
}

# Step ONE answered and HOME pressed: the Step TWO question is open.
open_step_two() {
  inspect click main "Start" >/dev/null
  drive_answer_box "$StepOneTitle" || return 1
  sleep 0.5
  press_home
  drive_visible_window "$StepTwoTitle" 10 >/dev/null
}

session_init 240
session_start_xvfb || exit 1
session_make_prefix || exit 1
drive_prepare_prefix
session_release_keys

drive_start_mine "$mine" || exit 1
session_start_wine "$SESSION_DIR/orveler.log" "$exe"
orveler=$SESSION_LAST_PID
inspect wait intro shown 20000 >/dev/null && inspect click intro "I Agree" >/dev/null
check "the main window shows after \"I Agree\"" inspect wait main shown 10000

echo "== CTRL+S while the Step TWO question is open"
check "Start, OK and HOME open the Step TWO question" open_step_two
question=$(drive_visible_window "$StepTwoTitle" 1)
session_release_keys
drive_refocus "$question"
session_key ctrl+s
check "CTRL+S shows \"Orveling stopped.\"" window_shown "$StopTitle" 10
notice=$(drive_visible_window "$StopTitle" 1)
check "the Step TWO question has left the screen" drive_window_gone "$StepTwoTitle" 3
sleep 1
brightness=$(window_brightness "$notice" stop-notice)
echo "     the notice's mean brightness: ${brightness:-unknown}"
check "the notice is drawn, not a black rectangle" drawn "${brightness:-0}"
check "OK closes the notice" drive_answer_box "$StopTitle"
sleep 1
windows=$(inspect windows main)
echo "$windows" | sed 's/^/     /'
check_equal "the main window is the program's only window on the screen" \
  "$(grep -c '^"' <<<"$windows")" 1
check_equal "the main window is enabled, active and the system's foreground window" \
  "$(tail -n 1 <<<"$windows")" "enabled 1 active 1 foreground 1"
check "no Step TWO question is left anywhere" drive_window_gone "$StepTwoTitle" 1

echo "== a new Start after the stop"
inspect click main "Start" >/dev/null
check "Start shows the Step ONE instructions again" window_shown "$StepOneTitle" 10
check "Step ONE is the only box" drive_window_gone "$StepTwoTitle" 1
drive_answer_box "$StepOneTitle"

inspect close main >/dev/null
check "closing the main window ends the program" drive_process_ended "$orveler" 10
session_release_keys

checks_summary wine-stop-in-box
