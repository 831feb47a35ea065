#!/usr/bin/env bash
# The X11 desktop on a 24-bit Xvfb screen under openbox, against another client
# (target_window) with xdotool as the user: screen reads, clicks and keys, HOME without focus,
# CTRL+S as a hot key (refused when another client holds it, and then watched in the raw key
# events while that client keeps it), topmost, minimise, restore; which window lies under a
# point, its top-level window and process, another client killed; the claim of a running
# instance and the stop switch's command sent from another client; and the desktop contract
# every backend passes, also with the screen read from the windows' own contents
# (ORVELER_X11_SCREEN=windows, as under XWayland).
# One line per check, then "x11-desktop: N passed, M failed"; exit status 1 on any failure.
# Usage (from the repository root): tests/x11/test_desktop.sh [linux build dir]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
checker="$build/tests/x11/desktop_check"
target="$build/tests/x11/target_window"
require_built x11-desktop linux "$checker" "$target"
# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
x11_session_start 24 96 || exit 1

log="$X11_DIR/target.log"
x11_start "$target" "$log" --seconds 300
for mode in screen input keys hotkey wm contract; do
  x11_run_check "desktop_check $mode" "$checker" "$mode" "$log" 1024 768 96
done
# The screen composed from the windows' own contents, as under XWayland, forced here: the same
# screen checks (a point under no window reading CLR_INVALID) and the same contract.
for mode in screen contract; do
  ORVELER_X11_SCREEN=windows x11_run_check "desktop_check $mode, composed" "$checker" "$mode" "$log" 1024 768 96
done
kill "$X11_LAST_PID" 2>/dev/null

# Another client holds CTRL+S as its own hot key.
holder_log="$X11_DIR/holder.log"
x11_start "$target" "$holder_log" --grab-ctrl-s --seconds 120
x11_run_check "desktop_check hotkey-taken" "$checker" hotkey-taken "$holder_log"

# Windows under points and whose they are, another client killed at the end; then a client naming
# its process through its group leader, and one naming none.
windows_log="$X11_DIR/windows.log"
x11_start "$target" "$windows_log" --seconds 120
disown "$X11_LAST_PID"  # the check kills it: no note from the shell
x11_run_check "desktop_check windows" "$checker" windows "$windows_log" 1024 768 96 "$X11_LAST_PID"
for place in leader none; do
  place_log="$X11_DIR/pid-$place.log"
  option=--pid-on-leader
  [ "$place" = none ] && option=--without-pid
  x11_start "$target" "$place_log" "$option" --seconds 120
  x11_run_check "desktop_check pid-$place" "$checker" "pid-$place" "$place_log" 1024 768 96 "$X11_LAST_PID"
  kill "$X11_LAST_PID" 2>/dev/null
done
# What a run follows its game window by: the other client's inside, moved by the user with its
# frame, minimised and restored; the keyboard's holder; the root and the manager's menu; the
# monitors of the screen split with xrandr.
game_log="$X11_DIR/game.log"
x11_start "$target" "$game_log" --at 150 130 --seconds 120
x11_run_check "desktop_check game-window" "$checker" game-window "$game_log" 1024 768 96
kill "$X11_LAST_PID" 2>/dev/null

# The pointer on the second screen of a display of two: the cursor cannot be read on the first.
read -r first last < <(display_range "$X11_FIRST_DISPLAY" "$X11_LAST_DISPLAY")
for ((n = first; n <= last; n++)); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  x11_start Xvfb ":$n" -screen 0 640x480x24 -screen 1 320x240x24 -nolisten tcp -noreset
  for _ in $(seq 100); do x11_server_up "$n" "$X11_LAST_PID" && break; sleep 0.05; done
  x11_server_up "$n" "$X11_LAST_PID" && break
done
if x11_server_up "$n" "$X11_LAST_PID"; then
  DISPLAY=":$n" x11_run_check "desktop_check cursor-elsewhere" "$checker" cursor-elsewhere none
else
  echo "FAIL no Xvfb of two screens could start on :$first to :$last"
  failed=$((failed + 1))
fi

# The claim a second Orveler looks for, held by one client and given up when it goes.
x11_run_check "desktop_check instance" "$checker" instance none
# The stop switch's command: taken by one client, sent by another, given up; and not sent to
# an owner whose process is another user's: a process of nobody's when the tests run as root,
# else init's.
otherUsers=1
if [ "$(id -u)" = 0 ]; then
  x11_start setpriv --reuid=65534 --regid=65534 --clear-groups sleep 120
  otherUsers=$X11_LAST_PID
fi
x11_run_check "desktop_check hotkey-command" "$checker" hotkey-command none 1024 768 96 "$otherUsers"

checks_summary x11-desktop && [ "$passed" -gt 0 ]
