#!/usr/bin/env bash
# Measures the X11 desktop's hot paths natively on a 24-bit Xvfb screen under openbox (not
# part of the test command; run on demand). A window of another client lies under the
# captured area, as the game would.
# Usage (from the repository root): tests/x11/bench_x11.sh [linux build dir] [rounds]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
rounds=${2:-31}
bench="$build/tests/x11/x11_bench"
target="$build/tests/x11/target_window"
require_built x11-bench linux "$bench" "$target"
# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
x11_session_start 24 96 || exit 1
x11_start "$target" "$X11_DIR/target.log" --seconds 300
for _ in $(seq 100); do grep -q READY "$X11_DIR/target.log" 2>/dev/null && break; sleep 0.05; done
timeout 240 "$bench" "$rounds"
