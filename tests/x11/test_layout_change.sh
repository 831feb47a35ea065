#!/usr/bin/env bash
# Another keyboard layout chosen in the middle of a run (setxkbmap us -variant dvorak), on an
# Xvfb desktop with openbox: orveler mining practice-mine after the end-to-end run's set-up, the
# layout switched, the run goes on; Ctrl with the key that types s now brings "Orveling
# stopped." and nothing reaches the mine after it; Ctrl with the key that typed s before (o in
# dvorak) is no longer the stop key; Start again and both calibration steps with HOME in the new
# layout, mining again; the first layout back, and CTRL+S stops the run again; the main window
# closed, and the mine still running and ending with its counters. One line per check, then
# "linux-layout-change: N passed, M failed"; exit status 1 on any failure.
#
#   tests/x11/test_layout_change.sh [build/linux]
#
# Screenshots go to ORVELER_E2E_SHOTS (default ORVELER_TEST_OUT, else out/layout-change-linux),
# the mine's log beside them.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
orveler="$build/app/orveler"
mine="$build/practice/linux/practice-mine"
require_built linux-layout-change linux "$orveler" "$mine"

# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
X11_FIRST_DISPLAY=180  # this script's displays
X11_LAST_DISPLAY=189
# shellcheck source=../lib/drive_linux.sh
source "$here/../lib/drive_linux.sh"
# shellcheck source=../lib/e2e_run.sh
source "$here/../lib/e2e_run.sh"

OreAtStart=10  # far from full: the stops come while mining, before any drop pass
QuietS=2       # how long a key that must not stop the run is given to do so
NoticeTitle="Tessik's orveler"

e2e_begin linux-layout-change "$root/out/layout-change-linux"
command -v setxkbmap >/dev/null && command -v xkbcomp >/dev/null ||
  e2e_give_up "setxkbmap and xkbcomp are installed (x11-xkb-utils)"
x11_session_start 24 96 || e2e_give_up "Xvfb and openbox start"

# The key code that types a symbol unshifted in the server's current keymap: the key's name by
# the first symbol of its first group, its code by the name.
key_code_of() {  # SYMBOL
  xkbcomp -xkb "$DISPLAY" - 2>/dev/null | awk -v symbol="$1" '
    /^xkb_keycodes/ { section = "codes" }
    /^xkb_symbols/ { section = "symbols" }
    /^xkb_(types|compatibility|geometry)/ { section = "" }
    section == "codes" && $2 == "=" { code = $3; sub(/;$/, "", code); codeOf[$1] = code }
    section == "symbols" && $1 == "key" { key = $2; seen = 0 }
    section == "symbols" && key != "" && !seen {
      line = $0; gsub(/(symbols|actions)\[[^]]*\]/, "", line)
      if (!index(line, "[")) next
      first = substr(line, index(line, "[") + 1); sub(/^[[:space:]]*/, "", first); sub(/[[:space:],\]].*/, "", first)
      seen = 1
      if (first == symbol && !found) { found = 1; print codeOf[key] }
    }'
}

switch_layout() {  # SETXKBMAP_ARGUMENTS...
  setxkbmap "$@" 2>/dev/null || return 1
  sleep 1  # the clients get the new mapping meanwhile
}

no_notice_within() {  # SECONDS
  ! drive_visible_window "$NoticeTitle" "$1" >/dev/null 2>&1
}

bag_clicks() { drive_count " in mouse left up x=${DRIVE_BUCKLE% *} y=${DRIVE_BUCKLE#* }"; }

mine_alive() { kill -0 "$DRIVE_MINE_PID" 2>/dev/null; }

drive_start_mine "$mine" --seed "$Seed" --pickaxes "$Pickaxes" --ore "$OreAtStart" ||
  e2e_give_up "practice-mine opens its window"
drive_start_orveler "$orveler"
check "the set-up: terms, pickaxes, Start, both calibration steps" drive_set_up "$Pickaxes" ||
  { drive_shot failed; e2e_finish; }
check "ore is mined" drive_wait_log ' game ore ' 1 60 || e2e_finish

# --- dvorak in the middle of the run ---------------------------------------------------------
sCodeBefore=$(key_code_of s)
check "setxkbmap chooses dvorak" switch_layout -layout us -variant dvorak || e2e_finish
sCodeAfter=$(key_code_of s)
check "in dvorak s is typed by another key (code $sCodeBefore before, $sCodeAfter now)" \
  test -n "$sCodeBefore" -a -n "$sCodeAfter" -a "$sCodeBefore" != "$sCodeAfter"
check_equal "the key that typed s types o now" "$(key_code_of o)" "${sCodeBefore:-(none)}"
clicks=$(bag_clicks)
check "the run goes on in the new layout" drive_wait_log \
  " in mouse left up x=${DRIVE_BUCKLE% *} y=${DRIVE_BUCKLE#* }" $((clicks + 1)) 30
check "Ctrl with the key that types s now shows \"Orveling stopped.\", and OK takes it away" \
  drive_stop || { drive_shot failed; e2e_finish; }
stopLine=$DRIVE_STOP_LINE
sleep 1
quietLine=$(drive_lines)
check_equal "no input reached the mine after the stop message appeared" \
  "$(mine_log_inputs_between "$DRIVE_LOG" "$stopLine" "$quietLine")" ""

drive_focus "$DRIVE_MINE_WINDOW"
drive_key ctrl+o
check "Ctrl with the key that typed s before (o now) is no longer the stop key" \
  no_notice_within "$QuietS"
drive_answer_box "$NoticeTitle" >/dev/null 2>&1  # only there when the check above failed

# --- HOME in the new layout, then the first layout back --------------------------------------
check "Start again shows \"Tessik's ORVELER: Step ONE\" and OK takes it away" drive_press_start
check "HOME over an ore pixel in dvorak brings \"Tessik's ORVELER: Step TWO\"" drive_calibrate_rock
check "HOME over the buckle in dvorak, and mining again" drive_calibrate_buckle
check "setxkbmap chooses the first layout again" switch_layout -layout us
check_equal "s is typed by its first key again" "$(key_code_of s)" "${sCodeBefore:-(none)}"
check "CTRL+S in the first layout shows \"Orveling stopped.\" again, and OK takes it away" drive_stop
check "closing the main window ends orveler" drive_close_main
check "practice-mine still runs after the stops" mine_alive
check "practice-mine ends when closed" drive_close_mine
counters=$(drive_final_counters "$DRIVE_LOG")
check "practice-mine wrote its counters as it closed ($counters)" test -n "$counters"
echo "     mine: $(drive_progress)"
e2e_finish
