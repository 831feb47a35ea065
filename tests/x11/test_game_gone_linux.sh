#!/usr/bin/env bash
# orveler mining practice-mine on an Xvfb desktop with openbox, and the mine killed in the middle
# of the run, as when the game crashes. Under the mine lies a watcher, another client's window
# as big as the screen that logs every click, key and pointer move reaching it with the time;
# once the mine is gone it is what lies under the points the tool clicks. The user's set-up is
# the end-to-end run's ("I Agree", the pickaxe count, Start, the two calibration steps); then,
# once ore has come in, the mine is killed and the stop notice "Tessik's orveler" must come up,
# and from then on nothing may reach the watcher and the pointer may not move; OK on the notice,
# the main window closed. One line per check, then "linux-game-gone: N passed, M failed"; exit
# status 1 on any failure.
#
#   tests/x11/test_game_gone_linux.sh [build/linux]
#
# Screenshots go to ORVELER_E2E_SHOTS (default out/game-gone-linux), the logs beside them.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
orveler="$build/app/orveler"
mine="$build/practice/linux/practice-mine"
watcher="$build/tests/x11/target_window"
require_built linux-game-gone linux "$orveler" "$mine" "$watcher"

# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
X11_FIRST_DISPLAY=180  # this script's displays
X11_LAST_DISPLAY=189
# shellcheck source=../lib/drive_linux.sh
source "$here/../lib/drive_linux.sh"
# shellcheck source=../lib/e2e_run.sh
source "$here/../lib/e2e_run.sh"

NoticeLimitS=10  # a tick checks the game before its first input, a tick a second at the least
QuietS=3         # how long the notice is watched before it is answered
NoticeTitle="Tessik's orveler"

now_ms() { date +%s%3N; }

# The watcher's lines of input (clicks, keys, pointer moves) stamped at or after a moment.
watcher_input_since() {  # MS
  awk -v since="$1" '/^(BUTTON|KEY|MOTION) / {
      stamp = $NF; sub(/^ms=/, "", stamp); if (stamp + 0 >= since) print }' "$watcher_log"
}

pointer_at() { xdotool getmouselocation 2>/dev/null | awk '{ print $1, $2 }'; }

e2e_begin linux-game-gone "$root/out/game-gone-linux"
x11_session_start 24 96 || e2e_give_up "Xvfb and openbox start"

watcher_log="$DRIVE_SHOTS/watcher.log"
x11_start "$watcher" "$watcher_log" --watch --at 0 0 --size 1024 768 --seconds 300
for _ in $(seq 200); do grep -q '^READY ' "$watcher_log" 2>/dev/null && break; sleep 0.05; done
check "the watcher's window is shown" grep -q '^READY ' "$watcher_log"

drive_start_mine "$mine" --seed "$Seed" --pickaxes "$Pickaxes" --ore "$OreAtStart" ||
  e2e_give_up "practice-mine opens its window over the watcher"
drive_start_orveler "$orveler"
if drive_set_up "$Pickaxes"; then
  pass "the set-up: terms, pickaxes, Start, both calibration steps"
else
  drive_shot failed
  e2e_give_up "the set-up: terms, pickaxes, Start, both calibration steps"
fi
check "ore is mined" drive_wait_log ' game ore ' 1 60
drive_shot 05-mining

# --- the game killed --------------------------------------------------------------------------
disown "$DRIVE_MINE_PID"  # killed on purpose: no note from the shell
killedAt=$(now_ms)
kill -KILL "$DRIVE_MINE_PID"
check "practice-mine is killed" drive_process_ended "$DRIVE_MINE_PID" 5
if drive_visible_window "$NoticeTitle" "$NoticeLimitS" >/dev/null; then
  noticeAt=$(now_ms)
  pass "the stop notice \"$NoticeTitle\" comes up $((noticeAt - killedAt)) ms after the kill"
else
  drive_shot failed
  e2e_give_up "the stop notice \"$NoticeTitle\" comes up within ${NoticeLimitS} s of the kill"
fi
drive_shot 06-game-gone
pointerAtNotice=$(pointer_at)
sleep "$QuietS"
check_equal "the pointer stays where it was while the notice is shown" "$(pointer_at)" "$pointerAtNotice"
sent=$(watcher_input_since "$noticeAt")
check_equal "no click, key or pointer move reaches the window under the mine once the notice is up" \
  "$sent" ""
between=$(watcher_input_since "$killedAt" | grep -c '')
echo "     between the kill and the notice the watcher got $between input events (a tick under way)"
check "orveler is still running" kill -0 "$DRIVE_ORVELER_PID"

# --- the user answers ---------------------------------------------------------------------------
answeredAt=$(now_ms)
check "OK takes the notice away" drive_answer_box "$NoticeTitle"
sleep 1
check_equal "nothing reaches the watcher after the notice is answered either" \
  "$(watcher_input_since "$answeredAt")" ""
check_equal "the pointer has not moved since the notice" "$(pointer_at)" "$pointerAtNotice"
check "closing the main window ends orveler" drive_close_main
echo "     $(($(date +%s) - E2E_STARTED)) s; screenshots and logs in $DRIVE_SHOTS"
e2e_finish
