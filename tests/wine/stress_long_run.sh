#!/usr/bin/env bash
# The real Orveler.exe under stress: a long run against PracticeMine.exe in hostile mode on the
# Wine session, set up as a user would (terms, pickaxe count, Start, the two HOME samples), then
# CTRL+S and the main window closed. Afterwards, from the mine's log:
#   - no pickaxe slot was ever right-clicked and no pickaxe dropped;
#   - every right click in the inventory is a slot point, every left click there the drop option
#     of the slot right-clicked just before it;
#   - every Left-arrow press is released before any other input, and none is left held;
#   - after CTRL+S the input ends within the bound the blocking waits allow.
# And Orveler.exe's memory (VmRSS of its Wine process) and its GDI, USER and kernel handle counts
# (OrvelerResources.exe) at the start and at the end of the run, which may grow by a few percent
# at most. Run on demand, not in CI:
#
#   tests/wine/stress_long_run.sh [MINUTES=20] [build/win32] [seed=11]
#
# STRESS_OUT=dir keeps the mine's log, the figures and screenshots there.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
minutes=${1:-20}
build=$(build_dir win32 "${2:-}")
seed=${3:-11}
pickaxes=4
out=$(realpath -m "${STRESS_OUT:-/tmp/orveler-stress}")
mkdir -p "$out"

# shellcheck source=../lib/drive_wine.sh
source "$here/../lib/drive_wine.sh"

orveler="$build/app/Orveler.exe"
mine="$build/practice/PracticeMine.exe"
counter="$build/tests/wine/stress/OrvelerResources.exe"
inspector="$build/tests/wine/inspector/OrvelerInspector.exe"
require_built stress win32 "$orveler" "$mine" "$counter" "$inspector"

# The stop must end the input within this many milliseconds of the CTRL press, not counting the
# time the stop notice is open (a menu scan that the stop interrupted goes on after it): the
# longest stretch without a yield is a hit found right after a yield (disk capture, 200 ms to
# the right click, 200 ms for the menu, the menu row's capture), its menu scan, then either the
# mining click (200 ms, the 20 ms turn, ClickINV's 100 ms) or, after the last probe, the 255 ms
# turn and ClickINV: 400 + 355 ms of waits. Under Wine the two captures, the scan's yields and
# the sleeps themselves cost real time on top, so the check allows a margin.
stop_bound_ms=755
stop_margin_ms=400
growth_percent=5

DRIVE_SHOTS=${STRESS_OUT:+$out/shots}
DRIVE_LOG="$out/mine.log"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The Linux process of Orveler.exe: the Wine process under the launcher whose command line
# names the exe and that holds the most memory.
orveler_unix_pid() {
  local pid=$1 child
  tree() {
    local p=$1 c
    echo "$p"
    for c in $(pgrep -P "$p"); do tree "$c"; done
  }
  local best="" bestRss=0 rss
  for child in $(tree "$pid"); do
    tr '\0' ' ' <"/proc/$child/cmdline" 2>/dev/null | grep -q 'Orveler.exe' || continue
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$child/status" 2>/dev/null)
    if [ -n "$rss" ] && ((rss > bestRss)); then best=$child bestRss=$rss; fi
  done
  echo "$best"
}

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
open_fds() { find "/proc/$1/fd" -mindepth 1 -maxdepth 1 2>/dev/null | grep -c '' || echo 0; }

# "gdi=N user=N handles=N" of Orveler.exe, from OrvelerResources.exe.
resource_counts() {
  session_run wine "$counter" 2>/dev/null | tr -d '\r' | sed -n 's/^pid=[0-9]* //p'
}
count_of() { tr ' ' '\n' <<<"$2" | sed -n "s/^$1=\\(-\\{0,1\\}[0-9]*\\)$/\\1/p"; }

# True when `after` grew by no more than the allowed percentage over `before` (or by at most
# `slack` units, for small counts); counts the system does not give (-1) pass with a note.
within_growth() {  # BEFORE AFTER SLACK
  local before=$1 after=$2 slack=$3
  if [ "$before" = "-1" ] || [ "$after" = "-1" ] || [ -z "$before" ] || [ -z "$after" ]; then
    echo "     (not counted by this system)"
    return 0
  fi
  ((after <= before + slack)) && return 0
  ((after * 100 <= before * (100 + growth_percent)))
}

session_init $((minutes * 60 + 600))
session_start_xvfb || exit 1
session_make_prefix || exit 1
drive_prepare_prefix

echo "== set-up: PracticeMine.exe --hostile --seed $seed, Orveler.exe with $pickaxes pickaxes"
drive_start_mine "$mine" --seed "$seed" --pickaxes "$pickaxes" --hostile || exit 1
drive_start_orveler "$orveler"
drive_set_up "$pickaxes" || { drive_shot setup-failed; fail "set-up"; exit 1; }
drive_wait_log ' game ore ' 1 120 || { drive_shot no-ore; fail "no ore mined within 2 minutes"; exit 1; }
unix_pid=$(orveler_unix_pid "$DRIVE_ORVELER_PID")
[ -n "$unix_pid" ] || { fail "no Linux process of Orveler.exe"; exit 1; }

# The first figures once the run has settled in: a drop pass has usually begun by then.
sleep 30
start_rss=$(rss_kb "$unix_pid")
start_fds=$(open_fds "$unix_pid")
start_counts=$(resource_counts)
echo "start: VmRSS ${start_rss} kB, ${start_fds} open files, ${start_counts:-no counts}"

echo "== mining for $minutes minutes"
run_start=$(date +%s)
run_end=$((run_start + minutes * 60))
while (($(date +%s) < run_end)); do
  sleep 60
  kill -0 "$DRIVE_ORVELER_PID" 2>/dev/null || { fail "Orveler.exe ended during the run"; break; }
  echo "  $((($(date +%s) - run_start) / 60)) min: VmRSS $(rss_kb "$unix_pid") kB; $(drive_progress)"
done
end_rss=$(rss_kb "$unix_pid")
end_fds=$(open_fds "$unix_pid")
end_counts=$(resource_counts)
echo "end:   VmRSS ${end_rss} kB, ${end_fds} open files, ${end_counts:-no counts}"
drive_shot before-stop

echo "== CTRL+S"
session_focus "$DRIVE_MINE_WINDOW"
press_wall=$(now_ms)
session_key ctrl+s
box=$(drive_visible_window "Tessik's orveler" 15) || { fail "no stop notice"; }
box_shown_wall=$(now_ms)
sleep 3  # the notice open a while: nothing may reach the mine meanwhile
drive_shot stopped
[ -n "${box:-}" ] && drive_answer_box "Tessik's orveler"
box_gone_wall=$(now_ms)
sleep 3  # a menu scan interrupted by the stop may still mine its rock now
# The close box of the main window (as the inspector sends it), which ends the program.
session_run wine "$inspector" close main >/dev/null 2>&1 || drive_close_main
drive_process_ended "$DRIVE_ORVELER_PID" 15 || { fail "Orveler.exe did not end when its window closed"; }
drive_close_mine || echo "     the mine did not end by itself"
grep -q ' game counters ' "$DRIVE_LOG" || echo "     no counters line at the end of the mine's log"

echo "== the mine's log: $(drive_lines) lines"
# One pass over the log checks the input invariants and measures the stop. Times are the mine's
# milliseconds; the stop notice's interval is placed on that clock from the wall clock, taking
# the CTRL press as the common point.
read -r violations stop_ms stop_adjusted_ms rights lefts spins summary < <(
  awk -v P="$pickaxes" -v boxFrom=$((box_shown_wall - press_wall)) -v boxTo=$((box_gone_wall - press_wall)) '
    function abs(v) { return v < 0 ? -v : v }
    function field(name,   i, kv) {
      for (i = 1; i <= NF; i++) { split($i, kv, "="); if (kv[1] == name) return kv[2] }
      return ""
    }
    function bad(what) { violations++; if (violations <= 20) print "violation: " what " (line " NR ": " $0 ")" > "/dev/stderr" }
    function slotPoint(k) { sx = bx - 66 + 43 * (k % 4); sy = by + 45 + 37 * int(k / 4) }
    function dropOption(k,   row, col) {
      row = int(k / 4); col = k % 4; slotPoint(k)
      if (row == 5) { ox = sx - 23; oy = sy + 16 }
      else if (row == 6 && col == 0) { ox = sx + 5; oy = sy - 19 }
      else if (row == 6) { ox = sx - 43; oy = sy - 28 }
      else { ox = sx - 24; oy = sy + 41 }
    }
    function inInventory(x, y) { return x >= bx - 96 && x < bx + 97 && y >= by + 22 && y < by + 292 }
    { t = substr($1, 3) + 0 }
    $2 == "game" && $3 == "start" { split(field("buckle"), b, ","); bx = b[1] + 0; by = b[2] + 0 }
    $2 == "game" && $3 == "drop" && field("loss") == "1" { bad("a pickaxe was dropped") }
    $2 != "in" { next }
    # The user: CTRL goes down once, for the stop. From then on every other input is the tool.
    $3 == "key" && field("vk") == "17" { if ($5 == "down" && press == "") press = t; next }
    $3 == "key" && field("vk") == "83" { next }
    {
      if (press != "" && t >= press && ($3 == "mouse" || $3 == "move" || ($3 == "key" && field("vk") == "37"))) lastInput = t
      if (spinFrom != "" && !($3 == "key" && field("vk") == "37" && $5 == "up")) bad("input while the Left arrow is held")
    }
    $3 == "key" && field("vk") == "37" {
      if ($5 == "down") { spinFrom = t; spins++ }
      else { if (spinFrom == "") bad("Left arrow released without a press"); spinFrom = "" }
      next
    }
    $3 == "mouse" && $5 == "down" {
      x = field("x") + 0; y = field("y") + 0
      for (k = 0; k < P; k++) {
        slotPoint(k)
        if (abs(x - sx) <= 19 && abs(y - sy) <= 16 && $4 == "right") bad("a pickaxe slot right-clicked")
      }
      if (!inInventory(x, y)) { lastRightSlot = -1; next }
      if ($4 == "right") {
        lastRightSlot = -1
        for (k = P; k < 28; k++) { slotPoint(k); if (x == sx && y == sy) lastRightSlot = k }
        if (lastRightSlot < 0) bad("a right click in the inventory off every slot point")
        rights++
      } else {
        if (lastRightSlot < 0) bad("a left click in the inventory without its slot right-clicked just before")
        else { dropOption(lastRightSlot); if (x != ox || y != oy) bad("a left click in the inventory off the drop option") }
        lastRightSlot = -1
        lefts++
      }
    }
    END {
      if (spinFrom != "") bad("the Left arrow left held at the end")
      if (press == "") { stop = -1; adjusted = -1 }
      else {
        stop = (lastInput == "" ? 0 : lastInput - press)
        # Not counting the time the notice was open before that last input.
        overlap = stop < boxFrom ? 0 : ((stop < boxTo ? stop : boxTo) - boxFrom)
        adjusted = stop - overlap
      }
      printf "%d %d %d %d %d %d ok\n", violations, stop, adjusted, rights, lefts, spins
    }' < <(tr -d '\r' <"$DRIVE_LOG")
)
echo "slot right clicks ${rights:-?}, drop clicks ${lefts:-?}, camera turns ${spins:-?}; $(drive_progress)"
check "no invariant broken in the mine's log (${violations:-?} violations)" [ "${violations:-1}" -eq 0 ]
echo "stop: last input ${stop_ms:-?} ms after the CTRL press, ${stop_adjusted_ms:-?} ms without the notice's time (bound ${stop_bound_ms} ms + ${stop_margin_ms} ms for Wine)"
within_stop_bound() { [ "${stop_adjusted_ms:--1}" -ge 0 ] && [ "${stop_adjusted_ms:-99999}" -le $((stop_bound_ms + stop_margin_ms)) ]; }
check "the input ended within the stop bound" within_stop_bound

start_gdi=$(count_of gdi "$start_counts") end_gdi=$(count_of gdi "$end_counts")
start_user=$(count_of user "$start_counts") end_user=$(count_of user "$end_counts")
start_handles=$(count_of handles "$start_counts") end_handles=$(count_of handles "$end_counts")
start_system=$(count_of system_handles "$start_counts") end_system=$(count_of system_handles "$end_counts")
check "VmRSS ${start_rss} -> ${end_rss} kB grows by at most ${growth_percent}%" within_growth "$start_rss" "$end_rss" 1024
check "GDI objects ${start_gdi:-?} -> ${end_gdi:-?}" within_growth "${start_gdi:--1}" "${end_gdi:--1}" 2
check "USER objects ${start_user:-?} -> ${end_user:-?}" within_growth "${start_user:--1}" "${end_user:--1}" 2
check "kernel handles ${start_handles:-?} -> ${end_handles:-?}" within_growth "${start_handles:--1}" "${end_handles:--1}" 2
check "handles in the system's table ${start_system:-?} -> ${end_system:-?}" within_growth "${start_system:--1}" "${end_system:--1}" 2
check "open files of the Wine process ${start_fds} -> ${end_fds}" within_growth "$start_fds" "$end_fds" 2

{
  echo "minutes=$minutes seed=$seed"
  echo "rss_start_kb=$start_rss rss_end_kb=$end_rss fds_start=$start_fds fds_end=$end_fds"
  echo "counts_start: $start_counts"
  echo "counts_end: $end_counts"
  echo "stop_ms=$stop_ms stop_adjusted_ms=$stop_adjusted_ms violations=$violations"
  echo "progress: $(drive_progress)"
} >"$out/figures.txt"
echo "figures in $out/figures.txt"
checks_summary stress
