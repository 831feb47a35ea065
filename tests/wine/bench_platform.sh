#!/usr/bin/env bash
# On demand, not a test: what the screen reads, the yield and the checks before every input cost
# under Wine here (wine_bench.exe), and how much memory a minimal forms-runtime window program
# holds once started (idle_window.exe, VmRSS of its Wine process).
# Usage (from the repository root): tests/wine/bench_platform.sh [win32 build dir]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir win32 "${1:-}")
bench_exe="$build/tests/wine/wine_bench.exe"
idle_exe="$build/tests/wine/idle_window.exe"
require_built bench-platform win32 "$bench_exe" "$idle_exe"

# shellcheck source=../lib/wine_session.sh
source "$here/../lib/wine_session.sh"
session_init 180
session_start_xvfb || exit 1
session_make_prefix || exit 1

# Something on the screen to read: the idle window, which is also the memory sample.
session_start_wine "$SESSION_DIR/idle.log" "$(realpath "$idle_exe")"
idle=$SESSION_LAST_PID
session_find_window "Orveler idle window" 20 >/dev/null || exit 1
sleep 2

# The Windows process is the wine loader under the timeout that started it.
rss_of_tree() {
  local pid=$1 child total=0 rss
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  echo "${rss:-0} $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
  for child in $(pgrep -P "$pid"); do rss_of_tree "$child"; done
}
echo "memory of the idle window program (VmRSS, kB, per process under its launcher):"
rss_of_tree "$idle" | awk '$1 > 0 {print "  " $0}'

session_start_wine "$SESSION_DIR/bench.log" "$(realpath "$bench_exe")"
session_wait "$SESSION_LAST_PID"
tr -d '\r' <"$SESSION_DIR/bench.log"
