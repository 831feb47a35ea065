#!/usr/bin/env bash
# orveler on an Xvfb desktop with openbox, CTRL+S while one of its own boxes is open: after
# "I Agree", Start, OK on Step ONE and HOME over another client's window standing for the game,
# the Step TWO question is open when CTRL+S comes. The
# question leaves the screen, "Orveling stopped." is the only box and is drawn; after its OK the
# main window is the program's only window on the screen, and the active one. Before that, a
# second orveler on the same display, while the first holds CTRL+S, warns that the key is taken;
# one started after the first has ended does not. "linux-stop-in-box: N passed, M failed".
#
#   tests/x11/test_stop_in_box_linux.sh [build/linux]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
orveler="$build/app/orveler"
game="$build/tests/x11/target_window"
require_built linux-stop-in-box linux "$orveler" "$game"

# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
# shellcheck source=../lib/drive_linux.sh
source "$here/../lib/drive_linux.sh"

MainCaption="Orveler by Tessik"
StepOneTitle="Tessik's ORVELER: Step ONE"
StepTwoTitle="Tessik's ORVELER: Step TWO"
StopTitle="Tessik's orveler"
KeyTakenTitle="Orveler"
DrawnMeanAtLeast=0.2  # the notice's mean brightness (0 black, 1 white); a black box is near 0
DRIVE_SHOTS=""        # no screenshots of the steps

window_shown() { drive_visible_window "$1" "$2" >/dev/null; }
window_stays_away() { ! drive_visible_window "$1" "$2" >/dev/null 2>&1; }

# The mean brightness of a window's area on the screen.
window_brightness() {  # X_WINDOW NAME
  local info x y w h
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  x=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
  w=$(awk '/Width:/ { print $2 }' <<<"$info")
  h=$(awk '/Height:/ { print $2 }' <<<"$info")
  drive_screenshot "$X11_DIR/$2.png" || return 1
  convert "$X11_DIR/$2.png" -crop "${w}x${h}+${x}+${y}" +repage -colorspace Gray -format '%[fx:mean]' info:
}

drawn() { awk -v mean="$1" -v least="$DrawnMeanAtLeast" 'BEGIN { exit !(mean >= least) }'; }

# The titles of the shown windows that are the program's: its windows' and boxes' titles.
our_shown_windows() {
  local id name
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    name=$(xdotool getwindowname "$id" 2>/dev/null)
    case "$name" in
      "$MainCaption" | "$StepOneTitle" | "$StepTwoTitle" | "$StopTitle" | "$KeyTakenTitle") echo "$name" ;;
    esac
  done
}

# Step ONE answered and HOME pressed over the game's window (X11 reads it wherever the focus is):
# Step TWO is open.
GameAt=(640 420)
GamePoint=(840 570)
open_step_two() {
  drive_press_start || return 1
  sleep 0.5
  drive_hover "${GamePoint[@]}"
  sleep 0.3
  drive_xdo keydown Home
  sleep 0.4
  drive_xdo keyup Home
  window_shown "$StepTwoTitle" 10
}

# "I Agree" in the terms window of an orveler started while the first one's main window, of the
# same caption, is shown.
agree_in_second_terms_window() {
  local end=$(($(date +%s) + 30)) terms
  while (($(date +%s) <= end)); do
    terms=$(xdotool search --onlyvisible --name "^${MainCaption}\$" 2>/dev/null | grep -vx "$DRIVE_MAIN_WINDOW" | head -n 1)
    [ -n "$terms" ] && break
    sleep 0.1
  done
  [ -n "$terms" ] || return 1
  sleep 0.5
  drive_focus "$terms"
  drive_click_client "$terms" "${DRIVE_INTRO_CLIENT[@]}" "${DRIVE_AGREE_AT[@]}"
}

x11_session_start 24 96 || exit 1
x11_start "$game" "$X11_DIR/game.log" --at "${GameAt[@]}" --seconds 120

drive_start_orveler "$orveler"
first=$DRIVE_ORVELER_PID
check "\"I Agree\" shows the main window" drive_agree
check "no warning: CTRL+S was free" window_stays_away "$KeyTakenTitle" 2

echo "== a second orveler while the first holds CTRL+S"
drive_start_orveler "$orveler"
second=$DRIVE_ORVELER_PID
check "the second one shows its terms window" agree_in_second_terms_window
check "the second one warns that CTRL+S is taken" window_shown "$KeyTakenTitle" 15
kill "$second" 2>/dev/null
check "the second one is gone" drive_process_ended "$second" 10
check "the first one still runs" kill -0 "$first"

echo "== CTRL+S while the Step TWO question is open"
check "Start, OK and HOME open the Step TWO question" open_step_two
drive_key ctrl+s
check "CTRL+S shows \"Orveling stopped.\"" window_shown "$StopTitle" 10
notice=$(drive_visible_window "$StopTitle" 1)
check "the Step TWO question has left the screen" drive_window_gone "$StepTwoTitle" 3
sleep 1
brightness=$(window_brightness "$notice" stop-notice)
echo "     the notice's mean brightness: ${brightness:-unknown}"
check "the notice is drawn, not a black rectangle" drawn "${brightness:-0}"
check "OK closes the notice" drive_answer_box "$StopTitle"
sleep 1
check_equal "the main window is the program's only window on the screen" \
  "$(our_shown_windows | paste -sd '|' -)" "$MainCaption"
# The stop hides the main window and shows it again, which gives it a new X window.
DRIVE_MAIN_WINDOW=$(drive_visible_window "$MainCaption" 5)
check_equal "the main window is the active window" "$(xdotool getactivewindow 2>/dev/null)" "$DRIVE_MAIN_WINDOW"
check "no Step TWO question is left anywhere" drive_window_gone "$StepTwoTitle" 1

kill "$first" 2>/dev/null
check "the first one is gone" drive_process_ended "$first" 10

echo "== a new orveler once the first has gone"
drive_start_orveler "$orveler"
third=$DRIVE_ORVELER_PID
check "\"I Agree\" shows its main window" drive_agree
check "no warning: CTRL+S is free again" window_stays_away "$KeyTakenTitle" 3
kill "$third" 2>/dev/null

checks_summary linux-stop-in-box
