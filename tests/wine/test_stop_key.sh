#!/usr/bin/env bash
# CTRL+S under Wine: Orveler.exe after "I Agree" and Start, minimised in calibration step one;
# CTRL+S brings "Orveling stopped." over the restored main window; closing the main window
# ends the program and frees CTRL+S. A second Orveler started while the first holds CTRL+S
# warns that the key is taken; one started after the first has ended does not, and its own
# CTRL+S works.
#
#   tests/wine/test_stop_key.sh [build/win32]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/wine_session.sh
source "$here/../lib/wine_session.sh"
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir win32 "${1:-}")

exe="$build/app/Orveler.exe"
inspector="$build/tests/wine/inspector/OrvelerInspector.exe"
require_built wine-stop-key win32 "$exe" "$inspector"

MainCaption="Orveler by Tessik"
StepOneTitle="Tessik's ORVELER: Step ONE"
StopTitle="Tessik's orveler"
KeyTakenTitle="Orveler"   # the warning shown when CTRL+S belongs to another program
MinimisedWidthPx=160      # Wine draws a minimised unmanaged window as a 160 x 24 bar

inspect() { session_run wine "$inspector" "$@" 2>/dev/null | tr -d '\r'; return "${PIPESTATUS[0]}"; }

# The visible X window with exactly this title, or nothing.
visible_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }

# Waits up to the given seconds for a visible window with this title; prints its id.
wait_window() {
  local title=$1 limit=$2 id tries
  for tries in $(seq 1 $((limit * 10))); do
    id=$(visible_window "$title")
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

window_appears() { wait_window "$1" "$2" >/dev/null; }

# True when no visible window has this title within the given seconds.
window_gone_within() {
  local title=$1 limit=$2 tries
  for tries in $(seq 1 $((limit * 10))); do
    [ -z "$(visible_window "$title")" ] && return 0
    sleep 0.1
  done
  return 1
}

# True when the window with this title stays away for the given seconds.
window_stays_away() {
  local title=$1 seconds=$2
  ! window_appears "$title" "$seconds"
}

ended_within() {
  local pid=$1 limit=$2 tries
  for tries in $(seq 1 $((limit * 10))); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# Answers a message box with Return, as the user would.
dismiss() {
  local id
  id=$(visible_window "$1") || return 1
  [ -n "$id" ] || return 1
  session_focus "$id"
  session_key Return
  window_gone_within "$1" 5
}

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
  id=$(visible_window "$MainCaption")
  [ -n "$id" ] || return 1
  session_release_keys
  session_focus "$id"
  session_key ctrl+s
}

session_init 300
session_start_xvfb || exit 1
session_make_prefix || exit 1
session_release_keys

echo "== CTRL+S during calibration step one"
start_orveler first; first=$orveler
check "the main window shows after \"I Agree\"" inspect wait main shown 10000
check "no warning: CTRL+S was free" window_stays_away "$KeyTakenTitle" 2
inspect click main "Start" >/dev/null
check "Start shows the Step ONE instructions" window_appears "$StepOneTitle" 10
dismiss "$StepOneTitle"
sleep 0.5
check "after Step ONE the main window is minimised" main_minimised
press_ctrl_s_on_main
check "CTRL+S shows \"Orveling stopped.\"" window_appears "$StopTitle" 10
check "the main window is restored behind the stop notice" main_restored
session_screenshot "$SESSION_DIR/stopped.png" 2>/dev/null
check "OK closes the stop notice" dismiss "$StopTitle"
check "the main window stays shown after the stop" main_restored
check "the program goes on after the stop" kill -0 "$first"

echo "== a second Orveler while the first holds CTRL+S"
start_orveler second; second=$orveler
check "the second one warns that CTRL+S is taken" window_appears "$KeyTakenTitle" 15
dismiss "$KeyTakenTitle"
kill "$second" 2>/dev/null
check "the second one is gone" ended_within "$second" 10
check "the first one still runs" kill -0 "$first"

echo "== closing the main window"
inspect close main >/dev/null
check "closing the main window ends the program" ended_within "$first" 10
sleep 1

echo "== CTRL+S is free again"
start_orveler third; third=$orveler
check "the main window of a new Orveler shows" inspect wait main shown 10000
check "no warning: the ended program gave CTRL+S back" window_stays_away "$KeyTakenTitle" 3
press_ctrl_s_on_main
check "the new Orveler's CTRL+S works" window_appears "$StopTitle" 10
dismiss "$StopTitle"
inspect close main >/dev/null
check "closing it ends it" ended_within "$third" 10
session_release_keys

checks_summary wine-stop-key
