#!/usr/bin/env bash
# CTRL+S under Wine while another program (hot_key_holder.exe) holds it as its hot key: Orveler.exe
# warns at "I Agree" that the key is taken, and during a run on PracticeMine.exe CTRL+S still
# brings "Orveling stopped.", nothing reaches the mine after it, and the other program gets
# every press too (the steps are tests/lib/held_key_run.sh's).
#
#   tests/wine/test_stop_key_held.sh [build/win32]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir win32 "${1:-}")
orveler="$build/app/Orveler.exe"
mine="$build/practice/PracticeMine.exe"
holder="$build/tests/wine/hot_key_holder.exe"
require_built wine-stop-key-held win32 "$orveler" "$mine" "$holder"

# shellcheck source=../lib/drive_wine.sh
source "$here/../lib/drive_wine.sh"
# shellcheck source=../lib/held_key_run.sh
source "$here/../lib/held_key_run.sh"
HELD_SUITE=wine-stop-key-held

session_init 240
session_start_xvfb || held_key_give_up "Xvfb starts"
session_make_prefix || held_key_give_up "the Wine prefix is made"
drive_prepare_prefix
session_release_keys

holderLog="$SESSION_DIR/holder.log"
session_start_wine "$SESSION_DIR/holder.out" "$holder" "$(session_winpath "$holderLog")"
holds() { grep -q '^HOLDING ctrl+s' "$holderLog" 2>/dev/null; }
for _ in $(seq 100); do holds && break; sleep 0.1; done
holds || held_key_give_up "the other program holds CTRL+S"
pass "the other program holds CTRL+S"

held_key_play "$orveler" "$mine" "$holderLog" '^HOTKEY'
session_release_keys
checks_summary "$HELD_SUITE"
