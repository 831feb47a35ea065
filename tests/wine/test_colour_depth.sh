#!/usr/bin/env bash
# Under Wine on a 16-bit screen (Xvfb -screen 0 1024x768x16): a rock colour sampled as
# calibration samples it is found again by the mining tick and mined (colour_depth_check.exe).
# One line per check, then "wine-colour-depth: N passed, M failed"; exit status 1 on a failure.
#   tests/wine/test_colour_depth.sh [build/win32]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/wine_session.sh
source "$here/../lib/wine_session.sh"
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir win32 "${1:-}")

exe="$build/tests/wine/colour_depth_check.exe"
require_built wine-colour-depth win32 "$exe"
exe=$(realpath "$exe")

export SESSION_XVFB_DEPTH=16
session_init 180
session_start_xvfb || exit 1
session_make_prefix || exit 1
session_release_keys

log="$SESSION_DIR/colour_depth_check.log"
session_start_wine "$log" "$exe"
session_wait "$SESSION_LAST_PID"
status=$?

tr -d '\r' <"$log" | grep -v '^CHECK ' | sed 's/^/     /'
while IFS= read -r line; do
  case "$line" in
    "CHECK ok "*) pass "${line#CHECK ok }" ;;
    "CHECK FAIL "*) fail "${line#CHECK FAIL }" ;;
  esac
done < <(tr -d '\r' <"$log" | grep -E '^CHECK ')
check "the screen is 16-bit" grep -q '^screen colour depth: 16 bits' "$log"
[ "$passed" -ge 3 ] && [ "$status" -eq 0 ] || fail "the check program ran to its end (status $status)"
checks_summary wine-colour-depth
