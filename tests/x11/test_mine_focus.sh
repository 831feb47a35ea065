#!/usr/bin/env bash
# practice-mine losing the keyboard focus with a key held, as when CTRL+S brings Orveler's notice
# up: Ctrl goes down in the mine, another window takes the focus, and the mine logs Ctrl's key-up
# then (why=focus-lost), as a game takes every key as released when it loses the focus; the real
# key-up, which goes to the other window, adds nothing. Keys pressed and released in the mine log
# as before. After each step the mine must still run and answer (its process there, its window
# shown, a pointer move over it logged), and at the end it closes as a user closes it, with
# status 0 and its counters as the log's last line: a mine that crashed right after writing
# its lines would otherwise pass every count.
# "mine-focus: N passed, M failed".
#
#   tests/x11/test_mine_focus.sh [build/linux]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
mine=${PRACTICE_PROGRAM:-$build/practice/linux/practice-mine}
target=$build/tests/x11/target_window
require_built mine-focus linux "$mine" "$target"
# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"

if ! x11_session_start 24 96; then
  fail "Xvfb and openbox start"
  checks_summary mine-focus
  exit 1
fi

log=$X11_DIR/mine.log
x11_start "$mine" --seed 7 --log "$log"
minePid=$X11_LAST_PID
x11_start "$target" "$X11_DIR/target.log" --seconds 60
# A shown window of this title, waiting up to 20 s.
window_of() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
mineWindow=$(window_of 'Practice Mine')
otherWindow=$(window_of 'x11-test-target')
check "the mine and another window are shown" test -n "$mineWindow" -a -n "$otherWindow"

# Activates the window and waits till it has the keyboard focus.
focus() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" 2>/dev/null
  for _ in $(seq 50); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0; sleep 0.1; done
  return 1
}
# How many lines of the mine's log hold this text, once the mine has had a moment to write them.
count() { sleep 0.3; grep -c -- "$1" "$log" 2>/dev/null; }

# The mine still runs and answers: its process is there, its window shown, and a pointer move
# onto a part of it that the other window leaves free (right of it) comes back as a line of its
# log. Each time a point beside the last one, so that the pointer really moves.
answerX=930
mine_answers() {
  kill -0 "$minePid" 2>/dev/null || { echo "     practice-mine has ended" >&2; return 1; }
  xwininfo -id "$mineWindow" 2>/dev/null | grep -q 'IsViewable' ||
    { echo "     the mine's window is not shown" >&2; return 1; }
  local before
  before=$(grep -c ' in move ' "$log" 2>/dev/null)
  answerX=$((answerX == 930 ? 940 : 930))
  xdotool mousemove --window "$mineWindow" "$answerX" 40 2>/dev/null
  for _ in $(seq 30); do
    (($(grep -c ' in move ' "$log" 2>/dev/null) > before)) && return 0
    sleep 0.1
  done
  echo "     the mine logged no pointer move" >&2
  return 1
}

check "the mine takes the focus" focus "$mineWindow"
check "the mine runs and answers at the start" mine_answers
xdotool key Escape
check_equal "a key pressed and released in the mine logs its key-up once" "$(count 'in key vk=27 up flags=2$')" 1
check "the mine still runs and answers after that key" mine_answers
xdotool keydown Control_L
check_equal "Ctrl goes down in the mine" "$(count 'in key vk=17 down flags=0')" 1
check_equal "and stays down while the mine keeps the focus" "$(count 'in key vk=17 up')" 0
check "the mine still runs and answers with Ctrl held" mine_answers
check "another window takes the focus" focus "$otherWindow"
check_equal "the mine logs Ctrl's key-up when it loses the focus" "$(count 'in key vk=17 up flags=2 why=focus-lost')" 1
check "the mine still runs and answers after losing the focus" mine_answers
xdotool keyup Control_L
check_equal "the real key-up, in the other window, adds none" "$(count 'in key vk=17 up')" 1
check "the other window got that key-up" bash -c "sleep 0.3; grep -q '^KEY release Control_L' '$X11_DIR/target.log'"
check "the mine still runs and answers after the key-up elsewhere" mine_answers

# Closed as a user closes it (Alt+F4 to it, through the window manager): it ends with status 0
# and writes its counters last.
focus "$mineWindow" && xdotool key alt+F4
ended=""
for _ in $(seq 100); do kill -0 "$minePid" 2>/dev/null || { ended=1; break; }; sleep 0.1; done
check "the mine ends when closed" test -n "$ended"
if [ -n "$ended" ]; then
  wait "$minePid"
  check_equal "with status 0" "$?" 0
else
  kill "$minePid" 2>/dev/null
fi
check "the mine's log ends with its counters" bash -c "tail -n 1 '$log' | tr -d '\r' | grep -q ' game counters '"
checks_summary mine-focus
