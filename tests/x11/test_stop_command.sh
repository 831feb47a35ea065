#!/usr/bin/env bash
# orveler --stop on an Xvfb desktop with openbox: with no display, and with no Orveler on the
# display, it says so on standard error and exits 1; then a run set up as a user would (the
# end-to-end run's steps) mines through a full drop pass, the keyboard on the mine, and
# `orveler --stop`, run from outside as a key binding of the desktop runs it, exits 0 with
# nothing on either stream and brings "Orveling stopped."; nothing reaches the mine after it;
# once the main window is closed --stop finds no Orveler again. What the run did is read from
# the mine's log with the end-to-end run's checks. One line per check, then
# "stop-command: N passed, M failed"; exit status 1 on any failure.
#
#   tests/x11/test_stop_command.sh [build/linux]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
orveler="$build/app/orveler"
mine="$build/practice/linux/practice-mine"
require_built stop-command linux "$orveler" "$mine"

# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
X11_FIRST_DISPLAY=200  # this script's displays
X11_LAST_DISPLAY=209
# shellcheck source=../lib/drive_linux.sh
source "$here/../lib/drive_linux.sh"
# shellcheck source=../lib/e2e_run.sh
source "$here/../lib/e2e_run.sh"

StopTitle="Tessik's orveler"

# Runs orveler --stop as a desktop's key binding would: no terminal, the session's environment.
# Its streams in $stopOut and $stopErr, its exit status in $stopStatus.
run_stop() {  # [env ARGS...]
  local outFile errFile
  outFile=$(mktemp)
  errFile=$(mktemp)
  "$@" timeout 10 "$orveler" --stop >"$outFile" 2>"$errFile" </dev/null
  stopStatus=$?
  stopOut=$(cat "$outFile")
  stopErr=$(cat "$errFile")
  rm -f "$outFile" "$errFile"
}

# --stop found nothing to stop: status 1, one line on standard error that starts so.
expect_nothing_stopped() {  # WHAT FIRST_WORDS
  check_equal "$1: exit status" "$stopStatus" 1
  check_equal "$1: nothing on standard output" "$stopOut" ""
  check_equal "$1: one line on standard error" "$(grep -c '' <<<"$stopErr")" 1
  check "$1: standard error says \"$2\"" grep -qF -- "$2" <<<"$stopErr"
}

e2e_begin stop-command "$root/out/stop-command"

run_stop env -u DISPLAY -u WAYLAND_DISPLAY
expect_nothing_stopped "--stop without a display" "orveler: no Orveler to stop: there is no X display"

x11_session_start 24 96 || e2e_give_up "Xvfb and openbox start"
run_stop env
expect_nothing_stopped "--stop with no Orveler on the display" \
  "orveler: no Orveler is running on the display \"$DISPLAY\"."

drive_start_mine "$mine" --seed "$Seed" --pickaxes "$Pickaxes" --ore "$OreAtStart" ||
  e2e_give_up "practice-mine opens its window"
drive_start_orveler "$orveler"
steps=(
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

check "ore is mined" drive_wait_log ' game ore ' 1 60
check "the inventory fills and a drop pass reaches slot $LastSlot" drive_wait_log " game drop slot=$LastSlot " 1 90
oreBefore=$(drive_count ' game ore ')
check "mining goes on after the drop pass" drive_wait_log ' game ore ' $((oreBefore + 1)) 60
drive_shot 06-mining

# The stop from outside, while the run goes on and the mine has the keyboard.
drive_focus "$DRIVE_MINE_WINDOW"
run_stop env
check_equal "--stop during a run: exit status" "$stopStatus" 0
check_equal "--stop during a run: nothing on standard output or standard error" "$stopOut$stopErr" ""
if drive_visible_window "$StopTitle" 15 >/dev/null; then
  pass "--stop brings \"Orveling stopped.\""
  stopLine=$(drive_lines)
  sleep 1.5  # the notice left open a moment: nothing may reach the mine meanwhile
  check "OK takes the notice away" drive_answer_box "$StopTitle" 07-stopped
else
  fail "--stop brings \"Orveling stopped.\""
  drive_shot no-notice
  stopLine=0
fi
check "closing the main window ends orveler" drive_close_main
endLine=$(drive_lines)

run_stop env
expect_nothing_stopped "--stop once orveler has ended" \
  "orveler: no Orveler is running on the display \"$DISPLAY\"."

drive_close_mine
echo "     mine: $(drive_progress)"
check_mine_log "$DRIVE_LOG" "$Pickaxes" "$stopLine" "$endLine"
echo "     $(($(date +%s) - E2E_STARTED)) s; screenshots and the mine's log in $DRIVE_SHOTS"
e2e_finish
