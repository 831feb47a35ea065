#!/usr/bin/env bash
# The X11 desktop's screen reads on a 16-bit (5-6-5) Xvfb screen at 120 dots per inch: the
# other client's colours, captures against XGetImage, the screen's edges, 12 twips a pixel.
# Usage (from the repository root): tests/x11/test_screen_16bit.sh [linux build dir]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/linux}
check="$build/tests/x11/desktop_check"
target="$build/tests/x11/target_window"
for program in "$check" "$target"; do
  [ -x "$program" ] || { echo "x11-16bit: $program not found (build the linux preset first)"; exit 2; }
done
# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
x11_session_start 16 120 || exit 1

log="$X11_DIR/target.log"
x11_start "$target" "$log" --seconds 120
x11_run_check "desktop_check screen" "$check" screen "$log" 1024 768 120

echo "x11-16bit: $X11_PASSED passed, $X11_FAILED failed"
[ "$X11_FAILED" -eq 0 ] && [ "$X11_PASSED" -gt 0 ]
