#!/usr/bin/env bash
# A Wayland session for the tests: sway on its headless backend (pixman renderer, no input
# devices) with its Xwayland, the clients X11 clients of that Xwayland. Source it after
# tests/lib/x11_session.sh, whose clean-up at exit stops sway too (and its Xwayland with it).
#   sway_session_start WIDTH HEIGHT   exports DISPLAY (Xwayland's), WAYLAND_DISPLAY,
#                                     XDG_RUNTIME_DIR and SWAYSOCK; returns 1 with SWAY_FAILURE
#                                     saying why when it could not start
#   "${SWAY_CLIENT[@]}" PROGRAM ARGS...  runs a client as the user sway runs as
# sway refuses to run as root: run as root, it runs as the unprivileged user orveler-wayland
# (scripts/setup.sh creates it), and root's clients are let into its Xwayland
# (xhost +si:localuser:root) for xdotool; the programs under test run as that user (SWAY_CLIENT),
# as in a user's session, where the X server can attach their shared-memory segments (it
# cannot attach a segment that only root may use). Its runtime folder (0700) is the session's own. Xwayland takes
# the first free display number, whatever ORVELER_DISPLAY_RANGE says: wlroots offers no choice.
SWAY_USER=orveler-wayland
SWAY_WAIT_S=20
SWAY_FAILURE=""
SWAY_DIR=""
SWAY_CLIENT=(env)

sway_session_start() {  # WIDTH HEIGHT
  local tool client_user as_sway_user=() pid
  for tool in sway swaymsg grim Xwayland xhost xdpyinfo setpriv; do
    command -v "$tool" >/dev/null || { SWAY_FAILURE="$tool is not installed (scripts/setup.sh)"; return 1; }
  done
  client_user=$(id -un)
  SWAY_DIR="$X11_DIR/sway"
  mkdir -p "$SWAY_DIR/run"
  chmod 755 "$X11_DIR"
  chmod 700 "$SWAY_DIR/run"
  if [ "$(id -u)" -eq 0 ]; then
    id "$SWAY_USER" >/dev/null 2>&1 || { SWAY_FAILURE="no user $SWAY_USER (scripts/setup.sh)"; return 1; }
    chown -R "$SWAY_USER" "$SWAY_DIR"
    as_sway_user=(setpriv --reuid "$SWAY_USER" --regid "$SWAY_USER" --init-groups)
    SWAY_CLIENT=("${as_sway_user[@]}" env HOME="$SWAY_DIR")
  fi
  # The exec runs once sway is up, with Xwayland's DISPLAY in its environment.
  cat >"$SWAY_DIR/config" <<CONFIG
output HEADLESS-1 mode ${1}x${2}
xwayland enable
default_floating_border none
for_window [class=".*"] floating enable
exec sh -c 'xhost +si:localuser:$client_user >"$SWAY_DIR/xhost.out" 2>&1; echo "\$DISPLAY" >"$SWAY_DIR/display.new" && mv "$SWAY_DIR/display.new" "$SWAY_DIR/display"'
CONFIG
  x11_start "${as_sway_user[@]}" env -i PATH=/usr/bin:/bin HOME="$SWAY_DIR" \
    XDG_RUNTIME_DIR="$SWAY_DIR/run" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c "$SWAY_DIR/config" >"$SWAY_DIR/sway.log" 2>&1
  pid=$X11_LAST_PID
  export XDG_RUNTIME_DIR="$SWAY_DIR/run"
  SWAYSOCK="" WAYLAND_DISPLAY=""
  for _ in $(seq $((SWAY_WAIT_S * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    SWAYSOCK=$(ls "$SWAY_DIR/run"/sway-ipc.*.sock 2>/dev/null | head -n 1)
    WAYLAND_DISPLAY=$(cd "$SWAY_DIR/run" && ls wayland-* 2>/dev/null | grep -v lock | head -n 1)
    [ -n "$SWAYSOCK" ] && [ -n "$WAYLAND_DISPLAY" ] && [ -s "$SWAY_DIR/display" ] && break
    sleep 0.1
  done
  export SWAYSOCK WAYLAND_DISPLAY
  DISPLAY=$(cat "$SWAY_DIR/display" 2>/dev/null)
  export DISPLAY
  if [ -z "$DISPLAY" ] || ! swaymsg -t get_version >/dev/null 2>&1; then
    SWAY_FAILURE="sway did not come up; $(tail -n 1 "$SWAY_DIR/sway.log" 2>/dev/null)"
    return 1
  fi
  for _ in $(seq $((SWAY_WAIT_S * 10))); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  SWAY_FAILURE="its Xwayland on $DISPLAY lets no client in; $(cat "$SWAY_DIR/xhost.out" 2>/dev/null)"
  return 1
}
