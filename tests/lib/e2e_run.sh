#!/usr/bin/env bash
# The end-to-end run, the same for Orveler.exe under Wine and orveler on X11: the practice mine
# started, the user's set-up step by step ("I Agree", the pickaxe count typed, Start, Step ONE
# confirmed, HOME over an ore pixel, Step TWO confirmed, HOME over the bag's buckle), mining
# through a full drop pass and back, CTRL+S, "Orveling stopped." confirmed, Start again and a
# second CTRL+S while step one waits, the main window closed; then what the mine's log says.
# Source it after tests/lib/checks.sh and the desktop's driver (tests/lib/drive_wine.sh or
# tests/lib/drive_linux.sh):
#
#   e2e_begin wine-e2e "$root/out/e2e"      # the suite's name, where its screenshots go
#                                           # (unless ORVELER_TEST_OUT says otherwise)
#   ... start the desktop: e2e_give_up "Xvfb starts" when it does not ...
#   e2e_play "$orveler" "$mine" PracticeMine.exe
#   e2e_finish
#
# A script that stops the run its own way plays only up to mining after the drop pass with
# e2e_set_up_and_mine "$orveler" "$mine" PracticeMine.exe, then checks the log itself.

E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=mine_log_checks.sh
source "$E2E_HERE/mine_log_checks.sh"

Pickaxes=3      # not the main window's default 4, so that the typed count shows in the drops
OreAtStart=22   # slots 3..24 hold ore: three more and the inventory is full
LastSlot=27
Seed=7
# The fastest rate the main window takes: its mining timer's interval, 1000 / 9 rounded, is the
# shortest, and a hand-over to dropping inside a long mining tick shows whether the drop timer
# still counts its first interval from the hand-over.
ClicksPerSecond=9
MiningIntervalMs=111
E2E_SUITE=""
E2E_STARTED=0

# Screenshots and the mine's log go to ORVELER_E2E_SHOTS, else to the script's output folder
# (ORVELER_TEST_OUT, else the given folder: see test_out_dir in checks.sh), emptied.
e2e_begin() {  # SUITE SHOTS_DIR
  E2E_SUITE=$1
  E2E_STARTED=$(date +%s)
  DRIVE_SHOTS=$(realpath -m "${ORVELER_E2E_SHOTS:-$(test_out_dir "$2")}")
  rm -rf "$DRIVE_SHOTS"
  mkdir -p "$DRIVE_SHOTS"
  DRIVE_LOG="$DRIVE_SHOTS/mine.log"
}

e2e_finish() {
  checks_summary "$E2E_SUITE"
  exit
}

e2e_give_up() {  # WHAT
  fail "$1"
  e2e_finish
}

# The mine and the tool started, the user's set-up, mining through a full drop pass and on;
# gives up the suite when a step of the set-up fails.
e2e_set_up_and_mine() {  # ORVELER MINE MINE_NAME
  local orveler=$1 mine=$2 mineName=$3 step what oreBefore
  drive_start_mine "$mine" --seed "$Seed" --pickaxes "$Pickaxes" --ore "$OreAtStart" ||
    e2e_give_up "$mineName opens its window"
  drive_start_orveler "$orveler"

  # --- the user's set-up; each step needs the one before ---------------------------------------
  local steps=(
    "\"I Agree\" hides the terms window and shows the main window|drive_agree"
    "the pickaxe count is typed into the main window|drive_type_pickaxes $Pickaxes"
    "the clicks per second are typed into the main window|drive_type_clicks_per_second $ClicksPerSecond"
    "Start shows \"Tessik's ORVELER: Step ONE\" and OK takes it away|drive_press_start"
    "HOME over an ore pixel brings \"Tessik's ORVELER: Step TWO\"|drive_calibrate_rock"
    "HOME over the buckle|drive_calibrate_buckle"
  )
  for step in "${steps[@]}"; do
    what=${step%%|*}
    # shellcheck disable=SC2086
    if ${step#*|}; then
      pass "$what"
    else
      fail "$what"
      drive_shot failed
      e2e_finish
    fi
  done

  # --- mining, a full drop pass, and mining again ----------------------------------------------
  check "ore is mined" drive_wait_log ' game ore ' 1 60
  check "the inventory fills and a drop pass reaches slot $LastSlot" drive_wait_log " game drop slot=$LastSlot " 1 90
  drive_shot 06-dropped
  oreBefore=$(drive_count ' game ore ')
  check "mining goes on after the drop pass" drive_wait_log ' game ore ' $((oreBefore + 1)) 60
  drive_shot 07-mining-again
}

e2e_play() {  # ORVELER MINE MINE_NAME
  local orveler=$1 mine=$2 mineName=$3 endLine
  local firstStopLine startPressLine stepOneLine secondPressLine  # the mine's log lines, as read then
  e2e_set_up_and_mine "$orveler" "$mine" "$mineName"

  # --- the stop, then Start again and a stop while step one waits for HOME ----------------------
  check "CTRL+S shows \"Orveling stopped.\" and OK takes it away" drive_stop
  firstStopLine=$DRIVE_STOP_LINE
  # The driver's own input goes between these lines: its move onto Start crosses the mine, and
  # the second CTRL+S is typed into the mine's window.
  startPressLine=$(drive_lines)
  check "Start again after the stop shows \"Tessik's ORVELER: Step ONE\" and OK takes it away" drive_press_start
  stepOneLine=$(drive_lines)
  sleep 1  # step one polls meanwhile
  secondPressLine=$(drive_lines)
  # The second stop: CTRL+S, or the command a script gives in E2E_SECOND_STOP (the stop from
  # outside, say), named in E2E_SECOND_STOP_NAME.
  check "${E2E_SECOND_STOP_NAME:-CTRL+S} while step one waits for HOME shows \"Orveling stopped.\" and OK takes it away" \
    "${E2E_SECOND_STOP:-drive_stop}"
  check "closing the main window ends $DRIVE_PROGRAM_NAME" drive_close_main
  endLine=$(drive_lines)
  drive_close_mine
  echo "     mine: $(drive_progress)"

  # --- what the mine's log says ------------------------------------------------------------------
  check_mine_log "$DRIVE_LOG" "$Pickaxes" "$DRIVE_STOP_LINE" "$endLine"
  # Nothing reaches the mine between the two stops either: step one only looks at the screen.
  check_equal "no input reached the mine after the first stop, nor while step one waited" \
    "$(mine_log_inputs_between "$DRIVE_LOG" "$firstStopLine" "$startPressLine")$(
      mine_log_inputs_between "$DRIVE_LOG" "$stepOneLine" "$secondPressLine")" ""
  check_drop_rhythm "$DRIVE_LOG" "$MiningIntervalMs"

  echo "     $(($(date +%s) - E2E_STARTED)) s; screenshots and the mine's log in $DRIVE_SHOTS"
}
