#!/usr/bin/env bash
# Runs platform_check.exe in a Wine session and plays the user's part it asks for: the X focus
# on its window, keys pressed with xdotool, the message box found, focused and dismissed.
# One line per check, then "wine-platform: N passed, M failed"; exit status 1 on any failure.
# Usage (from the repository root): tests/wine/test_platform.sh [win32 build dir]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir win32 "${1:-}")
exe="$build/tests/wine/platform_check.exe"
require_built wine-platform win32 "$exe"

# shellcheck source=../lib/wine_session.sh
source "$here/../lib/wine_session.sh"
session_init 240
session_start_xvfb || exit 1
session_make_prefix || exit 1
session_release_keys

exchange="$SESSION_DIR/exchange"
mkdir -p "$exchange"
log="$SESSION_DIR/platform_check.log"
: >"$log"  # read below before the background start has opened it
# The monitors Wine must list: the X screen's one, as xdpyinfo gives its size.
screen=$(xdpyinfo | awk '/dimensions:/ { split($2, s, "x"); print "0,0," s[1] "," s[2]; exit }')
session_start_wine "$log" "$exe" "$(session_winpath "$exchange")" "$screen"
pid=$SESSION_LAST_PID

# Plays one request of the program: "REQ <n> <action> [arguments]".
play() {
  local number=$1 action=$2 argument=$3 id
  case "$action" in
    focus)
      id=$(session_find_window "$argument" 10) && session_focus "$id" ;;
    key)
      session_key "$argument" ;;
    msgbox)
      # While the box is open: let timers tick, press CTRL+S into it, then dismiss it. Not the
      # driver's drive_answer_box: the CTRL+S into the box is part of what is checked, and the
      # program itself checks that the box went away (it waits for the acknowledgement).
      if id=$(session_find_window "$argument" 10); then
        session_focus "$id"
        sleep 0.6
        session_key ctrl+s
        sleep 0.4
        session_focus "$id"
        session_key Return
      fi ;;
    *) echo "wine-platform: unknown request '$action'" >&2 ;;
  esac
  touch "$exchange/ack.$number"
}

seen=0
while kill -0 "$pid" 2>/dev/null || [ "$(wc -l <"$log")" -gt "$seen" ]; do
  total=$(wc -l <"$log")
  while ((seen < total)); do
    seen=$((seen + 1))
    line=$(sed -n "${seen}p" "$log" | tr -d '\r')
    if [[ "$line" =~ ^REQ\ ([0-9]+)\ ([a-z]+)\ ?(.*)$ ]]; then
      play "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" "${BASH_REMATCH[3]}"
    fi
  done
  kill -0 "$pid" 2>/dev/null && sleep 0.05
done
session_wait "$pid"
status=$?
session_release_keys

passed=$(grep -c '^CHECK ok ' "$log")
failed=$(grep -c '^CHECK FAIL ' "$log")
grep -E '^CHECK ' "$log" | tr -d '\r' | sed -e 's/^CHECK ok /ok   /' -e 's/^CHECK FAIL /FAIL /'
grep -E '^(note|no acknowledgement)' "$log" | tr -d '\r'
if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then
  fail "platform_check.exe ended with status $status before finishing; its output:"
  tr -d '\r' <"$log" | tail -n 20
fi
checks_summary wine-platform && [ "$passed" -gt 0 ]
