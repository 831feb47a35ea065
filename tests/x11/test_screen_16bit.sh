#!/usr/bin/env bash
# The X11 desktop's screen reads on a 16-bit (5-6-5) Xvfb screen at 120 dots per inch: the
# other client's colours, captures against XGetImage, the screen's edges, 12 twips a pixel.
# Usage (from the repository root): tests/x11/test_screen_16bit.sh [linux build dir]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
checker="$build/tests/x11/desktop_check"
target="$build/tests/x11/target_window"
require_built x11-16bit linux "$checker" "$target"
# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
x11_session_start 16 120 || exit 1

log="$X11_DIR/target.log"
x11_start "$target" "$log" --seconds 120
x11_run_check "desktop_check screen" "$checker" screen "$log" 1024 768 120

checks_summary x11-16bit && [ "$passed" -gt 0 ]
