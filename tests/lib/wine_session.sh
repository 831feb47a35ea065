#!/usr/bin/env bash
# The Wine session for the tests and the demo: a private X screen, a fresh Wine prefix, our Wine
# programs started in the background, xdotool playing the user, screenshots, an overall time
# limit, and a clean-up that stops exactly what was started here. Source it, then:
#
#   session_init 120          # time limit in seconds for the whole run (a watchdog enforces it)
#   session_start_xvfb        # sets DISPLAY (a free one of :91 to :159, or of the user's
#                             # ORVELER_DISPLAY_RANGE=FIRST-LAST); colour depth
#                             # SESSION_XVFB_DEPTH (default 24), size SESSION_XVFB_SIZE
#                             # (default 1024x768)
#   session_make_prefix       # sets WINEPREFIX and friends
#   session_start_wine log.txt build/win32/program.exe args...; pid=$SESSION_LAST_PID
#   wid=$(session_find_window 'Exact title' 10) && session_focus "$wid" && session_key ctrl+s
#   session_screenshot out.png
#
# Display mode. Plain Xvfb with no window manager, and Wine's X11 driver told to leave its
# windows unmanaged (Managed=N), so Wine draws the frames itself. Not Wine's virtual desktop:
# there a mouse_event click sent right after SetCursorPos lands at the previous cursor position,
# which breaks every click this tool makes. Not managed mode without a window manager either:
# every hide or close then stalls about 2 s and minimised windows stay drawn. With no window
# manager nothing gives the X focus to a window, so tests focus windows themselves before
# typing: Wine's hot keys and GetAsyncKeyState see only keys that reach a Wine window.

# shellcheck source=display_range.sh
source "$(dirname "${BASH_SOURCE[0]}")/display_range.sh"

SESSION_DIR=""
SESSION_PIDS=()
SESSION_WATCHDOG=""
SESSION_XVFB=""
SESSION_DEADLINE=0

session_log() { echo "wine-session: $*" >&2; }

# Seconds left before the time limit (at least 1).
session_remaining() {
  local left=$((SESSION_DEADLINE - $(date +%s)))
  ((left < 1)) && left=1
  echo "$left"
}

# Runs a command under the remaining time (or the given shorter limit in seconds).
session_run() {
  local limit
  limit=$(session_remaining)
  timeout -k 2 "$limit" "$@"
}

session_init() {
  local limit=${1:-120}
  SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/orveler-wine.XXXXXX")
  SESSION_DEADLINE=$(($(date +%s) + limit))
  trap session_cleanup EXIT
  trap 'session_log "interrupted"; exit 130' INT TERM
  # The watchdog ends this script if the run overstays; the EXIT trap then cleans up.
  local script=$$
  (
    trap 'kill "$nap" 2>/dev/null; exit 0' TERM
    sleep "$limit" &
    nap=$!
    wait "$nap" || exit 0
    echo "wine-session: time limit of ${limit}s reached, stopping" >&2
    kill -TERM "$script" 2>/dev/null
  ) &
  SESSION_WATCHDOG=$!
}

session_start_xvfb() {
  local display first last
  read -r first last < <(display_range 91 159) || return 1
  for display in $(seq "$first" "$last"); do
    [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ] && continue
    Xvfb ":${display}" -screen 0 "${SESSION_XVFB_SIZE:-1024x768}x${SESSION_XVFB_DEPTH:-24}" -nolisten tcp >"$SESSION_DIR/xvfb.log" 2>&1 &
    SESSION_XVFB=$!
    local tries
    for tries in $(seq 1 100); do
      if ! kill -0 "$SESSION_XVFB" 2>/dev/null; then break; fi
      # Ours only when our Xvfb holds the display's lock: two sessions starting at once may
      # both have found it free, and the other's server answers too.
      if [ "$({ tr -d ' ' <"/tmp/.X${display}-lock"; } 2>/dev/null)" = "$SESSION_XVFB" ] &&
        xdpyinfo -display ":${display}" >/dev/null 2>&1; then
        export DISPLAY=":${display}"
        session_log "Xvfb on $DISPLAY (pid $SESSION_XVFB)"
        return 0
      fi
      sleep 0.1
    done
    kill "$SESSION_XVFB" 2>/dev/null
    wait "$SESSION_XVFB" 2>/dev/null
    SESSION_XVFB=""
  done
  session_log "could not start Xvfb on a free display of :$first to :$last (ORVELER_DISPLAY_RANGE=FIRST-LAST picks others)"
  return 1
}

session_make_prefix() {
  export WINEPREFIX="$SESSION_DIR/prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  session_run wineboot -i >"$SESSION_DIR/wineboot.log" 2>&1 || { session_log "wineboot failed"; return 1; }
  session_run wineserver -w
  # A crash exits instead of opening the debugger dialog; windows stay unmanaged (see above).
  session_run wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  session_run wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  # Wine's own Tahoma and MS Sans Serif (Debian's fonts-wine) give the dialog font the metrics
  # of Windows; without them Wine falls back to a wider host font and design-sized labels clip.
  if [ -d /usr/share/wine/fonts ]; then
    cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null
  fi
  session_run wineserver -w
  session_warm_desktop
  session_log "Wine prefix $WINEPREFIX ready"
}

# The first window program of a fresh prefix starts its desktop for the first time and reads the
# fonts copied in; on a busy machine that first program has been seen to get no window at all
# (it ended at once, without a word). Wine's own notepad takes that first start here, once more
# if it got no window, so that no program under test is ever the first. Then every Wine process
# is ended again, as after the prefix's making.
SESSION_WARM_WAIT_S=30
session_warm_desktop() {
  local try pid end shown=0
  for try in 1 2; do
    timeout -k 2 "$(session_remaining)" wine notepad >"$SESSION_DIR/warm-up.log" 2>&1 &
    pid=$!
    end=$(($(date +%s) + SESSION_WARM_WAIT_S))
    while (($(date +%s) <= end)) && kill -0 "$pid" 2>/dev/null; do
      if xdotool search --onlyvisible --name 'Notepad$' >/dev/null 2>&1; then
        shown=1
        break
      fi
      sleep 0.2
    done
    session_run wineserver -k 2>/dev/null
    session_run wineserver -w
    wait "$pid" 2>/dev/null
    [ "$shown" -eq 1 ] && return 0
    session_log "the desktop's first window program (notepad) got no window: try $try"
  done
  return 0
}

# The Windows form of a path (Wine maps / to Z:).
session_winpath() { echo "Z:$(realpath -m "$1" | tr / '\\')"; }

# Starts a Wine program in the background, output to the log file; its pid (that of the
# timeout around it) is left in SESSION_LAST_PID. Not in $(...): the program must be a child of
# this shell, so that it can be waited for and stopped.
SESSION_LAST_PID=""
session_start_wine() {
  local log=$1
  shift
  timeout -k 2 "$(session_remaining)" wine "$@" >"$log" 2>&1 &
  SESSION_LAST_PID=$!
  SESSION_PIDS+=("$SESSION_LAST_PID")
}

# Waits for a started program to end; returns its exit code (124 when the time limit hit it).
session_wait() { wait "$1"; }

# The id of the X window with exactly this title, waiting up to the timeout (seconds).
session_find_window() {
  local title=$1 limit=${2:-10} id
  local end=$(($(date +%s) + limit))
  while (($(date +%s) <= end)); do
    id=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  session_log "no window titled '$title' after ${limit}s"
  return 1
}

session_focus() { session_run xdotool windowfocus --sync "$1" 2>/dev/null || session_run xdotool windowfocus "$1"; }
session_key() { session_run xdotool key --clearmodifiers "$@"; }
session_keydown() { session_run xdotool keydown "$@"; }
session_keyup() { session_run xdotool keyup "$@"; }
session_type() { session_run xdotool type --delay 30 "$@"; }
# Left click (button 1) or another button at a screen point.
session_click() { session_run xdotool mousemove --sync "$1" "$2" click "${3:-1}"; }
# Lets go of every key a test may have left down (they stay down while the wineserver lives).
session_release_keys() { session_run xdotool keyup ctrl shift alt s Home Left Return 2>/dev/null || true; }

session_screenshot() {
  session_run xwd -root -silent -display "$DISPLAY" | convert xwd:- "$1"
}

session_cleanup() {
  local status=$?
  trap - EXIT INT TERM
  local pid
  for pid in "${SESSION_PIDS[@]}"; do
    kill "$pid" 2>/dev/null
  done
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    timeout 10 wineserver -k 2>/dev/null
    timeout 10 wineserver -w 2>/dev/null
  fi
  for pid in "${SESSION_PIDS[@]}"; do
    wait "$pid" 2>/dev/null
  done
  if [ -n "$SESSION_XVFB" ]; then
    kill "$SESSION_XVFB" 2>/dev/null
    wait "$SESSION_XVFB" 2>/dev/null
  fi
  if [ -n "$SESSION_WATCHDOG" ]; then
    kill "$SESSION_WATCHDOG" 2>/dev/null
    wait "$SESSION_WATCHDOG" 2>/dev/null
  fi
  [ -n "$SESSION_DIR" ] && [ -z "${SESSION_KEEP:-}" ] && rm -rf "$SESSION_DIR"
  exit "$status"
}
