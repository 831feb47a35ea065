#!/usr/bin/env bash
# Plays a whole run of the tool against the practice mine, as a user would with the mouse and
# the keyboard (xdotool): the terms accepted, the pickaxe count typed, Start, the two calibration
# steps (hover, HOME), the mining watched through the mine's log, CTRL+S, the main window closed.
# The same steps for Orveler.exe under Wine and for orveler on X11: sourced by the desktop's
# driver (tests/lib/drive_wine.sh, tests/lib/drive_linux.sh), which defines what differs there:
#
#   drive_xdo ARGS...              xdotool, under the session's time limit
#   drive_focus WINDOW             give a window the keyboard focus
#   drive_refocus WINDOW           make a window the active one, even when it has the X focus already
#   drive_raise_box BOX            make a message box the one that takes its key; false once it is gone
#   drive_press_box_button BOX     press the box's focused button (OK), every key event into the box
#   drive_client_point WINDOW CLIENT_W CLIENT_H X Y    a client point on the screen: "sx sy"
#   drive_start_program OUT PROGRAM ARGS...            start one in the background: DRIVE_LAST_PID
#   drive_log_argument PATH        the mine's --log argument for a file
#   drive_screenshot FILE          the whole screen as a PNG
#   drive_work_dir                 a folder of the session for the driver's own files
#   DRIVE_PROGRAM_NAME             the tool's name in notes ("Orveler.exe", "orveler")
#
# Every step waits for what it needs (a window by title, a line in the mine's log) with a
# time limit and returns non-zero when it does not come, after a note on stderr. Screenshots go
# to DRIVE_SHOTS when it is set (drive_shot NAME).

DRIVE_SHOTS=${DRIVE_SHOTS:-}
DRIVE_LOG=${DRIVE_LOG:-}  # the mine's log file (Linux path)
DRIVE_MINE_PID=""
DRIVE_MINE_WINDOW=""
DRIVE_ORVELER_PID=""
DRIVE_MAIN_WINDOW=""
DRIVE_PICKAXES=""     # as typed into the main window
DRIVE_STOP_LINE=0     # lines in the mine's log when the stop message was seen
DRIVE_ROCK_SAMPLE=""  # "x y" hovered at calibration step one
DRIVE_BUCKLE=""       # "x y" hovered at calibration step two
DRIVE_LAST_PID=""

# Client sizes of the tool's windows (pixels at 96 dpi), for desktops whose X window holds the
# frame too (Wine's unmanaged windows): a control's place follows from the X window's geometry.
DRIVE_INTRO_CLIENT=(369 398)
DRIVE_MAIN_CLIENT=(518 300)
# Centres of the controls used, in client pixels.
DRIVE_AGREE_AT=(324 380)     # "I Agree": 288,368 size 73 x 25
DRIVE_PICKAXES_AT=(92 206)   # Text2 in Frame3: 8,184 + 72,13, size 25 x 19
DRIVE_START_AT=(464 268)     # Start in Frame3: 8,184 + 424,72, size 65 x 25
DRIVE_CLICKS_AT=(236 222)    # Text3 in Frame3: 8,184 + 220,29, size 17 x 19

# The ore rock's most common colour in the mine, as ImageMagick writes it.
DRIVE_ORE_HEX="B07040"

drive_note() { echo "drive: $*" >&2; }

drive_shot() {
  [ -n "$DRIVE_SHOTS" ] || return 0
  mkdir -p "$DRIVE_SHOTS"
  drive_screenshot "$DRIVE_SHOTS/$1.png" && drive_note "screenshot $DRIVE_SHOTS/$1.png"
}

# The id of a mapped (shown) X window with exactly this title, waiting up to the timeout. The
# terms window and the main window share their caption, and a hidden window keeps its X window.
drive_visible_window() {
  local title=$1 limit=${2:-10} id
  local end=$(($(date +%s) + limit))
  while (($(date +%s) <= end)); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  drive_note "no window titled '$title' shown after ${limit}s"
  drive_report_programs
  return 1
}

# What a missing window leaves to go on: whether each started program still runs, the end of
# its output, and the titles of the windows that are shown.
drive_report_programs() {
  local name pid out
  for name in orveler mine; do
    if [ "$name" = orveler ]; then pid=$DRIVE_ORVELER_PID; else pid=$DRIVE_MINE_PID; fi
    [ -n "$pid" ] || continue
    if kill -0 "$pid" 2>/dev/null; then
      drive_note "$name (pid $pid) is running"
    else
      drive_note "$name (pid $pid) has ended"
    fi
    out="$(drive_work_dir)/$name.out"
    [ -s "$out" ] && tail -n 5 "$out" | sed "s/^/drive:   $name: /" >&2
  done
  local id shown=()
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    shown+=("'$(xdotool getwindowname "$id" 2>/dev/null)'")
  done
  drive_note "windows shown: ${shown[*]:-none}"
}

# True once no shown window carries this title (within the timeout).
drive_window_gone() {
  local title=$1 limit=${2:-10}
  local end=$(($(date +%s) + limit))
  while (($(date +%s) <= end)); do
    xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  drive_note "window '$title' still shown after ${limit}s"
  return 1
}

drive_click_client() {  # WINDOW CLIENT_W CLIENT_H X Y
  local point
  point=$(drive_client_point "$@") || return 1
  # shellcheck disable=SC2086
  drive_xdo mousemove --sync $point click 1
}

drive_key() { drive_xdo key --clearmodifiers "$@"; }
drive_hover() { drive_xdo mousemove --sync "$1" "$2"; }

# --- the mine's log ---------------------------------------------------------------------------

drive_count() {  # PATTERN: lines of the mine's log matching the extended regex
  grep -cE -- "$1" "$DRIVE_LOG" 2>/dev/null || true
}

drive_lines() { grep -c '' "$DRIVE_LOG" 2>/dev/null || echo 0; }

# "mined 3, dropped 12, lost 0, menus 9, misses 0, camera turns 4": the counters so far.
drive_progress() {
  printf 'mined %d, dropped %d, pickaxes lost %d, menus %d, missed clicks %d, camera turns %d\n' \
    "$(drive_count ' game ore ')" "$(drive_count ' game drop .*item=ore')" "$(drive_count ' game drop .*loss=1')" \
    "$(drive_count ' game menu-open ')" "$(drive_count ' game miss ')" "$(drive_count ' game camera ')"
}

# Waits until at least COUNT lines match PATTERN, up to LIMIT seconds; with DRIVE_PROGRESS_EVERY
# set (seconds), prints the progress line that often meanwhile.
drive_wait_log() {  # PATTERN COUNT LIMIT
  local pattern=$1 count=$2 limit=$3
  local start
  start=$(date +%s)
  local end=$((start + limit)) nextReport=$((start + ${DRIVE_PROGRESS_EVERY:-0}))
  while (($(date +%s) <= end)); do
    (($(drive_count "$pattern") >= count)) && return 0
    if [ -n "${DRIVE_PROGRESS_EVERY:-}" ] && (($(date +%s) >= nextReport)); then
      echo "  after $(($(date +%s) - start)) s: $(drive_progress)"
      nextReport=$(($(date +%s) + DRIVE_PROGRESS_EVERY))
    fi
    [ -n "$DRIVE_ORVELER_PID" ] && ! kill -0 "$DRIVE_ORVELER_PID" 2>/dev/null && {
      drive_note "$DRIVE_PROGRAM_NAME ended while waiting for '$pattern'"
      return 1
    }
    sleep 0.2
  done
  drive_note "waited ${limit}s for $count lines like '$pattern', saw $(drive_count "$pattern")"
  return 1
}

# --- the programs -------------------------------------------------------------------------------

# Starts the practice mine with the given arguments and a log file of ours, and waits for its
# window. DRIVE_LOG names the log (in the session's folder unless set before).
drive_start_mine() {  # PROGRAM ARGS...
  local program=$1
  shift
  DRIVE_LOG=${DRIVE_LOG:-$(drive_work_dir)/mine.log}
  rm -f "$DRIVE_LOG"
  drive_start_program "$(drive_work_dir)/mine.out" "$program" "$@" --log "$(drive_log_argument "$DRIVE_LOG")"
  DRIVE_MINE_PID=$DRIVE_LAST_PID
  if ! DRIVE_MINE_WINDOW=$(drive_visible_window 'Practice Mine' 30); then
    # Under Wine, the first program started in a fresh prefix has been seen to end at once on a
    # busy machine, without a window, a log line or a word of output (the wineserver of the
    # prefix's making still going away, it seems). Such a mine is started once more, and says so;
    # one that runs without its window, or ends again, fails the step.
    kill -0 "$DRIVE_MINE_PID" 2>/dev/null && return 1
    [ -s "$DRIVE_LOG" ] && return 1
    drive_note "the mine ended at its start without a window or a log line: started once more"
    drive_start_program "$(drive_work_dir)/mine.out" "$program" "$@" --log "$(drive_log_argument "$DRIVE_LOG")"
    DRIVE_MINE_PID=$DRIVE_LAST_PID
    DRIVE_MINE_WINDOW=$(drive_visible_window 'Practice Mine' 30) || return 1
  fi
  drive_wait_log ' game start ' 1 10
}

drive_start_orveler() {  # PROGRAM
  drive_start_program "$(drive_work_dir)/orveler.out" "$1"
  DRIVE_ORVELER_PID=$DRIVE_LAST_PID
}

# The terms window: "I Agree", then the main window is shown and the terms window is not.
drive_agree() {
  local intro
  # A minute: the first start of a program in a fresh Wine prefix can be slow on a busy machine.
  intro=$(drive_visible_window 'Orveler by Tessik' 60) || return 1
  sleep 0.5  # let it paint before the picture
  drive_shot 01-terms
  drive_focus "$intro"
  drive_click_client "$intro" "${DRIVE_INTRO_CLIENT[@]}" "${DRIVE_AGREE_AT[@]}" || return 1
  local end=$(($(date +%s) + 10)) id
  while (($(date +%s) <= end)); do
    # The main window: shown, with the same caption, and not the terms window.
    id=$(xdotool search --onlyvisible --name '^Orveler by Tessik$' 2>/dev/null | grep -vx "$intro" | head -n 1)
    if [ -n "$id" ]; then
      DRIVE_MAIN_WINDOW=$id
      drive_window_hidden "$intro" 5 || return 1
      return 0
    fi
    sleep 0.1
  done
  drive_note "no main window after \"I Agree\""
  return 1
}

drive_window_hidden() {  # WINDOW LIMIT
  local end=$(($(date +%s) + $2))
  while (($(date +%s) <= end)); do
    xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  drive_note "window $1 still shown"
  return 1
}

# Types the pickaxe count into the main window's pickaxe box, replacing what it holds.
drive_type_pickaxes() {  # COUNT
  DRIVE_PICKAXES=$1
  drive_focus "$DRIVE_MAIN_WINDOW"
  drive_click_client "$DRIVE_MAIN_WINDOW" "${DRIVE_MAIN_CLIENT[@]}" "${DRIVE_PICKAXES_AT[@]}" || return 1
  # Not Home or shift+Home: calibration step one would take an earlier press of HOME for its own.
  drive_key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  drive_xdo type --delay 30 "$1"
  sleep 0.3
  drive_shot 02-main-window
}

# Types the clicks per second into the main window's second box, replacing what it holds.
drive_type_clicks_per_second() {  # COUNT
  drive_focus "$DRIVE_MAIN_WINDOW"
  drive_click_client "$DRIVE_MAIN_WINDOW" "${DRIVE_MAIN_CLIENT[@]}" "${DRIVE_CLICKS_AT[@]}" || return 1
  drive_key End BackSpace BackSpace BackSpace
  drive_xdo type --delay 30 "$1"
  sleep 0.3
}

# Start, and OK on the Step ONE instructions; the main window then goes down to its bar.
drive_press_start() {
  drive_focus "$DRIVE_MAIN_WINDOW"
  drive_click_client "$DRIVE_MAIN_WINDOW" "${DRIVE_MAIN_CLIENT[@]}" "${DRIVE_START_AT[@]}" || return 1
  drive_answer_box "Tessik's ORVELER: Step ONE" 03-step-one
}

# Finds a message box by its title, takes a picture, presses its OK button from the keyboard and
# waits for it to go away, DRIVE_BOX_GONE_TIMEOUT_S at most; presses again when it stays (the key
# went elsewhere), but only while the box is there to be focused, so that no later key finds the
# window under it. Only a box still shown after every press is reported.
DRIVE_BOX_GONE_TIMEOUT_S=5
DRIVE_BOX_PRESSES=4
drive_answer_box() {  # TITLE [SCREENSHOT]
  local box
  box=$(drive_visible_window "$1" 15) || return 1
  sleep 0.3
  [ -n "${2:-}" ] && drive_shot "$2"
  local press
  for ((press = 1; press <= DRIVE_BOX_PRESSES; press++)); do
    xdotool search --onlyvisible --name "^${1}\$" 2>/dev/null | grep -qx "$box" || return 0
    drive_raise_box "$box" || break
    drive_press_box_button "$box"
    drive_window_gone "$1" "$DRIVE_BOX_GONE_TIMEOUT_S" 2>/dev/null && return 0
  done
  drive_window_gone "$1" 1
}

# Where the mine's window lies on the screen, "x y": the points in its log are its own, from its
# top-left corner. 0 0 unless a script moves the mine.
DRIVE_MINE_AT="0 0"

# A pixel of the ore colour on an ore rock, nearest a rock's centre: "x y". The rocks' centres
# come from the mine's log. While every ore rock is mined out, the screen is looked at again until
# one has come back (a rock respawns 4 to 9 s after it is mined), DRIVE_ORE_WAIT_S at most.
DRIVE_ORE_WAIT_S=12
drive_find_ore_pixel() {
  local end=$(($(date +%s) + DRIVE_ORE_WAIT_S))
  while (($(date +%s) <= end)); do
    drive_ore_pixel_now 2>/dev/null && return 0
    sleep 0.5
  done
  drive_ore_pixel_now
}

# The same, as the screen shows it now.
drive_ore_pixel_now() {
  local shot
  shot="$(drive_work_dir)/find-ore.png"
  drive_screenshot "$shot" || return 1
  local rx ry
  while read -r rx ry; do
    rx=$((rx + ${DRIVE_MINE_AT% *}))
    ry=$((ry + ${DRIVE_MINE_AT#* }))
    local found
    found=$(convert "$shot" -crop "41x41+$((rx - 20))+$((ry - 20))" -depth 8 txt:- 2>/dev/null |
      awk -v hex="#$DRIVE_ORE_HEX" -v ox=$((rx - 20)) -v oy=$((ry - 20)) '
        index($0, hex) {
          split($1, p, /[,:]/); dx = p[1] - 20; dy = p[2] - 20; d = dx * dx + dy * dy
          if (best == "" || d < best) { best = d; x = ox + p[1]; y = oy + p[2] }
        }
        END { if (best != "") print x, y }')
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
  done < <(grep ' game rock rock=[0-9]* kind=ore' "$DRIVE_LOG" | sed 's/.* x=\([0-9]*\) y=\([0-9]*\).*/\1 \2/')
  # The camera has turned the rocks away from their first places: any pixel of the ore colour in
  # the game view lies on an ore rock.
  local viewX=${DRIVE_MINE_AT% *} viewY=${DRIVE_MINE_AT#* } found
  found=$(convert "$shot" -crop "768x768+$viewX+$viewY" -depth 8 txt:- 2>/dev/null |
    awk -v hex="#$DRIVE_ORE_HEX" -v ox="$viewX" -v oy="$viewY" '
      index($0, hex) { split($1, p, /[,:]/); print ox + p[1], oy + p[2]; exit }')
  if [ -n "$found" ]; then
    echo "$found"
    return 0
  fi
  drive_note "no ore pixel on the screen"
  return 1
}

# Holds HOME over the point hovered long enough for a 100 ms poll to see it down, with the focus
# on the mine, as over the game (Wine's key state follows only keys that reach one of its
# windows; X11 reads HOME wherever the focus is). The pointer is nudged off the point and back
# first, and given a moment, so that the desktop has taken the pointer's place as its cursor
# position before the sample.
drive_hold_home() {
  local X Y
  eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^(X|Y)=')"
  drive_hover $((X + 1)) "$Y"
  drive_hover "$X" "$Y"
  sleep 0.3
  drive_focus "$DRIVE_MINE_WINDOW"
  drive_xdo keydown Home
  sleep 0.4
  drive_xdo keyup Home
}

# Calibration step one: hover an ore pixel, HOME; the Step TWO instructions come up, OK.
drive_calibrate_rock() {
  sleep 0.5  # the main window has gone down to its bar
  DRIVE_ROCK_SAMPLE=$(drive_find_ore_pixel) || return 1
  # shellcheck disable=SC2086
  drive_hover $DRIVE_ROCK_SAMPLE
  drive_note "rock sample at $DRIVE_ROCK_SAMPLE"
  drive_hold_home
  drive_answer_box "Tessik's ORVELER: Step TWO" 04-step-two
}

# Calibration step two: hover the bag's buckle, HOME; mining starts. The mine's first log line
# says where the buckle is. Once the tool mines it has put its own windows away (the main window
# down to its bar), which may have taken Wine's foreground from the mine while the X focus stayed
# there; the mine is made the active window again then, as a user clicking into the game would:
# the camera key goes to the window with the focus. That is done after a tick's last click, on
# the bag, so that no key of the tool's is under way meanwhile.
drive_calibrate_buckle() {
  sleep 0.5
  DRIVE_BUCKLE=$(sed -n '1s/.* buckle=\([0-9]*\),\([0-9]*\).*/\1 \2/p' "$DRIVE_LOG")
  [ -n "$DRIVE_BUCKLE" ] || { drive_note "no buckle in the mine's log"; return 1; }
  drive_hover $((${DRIVE_BUCKLE% *} + ${DRIVE_MINE_AT% *})) $((${DRIVE_BUCKLE#* } + ${DRIVE_MINE_AT#* }))
  drive_note "buckle at $DRIVE_BUCKLE in the mine"
  local bagClick bagClicksBefore
  bagClick=" in mouse left up x=${DRIVE_BUCKLE% *} y=${DRIVE_BUCKLE#* }"
  bagClicksBefore=$(drive_count "$bagClick")  # the user never clicks in the mine
  drive_hold_home
  drive_wait_log "$bagClick" $((bagClicksBefore + 1)) 30 || return 1
  drive_refocus "$DRIVE_MINE_WINDOW"
}

# The whole set-up: terms, pickaxes, Start, both calibration steps.
drive_set_up() {  # PICKAXES
  drive_agree && drive_type_pickaxes "$1" && drive_press_start && drive_calibrate_rock && drive_calibrate_buckle
}

# CTRL+S into the mine, as the user would press it over the game; the stop message comes up.
# DRIVE_STOP_LINE keeps how many lines the mine's log had when the message was seen.
drive_stop() { drive_stop_by drive_key ctrl+s; }

# The same with the keyboard on the mine and the stop brought by the command given (the stop
# switch run from outside, say): false when the command fails or no message comes.
drive_stop_by() {  # COMMAND ARGS...
  drive_focus "$DRIVE_MINE_WINDOW"
  "$@" || return 1
  drive_visible_window "Tessik's orveler" 15 >/dev/null || return 1
  DRIVE_STOP_LINE=$(drive_lines)
  # Leave the box open a moment: nothing may reach the mine meanwhile.
  sleep 1.5
  drive_answer_box "Tessik's orveler" 08-stopped
}

# Closes the main window as its close box would (Alt+F4 with the focus on it) and waits for the
# tool to end. Alt+F4 goes to the active window: the window is made that, whatever had the focus.
drive_close_main() {
  drive_refocus "$DRIVE_MAIN_WINDOW"
  drive_key alt+F4
  drive_process_ended "$DRIVE_ORVELER_PID" 15
}

# Closes the mine, which writes its counters as the log's last line.
drive_close_mine() {
  drive_refocus "$DRIVE_MINE_WINDOW"
  drive_key alt+F4
  drive_process_ended "$DRIVE_MINE_PID" 15
}

drive_process_ended() {  # PID LIMIT
  local tries
  for tries in $(seq 1 $(($2 * 10))); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  drive_note "process $1 still running after $2 s"
  return 1
}

# Lets the run go on for SECONDS, printing the progress line every DRIVE_PROGRESS_EVERY seconds
# (5 unless set). Fails if the tool ends meanwhile.
drive_watch() {  # SECONDS
  local start
  start=$(date +%s)
  local end=$((start + $1)) every=${DRIVE_PROGRESS_EVERY:-5} next
  next=$((start + every))
  while (($(date +%s) < end)); do
    if (($(date +%s) >= next)); then
      echo "  after $(($(date +%s) - start)) s: $(drive_progress)"
      next=$((next + every))
    fi
    [ -n "$DRIVE_ORVELER_PID" ] && ! kill -0 "$DRIVE_ORVELER_PID" 2>/dev/null && {
      drive_note "$DRIVE_PROGRAM_NAME ended"
      return 1
    }
    sleep 0.2
  done
}

# How long the rock searches took, from the mine's log. A mining tick that finds the rock colour
# moves the cursor onto the hit first and right-clicks there 200 ms later, so the move tells when
# its search ended; every mining tick ends with a click on the bag. A tick starts on a grid of the
# tick interval (1000 ms at one click per second) laid from the moment mining was enabled, or, when
# the tick before ran over its grid point, right after that tick's bag click. Within one stretch
# of mining (between drop passes) the grid's phase is the one under which every search is shortest
# (no search takes near a whole interval). Prints the searches of all ticks that hit, and of those
# right after an ore came in, when the rock is mined out and the search looks further for another.
drive_search_times() {  # LOG [INTERVAL_MS]
  local buckle
  buckle=$(tr -d '\r' <"$1" | sed -n '1s/.* buckle=\([0-9]*\),\([0-9]*\).*/x=\1 y=\2/p')
  tr -d '\r' <"$1" | awk -v period="${2:-1000}" -v bag="$buckle" '
    function ms(line) { sub(/^t=/, "", line); sub(/ .*/, "", line); return line + 0 }
    function xy(line) { match(line, /x=[0-9]+ y=[0-9]+/); return substr(line, RSTART, RLENGTH) }
    function mod(a) { a = a % period; return a < 0 ? a + period : a }
    / in move / { moveAt = ms($0); moveTo = xy($0) }
    / game ore / { afterOre = 1 }
    / game slot-click / { dropping = 1 }
    / in mouse left up / && xy($0) == bag { lastEnd = ms($0); tickEnded = 1 }
    / in mouse right down / {
      if (xy($0) != moveTo) next
      match($0, /x=[0-9]+/); if (substr($0, RSTART + 2, RLENGTH - 2) + 0 >= 768) next  # a slot, not the view
      if (dropping || stretches == 0) { stretches++; dropping = 0; tickEnded = 1 }
      if (!tickEnded) next  # a further hit in the same tick, after a menu without the option
      n++; at[n] = moveAt; prevEnd[n] = lastEnd; of[n] = stretches; oreBefore[n] = afterOre
      afterOre = 0; tickEnded = 0
    }
    END {
      for (s = 1; s <= stretches; s++) {
        best = -1
        for (i = 1; i <= n; i++) if (of[i] == s) {
          worst = 0
          for (j = 1; j <= n; j++) if (of[j] == s && mod(at[j] - at[i]) > worst) worst = mod(at[j] - at[i])
          if (best < 0 || worst < best) { best = worst; phaseAt[s] = at[i] }
        }
      }
      for (i = 1; i <= n; i++) {
        start = at[i] - mod(at[i] - phaseAt[of[i]])
        if (prevEnd[i] > start) start = prevEnd[i]
        print at[i] - start, oreBefore[i]
      }
    }' |
    sort -n | awk '
      function report(name, v, count) {
        if (count == 0) { printf "%s: none\n", name; return }
        p90 = int(count * 0.9 + 0.5)
        if (p90 < 1) p90 = 1
        printf "%s: %d, median %d ms, 90%% %d ms, max %d ms\n", name, count, v[int((count + 1) / 2)], v[p90], v[count]
      }
      { all[++n] = $1; if ($2) ore[++m] = $1 }
      END { report("searches", all, n); report("searches after an ore came in", ore, m) }'
}

# A screenshot as soon as the mine's log has a new line like PATTERN (within LIMIT seconds): a
# menu stays open for a few hundred milliseconds only.
drive_shot_on() {  # PATTERN NAME LIMIT
  local before
  before=$(drive_count "$1")
  local end=$(($(date +%s) + $3))
  while (($(date +%s) <= end)); do
    if (($(drive_count "$1") > before)); then
      drive_shot "$2"
      return 0
    fi
    sleep 0.03
  done
  return 1
}

# The mine's counters as it wrote them when it closed.
drive_final_counters() {  # LOG
  tr -d '\r' <"$1" | sed -n 's/^t=[0-9.]* game counters //p' | tail -n 1
}
