#!/usr/bin/env bash
# The game gone under Wine: Orveler.exe calibrated on PracticeMine.exe and mining, then the mine
# killed as a crashing game would end. Another program lies under the mine (InputWatcher.exe,
# a window over the whole screen that logs every move, click and key it gets). The notice
# "Orveling stopped: the game window is gone." must come up, and nothing of Orveler's may reach
# the program under the mine: no click, no key, and the cursor stays where it was. One line per
# check, then "wine-game-gone: N passed, M failed"; exit status 1 on any failure.
#
#   tests/e2e/test_game_gone_wine.sh [build/win32]
#
# Screenshots and both logs go to ORVELER_E2E_SHOTS (default ORVELER_TEST_OUT, else
# out/game-gone).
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
require_built wine-game-gone win32 "$orveler" "$mine" "$watcher" "$boxText"

# shellcheck source=../lib/drive_wine.sh
source "$here/../lib/drive_wine.sh"
# shellcheck source=../lib/e2e_run.sh
source "$here/../lib/e2e_run.sh"

NoticeTitle="Tessik's orveler"
GoneText="Orveling stopped: the game window is gone."
OreAtStart=5      # far from full: the run is mining when the mine goes
NoticeOpenS=3     # the notice is left open this long: nothing may move meanwhile

# The Windows process inside the `timeout` that the session started it under.
program_inside() {  # TIMEOUT_PID
  ps -o pid= --ppid "$1" | tr -d ' ' | head -n 1
}

window_shown() { drive_visible_window "$@" >/dev/null; }  # TITLE LIMIT

mouse_at() { drive_xdo getmouselocation 2>/dev/null | sed 's/^x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/'; }

# What reached the program under the mine: clicks and keys, one line each.
watcher_input() { tr -d '\r' <"$watcherLog" | grep -E ' (button|key) ' || true; }
# Where the pointer was when the watcher saw it move, after the given line.
watcher_moves_after() {  # LINE
  tr -d '\r' <"$watcherLog" | tail -n +"$(($1 + 1))" | sed -n 's/.* move x=\([0-9-]*\) y=\([0-9-]*\)$/\1 \2/p' | sort -u
}

e2e_begin wine-game-gone "$root/out/game-gone"
session_init 150
session_start_xvfb || e2e_give_up "Xvfb starts"
session_make_prefix || e2e_give_up "the Wine prefix is made"
drive_prepare_prefix
session_release_keys

# --- another program first, then the mine over it, then Orveler ------------------------------
watcherLog="$DRIVE_SHOTS/watcher.log"
drive_start_program "$(drive_work_dir)/watcher.out" "$watcher" "$(session_winpath "$watcherLog")"
check "InputWatcher.exe covers the screen" window_shown 'Input watcher' 30
drive_start_mine "$mine" --seed "$Seed" --pickaxes "$Pickaxes" --ore "$OreAtStart" ||
  e2e_give_up "PracticeMine.exe opens its window over it"
drive_start_orveler "$orveler"
drive_set_up "$Pickaxes" || { drive_shot failed; e2e_give_up "the set-up (terms, Start, both HOME samples)"; }
pass "the set-up: terms, pickaxes, Start, HOME over ore, HOME over the buckle"
check "ore is mined" drive_wait_log ' game ore ' 1 60
check "nothing reached the program under the mine while the mine was there" test -z "$(watcher_input)"

# --- the mine killed mid-run ---------------------------------------------------------------------
minePid=$(program_inside "$DRIVE_MINE_PID")
[ -n "$minePid" ] || e2e_give_up "the mine's process is found"
killedAtLine=$(grep -c '' "$watcherLog")
mouseAtKill=$(mouse_at)
kill -KILL "$minePid"
wait "$DRIVE_MINE_PID" 2>/dev/null
check "the mine's process ends" drive_process_ended "$DRIVE_MINE_PID" 10
drive_shot 05-mine-killed

if notice=$(drive_visible_window "$NoticeTitle" 20); then
  pass "the notice \"$NoticeTitle\" comes up"
  check_equal "it says the game window is gone" "$(session_run wine "$boxText" "$NoticeTitle" 2>/dev/null | tr -d '\r')" "$GoneText"
  sleep "$NoticeOpenS"
  drive_shot 06-notice
  check_equal "the cursor has not moved since the mine was killed" "$(mouse_at)" "$mouseAtKill"
  check "OK takes the notice away" drive_answer_box "$NoticeTitle"
else
  fail "the notice \"$NoticeTitle\" comes up"
  drive_shot failed
fi
sleep 1
check "the main window is back" window_shown 'Orveler by Tessik' 5
input=$(watcher_input)
check_equal "no click and no key of Orveler's reached the program under the mine" "$input" ""
moves=$(watcher_moves_after "$killedAtLine")
if [ -z "$moves" ] || [ "$moves" = "$mouseAtKill" ]; then
  pass "no cursor move of Orveler's reached it either"
else
  fail "no cursor move of Orveler's reached it either: moves to $(tr '\n' ';' <<<"$moves")"
fi
check "closing the main window ends Orveler.exe" drive_close_main

echo "     $(($(date +%s) - E2E_STARTED)) s; screenshots, the mine's and the watcher's logs in $DRIVE_SHOTS"
e2e_finish
