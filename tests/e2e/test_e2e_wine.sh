#!/usr/bin/env bash
# The real Orveler.exe against the real PracticeMine.exe under Wine, played as a user would:
# "I Agree", the pickaxe count typed, Start, Step ONE confirmed, HOME over an ore pixel, Step TWO
# confirmed, HOME over the bag's buckle; then mining through a full drop pass and back, CTRL+S,
# "Orveling stopped." confirmed, the main window closed. What happened is read from the mine's
# log. One line per check, then "wine-e2e: N passed, M failed"; exit status 1 on any failure.
#
#   tests/e2e/test_e2e_wine.sh [build/win32]
#
# Screenshots of the run go to ORVELER_E2E_SHOTS (default ORVELER_TEST_OUT, else out/e2e), the
# mine's log beside them.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir win32 "${1:-}")
orveler="$build/app/Orveler.exe"
mine="$build/practice/PracticeMine.exe"
require_built wine-e2e win32 "$orveler" "$mine"

# shellcheck source=../lib/drive_wine.sh
source "$here/../lib/drive_wine.sh"
# shellcheck source=../lib/e2e_run.sh
source "$here/../lib/e2e_run.sh"

e2e_begin wine-e2e "$root/out/e2e"
session_init 290
session_start_xvfb || e2e_give_up "Xvfb starts"
session_make_prefix || e2e_give_up "the Wine prefix is made"
drive_prepare_prefix
session_release_keys
e2e_play "$orveler" "$mine" PracticeMine.exe
e2e_finish
