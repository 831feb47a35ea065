#!/usr/bin/env bash
# orveler against practice-mine in a Wayland session: sway on its headless backend with its
# Xwayland, both programs X11 clients of that Xwayland, as under a user's Wayland desktop. First
# the screen as orveler reads it over the game against grim's screenshot of the compositor's
# output, and a point under no X window reading no colour (screen_check); then the whole run as
# on X11 (tests/lib/e2e_run.sh): the Wayland warning answered, "I Agree", the pickaxe count, Start,
# HOME over an ore pixel and over the buckle, mining through a full drop pass and back, CTRL+S
# typed with the mine focused, Start again and `orveler --stop` from outside while step one waits,
# the main window closed; what the mine's log says. The compositor's
# focus is moved with swaymsg, as a click would (XTest and _NET_ACTIVE_WINDOW do not move it), and
# the main window is moved off the game after "I Agree", as the read-me tells the user to (the
# screen is checked while it lies over a corner of the game, one X window over another).
#
# sway is started as tests/lib/sway_session.sh says (as an unprivileged user when run as root).
# One line per check, then "wayland-e2e: N passed, M failed"; exit status 1 on any failure.
#
#   tests/x11/test_wayland_e2e.sh [build/linux]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
orveler="$build/app/orveler"
mine="$build/practice/linux/practice-mine"
screen_check="$build/tests/x11/screen_check"
require_built wayland-e2e linux "$orveler" "$mine" "$screen_check"

# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"  # x11_start, and everything started killed at the end
# shellcheck source=../lib/sway_session.sh
source "$here/../lib/sway_session.sh"
# shellcheck source=../lib/drive_linux.sh
source "$here/../lib/drive_linux.sh"
# shellcheck source=../lib/e2e_run.sh
source "$here/../lib/e2e_run.sh"

OutputWidth=1920
OutputHeight=1080
MainWindowAt=(1300 60)        # off the game, which is put at 0,0
MainOverTheGameAt=(800 500)  # over the game's bottom-right corner, past its edges

e2e_begin wayland-e2e "$root/out/e2e-wayland"

sway_session_start "$OutputWidth" "$OutputHeight" || e2e_give_up "sway starts headless with its Xwayland ($SWAY_FAILURE)"
check "sway runs headless and its Xwayland lets the clients in ($DISPLAY)" bash -c "xdpyinfo >/dev/null"

# The mine's log and the clients' own files are written by the user the clients run as.
[ "$(id -u)" -eq 0 ] && chown "$SWAY_USER" "$DRIVE_SHOTS"

# --- the driver, where sway differs from a window manager on X11 --------------------------------
drive_start_program() {  # OUT PROGRAM ARGS...
  local out=$1
  shift
  x11_start "${SWAY_CLIENT[@]}" "$@" >"$out" 2>&1
  DRIVE_LAST_PID=$X11_LAST_PID
}
# The compositor's focus moves only through the compositor: swaymsg, as a click would.
sway_on() { swaymsg "[id=$1] $2" >/dev/null 2>&1; }
drive_focus() {
  sway_on "$1" focus
  for _ in $(seq 50); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0; sleep 0.05; done
  return 0
}
drive_refocus() { drive_focus "$1"; }
drive_raise_box() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 1
  drive_focus "$1"
}
drive_screenshot() { grim "$1" 2>/dev/null; }
# sway closes a window as its close box would: WM_DELETE_WINDOW.
drive_close_main() {
  sway_on "$DRIVE_MAIN_WINDOW" kill
  drive_process_ended "$DRIVE_ORVELER_PID" 15
}
drive_close_mine() {
  sway_on "$DRIVE_MINE_WINDOW" kill
  drive_process_ended "$DRIVE_MINE_PID" 15
}

# Where an X window lies on the root (Xwayland's root is the output, at the same scale).
window_rect() {  # WINDOW -> "left top right bottom"
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, x + w, y + h }'
}

# The mine at the output's top-left corner, once sway has put it there.
mine_window_put() {
  sway_on "$DRIVE_MINE_WINDOW" "move position 0 0"
  for _ in $(seq 50); do [ "$(window_rect "$DRIVE_MINE_WINDOW" | cut -d' ' -f1-2)" = "0 0" ] && return 0; sleep 0.05; done
  return 1
}

# The screen read over the game and the main window beside it, against grim's picture of the
# output (where no X window lies, no colour).
screen_matches_grim() {
  local picture="$X11_DIR/grim.ppm" rect mine main
  read -r -a mine < <(window_rect "$DRIVE_MINE_WINDOW")
  read -r -a main < <(window_rect "$DRIVE_MAIN_WINDOW")
  rect="0 0 $((main[2] > mine[2] ? main[2] : mine[2])) $((main[3] > mine[3] ? main[3] : mine[3]))"
  grim -t ppm "$picture" || return 1
  # shellcheck disable=SC2086
  chmod 644 "$picture"
  x11_run_check "screen_check" "${SWAY_CLIENT[@]}" "$screen_check" "$picture" $rect
}

# orveler as the user starts it in a Wayland session: WAYLAND_DISPLAY is set, and the warning
# box about what XWayland cannot give comes first.
drive_start_orveler() {
  x11_start "${SWAY_CLIENT[@]}" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" XDG_SESSION_TYPE=wayland "$1" \
    >"$X11_DIR/orveler.out" 2>&1
  DRIVE_ORVELER_PID=$X11_LAST_PID
  check "the Wayland warning is shown and OK takes it away" drive_answer_box "Orveler" 00-wayland-warning
}

# After "I Agree" the main window is moved off the game: sway has no minimise, and the main
# window would stay over the rocks.
eval "drive_agree_on_x11() $(declare -f drive_agree | tail -n +2)"
main_window_put() {  # X Y
  sway_on "$DRIVE_MAIN_WINDOW" "move position $1 $2"
  for _ in $(seq 50); do [ "$(window_rect "$DRIVE_MAIN_WINDOW" | cut -d' ' -f1-2)" = "$1 $2" ] && return 0; sleep 0.05; done
  return 1
}
drive_agree() {
  drive_agree_on_x11 || return 1
  # First over a corner of the game, so that the picture holds one X window over another, then
  # off the game.
  main_window_put "${MainOverTheGameAt[@]}"
  sleep 0.3  # painted where it now lies before the picture
  screen_matches_grim
  main_window_put "${MainWindowAt[@]}"
}

eval "drive_start_mine_on_x11() $(declare -f drive_start_mine | tail -n +2)"
drive_start_mine() {
  drive_start_mine_on_x11 "$@" || return 1
  check "sway puts the mine at the output's corner" mine_window_put
}

# The second stop comes from outside, as a key bound in the desktop runs it: orveler --stop,
# with the mine holding the keyboard.
stop_from_outside() { drive_stop_by "${SWAY_CLIENT[@]}" timeout 10 "$orveler" --stop; }
E2E_SECOND_STOP=stop_from_outside
E2E_SECOND_STOP_NAME="orveler --stop"

e2e_play "$orveler" "$mine" practice-mine
e2e_finish
