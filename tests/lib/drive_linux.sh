#!/usr/bin/env bash
# Plays a whole orveler run against practice-mine on an Xvfb + openbox desktop, as a user would
# (the steps are tests/lib/drive_run.sh's). Sourced by tests/x11/test_e2e_linux.sh and
# scripts/demo.sh --linux, after tests/lib/x11_session.sh (which starts the desktop and kills
# what was started).

DRIVE_LINUX_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=drive_run.sh
source "$DRIVE_LINUX_HERE/drive_run.sh"

DRIVE_PROGRAM_NAME=orveler

# The X11 tests run under the test command's time limit; xdotool needs none of its own here.
drive_xdo() { xdotool "$@"; }

# A window manager runs: it is asked to activate the window (raise it and give it the focus),
# as a click would; the X focus directly when it does not answer.
drive_focus() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" 2>/dev/null; }

# Asking the window manager to activate a window makes it the active one, focused or not.
drive_refocus() { drive_focus "$1"; }

# The window manager gives an activated box the focus and its button takes Return.
drive_raise_box() { drive_focus "$1"; }

# Return sent to the box's own window, both events: the button acts when the key goes down, so the
# box may be gone before its key-up, which would otherwise land in whatever the window manager
# focuses next (the mine, as often as not). A key-up sent after the box is gone reaches nobody.
# A box that comes up while another program has the focus lets the first Return sent to it go
# by (the second closes it); none of it reaches another program.
drive_press_box_button() { xdotool key --window "$1" Return 2>/dev/null; }  # BOX

# The window manager's frame lies outside the X window, whose own origin is the client area's.
drive_client_point() {  # WINDOW CLIENT_W CLIENT_H X Y -> "sx sy"
  local info x y
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  x=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
  echo "$((x + $4)) $((y + $5))"
}

drive_start_program() {  # OUT PROGRAM ARGS...
  local out=$1
  shift
  x11_start "$@" >"$out" 2>&1
  DRIVE_LAST_PID=$X11_LAST_PID
}

drive_log_argument() { echo "$1"; }
drive_screenshot() { import -window root "$1" 2>/dev/null; }
drive_work_dir() { echo "$X11_DIR"; }
