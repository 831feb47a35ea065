#!/usr/bin/env bash
# A run of the tool while another program holds CTRL+S as its own hot key, the same for
# Orveler.exe under Wine and orveler on X11: the other program and the practice mine started,
# "I Agree" brings the warning that CTRL+S is taken, OK; the set-up step by step; mining;
# CTRL+SHIFT+S does not stop it; CTRL+S over the mine brings "Orveling stopped." all the same,
# and the other program gets the key too; nothing reaches the mine after the stop message; the
# main window closed, after which CTRL+S goes on reaching the other program. Source it after
# tests/lib/checks.sh and the desktop's driver (tests/lib/drive_wine.sh or
# tests/lib/drive_linux.sh), with the other program started and holding the key:
#
#   HELD_SUITE=wine-stop-key-held    # the suite's name, for its summary when it gives up
#   held_key_play ORVELER MINE HOLDER_LOG PRESS_PATTERN
#
# HOLDER_LOG: the other program's log; PRESS_PATTERN: an extended regex of its line for one
# press of CTRL+S it received.

HELD_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=mine_log_checks.sh
source "$HELD_HERE/mine_log_checks.sh"

HeldPickaxes=3
HeldOreAtStart=10  # far from full: the run mines, and the stop comes before any drop pass
HeldWarningTitle="Orveler"
HELD_SUITE=${HELD_SUITE:-held-key}
HELD_INTRO=""

held_key_presses() {  # HOLDER_LOG PRESS_PATTERN
  grep -cE -- "$2" "$1" 2>/dev/null || true
}

# "I Agree"; the warning comes up as the main window loads.
held_key_agree() {
  local intro
  intro=$(drive_visible_window 'Orveler by Tessik' 30) || return 1
  HELD_INTRO=$intro
  sleep 0.5
  drive_focus "$intro"
  drive_click_client "$intro" "${DRIVE_INTRO_CLIENT[@]}" "${DRIVE_AGREE_AT[@]}" || return 1
  drive_visible_window "$HeldWarningTitle" 15 >/dev/null
}

# OK on the warning; then the main window is shown and the terms window is not.
held_key_answer_warning() {
  drive_answer_box "$HeldWarningTitle" 02-key-taken || return 1
  local end=$(($(date +%s) + 10)) id
  while (($(date +%s) <= end)); do
    id=$(xdotool search --onlyvisible --name '^Orveler by Tessik$' 2>/dev/null | grep -vx "$HELD_INTRO" | head -n 1)
    if [ -n "$id" ]; then
      DRIVE_MAIN_WINDOW=$id
      drive_window_hidden "$HELD_INTRO" 5
      return
    fi
    sleep 0.1
  done
  drive_note "no main window after the warning"
  return 1
}

# True when no stop message comes within the given seconds.
held_key_no_stop() {  # SECONDS
  ! drive_visible_window "Tessik's orveler" "$1" >/dev/null 2>&1
}

held_key_give_up() {  # WHAT
  fail "$1"
  drive_shot failed
  checks_summary "$HELD_SUITE"
  exit
}

held_key_play() {  # ORVELER MINE HOLDER_LOG PRESS_PATTERN
  local orveler=$1 mine=$2 holderLog=$3 press=$4 step what before endLine late
  drive_start_mine "$mine" --seed 7 --pickaxes "$HeldPickaxes" --ore "$HeldOreAtStart" ||
    held_key_give_up "the practice mine opens its window"
  drive_start_orveler "$orveler"

  local steps=(
    "\"I Agree\" brings the warning that CTRL+S is taken by another program|held_key_agree"
    "OK takes the warning away and the main window shows|held_key_answer_warning"
    "the pickaxe count is typed into the main window|drive_type_pickaxes $HeldPickaxes"
    "Start shows \"Tessik's ORVELER: Step ONE\" and OK takes it away|drive_press_start"
    "HOME over an ore pixel brings \"Tessik's ORVELER: Step TWO\"|drive_calibrate_rock"
    "HOME over the buckle|drive_calibrate_buckle"
  )
  for step in "${steps[@]}"; do
    what=${step%%|*}
    # shellcheck disable=SC2086
    if ${step#*|}; then pass "$what"; else held_key_give_up "$what"; fi
  done

  check "ore is mined" drive_wait_log ' game ore ' 1 60
  drive_focus "$DRIVE_MINE_WINDOW"
  drive_key ctrl+shift+s
  check "CTRL+SHIFT+S is not the stop key: no stop message comes" held_key_no_stop 2
  before=$(held_key_presses "$holderLog" "$press")
  check "CTRL+S over the mine shows \"Orveling stopped.\" all the same, and OK takes it away" drive_stop
  check "the other program got that CTRL+S too" \
    test "$(held_key_presses "$holderLog" "$press")" -gt "$before"
  check "closing the main window ends $DRIVE_PROGRAM_NAME" drive_close_main
  endLine=$(drive_lines)
  late=$(mine_log_inputs_between "$DRIVE_LOG" "$DRIVE_STOP_LINE" "$endLine")
  if [ "$DRIVE_STOP_LINE" -gt 0 ] && [ -z "$late" ]; then
    pass "no input reached the mine after the stop message appeared"
  else
    fail "no input reached the mine after the stop message appeared (log lines $DRIVE_STOP_LINE to $endLine):"
    head -n 10 <<<"$late" | sed 's/^/       /'
  fi

  before=$(held_key_presses "$holderLog" "$press")
  drive_focus "$DRIVE_MINE_WINDOW"
  drive_key ctrl+s
  sleep 1
  check "once $DRIVE_PROGRAM_NAME has ended, CTRL+S still reaches the other program" \
    test "$(held_key_presses "$holderLog" "$press")" -gt "$before"
  drive_close_mine
  echo "     mine: $(drive_progress)"
}
