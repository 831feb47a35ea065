#!/usr/bin/env bash
# Measures the X11 desktop's hot paths natively on a 24-bit Xvfb screen under openbox (not
# part of the test command; run on demand). A window of another client lies under the
# captured area, as the game would.
# Usage (from the repository root): tests/x11/bench_x11.sh [linux build dir] [rounds]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/linux}
rounds=${2:-31}
bench="$build/tests/x11/x11_bench"
target="$build/tests/x11/target_window"
for program in "$bench" "$target"; do
  [ -x "$program" ] || { echo "x11-bench: $program not found (build the linux preset first)"; exit 2; }
done
source "$here/x11_session.sh"
x11_session_start 24 96 || exit 1
x11_start "$target" "$X11_DIR/target.log" --seconds 300
for _ in $(seq 100); do grep -q READY "$X11_DIR/target.log" 2>/dev/null && break; sleep 0.05; done
timeout 240 "$bench" "$rounds"
