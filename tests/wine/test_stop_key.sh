#!/usr/bin/env bash
# CTRL+S under Wine: Orveler.exe after "I Agree" and Start, minimised in calibration step one;
# CTRL+S brings "Orveling stopped." over the restored main window; closing the main window
# ends the program and frees CTRL+S. A second Orveler started while the first holds CTRL+S
# warns that the key is taken by another Orveler that is running; one started after the first
# has ended does not, and its own CTRL+S works.
#
#   tests/wine/test_stop_key.sh [build/win32]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/drive_wine.sh
source "$here/../lib/drive_wine.sh"
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir win32 "${1:-}")

exe="$build/app/Orveler.exe"
inspector="$build/tests/wine/inspector/OrvelerInspector.exe"
require_built wine-stop-key win32 "$exe" "$inspector"

MainCaption="Orveler by Tessik"
StepOneTitle="Tessik's ORVELER: Step ONE"
StopTitle="Tessik's orveler"
KeyTakenTitle="Orveler"   # the warning shown when CTRL+S belongs to another program or Orveler
MinimisedWidthPx=160      # Wine draws a minimised unmanaged window as a 160 x 24 bar

inspect() { session_run wine "$inspector" "$@" 2>/dev/null | tr -d '\r'; return "${PIPESTATUS[0]}"; }

# Waits up to the given seconds for a shown window with this title.
window_appears() { drive_visible_window "$1" "$2" >/dev/null; }

# True when the window with this title stays away for the given seconds.
window_stays_away() { ! drive_visible_window "$1" "$2" >/dev/null 2>&1; }

# The main window's outer width in pixels (inspector), empty when it is not shown.
main_width() { local x y w h; read -r x y w h < <(inspect rect main); echo "${w:-}"; }
main_restored() { local w; w=$(main_width); [ -n "$w" ] && [ "$w" -gt "$MinimisedWidthPx" ]; }
main_minimised() { local w; w=$(main_width); [ -n "$w" ] && [ "$w" -le "$MinimisedWidthPx" ]; }

# Starts an Orveler and takes it past the terms window; leaves its pid in $orveler.
start_orveler() {
  session_start_wine "$SESSION_DIR/$1.log" "$exe"
  orveler=$SESSION_LAST_PID
  inspect wait intro shown 20000 >/dev/null && inspect click intro "I Agree" >/dev/null
}

press_ctrl_s_on_main() {
  local id
  id=$(drive_visible_window "$MainCaption" 1) || return 1
  session_release_keys
  session_focus "$id"
  session_key ctrl+s
}

session_init 300
session_start_xvfb || exit 1
session_make_prefix || exit 1
drive_prepare_prefix  # the driver's boxes are answered in a prefix that takes the X focus as the foreground
session_release_keys

echo "== CTRL+S during calibration step one"
start_orveler first; first=$orveler
check "the main window shows after \"I Agree\"" inspect wait main shown 10000
check "no warning: CTRL+S was free" window_stays_away "$KeyTakenTitle" 2
inspect click main "Start" >/dev/null
check "Start shows the Step ONE instructions" window_appears "$StepOneTitle" 10
drive_answer_box "$StepOneTitle"
sleep 0.5
check "after Step ONE the main window is minimised" main_minimised
press_ctrl_s_on_main
check "CTRL+S shows \"Orveling stopped.\"" window_appears "$StopTitle" 10
check "the main window is restored behind the stop notice" main_restored
session_screenshot "$SESSION_DIR/stopped.png" 2>/dev/null
check "OK closes the stop notice" drive_answer_box "$StopTitle"
check "the main window stays shown after the stop" main_restored
check "the program goes on after the stop" kill -0 "$first"

echo "== a second Orveler while the first holds CTRL+S"
start_orveler second; second=$orveler
check "the second one warns that CTRL+S is taken" window_appears "$KeyTakenTitle" 15
warning=$(inspect box-text "$KeyTakenTitle")
echo "$warning" | sed 's/^/     /'
check "its warning says that another Orveler is running" grep -q "another Orveler is running" <<<"$warning"
check "and does not blame another program" bash -c '! grep -q "another program" <<<"$1"' _ "$warning"
drive_answer_box "$KeyTakenTitle"
kill "$second" 2>/dev/null
check "the second one is gone" drive_process_ended "$second" 10
check "the first one still runs" kill -0 "$first"

echo "== closing the main window"
inspect close main >/dev/null
check "closing the main window ends the program" drive_process_ended "$first" 10
sleep 1

echo "== CTRL+S is free again"
start_orveler third; third=$orveler
check "the main window of a new Orveler shows" inspect wait main shown 10000
check "no warning: the ended program gave CTRL+S back" window_stays_away "$KeyTakenTitle" 3
press_ctrl_s_on_main
check "the new Orveler's CTRL+S works" window_appears "$StopTitle" 10
drive_answer_box "$StopTitle"
inspect close main >/dev/null
check "closing it ends it" drive_process_ended "$third" 10
session_release_keys

checks_summary wine-stop-key
