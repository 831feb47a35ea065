#!/usr/bin/env bash
# Plays a whole Orveler.exe run against PracticeMine.exe in the Wine session, as a user would
# (the steps are tests/lib/drive_run.sh's). The end-to-end test, the stress run and the demo
# source this file (after nothing else: it sources the Wine session itself).
#
#   source tests/lib/drive_wine.sh
#   session_init 300; session_start_xvfb; session_make_prefix; drive_prepare_prefix
#   drive_start_mine "$build/practice/PracticeMine.exe" --seed 7 --pickaxes 4 --ore 21
#   drive_start_orveler "$build/app/Orveler.exe"
#   drive_agree && drive_type_pickaxes 4 && drive_press_start ...

DRIVE_WINE_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=wine_session.sh
source "$DRIVE_WINE_HERE/wine_session.sh"
# shellcheck source=drive_run.sh
source "$DRIVE_WINE_HERE/drive_run.sh"

DRIVE_PROGRAM_NAME=Orveler.exe

# The session's prefix, told to take the X focus as the foreground window. Without a window
# manager nobody sends WM_TAKE_FOCUS, so by default a FocusIn changes no Wine foreground, and
# keys typed into another program's window still go to the program that had it. A user's window
# manager activates the window clicked or focused; UseTakeFocus=N does that from the X focus.
drive_prepare_prefix() {
  session_run wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseTakeFocus /t REG_SZ /d N /f >/dev/null 2>&1
  session_run wineserver -w
}

drive_xdo() { session_run xdotool "$@"; }

# No window manager: the X focus is set directly (there is nobody to ask for activation).
drive_focus() { session_focus "$1"; }

# A window becomes Wine's foreground on a FocusIn, not by having the X focus: when Wine or one of
# its programs has activated another window meanwhile (a message box closing, a window going down
# to its bar), the X focus can stay on the window while keys go to the other one. The X focus goes
# to the root window first and then to the window, so that a FocusIn comes whatever had it. Only in
# a prefix made ready by drive_prepare_prefix: elsewhere a FocusIn activates nothing, and leaving
# for the root window leaves no window active.
drive_refocus() {  # WINDOW
  local root
  root=$(xwininfo -root 2>/dev/null | awk '/Window id:/ { print $4 }')
  [ -n "$root" ] && session_focus "$root"
  drive_focus "$1"
}

drive_raise_box() { drive_refocus "$1"; }  # BOX

# Space, not Return: a button acts on Space when the key comes up, and on Return when it goes
# down. After Return the box is gone before its key-up, which then lands in whatever Wine makes
# active next (the mine, as often as not); after Space both events have gone to the button.
drive_press_box_button() { drive_key space; }  # BOX

# Wine draws the frame (borders and caption) itself, inside the X window, so the client area
# sits at the bottom centre of it.
drive_client_point() {  # WINDOW CLIENT_W CLIENT_H X Y -> "sx sy"
  local window=$1 clientW=$2 clientH=$3 x=$4 y=$5 geometry
  geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) || return 1
  local X Y WIDTH HEIGHT
  eval "$(grep -E '^(X|Y|WIDTH|HEIGHT)=' <<<"$geometry")"
  local border=$(((WIDTH - clientW) / 2))
  local top=$((HEIGHT - clientH - border))
  echo "$((X + border + x)) $((Y + top + y))"
}

drive_start_program() {  # OUT PROGRAM ARGS...
  local out=$1
  shift
  session_start_wine "$out" "$@"
  DRIVE_LAST_PID=$SESSION_LAST_PID
}

drive_log_argument() { session_winpath "$1"; }
drive_screenshot() { session_screenshot "$1"; }
drive_work_dir() { echo "$SESSION_DIR"; }
