#!/usr/bin/env bash
# CTRL+S on an Xvfb desktop with openbox while another client (target_window --grab-ctrl-s)
# holds it as a key grab: orveler warns at "I Agree" that the key is taken, and during a run on
# practice-mine CTRL+S still brings "Orveling stopped.", nothing reaches the mine after it, and
# the other client gets every press too (the steps are tests/lib/held_key_run.sh's).
#
#   tests/x11/test_stop_key_held.sh [build/linux]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
orveler="$build/app/orveler"
mine="$build/practice/linux/practice-mine"
holder="$build/tests/x11/target_window"
require_built linux-stop-key-held linux "$orveler" "$mine" "$holder"

# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
X11_FIRST_DISPLAY=180  # this script's displays
X11_LAST_DISPLAY=189
# shellcheck source=../lib/drive_linux.sh
source "$here/../lib/drive_linux.sh"
# shellcheck source=../lib/held_key_run.sh
source "$here/../lib/held_key_run.sh"
HELD_SUITE=linux-stop-key-held

x11_session_start 24 96 || held_key_give_up "Xvfb and openbox start"

# The other client first, so that the mine's window comes over its own.
holderLog="$X11_DIR/holder.log"
x11_start "$holder" "$holderLog" --grab-ctrl-s --seconds 150
holds() { grep -q '^READY ' "$holderLog" 2>/dev/null && grep -q '^GRAB ctrl+s' "$holderLog"; }
for _ in $(seq 100); do holds && break; sleep 0.1; done
holds || held_key_give_up "the other client holds CTRL+S"
pass "the other client holds CTRL+S"

held_key_play "$orveler" "$mine" "$holderLog" '^KEY press s'
checks_summary "$HELD_SUITE"
