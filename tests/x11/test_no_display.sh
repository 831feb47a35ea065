#!/usr/bin/env bash
# orveler started where there is no X11 display: a Wayland session without DISPLAY, no session
# at all, a DISPLAY that names no server. Each time it must say on stderr that it needs an X11
# display (an X11 session, or XWayland with a game under it), exit non-zero at once, and open no
# window anywhere. Started with no terminal (from the desktop's menu), it passes the same message
# on through notify-send, or through logger when notify-send fails; from a terminal it runs
# neither. Stubs of both on PATH record their arguments. "no-display: N passed, M failed".
#
#   tests/x11/test_no_display.sh [build/linux]   (or ORVELER_PROGRAM=/usr/bin/orveler)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
program=${ORVELER_PROGRAM:-$build/app/orveler}
require_built no-display linux "$program"

# A display number nobody serves: no socket and no lock for it, in this script's own range (170
# to 179, or the one it is given), where no other script starts a server meanwhile.
# shellcheck source=../lib/display_range.sh
source "$here/../lib/display_range.sh"
read -r lowest unserved < <(display_range 170 179) || exit 1
while [ -e "/tmp/.X11-unix/X$unserved" ] || [ -e "/tmp/.X$unserved-lock" ]; do
  ((unserved > lowest)) || { echo "no-display: every display of :$lowest to :$unserved is served"; exit 2; }
  unserved=$((unserved - 1))
done

# Stubs of the desktop's notification tool and of logger: each writes its arguments, one a line,
# to its record file, waits the seconds its *_SECONDS variable gives (in a child of its own,
# whose pid it writes down) and exits with the status its *_STATUS variable gives (none and 0 by
# default).
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
for tool in notify-send logger; do
  variable=$(tr 'a-z-' 'A-Z_' <<<"$tool")
  cat >"$stubs/$tool" <<STUB
#!/bin/sh
printf '%s\n' "\$@" >"$stubs/$tool.args"
sleep \${${variable}_SECONDS:-0} &
echo \$! >"$stubs/$tool.child"
wait \$!
exit \${${variable}_STATUS:-0}
STUB
  chmod +x "$stubs/$tool"
done

cases=(
  "a Wayland session without DISPLAY|WAYLAND_DISPLAY=wayland-0|Wayland session"
  "a session that says it is Wayland, without DISPLAY|XDG_SESSION_TYPE=wayland|XDG_SESSION_TYPE is wayland"
  "no graphical session|WAYLAND_DISPLAY=|DISPLAY is not set"
  "a DISPLAY with no X server behind it|DISPLAY=:$unserved|\":$unserved\" (DISPLAY) cannot be opened"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r what environment reason <<<"$entry"
  err=$(mktemp)
  start=$(date +%s%N)
  # The stubs on PATH: a run without a terminal notifies nobody for real.
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE PATH="$stubs:$PATH" $environment timeout 10 "$program" 2>"$err" >/dev/null
  status=$?
  elapsedMs=$((($(date +%s%N) - start) / 1000000))
  message=$(cat "$err")
  rm -f "$err"
  if [ "$status" -ne 0 ] && [ "$status" -ne 124 ]; then pass "$what: exits with status $status"; else fail "$what: exits non-zero at once (status $status)"; fi
  if grep -qF -- "$reason" <<<"$message" && grep -q 'X11' <<<"$message" && grep -q 'with a game that runs under XWayland' <<<"$message"; then
    pass "$what: says why and what works"
  else
    fail "$what: says why and what works; it said:"
    sed 's/^/       /' <<<"$message"
  fi
  [ "$elapsedMs" -lt 5000 ] || fail "$what: leaves at once (took ${elapsedMs} ms)"
done

# Runs orveler without a display and with the stubs first on PATH: "terminal" gives it a terminal
# (script(1)'s), "none" gives it none (stdin from /dev/null, stderr to a file).
run_with_stubs() {  # TERMINAL ENV...
  local terminal=$1
  shift
  rm -f "$stubs"/*.args
  if [ "$terminal" = none ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE PATH="$stubs:$PATH" "$@" timeout 10 "$program" </dev/null >/dev/null 2>"$stubs/stderr"
  else
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE PATH="$stubs:$PATH" "$@" timeout 10 script -qec "$program" /dev/null </dev/null >"$stubs/stderr" 2>&1
  fi
  status=$?
}

run_with_stubs none
check "no terminal: still exits non-zero at once" test "$status" -ne 0 -a "$status" -ne 124
check "no terminal: the message still goes to stderr" grep -q 'there is no X11 display to work on' "$stubs/stderr"
if [ -f "$stubs/notify-send.args" ]; then
  pass "no terminal: the desktop's notification tool is run"
  args=$(cat "$stubs/notify-send.args")
  check_equal "no terminal: the notification's summary" "$(sed -n 4p <<<"$args")" "Orveler cannot start: there is no X11 display"
  check "no terminal: the notification names the program and is urgent" \
    bash -c "grep -qx -- '--app-name=Orveler' <<<\"\$1\" && grep -qx -- '--urgency=critical' <<<\"\$1\"" _ "$args"
  check "no terminal: its body is the message" grep -q 'DISPLAY is not set (no graphical session)' <<<"$args"
  check "no terminal: its body says what works" grep -q 'with a game that runs under XWayland' <<<"$args"
  check "no terminal: nothing goes to the journal when the notification went out" test ! -f "$stubs/logger.args"
else
  fail "no terminal: the desktop's notification tool is run"
fi

run_with_stubs none NOTIFY_SEND_STATUS=1
check "notification refused: the notification tool was tried first" test -f "$stubs/notify-send.args"
if [ -f "$stubs/logger.args" ]; then
  pass "notification refused: the message goes to the journal through logger"
  args=$(cat "$stubs/logger.args")
  check "notification refused: tagged orveler, as an error" \
    bash -c "grep -qx 'orveler' <<<\"\$1\" && grep -qx 'user.err' <<<\"\$1\"" _ "$args"
  entry=$(tail -n 1 <<<"$args")
  check "notification refused: one entry with the summary and the reason" \
    bash -c "[[ \"\$1\" == 'Orveler cannot start: there is no X11 display. orveler: there is no X11 display to work on: DISPLAY is not set'* ]]" _ "$entry"
else
  fail "notification refused: the message goes to the journal through logger"
fi

# A notification tool that never returns (no notification service answering) is given up.
start=$(date +%s%N)
run_with_stubs none NOTIFY_SEND_SECONDS=30
elapsedMs=$((($(date +%s%N) - start) / 1000000))
check "notification stuck: orveler leaves within 8 s (took ${elapsedMs} ms)" test "$elapsedMs" -lt 8000
check "notification stuck: the message goes to the journal instead" test -f "$stubs/logger.args"
# Ended: gone, or a zombie that nobody has reaped yet (where no init reaps orphans).
child=$(cat "$stubs/notify-send.child" 2>/dev/null)
check "notification stuck: the tool's own children are ended too" \
  bash -c "[ -n \"\$1\" ] && [[ \"\$(ps -o stat= -p \"\$1\")\" != [!Z]* ]]" _ "$child"

run_with_stubs terminal
check "from a terminal: the message is shown there" grep -q 'there is no X11 display to work on' "$stubs/stderr"
check "from a terminal: neither the notification tool nor logger is run" \
  bash -c "[ ! -f '$stubs/notify-send.args' ] && [ ! -f '$stubs/logger.args' ]"

checks_summary no-display
