# A desktop for the X11 tests: Xvfb on a free display of this suite's range (:160 to :169, or
# X11_FIRST_DISPLAY to X11_LAST_DISPLAY as a script sets them, or ORVELER_DISPLAY_RANGE as the
# user gives it) with openbox as window manager, as on a user's machine. Sourced by the test
# scripts.
#   x11_session_start DEPTH DPI   starts both; exports DISPLAY; returns 1 if either failed
#   x11_start PROGRAM ARGS...     starts a client in the background; its pid in X11_LAST_PID
# Everything started is killed when the sourcing script exits.
# shellcheck source=display_range.sh
source "$(dirname "${BASH_SOURCE[0]}")/display_range.sh"
X11_FIRST_DISPLAY=160
X11_LAST_DISPLAY=169
X11_SCREEN_SIZE=1024x768
X11_WM_WAIT_MS=20000  # openbox reads its theme and menus first, slowly on a loaded machine
X11_PIDS=()
X11_DIR=$(mktemp -d /tmp/orveler-x11.XXXXXX)

# Clients first, the server last, each gone before the next is stopped.
x11_session_stop() {
  local pid
  for ((i = ${#X11_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${X11_PIDS[i]}
    kill "$pid" 2>/dev/null || continue
    for _ in $(seq 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  X11_PIDS=()
  rm -rf "$X11_DIR"
}
trap x11_session_stop EXIT

x11_start() {
  "$@" &
  X11_LAST_PID=$!
  X11_PIDS+=("$X11_LAST_PID")
}

# Xvfb really runs on :n: its process is alive and owns the display's lock and socket.
x11_server_up() {
  local n=$1 pid=$2
  kill -0 "$pid" 2>/dev/null && [ -S "/tmp/.X11-unix/X$n" ] &&
    [ "$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null)" = "$pid" ]
}

x11_session_start() {
  local depth=$1 dpi=$2 n pid first last
  read -r first last < <(display_range "$X11_FIRST_DISPLAY" "$X11_LAST_DISPLAY") || return 1
  for ((n = first; n <= last; n++)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    x11_start Xvfb ":$n" -screen 0 "${X11_SCREEN_SIZE}x$depth" -dpi "$dpi" -nolisten tcp -noreset
    pid=$X11_LAST_PID
    for _ in $(seq 100); do
      x11_server_up "$n" "$pid" && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    if x11_server_up "$n" "$pid"; then
      export DISPLAY=":$n"
      break
    fi
    kill "$pid" 2>/dev/null  # the display was taken meanwhile: try the next one
  done
  if [ -z "${DISPLAY:-}" ] || [ "$DISPLAY" != ":$n" ]; then
    echo "x11: no Xvfb could start on :$first to :$last (a free display; ORVELER_DISPLAY_RANGE=FIRST-LAST picks others)" >&2
    return 1
  fi
  # openbox with its default settings, and nothing of the user's. Clients start only once it
  # has finished starting and runs its event loop (its --startup command runs just before):
  # openbox announces itself on the root window early in its start, and a window mapped
  # between that and its loop can stay unmanaged, unmapped and never exposed, until some
  # other event happens to wake openbox.
  mkdir -p "$X11_DIR/config"
  local started="$X11_DIR/openbox.started"
  XDG_CONFIG_HOME="$X11_DIR/config" x11_start openbox --sm-disable --startup "touch $started" \
    >>"$X11_DIR/openbox.log" 2>&1
  pid=$X11_LAST_PID
  for _ in $(seq $((X11_WM_WAIT_MS / 50))); do
    [ -e "$started" ] && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "x11: openbox did not start on $DISPLAY" >&2
  return 1
}

# Prints the checker's lines and adds its counts to the script's (`passed` and `failed`, as
# tests/lib/checks.sh keeps them).
x11_run_check() {  # x11_run_check NAME COMMAND...
  local name=$1 output status
  shift
  output=$(timeout 120 "$@" 2>&1)
  status=$?
  printf '%s\n' "$output" | grep -E '^(ok|FAIL) '
  passed=$((passed + $(printf '%s\n' "$output" | grep -c '^ok ')))
  local failures
  failures=$(printf '%s\n' "$output" | grep -c '^FAIL ')
  if [ "$status" -ne 0 ] && [ "$failures" -eq 0 ]; then
    echo "FAIL $name ended with status $status; its output:"
    printf '%s\n' "$output" | tail -n 20
    failures=1
  fi
  failed=$((failed + failures))
}
