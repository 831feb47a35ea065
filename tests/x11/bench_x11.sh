#!/usr/bin/env bash
# Measures the Linux edition natively on a 24-bit Xvfb screen under openbox (not part of the
# test command; run on demand), with a window of another client under the captured area, as the
# game would be:
#   - orveler's resident memory (VmRSS) with its terms window shown and after "I Agree", and the
#     size of its binary stripped as the packages carry it;
#   - the X11 desktop's hot paths alone (x11_bench), the checks a run makes before each input
#     among them, on one monitor and again on the screen split in two with xrandr;
#   - the rock search of the real engine on the real platform against its floor and against a
#     search reading pixel by pixel (search_bench).
# With ORVELER_BENCH_SESSION=wayland the same hot paths and search run under sway's Xwayland
# (tests/lib/sway_session.sh), where the screen is read from the windows' own contents: the
# figures to set against Xvfb's (orveler's memory is measured on Xvfb only). Run that as the
# user sway runs as, as in a user's session: run as root, the benchmarks are clients of another
# user's Xwayland, which cannot attach their shared-memory segment, and capture through XGetImage.
# Usage (from the repository root): tests/x11/bench_x11.sh [linux build dir] [rounds]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
rounds=${2:-31}
bench="$build/tests/x11/x11_bench"
search_bench="$build/tests/x11/search_bench"
target="$build/tests/x11/target_window"
orveler="$build/app/orveler"
require_built x11-bench linux "$bench" "$search_bench" "$target" "$orveler"
# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
X11_FIRST_DISPLAY=190  # the benchmark's displays
X11_LAST_DISPLAY=199
# shellcheck source=../lib/drive_linux.sh
source "$here/../lib/drive_linux.sh"
if [ "${ORVELER_BENCH_SESSION:-}" = wayland ]; then
  # shellcheck source=../lib/sway_session.sh
  source "$here/../lib/sway_session.sh"
  sway_session_start 1024 768 || { echo "x11-bench: sway did not start: $SWAY_FAILURE" >&2; exit 1; }
  echo "under sway's Xwayland on $DISPLAY"
else
  x11_session_start 24 96 || exit 1
fi
x11_start "$target" "$X11_DIR/target.log" --seconds 300
for _ in $(seq 100); do grep -q READY "$X11_DIR/target.log" 2>/dev/null && break; sleep 0.05; done
if [ "${ORVELER_BENCH_SESSION:-}" = wayland ]; then
  # Where openbox puts it on Xvfb: the top-left corner.
  swaymsg "[title=\"^x11-test-target\$\"] move position 0 0" >/dev/null 2>&1 ||
    swaymsg "[pid=$X11_LAST_PID] move position 0 0" >/dev/null 2>&1
  timeout 240 "$bench" "$rounds"
  timeout 240 "$search_bench" "$rounds"
  exit
fi

vm_rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null; }

# orveler's memory, as a user starts it: the terms window, then the main window.
drive_start_orveler "$orveler"
if drive_visible_window 'Orveler by Tessik' 30 >/dev/null; then
  sleep 1  # painted and settled
  echo "orveler VmRSS, terms window shown: $(vm_rss_kb "$DRIVE_ORVELER_PID") kB"
  if drive_agree; then
    sleep 1
    echo "orveler VmRSS, after \"I Agree\" (main window shown): $(vm_rss_kb "$DRIVE_ORVELER_PID") kB"
  fi
else
  echo "orveler showed no terms window; see $(drive_work_dir)/orveler.out"
fi
# It holds CTRL+S: gone before the search bench takes the stop key for its own main window.
kill "$DRIVE_ORVELER_PID" 2>/dev/null
wait "$DRIVE_ORVELER_PID" 2>/dev/null
strip -o "$X11_DIR/orveler.stripped" "$orveler"
echo "orveler binary: $(stat -c %s "$X11_DIR/orveler.stripped") bytes stripped ($(stat -c %s "$orveler") as built)"

timeout 240 "$bench" "$rounds"
xrandr --setmonitor '*bench-left' 400/100x768/200+0+0 screen >/dev/null 2>&1 &&
  xrandr --setmonitor bench-right 624/160x768/200+400+0 none >/dev/null 2>&1 &&
  echo "the screen split in two monitors:" &&
  timeout 240 "$bench" "$rounds" | grep -E -A7 '^GetCursorPos'
timeout 240 "$search_bench" "$rounds"
