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
  check_equal "$1: one line on standard error" "$(printf '%s' "$stopErr" | grep -c '')" 1
  check "$1: standard error says \"$2\"" grep -qF -- "$2" <<<"$stopErr"
}

e2e_begin stop-command "$root/out/stop-command"

run_stop env -u DISPLAY -u WAYLAND_DISPLAY
expect_nothing_stopped "--stop without a display" "orveler: no Orveler to stop: there is no X display"

x11_session_start 24 96 || e2e_give_up "Xvfb and openbox start"
run_stop env
expect_nothing_stopped "--stop with no Orveler on the display" \
  "orveler: no Orveler is running on the display \"$DISPLAY\"."

e2e_set_up_and_mine "$orveler" "$mine" practice-mine

# The stop from outside, while the run goes on and the mine has the keyboard.
stop_during_the_run() {
  run_stop env
  check_equal "--stop during a run: exit status" "$stopStatus" 0
  check_equal "--stop during a run: nothing on standard output or standard error" "$stopOut$stopErr" ""
  [ "$stopStatus" -eq 0 ]
}
DRIVE_STOP_LINE=0
check "--stop during a run brings \"Orveling stopped.\" and OK takes it away" drive_stop_by stop_during_the_run
check "closing the main window ends orveler" drive_close_main
endLine=$(drive_lines)

run_stop env
expect_nothing_stopped "--stop once orveler has ended" \
  "orveler: no Orveler is running on the display \"$DISPLAY\"."

drive_close_mine
echo "     mine: $(drive_progress)"
check_mine_log "$DRIVE_LOG" "$Pickaxes" "$DRIVE_STOP_LINE" "$endLine"
echo "     $(($(date +%s) - E2E_STARTED)) s; screenshots and the mine's log in $DRIVE_SHOTS"
e2e_finish
