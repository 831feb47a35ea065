#!/usr/bin/env bash
# Plays a whole orveler run against practice-mine on an Xvfb + openbox desktop, as a user would
# with the mouse and keyboard (xdotool): "I Agree", the pickaxe count typed, Start, Step ONE
# confirmed, HOME over an ore pixel, Step TWO confirmed, HOME over the bag's buckle; mining and
# dropping watched through the mine's log; CTRL+S, the stop notice confirmed, the main window
# closed. Sourced by tests/x11/test_e2e_linux.sh and scripts/demo.sh --linux, after
# tests/lib/x11_session.sh (which starts the desktop and kills what was started).
#
# Every step waits for what it needs (a window by title, a line in the mine's log) with a time
# limit and returns non-zero when it does not come, after a note on stderr. Screenshots go to
# LDRIVE_SHOTS when it is set (ldrive_shot NAME).

LDRIVE_SHOTS=${LDRIVE_SHOTS:-}
LDRIVE_LOG=""
LDRIVE_MINE_PID=""
LDRIVE_MINE_WINDOW=""
LDRIVE_ORVELER_PID=""
LDRIVE_MAIN_WINDOW=""
LDRIVE_STOP_LINE=0

# Centres of the controls used, in client pixels at 96 dpi (the windows' designs).
LDRIVE_AGREE_AT=(324 380)     # "I Agree": 288,368 size 73 x 25
LDRIVE_PICKAXES_AT=(92 206)   # Text2 in Frame3: 8,184 + 72,13, size 25 x 19
LDRIVE_START_AT=(464 268)     # Start in Frame3: 8,184 + 424,72, size 65 x 25
LDRIVE_ORE_HEX="B07040"       # the ore rock's most common colour, as ImageMagick writes it

ldrive_note() { echo "drive: $*" >&2; }

ldrive_shot() {
  [ -n "$LDRIVE_SHOTS" ] || return 0
  mkdir -p "$LDRIVE_SHOTS"
  import -window root "$LDRIVE_SHOTS/$1.png" 2>/dev/null && ldrive_note "screenshot $LDRIVE_SHOTS/$1.png"
}

# The id of a shown window with exactly this title, waiting up to the timeout.
ldrive_visible_window() {  # TITLE [LIMIT]
  local title=$1 limit=${2:-10} id
  local end=$(($(date +%s) + limit))
  while (($(date +%s) <= end)); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  ldrive_note "no window titled '$title' shown after ${limit}s"
  return 1
}

ldrive_window_gone() {  # TITLE [LIMIT]
  local title=$1 limit=${2:-10}
  local end=$(($(date +%s) + limit))
  while (($(date +%s) <= end)); do
    xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  ldrive_note "window '$title' still shown after ${limit}s"
  return 1
}

ldrive_window_hidden() {  # WINDOW LIMIT
  local end=$(($(date +%s) + $2))
  while (($(date +%s) <= end)); do
    xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  ldrive_note "window $1 still shown"
  return 1
}

# A client point of a window on the screen: the window manager's frame lies outside the X
# window, whose own origin is the client area's.
ldrive_click_client() {  # WINDOW X Y
  local info x y
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  x=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
  xdotool mousemove --sync $((x + $2)) $((y + $3)) click 1
}

ldrive_focus() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" 2>/dev/null; }

ldrive_count() { grep -cE -- "$1" "$LDRIVE_LOG" 2>/dev/null || true; }
ldrive_lines() { grep -c '' "$LDRIVE_LOG" 2>/dev/null || echo 0; }

ldrive_progress() {
  printf 'mined %d, dropped %d, pickaxes lost %d, menus %d, missed clicks %d, camera turns %d\n' \
    "$(ldrive_count ' game ore ')" "$(ldrive_count ' game drop .*item=ore')" "$(ldrive_count ' game drop .*loss=1')" \
    "$(ldrive_count ' game menu-open ')" "$(ldrive_count ' game miss ')" "$(ldrive_count ' game camera ')"
}

# Waits until at least COUNT lines match PATTERN, up to LIMIT seconds; with LDRIVE_PROGRESS_EVERY
# set (seconds), prints the progress line that often meanwhile.
ldrive_wait_log() {  # PATTERN COUNT LIMIT
  local pattern=$1 count=$2 limit=$3 start
  start=$(date +%s)
  local end=$((start + limit)) next=$((start + ${LDRIVE_PROGRESS_EVERY:-0}))
  while (($(date +%s) <= end)); do
    (($(ldrive_count "$pattern") >= count)) && return 0
    if [ -n "${LDRIVE_PROGRESS_EVERY:-}" ] && (($(date +%s) >= next)); then
      echo "  after $(($(date +%s) - start)) s: $(ldrive_progress)"
      next=$(($(date +%s) + LDRIVE_PROGRESS_EVERY))
    fi
    if [ -n "$LDRIVE_ORVELER_PID" ] && ! kill -0 "$LDRIVE_ORVELER_PID" 2>/dev/null; then
      ldrive_note "orveler ended while waiting for '$pattern'"
      return 1
    fi
    sleep 0.2
  done
  ldrive_note "waited ${limit}s for $count lines like '$pattern', saw $(ldrive_count "$pattern")"
  return 1
}

ldrive_process_ended() {  # PID LIMIT
  for _ in $(seq 1 $(($2 * 10))); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  ldrive_note "process $1 still running after $2 s"
  return 1
}

# --- the programs ---------------------------------------------------------------------------------

ldrive_start_mine() {  # PROGRAM ARGS...
  local program=$1
  shift
  rm -f "$LDRIVE_LOG"
  x11_start "$program" "$@" --log "$LDRIVE_LOG"
  LDRIVE_MINE_PID=$X11_LAST_PID
  LDRIVE_MINE_WINDOW=$(ldrive_visible_window 'Practice Mine' 15) || return 1
  ldrive_wait_log ' game start ' 1 10
}

ldrive_start_orveler() {  # PROGRAM
  x11_start "$1"
  LDRIVE_ORVELER_PID=$X11_LAST_PID
}

# The terms window: "I Agree"; the main window is shown and the terms window is not.
ldrive_agree() {
  local intro id
  intro=$(ldrive_visible_window 'Orveler by Tessik' 15) || return 1
  sleep 0.5
  ldrive_shot 01-terms
  ldrive_click_client "$intro" "${LDRIVE_AGREE_AT[@]}" || return 1
  local end=$(($(date +%s) + 10))
  while (($(date +%s) <= end)); do
    id=$(xdotool search --onlyvisible --name '^Orveler by Tessik$' 2>/dev/null | grep -vx "$intro" | head -n 1)
    if [ -n "$id" ]; then
      LDRIVE_MAIN_WINDOW=$id
      ldrive_window_hidden "$intro" 5
      return
    fi
    sleep 0.1
  done
  ldrive_note "no main window after \"I Agree\""
  return 1
}

# Types the pickaxe count into the pickaxe box, replacing what it holds (not with Home: step
# one would take an earlier press of HOME for its own).
ldrive_type_pickaxes() {  # COUNT
  ldrive_click_client "$LDRIVE_MAIN_WINDOW" "${LDRIVE_PICKAXES_AT[@]}" || return 1
  xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type "$1"
  sleep 0.3
  ldrive_shot 02-main-window
}

# Finds a message box by its title, takes a picture, presses Return in it, waits till it is gone.
ldrive_answer_box() {  # TITLE [SCREENSHOT]
  local box
  box=$(ldrive_visible_window "$1" 15) || return 1
  sleep 0.3
  [ -n "${2:-}" ] && ldrive_shot "$2"
  for _ in 1 2 3; do
    ldrive_focus "$box"
    xdotool key Return
    ldrive_window_gone "$1" 3 2>/dev/null && return 0
  done
  ldrive_window_gone "$1" 1
}

ldrive_press_start() {
  ldrive_click_client "$LDRIVE_MAIN_WINDOW" "${LDRIVE_START_AT[@]}" || return 1
  ldrive_answer_box "Tessik's ORVELER: Step ONE" 03-step-one
}

# A pixel of the ore colour on an ore rock as the screen shows it now, nearest a rock's centre.
ldrive_find_ore_pixel() {
  local shot="$X11_DIR/find-ore.png" rx ry found
  import -window root "$shot" 2>/dev/null || return 1
  while read -r rx ry; do
    found=$(convert "$shot" -crop "41x41+$((rx - 20))+$((ry - 20))" -depth 8 txt:- 2>/dev/null |
      awk -v hex="#$LDRIVE_ORE_HEX" -v ox=$((rx - 20)) -v oy=$((ry - 20)) '
        index($0, hex) {
          split($1, p, /[,:]/); dx = p[1] - 20; dy = p[2] - 20; d = dx * dx + dy * dy
          if (best == "" || d < best) { best = d; x = ox + p[1]; y = oy + p[2] }
        }
        END { if (best != "") print x, y }')
    [ -n "$found" ] && { echo "$found"; return 0; }
  done < <(grep ' game rock rock=[0-9]* kind=ore' "$LDRIVE_LOG" | sed 's/.* x=\([0-9]*\) y=\([0-9]*\).*/\1 \2/')
  ldrive_note "no ore pixel on the screen"
  return 1
}

# HOME held long enough for a 100 ms poll to see it down. The desktop reads HOME from the raw
# key events, wherever the focus is.
ldrive_hold_home() {
  xdotool keydown Home
  sleep 0.4
  xdotool keyup Home
}

ldrive_calibrate_rock() {
  sleep 0.5  # the main window has gone down to its bar
  local at
  at=$(ldrive_find_ore_pixel) || return 1
  # shellcheck disable=SC2086
  xdotool mousemove --sync $at
  ldrive_note "rock sample at $at"
  ldrive_hold_home
  ldrive_answer_box "Tessik's ORVELER: Step TWO" 04-step-two
}

ldrive_calibrate_buckle() {
  sleep 0.5
  local buckle
  buckle=$(sed -n '1s/.* buckle=\([0-9]*\),\([0-9]*\).*/\1 \2/p' "$LDRIVE_LOG")
  [ -n "$buckle" ] || { ldrive_note "no buckle in the mine's log"; return 1; }
  # The camera key goes to the window with the focus: the game's.
  ldrive_focus "$LDRIVE_MINE_WINDOW"
  # shellcheck disable=SC2086
  xdotool mousemove --sync $buckle
  ldrive_note "buckle at $buckle"
  ldrive_hold_home
}

ldrive_set_up() {  # PICKAXES
  ldrive_agree && ldrive_type_pickaxes "$1" && ldrive_press_start && ldrive_calibrate_rock && ldrive_calibrate_buckle
}

# CTRL+S over the game, as the user would press it; the stop notice comes up. LDRIVE_STOP_LINE
# keeps how many lines the mine's log had when it was seen.
ldrive_stop() {
  ldrive_focus "$LDRIVE_MINE_WINDOW"
  xdotool key ctrl+s
  local box
  box=$(ldrive_visible_window "Tessik's orveler" 15) || return 1
  LDRIVE_STOP_LINE=$(ldrive_lines)
  sleep 1.5  # nothing may reach the mine meanwhile
  ldrive_shot 08-stopped
  ldrive_focus "$box"
  xdotool key Return
  ldrive_window_gone "Tessik's orveler" 10
}

# The main window's close box, as the window manager gives it (Alt+F4 on the active window).
ldrive_close_main() {
  ldrive_focus "$LDRIVE_MAIN_WINDOW"
  xdotool key alt+F4
  ldrive_process_ended "$LDRIVE_ORVELER_PID" 15
}

ldrive_close_mine() {
  ldrive_focus "$LDRIVE_MINE_WINDOW"
  xdotool key alt+F4
  ldrive_process_ended "$LDRIVE_MINE_PID" 15
}

# Lets the run go on for SECONDS, printing the progress line every LDRIVE_PROGRESS_EVERY seconds
# (5 unless set). Fails if orveler ends meanwhile.
ldrive_watch() {  # SECONDS
  local start
  start=$(date +%s)
  local end=$((start + $1)) every=${LDRIVE_PROGRESS_EVERY:-5}
  local next=$((start + every))
  while (($(date +%s) < end)); do
    if (($(date +%s) >= next)); then
      echo "  after $(($(date +%s) - start)) s: $(ldrive_progress)"
      next=$((next + every))
    fi
    if [ -n "$LDRIVE_ORVELER_PID" ] && ! kill -0 "$LDRIVE_ORVELER_PID" 2>/dev/null; then
      ldrive_note "orveler ended"
      return 1
    fi
    sleep 0.2
  done
}
