#!/usr/bin/env bash
# orveler mining practice-mine on an Xvfb desktop with openbox, twice: the mine killed in the
# middle of the run, as when the game crashes, and then another program's window raised over it.
# Under the mine lies a watcher, another client's window as big as the screen that logs every
# click, key and pointer move reaching it with the time; once the mine is gone, or the watcher is
# raised, it is what lies under the points the tool clicks. Each time the user's set-up is the
# end-to-end run's ("I Agree", the pickaxe count, Start, the two calibration steps); once ore has
# come in the game goes, the stop notice "Tessik's orveler" must come up, and from then on
# nothing may reach the watcher and the pointer may not move; OK on the notice, the main window
# closed. The two notices say different things ("... the game window is gone." and the longer
# "... another window covers the game."), which shows in their widths. One line per check, then
# "linux-game-gone: N passed, M failed"; exit status 1 on any failure.
#
#   tests/x11/test_game_gone_linux.sh [build/linux]
#
# Screenshots go to ORVELER_E2E_SHOTS (default ORVELER_TEST_OUT, else out/game-gone-linux), the
# logs beside them.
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

# The same, less the key-up of the Return that answered the notice: the box can go on its
# key-down, and the key-up then lands in whatever has the focus next. It is the driver's own key;
# orveler sends no Return.
watcher_input_since_answer() {  # MS
  watcher_input_since "$1" | grep -v '^KEY release Return ' || true
}

pointer_at() { xdotool getmouselocation 2>/dev/null | awk '{ print $1, $2 }'; }

# The set-up and some mining: practice-mine over the watcher, orveler calibrated on it.
play_until_mining() {  # NAME
  DRIVE_LOG="$DRIVE_SHOTS/mine-$1.log"
  drive_start_mine "$mine" --seed "$Seed" --pickaxes "$Pickaxes" --ore "$OreAtStart" ||
    e2e_give_up "$1: practice-mine opens its window over the watcher"
  drive_start_orveler "$orveler"
  if drive_set_up "$Pickaxes"; then
    pass "$1: the set-up: terms, pickaxes, Start, both calibration steps"
  else
    drive_shot "$1-failed"
    e2e_give_up "$1: the set-up: terms, pickaxes, Start, both calibration steps"
  fi
  check "$1: ore is mined" drive_wait_log ' game ore ' 1 60
}

# The notice after the game went at GONE_AT (ms): it comes up; nothing reaches the watcher nor
# moves the pointer from then on; OK takes it away; the main window closes. NOTICE_WIDTH: its
# width in pixels.
notice_and_quiet() {  # NAME GONE_AT
  local name=$1 goneAt=$2 box noticeAt pointerAtNotice answeredAt between
  if box=$(drive_visible_window "$NoticeTitle" "$NoticeLimitS"); then
    noticeAt=$(now_ms)
    pass "$name: the stop notice \"$NoticeTitle\" comes up ($((noticeAt - goneAt)) ms after)"
  else
    drive_shot "$name-failed"
    e2e_give_up "$name: the stop notice \"$NoticeTitle\" comes up within ${NoticeLimitS} s"
  fi
  NOTICE_WIDTH=$(xwininfo -id "$box" 2>/dev/null | awk '/^ +Width:/ { print $2 }')
  drive_shot "$name-notice"
  pointerAtNotice=$(pointer_at)
  sleep "$QuietS"
  check_equal "$name: the pointer stays where it was while the notice is shown" "$(pointer_at)" \
    "$pointerAtNotice"
  check_equal "$name: no click, key or pointer move reaches the watcher once the notice is up" \
    "$(watcher_input_since "$noticeAt")" ""
  between=$(watcher_input_since "$goneAt" | grep -c '')
  echo "     $name: from the game's going to the notice the watcher got $between input events"
  check "$name: orveler is still running" kill -0 "$DRIVE_ORVELER_PID"

  answeredAt=$(now_ms)
  check "$name: OK takes the notice away" drive_answer_box "$NoticeTitle"
  sleep 1
  check_equal "$name: nothing reaches the watcher after the notice is answered either" \
    "$(watcher_input_since_answer "$answeredAt")" ""
  check_equal "$name: the pointer has not moved since the notice" "$(pointer_at)" "$pointerAtNotice"
  check "$name: closing the main window ends orveler" drive_close_main
}

e2e_begin linux-game-gone "$root/out/game-gone-linux"
x11_session_start 24 96 || e2e_give_up "Xvfb and openbox start"

watcher_log="$DRIVE_SHOTS/watcher.log"
x11_start "$watcher" "$watcher_log" --watch --at 0 0 --size 1024 768 --seconds 300
for _ in $(seq 200); do grep -q '^READY ' "$watcher_log" 2>/dev/null && break; sleep 0.05; done
check "the watcher's window is shown" grep -q '^READY ' "$watcher_log"
watcher_window=$(awk '/^READY / { print $2; exit }' "$watcher_log")

# --- the game killed ------------------------------------------------------------------------------
play_until_mining killed
disown "$DRIVE_MINE_PID"  # killed on purpose: no note from the shell
killedAt=$(now_ms)
kill -KILL "$DRIVE_MINE_PID"
check "killed: practice-mine is killed" drive_process_ended "$DRIVE_MINE_PID" 5
notice_and_quiet killed "$killedAt"
goneWidth=$NOTICE_WIDTH

# --- another window over the game -----------------------------------------------------------------
play_until_mining covered
coveredAt=$(now_ms)
xdotool windowactivate --sync "$watcher_window" >/dev/null 2>&1 || xdotool windowraise "$watcher_window"
notice_and_quiet covered "$coveredAt"
check "covered: practice-mine is still running" kill -0 "$DRIVE_MINE_PID"
check "covered: practice-mine closes" drive_close_mine
coveredWidth=$NOTICE_WIDTH
check "the notice for a covered game is wider than the one for a game gone ($coveredWidth, $goneWidth px)" \
  test "${coveredWidth:-0}" -gt "${goneWidth:-0}"

echo "     $(($(date +%s) - E2E_STARTED)) s; screenshots and logs in $DRIVE_SHOTS"
e2e_finish
