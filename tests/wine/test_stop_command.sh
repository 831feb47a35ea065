#!/usr/bin/env bash
# Orveler.exe /stop under Wine: with no Orveler running it shows a box that says so and exits 1
# once the box is answered; then a run against PracticeMine.exe set up as a user would (the
# end-to-end run's steps) mines through a full drop pass, the keyboard on the mine, and
# `Orveler.exe /stop`, started as a desktop shortcut starts it, exits 0 with no box of its own
# and brings "Orveling stopped."; nothing reaches the mine after it; once the main window is
# closed /stop finds no Orveler again. What the run did is read from the mine's log with the
# end-to-end run's checks. One line per check, then "wine-stop-command: N passed, M failed";
# exit status 1 on any failure.
#
#   tests/wine/test_stop_command.sh [build/win32]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir win32 "${1:-}")
orveler="$build/app/Orveler.exe"
mine="$build/practice/PracticeMine.exe"
inspector="$build/tests/wine/inspector/OrvelerInspector.exe"
require_built wine-stop-command win32 "$orveler" "$mine" "$inspector"

# shellcheck source=../lib/drive_wine.sh
source "$here/../lib/drive_wine.sh"
# shellcheck source=../lib/e2e_run.sh
source "$here/../lib/e2e_run.sh"

NothingTitle="Orveler"  # the box of /stop when no Orveler runs
NothingText="No Orveler is running"

inspect() { session_run wine "$inspector" "$@" 2>/dev/null | tr -d '\r'; return "${PIPESTATUS[0]}"; }

# Orveler.exe /stop with no Orveler to stop: its box says so, OK ends it with status 1.
expect_nothing_stopped() {  # WHAT
  local pid status text shown=0
  session_start_wine "$SESSION_DIR/stop.log" "$orveler" /stop
  pid=$SESSION_LAST_PID
  if drive_visible_window "$NothingTitle" 30 >/dev/null; then
    shown=1
  elif ! kill -0 "$pid" 2>/dev/null && [ ! -s "$SESSION_DIR/stop.log" ]; then
    # Under Wine the first program of a fresh prefix has been seen, on a busy machine, to get no
    # window at all: its box failed and it ended at once, without a word. Such a start is made
    # once more, and said; a box that fails again fails the check.
    session_wait "$pid"
    drive_note "Orveler.exe /stop ended without its box or a word of output: started once more"
    session_start_wine "$SESSION_DIR/stop.log" "$orveler" /stop
    pid=$SESSION_LAST_PID
    drive_visible_window "$NothingTitle" 30 >/dev/null && shown=1
  fi
  if [ "$shown" -eq 1 ]; then
    pass "$1: a box comes up"
    text=$(inspect box-text "$NothingTitle")
    check "$1: the box says \"$NothingText\"" grep -qF "$NothingText" <<<"$text"
    check "$1: OK takes the box away" drive_answer_box "$NothingTitle"
  else
    fail "$1: a box comes up"
  fi
  session_wait "$pid"
  status=$?
  check_equal "$1: exit status" "$status" 1
}

# The stop from outside during the run: status 0 and no box of its own.
stop_during_the_run() {
  local status
  session_run wine "$orveler" /stop >"$SESSION_DIR/stop.log" 2>&1
  status=$?
  check_equal "/stop during a run: exit status" "$status" 0
  [ "$status" -eq 0 ]
}

e2e_begin wine-stop-command "$root/out/stop-command-wine"
session_init 290
session_start_xvfb || e2e_give_up "Xvfb starts"
session_make_prefix || e2e_give_up "the Wine prefix is made"
drive_prepare_prefix
session_release_keys

expect_nothing_stopped "/stop with no Orveler running"

e2e_set_up_and_mine "$orveler" "$mine" PracticeMine.exe
DRIVE_STOP_LINE=0
check "/stop during a run brings \"Orveling stopped.\" and OK takes it away" drive_stop_by stop_during_the_run
check "/stop during a run shows no box of its own" drive_window_gone "$NothingTitle" 1
check "closing the main window ends Orveler.exe" drive_close_main
endLine=$(drive_lines)

expect_nothing_stopped "/stop once Orveler.exe has ended"

drive_close_mine
echo "     mine: $(drive_progress)"
check_mine_log "$DRIVE_LOG" "$Pickaxes" "$DRIVE_STOP_LINE" "$endLine"
echo "     $(($(date +%s) - E2E_STARTED)) s; screenshots and the mine's log in $DRIVE_SHOTS"
e2e_finish
