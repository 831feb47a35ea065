#!/usr/bin/env bash
# The demo: builds Orveler.exe and the practice mine, and runs them together under Wine.
#
# On your display (DISPLAY set and answering), it starts both and tells you how to calibrate:
# you click into the mine, hover the rock and the buckle and press HOME yourself, watch it mine
# and drop, and stop it with CTRL+S. (Under Wine with your window manager, HOME and CTRL+S reach
# Orveler.exe only while a Wine window has the keyboard focus: hence the click into the mine
# before each HOME.) With no display it plays the same run by itself on a virtual X display (Xvfb), as
# the end-to-end test does, printing progress as it goes, and keeps screenshots and animations of
# the run in out/demo/: run.gif (all of it) and drop-pass.gif (the first drop pass, short).
# Either way it ends with the mine's counters and how long the rock searches took.
#
# `bash scripts/demo.sh --linux` shows the Linux edition instead: orveler and practice-mine built
# for Linux and played natively on a virtual X display (Xvfb with openbox) by the Linux
# end-to-end driver, with progress as it goes; screenshots in out/demo-linux/.
#
# The virtual display is a free one of :170 to :179 (--linux) or :91 to :159 (Wine); another
# range is given as ORVELER_DISPLAY_RANGE=FIRST-LAST, e.g.
#   ORVELER_DISPLAY_RANGE=300-309 bash scripts/demo.sh --linux
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD
say() { printf '\033[1m==> %s\033[0m\n' "$*"; }

Seed=7
Pickaxes=4
OreAtStart=20   # four more ore fill the inventory, so the first drop pass comes within a minute
MiningAfterDropS=30
RunGifScale=50%         # the whole run, small
DropPassGifScale=75%    # the short clip, large enough to read the menus
DropPassLeadMs=2500     # the clip starts this long before the bag's last ore is mined
DropPassTailMs=2500     # and ends this long after the pass's last drop

say "Installing what the build needs (apt-get, only what is missing)"
bash scripts/setup.sh || exit 1

# The end of either run: more mining, CTRL+S, the stop notice confirmed, the tool and the mine
# closed (by the driver sourced: the Wine one or the Linux one).
mine_a_while_then_stop() {
  say "Mining for another $MiningAfterDropS seconds"
  drive_watch "$MiningAfterDropS"
  drive_shot 07-mining 2>/dev/null
  say "CTRL+S"
  drive_stop 2>/dev/null && echo "  \"Orveling stopped.\" shown and confirmed" || echo "  no stop message"
  drive_close_main 2>/dev/null && echo "  the main window closed, $DRIVE_PROGRAM_NAME ended" ||
    echo "  $DRIVE_PROGRAM_NAME did not end"
  drive_close_mine 2>/dev/null
}

# The Linux edition: the same run, played natively on Xvfb and openbox.
linux_demo() {
  say "Building orveler and practice-mine for Linux on X11 (linux preset)"
  { cmake --preset linux >/dev/null && cmake --build --preset linux -j"$(nproc)"; } || exit 1
  local build=$root/build/linux out=$root/out/demo-linux
  rm -rf "$out"
  mkdir -p "$out"
  # shellcheck source=../tests/lib/x11_session.sh
  source "$root/tests/lib/x11_session.sh"
  X11_FIRST_DISPLAY=170
  X11_LAST_DISPLAY=179
  # shellcheck source=../tests/lib/drive_linux.sh
  source "$root/tests/lib/drive_linux.sh"
  DRIVE_SHOTS=$out
  DRIVE_LOG=$out/mine.log
  say "Starting a virtual X display with openbox"
  x11_session_start 24 96 || exit 1
  echo "  on $DISPLAY"
  say "Starting practice-mine (seed $Seed, $Pickaxes pickaxes, $OreAtStart ore) and orveler"
  drive_start_mine "$build/practice/linux/practice-mine" --seed "$Seed" --pickaxes "$Pickaxes" --ore "$OreAtStart" || exit 1
  drive_start_orveler "$build/app/orveler"
  say "Playing the user: \"I Agree\", $Pickaxes pickaxes, Start, OK; HOME over an ore pixel; OK; HOME over the buckle"
  drive_set_up "$Pickaxes" || { echo "  the set-up failed"; exit 1; }
  say "Mining until the bag is full and the ore is dropped"
  DRIVE_PROGRESS_EVERY=5
  drive_wait_log ' game drop slot=27 ' 1 120 2>/dev/null || echo "  no full drop pass yet"
  drive_shot 06-dropped 2>/dev/null
  mine_a_while_then_stop
  say "What the mine counted"
  echo "  $(drive_final_counters "$DRIVE_LOG")"
  echo "  the mine's log: $DRIVE_LOG"
  ls "$out"/*.png 2>/dev/null | sed 's/^/  screenshot: /'
}
if [ "${1:-}" = "--linux" ]; then
  linux_demo
  exit 0
fi

say "Building Orveler.exe and the practice mine (mingw-w64, i686)"
{ cmake --preset win32 >/dev/null && cmake --build --preset win32 -j"$(nproc)"; } || exit 1
build=$root/build/win32
orveler=$build/app/Orveler.exe
mine=$build/practice/PracticeMine.exe
out=$root/out/demo
mkdir -p "$out"
log=$out/mine.log

# shellcheck source=../tests/lib/drive_wine.sh
source "$root/tests/lib/drive_wine.sh"
# shellcheck source=../tests/lib/demo_frames.sh
source "$root/tests/lib/demo_frames.sh"

summary() {
  say "What the mine counted"
  local counters
  counters=$(drive_final_counters "$log")
  echo "  ${counters:-the mine wrote no counters (was it closed with Alt+F4?)}"
  DRIVE_LOG=$log
  echo "  as seen in its log: $(drive_progress)"
  say "How long the rock searches took (from the mine's log)"
  drive_search_times "$log" | sed 's/^/  /'
  echo "  the mine's log: $log"
}

on_your_display() {
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win32
  export WINEPREFIX=${WINEPREFIX:-$HOME/.orveler-wine}
  if [ ! -d "$WINEPREFIX" ]; then
    say "Making a Wine prefix in $WINEPREFIX (once)"
    wineboot -i >/dev/null 2>&1 && wineserver -w
  fi
  rm -f "$log"
  say "Starting the practice mine (it fills the top-left 1024 x 768 of your screen)"
  wine "$mine" --seed "$Seed" --pickaxes "$Pickaxes" --ore "$OreAtStart" --log "$(session_winpath "$log")" \
    >"$out/mine.out" 2>&1 &
  local minePid=$!
  for _ in $(seq 1 100); do grep -q ' game rock ' "$log" 2>/dev/null && break; sleep 0.1; done
  local rock buckle
  rock=$(tr -d '\r' <"$log" | sed -n 's/.* game rock rock=[0-9]* kind=ore x=\([0-9]*\) y=\([0-9]*\).*/\1, \2/p' | head -n 1)
  buckle=$(tr -d '\r' <"$log" | sed -n '1s/.* buckle=\([0-9]*\),\([0-9]*\).*/\1, \2/p')
  say "Starting Orveler.exe"
  wine "$orveler" >"$out/orveler.out" 2>&1 &
  local orvelerPid=$!
  cat <<EOF

  How to run it (the mine's pickaxes are in its first $Pickaxes slots; most of the bag is full):
   1. Click "I Agree". In the main window leave "I AM USING $Pickaxes PICKAXES" and 1 click
      per second, click Start, then OK. The main window goes down.
   2. Step ONE: click once on the mine's side panel below the inventory: under Wine, HOME
      and CTRL+S reach the Orveler only while a Wine window (the mine) has the keyboard.
      Then hover the middle of a brown (ore) rock, for example the one at ($rock), and
      press HOME.
   3. Step TWO comes up: click OK. Click once on the mine's side panel below the inventory
      again (so that it gets HOME, CTRL+S and the Left arrow the Orveler uses to turn the
      camera), then hover the gold buckle on the bag icon at ($buckle) and press HOME.
   4. Watch it mine; when the bag is full it drops the ore, slot by slot, keeping the pickaxes.
   5. CTRL+S stops it ("Orveling stopped." - click OK); should it not, click into the mine
      and press it again. Close the main window to end the Orveler, and the mine with Alt+F4
      (it then writes its counters).

EOF
  wait "$orvelerPid"
  say "Orveler.exe has ended; close the practice mine with Alt+F4 for its counters"
  wait "$minePid"
  summary
}

# From the mine's log, the span of its first drop pass in the mine's milliseconds, "FROM TO":
# from the choice of the rock whose ore filled the bag to the pass's last drop.
drop_pass_span() {
  tr -d '\r' <"$log" | awk '
    function ms(line) { sub(/^t=/, "", line); sub(/ .*/, "", line); return line + 0 }
    !started && / game mine-start / { mineAt = ms($0) }
    !started && / game ore / { lastOreMineAt = mineAt }
    / game slot-click / { started = 1 }
    started && / game menu-open target=rock / { ended = 1 }
    started && !ended && / game drop / { lastDrop = ms($0) }
    END { if (started && lastDrop) print lastOreMineAt, lastDrop }'
}

# The animations, from the frames taken while the run played. The mine's clock started about when
# its window came up (mineStartedAt, seconds since the epoch), which ties its log to the frames.
make_animations() {  # MINE_STARTED_AT
  local mineStartedAt=$1
  say "Making the animations of the run from $(frames_summary)"
  if frames_gif "$out/run.gif" "$RunGifScale"; then
    echo "  $out/run.gif ($(du -h "$out/run.gif" | cut -f1))"
  else
    echo "  could not make run.gif"
  fi
  local from to
  read -r from to < <(drop_pass_span)
  if [ -z "${to:-}" ]; then
    echo "  no drop pass in the mine's log: no drop-pass.gif"
    return
  fi
  local first last
  first=$(frames_at "$(awk -v s="$mineStartedAt" -v ms=$((from - DropPassLeadMs)) 'BEGIN { printf "%.3f", s + ms / 1000 }')")
  last=$(frames_at "$(awk -v s="$mineStartedAt" -v ms=$((to + DropPassTailMs)) 'BEGIN { printf "%.3f", s + ms / 1000 }')")
  if frames_gif "$out/drop-pass.gif" "$DropPassGifScale" "$first" "$last"; then
    echo "  $out/drop-pass.gif ($(du -h "$out/drop-pass.gif" | cut -f1), frames $first to $last)"
  else
    echo "  could not make drop-pass.gif"
  fi
}

# The same run, played by the end-to-end driver on a virtual display.
on_a_virtual_display() {
  say "No display: playing a run on a virtual display (Xvfb); screenshots go to out/demo/"
  rm -rf "$out"
  mkdir -p "$out"
  DRIVE_SHOTS=$out
  DRIVE_LOG=$log
  SESSION_KEEP=""
  session_init 600
  session_start_xvfb || exit 1
  say "Making a fresh Wine prefix"
  session_make_prefix || exit 1
  drive_prepare_prefix
  session_release_keys
  frames_start "$SESSION_DIR/frames"
  say "Starting the practice mine (seed $Seed, $Pickaxes pickaxes, $OreAtStart ore) and Orveler.exe"
  drive_start_mine "$mine" --seed "$Seed" --pickaxes "$Pickaxes" --ore "$OreAtStart" || exit 1
  local mineStartedAt
  mineStartedAt=$(date +%s.%N)
  drive_start_orveler "$orveler"
  say "Playing the user: \"I Agree\", $Pickaxes pickaxes, Start, OK"
  { drive_agree && drive_type_pickaxes "$Pickaxes" && drive_press_start; } 2>/dev/null || { echo "  the set-up failed"; exit 1; }
  say "Calibration step one: HOME over an ore pixel; OK on Step TWO"
  drive_calibrate_rock 2>/dev/null || { echo "  step one failed"; exit 1; }
  echo "  sampled the rock at ${DRIVE_ROCK_SAMPLE/ /, }"
  say "Calibration step two: HOME over the bag's buckle"
  drive_calibrate_buckle 2>/dev/null || { echo "  step two failed"; exit 1; }
  echo "  sampled the buckle at ${DRIVE_BUCKLE/ /, }"
  say "Mining until the bag is full and the ore is dropped"
  drive_shot_on ' game menu-open target=rock .*first=mine' 05-rock-menu 20 2>/dev/null
  DRIVE_PROGRESS_EVERY=5
  drive_wait_log ' game drop slot=13 ' 1 120 2>/dev/null && drive_shot_on ' game menu-open target=slot' 06-dropping 5 2>/dev/null
  drive_wait_log ' game drop slot=27 ' 1 60 2>/dev/null || echo "  no full drop pass yet"
  echo "  $(drive_progress)"
  mine_a_while_then_stop
  frames_stop
  summary
  ls "$out"/*.png 2>/dev/null | sed 's/^/  screenshot: /'
  make_animations "$mineStartedAt"
}

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  on_your_display
else
  on_a_virtual_display
fi
