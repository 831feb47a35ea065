#!/usr/bin/env bash
# Under Wine on a 16-bit screen (Xvfb -screen 0 1024x768x16): a rock colour sampled as
# calibration samples it is found again by the mining tick and mined (colour_depth_check.exe).
# One line per check, then "wine-colour-depth: N passed, M failed"; exit status 1 on a failure.
#   tests/wine/test_colour_depth.sh [build/win32]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-${ORVELER_WIN32_BUILD:-build/win32}}
exe="$build/tests/wine/colour_depth_check.exe"
[ -f "$exe" ] || { echo "wine-colour-depth: $exe not found (build the win32 preset first)"; exit 2; }
exe=$(realpath "$exe")

source "$here/bench.sh"
export BENCH_XVFB_DEPTH=16
bench_init 180
bench_start_xvfb || exit 1
bench_make_prefix || exit 1
bench_release_keys

log="$BENCH_DIR/colour_depth_check.log"
bench_start_wine "$log" "$exe"
bench_wait "$BENCH_LAST_PID"
status=$?

tr -d '\r' <"$log" | grep -v '^CHECK ' | sed 's/^/     /'
passed=$(grep -c '^CHECK ok ' "$log")
failed=$(grep -c '^CHECK FAIL ' "$log")
grep -E '^CHECK ' "$log" | tr -d '\r' | sed -e 's/^CHECK ok /ok   /' -e 's/^CHECK FAIL /FAIL /'
grep -q '^screen colour depth: 16 bits' "$log" || { echo "FAIL the screen is 16-bit"; failed=$((failed + 1)); }
[ "$passed" -ge 3 ] || { echo "FAIL the check program ran to its end (status $status)"; failed=$((failed + 1)); }
echo "wine-colour-depth: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$status" -eq 0 ]
