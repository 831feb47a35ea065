#!/usr/bin/env bash
# orveler mining practice-mine on an Xvfb desktop with openbox, while the user does what a run
# must follow or stop for, twice over (each time the end-to-end run's set-up: "I Agree", the
# pickaxe count, Start, both calibration steps, then some ore mined):
#   covered   another program's always-on-top window (_NET_WM_STATE_ABOVE, never taking the
#             keyboard) comes up over the inventory slots below the first row: the run stops with
#             "Orveling stopped: another window covers the game." before its drop pass clicks
#             there, and nothing at all reaches that window;
#   moved     the mine is moved by exactly one slot and one row (43, 37 px) before the bag fills:
#             every drop pass still right-clicks exactly the slots after the pickaxes, no pickaxe is
#             lost, and mining goes on after the pass; then
#   minimised the mine is minimised: the run stops with "Orveling stopped: the game window was
#             minimised." and from then on the pointer stays and nothing reaches the mine.
# A notice says what it must when its inside was the reference box's with those words
# (tests/lib/x11_notices.sh). One line per check, then "linux-game-window: N passed, M failed";
# exit status 1 on any failure.
#
#   tests/x11/test_game_window_linux.sh [build/linux]
#
# Screenshots go to ORVELER_E2E_SHOTS (default out/game-window-linux), the logs beside them.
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
require_built linux-game-window linux "$orveler" "$mine" "$watcher" "$NOTICE_BOX"

# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
X11_FIRST_DISPLAY=230  # this script's displays
X11_LAST_DISPLAY=239
# Wider than the mine: openbox keeps an undecorated window as big as the screen above every
# other while it has the focus, as a full-screen one; a game in a window is not.
X11_SCREEN_SIZE=1280x800
# shellcheck source=../lib/drive_linux.sh
source "$here/../lib/drive_linux.sh"
# shellcheck source=../lib/e2e_run.sh
source "$here/../lib/e2e_run.sh"
# shellcheck source=../lib/x11_notices.sh
source "$here/../lib/x11_notices.sh"

NoticeLimitS=15  # the covered slot comes at the drop pass, a few ore after the cover
QuietS=2
NoticeTitle="Tessik's orveler"
SlotDx=43 # the inventory's columns and rows apart
SlotDy=37
# The cover over slots 4 to 23 (rows 1 to 5; the buckle B = 888,420, slot points B + (43c - 66,
# 37r + 45), boxes +-19 x +-16): its frame's corner at 795,470 puts its inside at about 796,490,
# 175 x 170 reaching 971,660. Slot 3 (row 0) and the bag's full-check point in slot 27 stay clear.
CoverAt=(795 470)
CoverSize=(175 170)

pointer_at() { xdotool getmouselocation 2>/dev/null | awk '{ print $1, $2 }'; }

# The set-up and some mining, the mine at the screen's corner.
play_until_mining() {  # NAME
  DRIVE_LOG="$DRIVE_SHOTS/mine-$1.log"
  drive_start_mine "$mine" --seed "$Seed" --pickaxes "$Pickaxes" --ore "$OreAtStart" ||
    e2e_give_up "$1: practice-mine opens its window"
  drive_start_orveler "$orveler"
  if drive_set_up "$Pickaxes"; then
    pass "$1: the set-up: terms, pickaxes, Start, both calibration steps"
  else
    drive_shot "$1-failed"
    e2e_give_up "$1: the set-up: terms, pickaxes, Start, both calibration steps"
  fi
  check "$1: ore is mined" drive_wait_log ' game ore ' 1 60
}

# The stop notice: it comes up within the limit and says TEXT; from then on nothing reaches the
# mine and the pointer stays; OK takes it away and the main window closes. NOTICE_LINE: the
# mine's log's lines when it was seen.
notice_then_quiet() {  # NAME TEXT
  local name=$1 text=$2 box pointer
  if box=$(drive_visible_window "$NoticeTitle" "$NoticeLimitS"); then
    NOTICE_LINE=$(drive_lines)
    pass "$name: the stop notice \"$NoticeTitle\" comes up"
  else
    drive_shot "$name-failed"
    e2e_give_up "$name: the stop notice \"$NoticeTitle\" comes up within ${NoticeLimitS} s"
  fi
  pointer=$(pointer_at)
  sleep 0.3
  notice_capture "$box"
  drive_shot "$name-notice"
  sleep "$QuietS"
  check_equal "$name: the pointer stays where it was while the notice is shown" "$(pointer_at)" "$pointer"
  check_equal "$name: nothing reaches the mine once the notice is up" \
    "$(mine_log_inputs_between "$DRIVE_LOG" "$NOTICE_LINE" "$(drive_lines)")" ""
  check "$name: OK takes the notice away" drive_answer_box "$NoticeTitle"
  if notice_says "$NoticeTitle" "$text"; then
    pass "$name: it said \"$text\""
  else
    fail "$name: it said \"$text\": $NOTICE_DIFFERENCE"
  fi
  check "$name: closing the main window ends orveler" drive_close_main
}

e2e_begin linux-game-window "$root/out/game-window-linux"
x11_session_start 24 96 || e2e_give_up "Xvfb and openbox start"

# --- an always-on-top window over the inventory ----------------------------------------------------
play_until_mining covered
cover_log="$DRIVE_SHOTS/cover.log"
x11_start "$watcher" "$cover_log" --watch --above --at "${CoverAt[@]}" --size "${CoverSize[@]}" --seconds 120
cover_pid=$X11_LAST_PID
for _ in $(seq 200); do grep -q '^READY ' "$cover_log" 2>/dev/null && break; sleep 0.05; done
check "covered: the other program's window comes up" grep -q '^READY ' "$cover_log"
cover_window=$(awk '/^READY / { print $2; exit }' "$cover_log")
check "covered: the window manager keeps it above the others" \
  bash -c "xprop -id '$cover_window' _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
drive_refocus "$DRIVE_MINE_WINDOW"  # the user clicks back into the game
drive_shot covered-cover
notice_then_quiet covered "Orveling stopped: another window covers the game."
check_equal "covered: no click, key or pointer move ever reached the covering window" \
  "$(grep -E '^(BUTTON|KEY|MOTION) ' "$cover_log")" ""
check_equal "covered: no slot under the cover was right-clicked" \
  "$(grep -E ' game slot-click .* slot=([4-9]|1[0-9]|2[0-3]) ' "$DRIVE_LOG")" ""
check "covered: practice-mine closes" drive_close_mine
kill "$cover_pid" 2>/dev/null

# --- the mine moved by one slot and one row, then minimised ----------------------------------------
play_until_mining moved
movedLine=$(drive_lines)
xdotool windowmove --sync "$DRIVE_MINE_WINDOW" "$SlotDx" "$SlotDy" 2>/dev/null ||
  xdotool windowmove "$DRIVE_MINE_WINDOW" "$SlotDx" "$SlotDy"
where=$(xwininfo -id "$DRIVE_MINE_WINDOW" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
check_equal "moved: the mine's inside now lies one slot and one row further" "$where" "$SlotDx $SlotDy"
drive_shot moved-mine
check "moved: the bag fills and a drop pass reaches slot $LastSlot" \
  drive_wait_log " game drop slot=$LastSlot " 1 60
drive_shot moved-dropped
oreBefore=$(drive_count ' game ore ')
check "moved: mining goes on after the drop pass" drive_wait_log ' game ore ' $((oreBefore + 1)) 60
mine_log_text "$DRIVE_LOG" | tail -n +"$((movedLine + 1))" >"$X11_DIR/after-move.log"
passes=$(mine_log_drop_passes "$X11_DIR/after-move.log")
check_equal "moved: every drop pass since the move right-clicked exactly slots $Pickaxes to $LastSlot" \
  "$(grep '^pass:' <<<"$passes" | sort -u)" "pass: $(seq -s ' ' "$Pickaxes" "$LastSlot")"
check_equal "moved: no pickaxe was lost (the mine's count of pickaxes dropped)" \
  "$(mine_log_count "$DRIVE_LOG" ' game drop .*(item=pickaxe|loss=1)')" 0
check_equal "moved: each right-clicked slot was dropped" "$(mine_log_slots_without_drop "$DRIVE_LOG")" ""

xdotool windowminimize --sync "$DRIVE_MINE_WINDOW" 2>/dev/null
check "minimised: the window manager says the mine is minimised" \
  bash -c "xprop -id '$DRIVE_MINE_WINDOW' WM_STATE | grep -q 'Iconic'"
notice_then_quiet minimised "Orveling stopped: the game window was minimised."
check "minimised: practice-mine closes" drive_close_mine

echo "     $(($(date +%s) - E2E_STARTED)) s; screenshots and logs in $DRIVE_SHOTS"
e2e_finish
