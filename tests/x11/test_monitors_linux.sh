#!/usr/bin/env bash
# orveler on two monitors side by side: one Xvfb screen of 2304 x 800 split with
# `xrandr --setmonitor` into a primary 1024 x 768 at the left and a 1280 x 800 beside it, openbox
# as window manager, the practice mine moved onto the second monitor. The set-up and calibration
# on the mine there, mining; then the pointer pushed into each corner of each monitor in turn
# stops the run with the fail-safe corner's "Orveling stopped." (Start again and both calibration
# steps between the corners), and nothing reaches the mine once the notice is up. One line per
# check, then "linux-monitors: N passed, M failed"; exit status 1 on any failure.
#
#   tests/x11/test_monitors_linux.sh [build/linux]
#
# Screenshots go to ORVELER_E2E_SHOTS (default out/monitors-linux), the logs beside them.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
orveler="$build/app/orveler"
mine="$build/practice/linux/practice-mine"
NOTICE_BOX="$build/tests/x11/notice_box"
require_built linux-monitors linux "$orveler" "$mine" "$NOTICE_BOX"

# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
X11_FIRST_DISPLAY=250  # this script's displays
X11_LAST_DISPLAY=259
X11_SCREEN_SIZE=2304x800
# shellcheck source=../lib/drive_linux.sh
source "$here/../lib/drive_linux.sh"
# shellcheck source=../lib/e2e_run.sh
source "$here/../lib/e2e_run.sh"
# shellcheck source=../lib/x11_notices.sh
source "$here/../lib/x11_notices.sh"

NoticeTitle="Tessik's orveler"
NoticeLimitS=5
MineAt="1200 16" # on the second monitor, clear of its corners
# Each monitor's corners: its first and last pixels across and down.
Corners=(
  "first monitor, top left|0 0" "first monitor, top right|1023 0"
  "first monitor, bottom left|0 767" "first monitor, bottom right|1023 767"
  "second monitor, top left|1024 0" "second monitor, top right|2303 0"
  "second monitor, bottom left|1024 799" "second monitor, bottom right|2303 799"
)

e2e_begin linux-monitors "$root/out/monitors-linux"
x11_session_start 24 96 || e2e_give_up "Xvfb and openbox start"
xrandr --setmonitor '*orv-left' 1024/271x768/203+0+0 screen >/dev/null 2>&1 &&
  xrandr --setmonitor orv-right 1280/339x800/212+1024+0 none >/dev/null 2>&1
check_equal "xrandr splits the screen into the two monitors" \
  "$(xrandr --listmonitors | awk 'NR > 1 { print $3 }' | tr '\n' ' ')" \
  "1024/271x768/203+0+0 1280/339x800/212+1024+0 "

drive_start_mine "$mine" --seed "$Seed" --pickaxes "$Pickaxes" --ore "$OreAtStart" ||
  e2e_give_up "practice-mine opens its window"
# shellcheck disable=SC2086
xdotool windowmove --sync "$DRIVE_MINE_WINDOW" $MineAt 2>/dev/null
DRIVE_MINE_AT=$(xwininfo -id "$DRIVE_MINE_WINDOW" |
  awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
check_equal "the mine lies on the second monitor" "$DRIVE_MINE_AT" "$MineAt"
drive_start_orveler "$orveler"
if drive_set_up "$Pickaxes"; then
  pass "the set-up and both calibration steps on the mine on the second monitor"
else
  drive_shot failed
  e2e_give_up "the set-up and both calibration steps on the mine on the second monitor"
fi
check "ore is mined" drive_wait_log ' game ore ' 1 60
drive_shot mining

first=1
for corner in "${Corners[@]}"; do
  name=${corner%%|*}
  point=${corner#*|}
  if [ "$first" = 0 ]; then
    if drive_press_start && drive_calibrate_rock && drive_calibrate_buckle; then
      :
    else
      fail "$name: Start again and both calibration steps"
      drive_shot "failed-$name"
      continue
    fi
  fi
  first=0
  # shellcheck disable=SC2086
  xdotool mousemove $point
  if box=$(drive_visible_window "$NoticeTitle" "$NoticeLimitS"); then
    pass "$name ($point): the pointer there stops the run"
    shownLine=$(drive_lines)
    sleep 0.3
    notice_capture "$box"
    [ "$name" = "second monitor, top left" ] && drive_shot "corner-$point"
    sleep 0.5
    check_equal "$name: nothing reaches the mine once the notice is up" \
      "$(mine_log_inputs_between "$DRIVE_LOG" "$shownLine" "$(drive_lines)")" ""
    check "$name: OK takes the notice away" drive_answer_box "$NoticeTitle"
  else
    drive_shot "failed-corner-$point"
    fail "$name ($point): the pointer there stops the run within ${NoticeLimitS} s"
    drive_stop >/dev/null || e2e_give_up "CTRL+S stops the run that went on"
  fi
done
if notice_says "$NoticeTitle" "Orveling stopped."; then
  pass "every corner's notice said \"Orveling stopped.\""
else
  fail "every corner's notice said \"Orveling stopped.\": $NOTICE_DIFFERENCE"
fi
check "closing the main window ends orveler" drive_close_main
check "practice-mine closes" drive_close_mine

echo "     $(($(date +%s) - E2E_STARTED)) s; screenshots and logs in $DRIVE_SHOTS"
e2e_finish
