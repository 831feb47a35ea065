#!/usr/bin/env bash
# The real Orveler.exe against the real PracticeMine.exe under Wine, played as a user would:
# "I Agree", the pickaxe count typed, Start, Step ONE confirmed, HOME over an ore pixel, Step TWO
# confirmed, HOME over the bag's buckle; then mining through a full drop pass and back, CTRL+S,
# "Orveling stopped." confirmed, the main window closed. What happened is read from the mine's
# log. One line per check, then "wine-e2e: N passed, M failed"; exit status 1 on any failure.
#
#   tests/e2e/test_e2e_wine.sh [build/win32]
#
# Screenshots of the run go to ORVELER_E2E_SHOTS (default out/e2e), the mine's log beside them.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir win32 "${1:-}")
orveler="$build/app/Orveler.exe"
mine="$build/practice/PracticeMine.exe"
require_built wine-e2e win32 "$orveler" "$mine"

# shellcheck source=../lib/drive_wine.sh
source "$here/../lib/drive_wine.sh"
# shellcheck source=../lib/mine_log_checks.sh
source "$here/../lib/mine_log_checks.sh"

Pickaxes=3      # not the main window's default 4, so that the typed count shows in the drops
OreAtStart=22   # slots 3..24 hold ore: three more and the inventory is full
LastSlot=27
Seed=7
DRIVE_SHOTS=$(realpath -m "${ORVELER_E2E_SHOTS:-$root/out/e2e}")
rm -rf "$DRIVE_SHOTS"
mkdir -p "$DRIVE_SHOTS"
DRIVE_LOG="$DRIVE_SHOTS/mine.log"

finish() {
  checks_summary wine-e2e
  exit
}

started=$(date +%s)
session_init 290
session_start_xvfb || { fail "Xvfb starts"; finish; }
session_make_prefix || { fail "the Wine prefix is made"; finish; }
drive_prepare_prefix
session_release_keys

drive_start_mine "$mine" --seed "$Seed" --pickaxes "$Pickaxes" --ore "$OreAtStart" ||
  { fail "PracticeMine.exe opens its window"; finish; }
drive_start_orveler "$orveler"

# --- the user's set-up; each step needs the one before ---------------------------------------
steps=(
  "\"I Agree\" hides the terms window and shows the main window|drive_agree"
  "the pickaxe count is typed into the main window|drive_type_pickaxes $Pickaxes"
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
    finish
  fi
done

# --- mining, a full drop pass, and mining again ----------------------------------------------
check "ore is mined" drive_wait_log ' game ore ' 1 60
check "the inventory fills and a drop pass reaches slot $LastSlot" drive_wait_log " game drop slot=$LastSlot " 1 90
drive_shot 06-dropped
oreBefore=$(drive_count ' game ore ')
check "mining goes on after the drop pass" drive_wait_log ' game ore ' $((oreBefore + 1)) 60
drive_shot 07-mining-again

# --- the stop ----------------------------------------------------------------------------------
check "CTRL+S shows \"Orveling stopped.\" and OK takes it away" drive_stop
check "closing the main window ends Orveler.exe" drive_close_main
endLine=$(drive_lines)
drive_close_mine
echo "     mine: $(drive_progress)"

# --- what the mine's log says ------------------------------------------------------------------
check_mine_log "$DRIVE_LOG" "$Pickaxes" "$DRIVE_STOP_LINE" "$endLine"

echo "     $(($(date +%s) - started)) s; screenshots and the mine's log in $DRIVE_SHOTS"
finish
