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

# The window manager gives an activated box the focus; the box is raised once it has it (or
# after DRIVE_BOX_FOCUS_TIMEOUT_S, when the press below goes to the box's window directly).
# False when the box is no longer shown.
DRIVE_BOX_FOCUS_TIMEOUT_S=3
drive_raise_box() {  # BOX
  xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 1
  drive_focus "$1"
  local end=$(($(date +%s) + DRIVE_BOX_FOCUS_TIMEOUT_S))
  while (($(date +%s) <= end)); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.05
  done
  return 0
}

# Return, both events, to the box. With the box holding the focus both go through XTest back to
# back, before the box can act on the press and go: the key-up reaches the box too, and the
# server never keeps Return down. (xdotool's `key --window` chooses per event: XTest while the
# window has the focus, else an event sent to the window; after the press has closed the box its
# key-up is aimed at a window that no longer exists, xdotool fails on it, and Return stays down
# in the server, repeating into whatever has the focus next.) A box without the focus gets both
# events sent to its own window, which leaves the server's keys alone.
drive_press_box_button() {  # BOX
  if [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; then
    xdotool keydown Return keyup Return 2>/dev/null
  else
    xdotool key --window "$1" Return 2>/dev/null
  fi
}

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
