#!/usr/bin/env bash
# Another program's always-on-top window over the game under Wine: Orveler.exe calibrated on
# PracticeMine.exe and mining, then InputWatcher.exe (a window that logs every move, click and
# key it gets) put in the topmost band over the inventory's slots, as a chat or overlay window of
# another program would lie there. When the run next aims at a slot (its drop pass), the notice
# "Orveling stopped: another window covers the game." must come up, and nothing of Orveler's may
# reach the window over the slots: no click, no key, no cursor move onto it. One line per check,
# then "wine-game-covered: N passed, M failed"; exit status 1 on any failure.
#
#   tests/e2e/test_game_covered_wine.sh [build/win32]
#
# Screenshots and both logs go to ORVELER_E2E_SHOTS (default out/game-covered).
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
require_built wine-game-covered win32 "$orveler" "$mine" "$watcher" "$boxText"

# shellcheck source=../lib/drive_wine.sh
source "$here/../lib/drive_wine.sh"
# shellcheck source=../lib/e2e_run.sh
source "$here/../lib/e2e_run.sh"

NoticeTitle="Tessik's orveler"
CoveredText="Orveling stopped: another window covers the game."
OreAtStart=23  # two ore to a full inventory, then the drop pass aims at the covered slots
# The practice mine's 4 x 7 slots (first slot centre 822,465, 43 x 37 apart, 19 x 16 half
# sizes) with a margin; the bag's buckle above them (888,420) stays clear.
Cover=(798 445 178 262)
NoticeOpenS=3

window_shown() { drive_visible_window "$@" >/dev/null; }  # TITLE LIMIT
mouse_at() { drive_xdo getmouselocation 2>/dev/null | sed 's/^x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/'; }
watcher_input() { tr -d '\r' <"$watcherLog" | grep -E ' (button|key) ' || true; }
# Where the pointer was (screen points) when the cover saw it move.
watcher_moves() {
  tr -d '\r' <"$watcherLog" | sed -n 's/.* move x=\([0-9-]*\) y=\([0-9-]*\)$/\1 \2/p' |
    awk -v left="${Cover[0]}" -v top="${Cover[1]}" '{ print $1 + left, $2 + top }' | sort -u
}

e2e_begin wine-game-covered "$root/out/game-covered"
session_init 120
session_start_xvfb || e2e_give_up "Xvfb starts"
session_make_prefix || e2e_give_up "the Wine prefix is made"
drive_prepare_prefix
session_release_keys

drive_start_mine "$mine" --seed "$Seed" --pickaxes "$Pickaxes" --ore "$OreAtStart" ||
  e2e_give_up "PracticeMine.exe opens its window"
drive_start_orveler "$orveler"
drive_set_up "$Pickaxes" || { drive_shot failed; e2e_give_up "the set-up (terms, Start, both HOME samples)"; }
pass "the set-up: terms, pickaxes, Start, HOME over ore, HOME over the buckle"
check "ore is mined" drive_wait_log ' game ore ' 1 60

# --- another program's topmost window over the slots -------------------------------------------
watcherLog="$DRIVE_SHOTS/watcher.log"
mouseAtCover=$(mouse_at)
coveredAt=$(drive_lines)
drive_start_program "$(drive_work_dir)/watcher.out" "$watcher" "$(session_winpath "$watcherLog")" "${Cover[@]}" topmost
check "InputWatcher.exe lies over the slots" window_shown 'Input watcher' 30
sleep 0.3
drive_shot 05-covered
if drive_visible_window "$NoticeTitle" 60 >/dev/null; then
  pass "the notice \"$NoticeTitle\" comes up"
  check_equal "it says another window covers the game" \
    "$(session_run wine "$boxText" "$NoticeTitle" 2>/dev/null | tr -d '\r')" "$CoveredText"
  mouseAtNotice=$(mouse_at)
  sleep "$NoticeOpenS"
  drive_shot 06-covered-notice
  check_equal "the cursor has not moved while the notice is open" "$(mouse_at)" "$mouseAtNotice"
  check "OK takes the notice away" drive_answer_box "$NoticeTitle"
else
  fail "the notice \"$NoticeTitle\" comes up"
  drive_shot failed
fi
sleep 1
check_equal "no click and no key of Orveler's reached the window over the slots" "$(watcher_input)" ""
moves=$(watcher_moves)
if [ -z "$moves" ] || [ "$moves" = "$mouseAtCover" ]; then
  pass "no cursor move of Orveler's reached it either"
else
  fail "no cursor move of Orveler's reached it either: moves to $(tr '\n' ';' <<<"$moves")"
fi
afterCover=$(mine_log_text "$DRIVE_LOG" | tail -n +"$((coveredAt + 1))")
check_equal "no slot was clicked once the slots were covered" "$(grep ' game slot-click ' <<<"$afterCover")" ""
check_equal "no pickaxe was dropped" "$(drive_count ' game drop .*loss=1')" 0
check "closing the main window ends Orveler.exe" drive_close_main
echo "     mine: $(drive_progress)"
echo "     $(($(date +%s) - E2E_STARTED)) s; screenshots, the mine's and the watcher's logs in $DRIVE_SHOTS"
e2e_finish
