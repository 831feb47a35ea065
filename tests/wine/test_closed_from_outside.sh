#!/usr/bin/env bash
# Orveler's windows under Wine closed from outside, as a window manager's close or
# `xdotool windowclose` closes them: both destroy the window's X window (XDestroyWindow), which
# Wine takes without a word to the program. Each must close as its close box closes it: the
# terms window ends the program; the main window ends the program, with CTRL+S free again for
# another program afterwards. No process may stay
# behind without a window on the screen.
#
#   tests/wine/test_closed_from_outside.sh [build/win32]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/drive_wine.sh
source "$here/../lib/drive_wine.sh"
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir win32 "${1:-}")

exe="$build/app/Orveler.exe"
inspector="$build/tests/wine/inspector/OrvelerInspector.exe"
holder="$build/tests/wine/hot_key_holder.exe"
require_built wine-closed-from-outside win32 "$exe" "$inspector" "$holder"

Caption="Orveler by Tessik"  # the terms window's and the main window's

inspect() { session_run wine "$inspector" "$@" 2>/dev/null | tr -d '\r'; return "${PIPESTATUS[0]}"; }

# Destroys a shown window's X window from outside, as a window manager's close does.
close_from_outside() {  # TITLE
  local window
  window=$(drive_visible_window "$1" 10) || return 1
  session_run xdotool windowclose "$window"
}


# Another program asks for CTRL+S as its global hot key: true when it gets it.
stop_key_free() {
  local log="$SESSION_DIR/holder.log"
  session_start_wine "$SESSION_DIR/holder.out" "$holder" "$(session_winpath "$log")"
  local holder_pid=$SESSION_LAST_PID tries
  for tries in $(seq 1 100); do
    grep -q -E '^(HOLDING|REFUSED)' "$log" 2>/dev/null && break
    sleep 0.1
  done
  kill "$holder_pid" 2>/dev/null
  grep -q '^HOLDING' "$log" 2>/dev/null
}

session_init 240
session_start_xvfb || exit 1
session_make_prefix || exit 1
drive_prepare_prefix
session_release_keys

echo "== the terms window closed from outside"
session_start_wine "$SESSION_DIR/orveler1.log" "$exe"
orveler=$SESSION_LAST_PID
inspect wait intro shown 20000 >/dev/null
check "the terms window's X window is destroyed" close_from_outside "$Caption"
check "the program ends without showing the main window" drive_process_ended "$orveler" 10

# The guide is left out: destroyed from outside, its X window stays known to Wine, and the next
# request Wine makes of it (to hide it, to show it again) can end Orveler.exe in Wine's own X
# error handler (BadWindow on X_ConfigureWindow), now and then.
echo "== the main window closed from outside"
session_start_wine "$SESSION_DIR/orveler2.log" "$exe"
orveler=$SESSION_LAST_PID
inspect wait intro shown 20000 >/dev/null && inspect click intro "I Agree" >/dev/null
check "the main window shows after \"I Agree\"" inspect wait main shown 10000
check "the main window's X window is destroyed" close_from_outside "$Caption"
check "the program ends" drive_process_ended "$orveler" 10
check "CTRL+S is free for another program afterwards" stop_key_free
session_release_keys

checks_summary wine-closed-from-outside
