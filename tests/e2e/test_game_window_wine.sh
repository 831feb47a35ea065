#!/usr/bin/env bash
# The run bound to the game's window under Wine, on a screen larger than the practice mine
# (1280 x 1024, the mine at its top-left), with another program (InputWatcher.exe, a window that
# logs every move, click and key it gets) under the mine and the bare desktop beyond both:
#   - HOME over the bare desktop at Step ONE and at Step TWO brings the box "Orveler cannot find
#     the game under the rock/buckle: ..." and clicks nothing; the step then takes HOME over the
#     game;
#   - the mine moved mid-run by one slot and one row (43, 37 px, by SetWindowPos from
#     WindowControl.exe): the run follows it, every click lands on what it aimed at (no pickaxe
#     dropped, no click missed) and the ore keeps being dropped;
#   - the mine minimised mid-run: the notice "Orveling stopped: the game window was minimised."
#     comes up and nothing more of Orveler's reaches anything (the program under the mine, the
#     cursor).
# One line per check, then "wine-game-window: N passed, M failed"; exit status 1 on any failure.
#
#   tests/e2e/test_game_window_wine.sh [build/win32]
#
# Screenshots and the logs go to ORVELER_E2E_SHOTS (default out/game-window). BoxText.exe prints
# a box's line breaks as "\n", as the texts below hold them.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir win32 "${1:-}")
orveler="$build/app/Orveler.exe"
mine="$build/practice/PracticeMine.exe"
watcher="$build/tests/wine/InputWatcher.exe"
boxText="$build/tests/wine/BoxText.exe"
control="$build/tests/wine/WindowControl.exe"
require_built wine-game-window win32 "$orveler" "$mine" "$watcher" "$boxText" "$control"

# shellcheck source=../lib/drive_wine.sh
source "$here/../lib/drive_wine.sh"
# shellcheck source=../lib/e2e_run.sh
source "$here/../lib/e2e_run.sh"

export SESSION_XVFB_SIZE=1280x1024
NoticeTitle="Tessik's orveler"
BoxTitle="Orveler"
NoRockText='Orveler cannot find the game under the rock: point at a rock in the game'"'"'s window and\npress HOME again, or press Start again.'
NoBuckleText='Orveler cannot find the game under the buckle: point at the game'"'"'s inventory and press\nHOME again, or press Start again.'
MinimisedText="Orveling stopped: the game window was minimised."
OreAtStart=21     # four ore to a full inventory: the mine is moved after the first
WatcherRect=(0 0 1100 850)  # under the mine and a band right of and below it
BareDesktop=(1200 950)      # no window of any program there
SlotPitch=(43 37)           # one slot across, one row down
NoticeOpenS=3

window_shown() { drive_visible_window "$@" >/dev/null; }  # TITLE LIMIT
mouse_at() { drive_xdo getmouselocation 2>/dev/null | sed 's/^x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/'; }
box_text() { session_run wine "$boxText" "$1" 2>/dev/null | tr -d '\r'; }
control() { session_run wine "$control" "$@" 2>/dev/null | tr -d '\r'; }
watcher_input() { tr -d '\r' <"$watcherLog" | grep -E ' (button|key) ' || true; }
watcher_moves_after() {  # LINE
  tr -d '\r' <"$watcherLog" | tail -n +"$(($1 + 1))" | sed -n 's/.* move x=\([0-9-]*\) y=\([0-9-]*\)$/\1 \2/p' | sort -u
}
mine_clicks_between() {  # FROM TO: button events that reached the mine
  mine_log_text "$DRIVE_LOG" | awk -v from="$1" -v to="$2" 'NR > from && NR <= to && / in mouse /'
}

# HOME over the bare desktop at the current step: the box comes up with TEXT, nothing is
# clicked (in the mine, in the program under it) and the cursor stays; OK takes the box away.
home_over_bare_desktop() {  # STEP TEXT SHOT
  local step=$1 text=$2 shot=$3 mineLine watcherLine
  drive_hover "${BareDesktop[@]}"
  mineLine=$(drive_lines)
  watcherLine=$(grep -c '' "$watcherLog")
  drive_hold_home
  if window_shown "$BoxTitle" 10; then
    pass "HOME over the bare desktop at $step brings the box \"$BoxTitle\""
    sleep 0.5
    drive_shot "$shot"
    check_equal "it says the game is not found there" "$(box_text "$BoxTitle")" "$text"
    check_equal "the cursor stays where the user left it" "$(mouse_at)" "${BareDesktop[*]}"
    check "OK takes the box away" drive_answer_box "$BoxTitle"
  else
    fail "HOME over the bare desktop at $step brings the box \"$BoxTitle\""
    drive_shot failed
  fi
  sleep 1  # the step polls again meanwhile
  check_equal "nothing was clicked in the mine" "$(mine_clicks_between "$mineLine" "$(drive_lines)")" ""
  check_equal "nothing reached the program under the mine" \
    "$(tr -d '\r' <"$watcherLog" | tail -n +"$((watcherLine + 1))" | grep -E ' (button|key) ')" ""
}

e2e_begin wine-game-window "$root/out/game-window"
session_init 150
session_start_xvfb || e2e_give_up "Xvfb starts"
session_make_prefix || e2e_give_up "the Wine prefix is made"
drive_prepare_prefix
session_release_keys

# --- another program first, then the mine over it, then Orveler ------------------------------
watcherLog="$DRIVE_SHOTS/watcher.log"
drive_start_program "$(drive_work_dir)/watcher.out" "$watcher" "$(session_winpath "$watcherLog")" "${WatcherRect[@]}"
check "InputWatcher.exe lies on the screen" window_shown 'Input watcher' 30
drive_start_mine "$mine" --seed "$Seed" --pickaxes "$Pickaxes" --ore "$OreAtStart" ||
  e2e_give_up "PracticeMine.exe opens its window over it"
drive_start_orveler "$orveler"
check "\"I Agree\" shows the main window" drive_agree || e2e_finish
check "the pickaxe count is typed" drive_type_pickaxes "$Pickaxes"
check "Start shows Step ONE and OK takes it away" drive_press_start || e2e_finish

# --- calibration over the bare desktop, then over the game --------------------------------------
sleep 0.5
home_over_bare_desktop "Step ONE" "$NoRockText" 03-bare-step-one
check "HOME over an ore pixel then brings Step TWO" drive_calibrate_rock || e2e_finish
home_over_bare_desktop "Step TWO" "$NoBuckleText" 05-bare-step-two
check "HOME over the buckle then starts mining" drive_calibrate_buckle || e2e_finish
check "ore is mined" drive_wait_log ' game ore ' 1 60

# --- the mine moved by one slot and one row mid-run ----------------------------------------------
movedAt=$(drive_lines)
moved=$(control move 'Practice Mine' "${SlotPitch[@]}")
check_equal "WindowControl.exe moves the mine's window by ${SlotPitch[*]}" "${moved%% client*}" \
  "window ${SlotPitch[0]} ${SlotPitch[1]} $((1024 + SlotPitch[0])) $((768 + SlotPitch[1]))"
drive_shot 06-moved
check "after the move the inventory fills and a drop pass reaches slot $LastSlot" \
  drive_wait_log " game drop slot=$LastSlot " 1 60
drive_shot 07-dropped-after-move
afterMove=$(mine_log_text "$DRIVE_LOG" | tail -n +"$((movedAt + 1))")
check_equal "no pickaxe is dropped after the move" "$(grep -c ' game drop .*loss=1' <<<"$afterMove")" 0
check_equal "no click misses after the move" "$(grep ' game miss ' <<<"$afterMove")" ""
if (($(grep -c ' game drop .*item=ore' <<<"$afterMove") >= 3)); then
  pass "the ore is dropped after the move"
else
  fail "the ore is dropped after the move: $(grep -c ' game drop .*item=ore' <<<"$afterMove") drops of ore"
fi
oreBefore=$(drive_count ' game ore ')
check "mining goes on after the drop pass" drive_wait_log ' game ore ' $((oreBefore + 1)) 40

# --- the mine minimised mid-run ------------------------------------------------------------------
watcherLine=$(grep -c '' "$watcherLog")
beforeInput=$(watcher_input)
minimised=$(control minimise 'Practice Mine')
mouseAtMinimise=$(mouse_at)
check_equal "WindowControl.exe minimises the mine" "${minimised##*iconic }" 1
if notice=$(drive_visible_window "$NoticeTitle" 15); then
  pass "the notice \"$NoticeTitle\" comes up"
  check_equal "it says the game window was minimised" "$(box_text "$NoticeTitle")" "$MinimisedText"
  sleep "$NoticeOpenS"
  drive_shot 08-minimised-notice
  check_equal "the cursor has not moved since the mine was minimised" "$(mouse_at)" "$mouseAtMinimise"
  check "OK takes the notice away" drive_answer_box "$NoticeTitle"
else
  fail "the notice \"$NoticeTitle\" comes up"
  drive_shot failed
fi
sleep 1
check_equal "no click and no key of Orveler's reached the program under the mine" "$(watcher_input)" "$beforeInput"
moves=$(watcher_moves_after "$watcherLine")
if [ -z "$moves" ] || [ "$moves" = "$mouseAtMinimise" ]; then
  pass "no cursor move of Orveler's reached it either"
else
  fail "no cursor move of Orveler's reached it either: moves to $(tr '\n' ';' <<<"$moves")"
fi
check "the main window is back" window_shown 'Orveler by Tessik' 5
check "closing the main window ends Orveler.exe" drive_close_main
echo "     mine: $(drive_progress)"
echo "     $(($(date +%s) - E2E_STARTED)) s; screenshots, the mine's and the watcher's logs in $DRIVE_SHOTS"
e2e_finish
