#!/usr/bin/env bash
# Starts PracticeMine.exe under Wine on a private X screen, plays a few clicks with xdotool as a
# person would (right click on an ore rock, left click on its cyan option, a camera turn, a
# right click on a slot and its drop option), takes screenshots, and checks the log and the
# pixels the tool relies on. Usage: look_at_practice_mine.sh build/win32/practice/PracticeMine.exe [outdir]
# Not -e: the session's clean-up runs in an EXIT trap and must run to its end.
set -uo pipefail
exe=$(realpath "${1:?usage: look_at_practice_mine.sh PracticeMine.exe [outdir]}")
out=$(realpath -m "${2:-/tmp/practice-look}")
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
# shellcheck source=../lib/wine_session.sh
source "$here/../lib/wine_session.sh"
session_init 120
session_start_xvfb || exit 1
session_make_prefix || exit 1
log="$out/mine.log"
rm -f "$log"
session_start_wine "$out/wine.out" "$exe" --seed 7 --pickaxes 4 --ore 20 --log "$(session_winpath "$log")"
wid=$(session_find_window 'Practice Mine' 20) || exit 1
session_focus "$wid"
sleep 1
session_screenshot "$out/start.png"

pixel() {  # prints the screen's pixel at x y as RRGGBB
  session_run xwd -root -display "$DISPLAY" | convert xwd:- -crop "1x1+$1+$2" -depth 8 txt:- |
    sed -n '2p' | grep -o '#[0-9A-F]\{6\}' | tr -d '#'
}

# The first ore rock from the log; its centre is a pixel of the rock.
read -r rx ry < <(grep -m1 'game rock rock=[0-9]* kind=ore' "$log" | sed 's/.* x=\([0-9]*\) y=\([0-9]*\).*/\1 \2/')
echo "ore rock at $rx,$ry"
session_click "$rx" "$ry" 3
sleep 0.5
session_screenshot "$out/menu.png"
check_equal "cyan at the probe point" "$(pixel $((rx - 15)) $((ry + 27)))" "00FFFF"
session_click $((rx - 15)) $((ry + 27)) 1
sleep 4
check_equal "ore mined" "$(grep -c ' game ore ' "$log")" "1"

session_keydown Left; sleep 0.3; session_keyup Left
sleep 0.5
check_equal "camera turned" "$(grep -c ' game camera ' "$log")" "1"

# Slot 4 (row 1, column 0) from the buckle at 888,420: point 822,502, drop option 798,543.
session_click 822 502 3
sleep 0.3
session_screenshot "$out/slot-menu.png"
session_click 798 543 1
sleep 0.5
check_equal "slot 4 dropped" "$(grep -c ' game drop slot=4 item=ore' "$log")" "1"
check_equal "full-check point shows the empty slot" "$(pixel 951 682)" "$(printf '%02X%02X%02X' 72 62 49)"
session_screenshot "$out/end.png"
session_key alt+F4  # closes the window: the log ends with the counters
for _ in $(seq 1 50); do grep -q ' game counters ' "$log" && break; sleep 0.1; done
check_equal "counters logged at exit" "$(grep -c ' game counters ore=1 dropped=1 lost=0' "$log")" "1"
grep -c '' "$log" | sed 's/^/log lines: /'
checks_summary practice-mine-look
