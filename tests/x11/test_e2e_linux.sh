#!/usr/bin/env bash
# orveler against practice-mine on an Xvfb desktop with openbox, played as a user would with the
# mouse and keyboard: "I Agree", the pickaxe count typed, Start, Step ONE confirmed, HOME over an
# ore pixel, Step TWO confirmed, HOME over the bag's buckle; then mining through a full drop pass
# and back, CTRL+S, "Orveling stopped." confirmed, the main window closed. What happened is read
# from the mine's log with the Wine run's checks. One line per check, then
# "linux-e2e: N passed, M failed"; exit status 1 on any failure.
#
#   tests/x11/test_e2e_linux.sh [build/linux]
#
# Screenshots of the run go to ORVELER_E2E_SHOTS (default ORVELER_TEST_OUT, else out/e2e-linux),
# the mine's log beside them.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
orveler="$build/app/orveler"
mine="$build/practice/linux/practice-mine"
require_built linux-e2e linux "$orveler" "$mine"

# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
X11_FIRST_DISPLAY=170  # this script's displays
X11_LAST_DISPLAY=179
# shellcheck source=../lib/drive_linux.sh
source "$here/../lib/drive_linux.sh"
# shellcheck source=../lib/e2e_run.sh
source "$here/../lib/e2e_run.sh"

e2e_begin linux-e2e "$root/out/e2e-linux"
x11_session_start 24 96 || e2e_give_up "Xvfb and openbox start"
e2e_play "$orveler" "$mine" practice-mine
e2e_finish
