#!/usr/bin/env bash
# orveler against practice-mine on an Xvfb desktop with openbox, played as a user would with the
# mouse and keyboard: "I Agree", the pickaxe count typed, Start, Step ONE confirmed, HOME over an
# ore pixel, Step TWO confirmed, HOME over the bag's buckle; then mining through a full drop pass
# and back, CTRL+S, "Orveling stopped." confirmed, the main window closed. What happened is read
# from the mine's log with the Wine run's checks. One line per check, then
# "linux-e2e: N passed, M failed"; exit status 1 on any failure.
#
#   tests/x11/test_e2e_linux.sh [build/linux]
#
# Screenshots of the run go to ORVELER_E2E_SHOTS (default out/e2e-linux), the mine's log beside them.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
orveler="$build/app/orveler"
mine="$build/practice/linux/practice-mine"
require_built linux-e2e linux "$orveler" "$mine"

# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
X11_FIRST_DISPLAY=170  # this script's displays
X11_LAST_DISPLAY=179
# shellcheck source=../lib/drive_linux.sh
source "$here/../lib/drive_linux.sh"
# shellcheck source=../lib/mine_log_checks.sh
source "$here/../lib/mine_log_checks.sh"

Pickaxes=3      # not the main window's default 4, so that the typed count shows in the drops
OreAtStart=22   # slots 3..24 hold ore: three more and the inventory is full
LastSlot=27
Seed=7
LDRIVE_SHOTS=$(realpath -m "${ORVELER_E2E_SHOTS:-$root/out/e2e-linux}")
rm -rf "$LDRIVE_SHOTS"
mkdir -p "$LDRIVE_SHOTS"
LDRIVE_LOG="$LDRIVE_SHOTS/mine.log"

finish() {
  checks_summary linux-e2e
  exit
}

started=$(date +%s)
x11_session_start 24 96 || { fail "Xvfb and openbox start"; finish; }

ldrive_start_mine "$mine" --seed "$Seed" --pickaxes "$Pickaxes" --ore "$OreAtStart" ||
  { fail "practice-mine opens its window"; finish; }
ldrive_start_orveler "$orveler"

# --- the user's set-up; each step needs the one before ---------------------------------------
steps=(
  "\"I Agree\" hides the terms window and shows the main window|ldrive_agree"
  "the pickaxe count is typed into the main window|ldrive_type_pickaxes $Pickaxes"
  "Start shows \"Tessik's ORVELER: Step ONE\" and OK takes it away|ldrive_press_start"
  "HOME over an ore pixel brings \"Tessik's ORVELER: Step TWO\"|ldrive_calibrate_rock"
  "HOME over the buckle|ldrive_calibrate_buckle"
)
for step in "${steps[@]}"; do
  what=${step%%|*}
  # shellcheck disable=SC2086
  if ${step#*|}; then
    pass "$what"
  else
    fail "$what"
    ldrive_shot failed
    finish
  fi
done

# --- mining, a full drop pass, and mining again ----------------------------------------------
check "ore is mined" ldrive_wait_log ' game ore ' 1 60
check "the inventory fills and a drop pass reaches slot $LastSlot" ldrive_wait_log " game drop slot=$LastSlot " 1 90
ldrive_shot 06-dropped
oreBefore=$(ldrive_count ' game ore ')
check "mining goes on after the drop pass" ldrive_wait_log ' game ore ' $((oreBefore + 1)) 60
ldrive_shot 07-mining-again

# --- the stop ----------------------------------------------------------------------------------
check "CTRL+S shows \"Orveling stopped.\" and OK takes it away" ldrive_stop
check "closing the main window ends orveler" ldrive_close_main
endLine=$(ldrive_lines)
ldrive_close_mine
echo "     mine: $(ldrive_progress)"

# --- what the mine's log says ------------------------------------------------------------------
check_mine_log "$LDRIVE_LOG" "$Pickaxes" "$LDRIVE_STOP_LINE" "$endLine"

echo "     $(($(date +%s) - started)) s; screenshots and the mine's log in $LDRIVE_SHOTS"
finish
