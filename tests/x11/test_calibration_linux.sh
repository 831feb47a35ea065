#!/usr/bin/env bash
# orveler's calibration on an Xvfb desktop with openbox, the practice mine at the top-left of a
# screen wider and taller than it, and HOME pressed where there is no game: each step refuses
# with its box (title "Orveler") and waits for HOME again, and nothing is clicked meanwhile.
#   Step ONE, HOME over the bare desktop (the root window, beside the mine): "Orveler cannot find
#   the game under the rock: ..."; then HOME over an ore pixel brings Step TWO;
#   Step TWO, HOME over the bare desktop: "Orveler cannot find the game under the buckle: ...";
#   Step TWO, HOME over another program's window: "The buckle lies on another window than the
#   rock: ...", and nothing reaches that window;
#   then HOME over the buckle starts the run, which mines; CTRL+S stops it.
# A box says what it must when its inside was the reference box's with those words
# (tests/lib/x11_notices.sh). One line per check, then "linux-calibration: N passed, M failed";
# exit status 1 on any failure.
#
#   tests/x11/test_calibration_linux.sh [build/linux]
#
# Screenshots go to ORVELER_E2E_SHOTS (default out/calibration-linux), the logs beside them.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
orveler="$build/app/orveler"
mine="$build/practice/linux/practice-mine"
watcher="$build/tests/x11/target_window"
NOTICE_BOX="$build/tests/x11/notice_box"
require_built linux-calibration linux "$orveler" "$mine" "$watcher" "$NOTICE_BOX"

# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
X11_FIRST_DISPLAY=240  # this script's displays
X11_LAST_DISPLAY=249
X11_SCREEN_SIZE=1280x800  # bare desktop right of and below the mine's 1024 x 768
# shellcheck source=../lib/drive_linux.sh
source "$here/../lib/drive_linux.sh"
# shellcheck source=../lib/e2e_run.sh
source "$here/../lib/e2e_run.sh"
# shellcheck source=../lib/x11_notices.sh
source "$here/../lib/x11_notices.sh"

BoxTitle=Orveler
Exclamation=0x30
BareDesktop=(1200 700)
OtherAt=(1080 100) # another program's window, right of the mine
OtherPoint=(1150 200)
NoRock=$'Orveler cannot find the game under the rock: point at a rock in the game\'s window and\r\npress HOME again, or press Start again.'
NoBuckle=$'Orveler cannot find the game under the buckle: point at the game\'s inventory and press\r\nHOME again, or press Start again.'
OtherWindow=$'The buckle lies on another window than the rock: point at the inventory of the game whose\r\nrock you sampled and press HOME again, or press Start again.'

# HOME at a point where there is no game: the refusal comes up and says TEXT, no step's box
# comes instead, OK takes it away, and no click reached the mine from the HOME to the answer.
refused() {  # NAME X Y TEXT
  local name=$1 x=$2 y=$3 text=$4 box before
  before=$(drive_lines)
  drive_hover "$x" "$y"
  drive_hold_home
  if box=$(drive_visible_window "$BoxTitle" 10); then
    pass "$name: HOME there brings the box \"$BoxTitle\""
  else
    drive_shot "$name-failed"
    fail "$name: HOME there brings the box \"$BoxTitle\""
    return 1
  fi
  sleep 0.3
  notice_capture "$box"
  drive_shot "$name"
  check_equal "$name: no step's box comes up instead" \
    "$(xdotool search --onlyvisible --name "^Tessik's ORVELER: Step T" 2>/dev/null)" ""
  check "$name: OK takes it away" drive_answer_box "$BoxTitle"
  if notice_says "$BoxTitle" "$text" "$Exclamation"; then
    pass "$name: it said \"${text%%:*}: ...\""
  else
    fail "$name: it said \"${text%%:*}: ...\": $NOTICE_DIFFERENCE"
  fi
  check_equal "$name: no click reached the mine" \
    "$(mine_log_inputs_between "$DRIVE_LOG" "$before" "$(drive_lines)" | grep ' in mouse ')" ""
}

e2e_begin linux-calibration "$root/out/calibration-linux"
x11_session_start 24 96 || e2e_give_up "Xvfb and openbox start"
other_log="$DRIVE_SHOTS/other.log"
x11_start "$watcher" "$other_log" --watch --at "${OtherAt[@]}" --size 180 200 --seconds 120
for _ in $(seq 200); do grep -q '^READY ' "$other_log" 2>/dev/null && break; sleep 0.05; done
check "another program's window is shown beside the mine" grep -q '^READY ' "$other_log"

drive_start_mine "$mine" --seed "$Seed" --pickaxes "$Pickaxes" --ore "$OreAtStart" ||
  e2e_give_up "practice-mine opens its window"
drive_start_orveler "$orveler"
drive_agree && drive_type_pickaxes "$Pickaxes" && drive_press_start ||
  e2e_give_up "the set-up up to Step ONE: terms, pickaxes, Start"
pass "the set-up up to Step ONE: terms, pickaxes, Start"

refused "step one over the bare desktop" "${BareDesktop[@]}" "$NoRock"
check "step one then takes HOME over an ore pixel and brings Step TWO" drive_calibrate_rock ||
  e2e_finish
refused "step two over the bare desktop" "${BareDesktop[@]}" "$NoBuckle"
otherLines=$(grep -c '' "$other_log")
refused "step two over another program's window" "${OtherPoint[@]}" "$OtherWindow"
check_equal "step two over another program's window: no click reached that window" \
  "$(tail -n +"$((otherLines + 1))" "$other_log" | grep -E '^BUTTON ')" ""
check "step two then takes HOME over the buckle: the run clicks the bag" drive_calibrate_buckle
check "and mines" drive_wait_log ' game ore ' 1 60
check "CTRL+S shows \"Orveling stopped.\" and OK takes it away" drive_stop
check "closing the main window ends orveler" drive_close_main
check "practice-mine closes" drive_close_mine

echo "     $(($(date +%s) - E2E_STARTED)) s; screenshots and logs in $DRIVE_SHOTS"
e2e_finish
