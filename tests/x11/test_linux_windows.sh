#!/usr/bin/env bash
# orveler's windows on an Xvfb desktop with openbox, as another client sees them and as the user
# meets them: the window manager's hints (WM_CLASS, the buttons in _MOTIF_WM_HINTS, a fixed or
# free size in WM_NORMAL_HINTS), the number boxes' digits after Tab and typing, the Step ONE box
# modal to the main window (Start and HELP! behind it do nothing), the same main window before
# and after the stop notice, the terms notice's scroll bar, the help window closed from outside
# (an X error that must not end the program), and the X server going away (the program ends at
# once and says why).
# The timer contract on the FLTK host runs first (timer_contract_check); practice-mine's WM_CLASS
# is checked too. One line per check, then "linux-windows: N passed, M failed"; exit status 1
# on any failure.
#
#   tests/x11/test_linux_windows.sh [build/linux]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
orveler="$build/app/orveler"
timers="$build/tests/x11/timer_contract_check"
require_built linux-windows linux "$orveler" "$timers"

# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
# shellcheck source=../lib/drive_linux.sh
source "$here/../lib/drive_linux.sh"
x11_session_start 24 96 || {
  fail "Xvfb and openbox start"
  checks_summary linux-windows
  exit 1
}

# --- the form host's timers ----------------------------------------------------------------------
timer_out="$X11_DIR/timers.out"
"$timers" >"$timer_out" 2>&1
grep -E '^(ok  |FAIL) ' "$timer_out"
passed=$((passed + $(grep -c '^ok   ' "$timer_out")))
failed=$((failed + $(grep -c '^FAIL ' "$timer_out")))
grep -q '^timer-contract: ' "$timer_out" || fail "timer_contract_check ran to its end: $(tail -n 3 "$timer_out")"

HelpTitle="Tessik's Orveler: HELP"
StepOneTitle="Tessik's ORVELER: Step ONE"
StopTitle="Tessik's orveler"
HelpAt=(392 268)  # HELP! in Frame3: 8,184 + 352,72, size 65 x 25

StartAt=(464 268) # Start in Frame3: 8,184 + 424,72

orveler_alive() { kill -0 "$DRIVE_ORVELER_PID" 2>/dev/null; }
shown_count() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }

# _MOTIF_WM_HINTS as the Motif window manager's reference defines it: flags (1 functions,
# 2 decorations), then the functions (2 resize, 4 move, 8 minimise, 16 maximise, 32 close).
# No window of ours asks for maximising (16).
MotifResize=2 MotifMove=4 MotifMinimise=8 MotifClose=32
motif_functions() { xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/.*= *0x[0-9a-f]*, *\(0x[0-9a-f]*\).*/\1/p'; }
hex() { printf '0x%x' "$1"; }
# "W H" of the size range's minimum and maximum in WM_NORMAL_HINTS ("" when not set).
size_hint() {  # WINDOW minimum|maximum
  xprop -id "$1" WM_NORMAL_HINTS 2>/dev/null | sed -n "s/.*program specified $2 size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p"
}
client_size() { xwininfo -id "$1" 2>/dev/null | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'; }

# A window that offers the close box only, at a size the user cannot change.
check_close_box_only() {  # WHAT WINDOW
  local what=$1 id=$2 size
  check_equal "$what: WM_CLASS" "$(xprop -id "$id" WM_CLASS 2>/dev/null | sed 's/.*= //')" '"orveler", "Orveler"'
  check_equal "$what: the close box only (_MOTIF_WM_HINTS functions)" "$(motif_functions "$id")" "$(hex $((MotifMove | MotifClose)))"
  size=$(client_size "$id")
  check_equal "$what: a fixed size (WM_NORMAL_HINTS minimum and maximum)" "$(size_hint "$id" minimum) / $(size_hint "$id" maximum)" "$size / $size"
  if xprop -id "$id" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -qE '_NET_WM_ACTION_(RESIZE|MAXIMIZE)'; then
    fail "$what: the window manager offers no resizing or maximising"
  else
    pass "$what: the window manager offers no resizing or maximising"
  fi
}

# --- practice-mine's identity ----------------------------------------------------------------------
mine="$build/practice/linux/practice-mine"
if [ -x "$mine" ]; then
  x11_start "$mine" --seed 1 --log "$X11_DIR/mine.log" >"$X11_DIR/mine.out" 2>&1
  if mineWindow=$(drive_visible_window 'Practice Mine' 30); then
    check_equal "practice-mine: WM_CLASS" "$(xprop -id "$mineWindow" WM_CLASS 2>/dev/null | sed 's/.*= //')" '"practice-mine", "Practice-mine"'
  else
    fail "practice-mine shows its window"
  fi
  kill "$X11_LAST_PID" 2>/dev/null
fi

drive_start_orveler "$orveler"
if intro=$(drive_visible_window 'Orveler by Tessik' 30); then
  check_close_box_only "the terms window" "$intro"
  # The notice (Text1, 8,8, 353 x 353, on the active border's grey D4D0C8) has its vertical scroll
  # bar along its right edge: a strip there, clear of the arrows, is the bar's, not the notice's.
  sleep 0.5
  import -window root "$X11_DIR/terms.png" 2>/dev/null
  read -r sx sy <<<"$(drive_client_point "$intro" "${DRIVE_INTRO_CLIENT[@]}" $((8 + 353 - 12)) $((8 + 40)))"
  strip=$(convert "$X11_DIR/terms.png" -crop "8x260+$sx+$sy" -depth 8 txt:- 2>/dev/null | tail -n +2)
  notice=$(grep -c '#D4D0C8' <<<"$strip")
  if ((notice * 10 < 8 * 260)); then
    pass "the terms notice shows its vertical scroll bar ($notice of $((8 * 260)) pixels of the strip in the notice's grey)"
  else
    fail "the terms notice shows its vertical scroll bar: $notice of $((8 * 260)) pixels of the strip are the notice's grey"
  fi
fi
if ! drive_agree; then
  fail "the terms window shows and \"I Agree\" opens the main window"
  checks_summary linux-windows
  exit 1
fi
main=$DRIVE_MAIN_WINDOW
check_close_box_only "the main window" "$main"

# --- the number boxes after focus changes and typing -------------------------------------------
# Text2 (8,184 + 72,13, 25 x 19) and Text3 (8,184 + 220,29, 17 x 19), inside their sunken edge:
# the box's white shows around the dark digits. A box drawn black keeps white only behind its
# glyphs, far less than half of it.
TextBoxes=("Text2 80 197 25 19" "Text3 228 213 17 19")
BoxEdgePx=2
check_boxes_show_digits() {  # WHEN
  local shot="$X11_DIR/boxes.png" entry name x y w h point pixels white black
  import -window root "$shot" 2>/dev/null
  for entry in "${TextBoxes[@]}"; do
    read -r name x y w h <<<"$entry"
    point=$(drive_client_point "$main" "${DRIVE_MAIN_CLIENT[@]}" $((x + BoxEdgePx)) $((y + BoxEdgePx)))
    read -r x y <<<"$point"
    w=$((w - 2 * BoxEdgePx))
    h=$((h - 2 * BoxEdgePx))
    pixels=$(convert "$shot" -crop "${w}x${h}+$x+$y" -depth 8 txt:- 2>/dev/null | tail -n +2)
    white=$(grep -c '#FFFFFF' <<<"$pixels")
    # The digits' pixels: black, and the dark greys of their smoothed edges.
    black=$(convert "$shot" -crop "${w}x${h}+$x+$y" -colorspace Gray -threshold 50% -depth 8 txt:- 2>/dev/null |
      tail -n +2 | grep -c '#000000')
    if ((white * 2 >= w * h && black >= 3)); then
      pass "$name shows dark digits on white $1 ($white white, $black black of $((w * h)) pixels)"
    else
      fail "$name shows dark digits on white $1: $white white, $black black of $((w * h)) pixels"
    fi
  done
}
drive_focus "$main"
sleep 0.3
xdotool key Tab && sleep 0.2 && xdotool type 2 && sleep 0.2
xdotool key shift+Tab && sleep 0.2 && xdotool type 5 && sleep 0.2
xdotool key Tab Tab && sleep 0.5  # the focus on HELP!: neither box selected
check_boxes_show_digits "after Tab, typing and Tab again"

# --- the Step ONE box is modal to the main window -------------------------------------------------
# Moved off the Start button, the box stays the only one, and HELP! behind it opens nothing.
drive_focus "$main"
drive_click_client "$main" "${DRIVE_MAIN_CLIENT[@]}" "${StartAt[@]}"
if box=$(drive_visible_window "$StepOneTitle" 10); then
  check_close_box_only "the Step ONE box" "$box"
  xdotool windowmove --sync "$box" 600 480 2>/dev/null
  sleep 0.3
  # HELP! first: a second box would open in the middle of the screen, over HELP!.
  drive_click_client "$main" "${DRIVE_MAIN_CLIENT[@]}" "${HelpAt[@]}"
  sleep 1
  check_equal "HELP! behind the open Step ONE box opens no help window" "$(shown_count "$HelpTitle")" 0
  # One that opened all the same would cover Start.
  for id in $(xdotool search --onlyvisible --name "^$HelpTitle\$" 2>/dev/null); do xdotool windowunmap "$id"; done
  drive_click_client "$main" "${DRIVE_MAIN_CLIENT[@]}" "${StartAt[@]}"
  sleep 1
  check_equal "Start behind the open Step ONE box opens no second box" "$(shown_count "$StepOneTitle")" 1
  # The box answered: the main window goes down to its bar and the first calibration step waits.
  check "OK takes the Step ONE box away" drive_answer_box "$StepOneTitle"
else
  fail "Start shows the Step ONE box"
fi

# --- the stop notice keeps the main window -----------------------------------------------------------
# CTRL+S during calibration: "Orveling stopped.", then the main window comes back to the front,
# the same X window as before.
sleep 0.5
xdotool key --clearmodifiers ctrl+s
if drive_answer_box "$StopTitle"; then
  pass "CTRL+S shows the stop notice and OK takes it away"
  sleep 0.5
  if xdotool search --onlyvisible --name '^Orveler by Tessik$' 2>/dev/null | grep -qx "$main"; then
    pass "after the notice the main window is shown again in its own X window ($main)"
  else
    fail "after the notice the main window is shown again in its own X window ($main); shown now: $(xdotool search --onlyvisible --name '^Orveler by Tessik$' 2>/dev/null | tr '\n' ' ')"
  fi
else
  fail "CTRL+S shows the stop notice and OK takes it away"
fi

# --- the help window closed by another client --------------------------------------------------
# The window goes while FLTK still draws into it: the X errors that follow are ignored.
drive_focus "$main"
drive_click_client "$main" "${DRIVE_MAIN_CLIENT[@]}" "${HelpAt[@]}"
if help=$(drive_visible_window "$HelpTitle" 10); then
  check_equal "the help window: WM_CLASS" "$(xprop -id "$help" WM_CLASS 2>/dev/null | sed 's/.*= //')" '"orveler", "Orveler"'
  check_equal "the help window: sizable, with minimise and close, no maximise (_MOTIF_WM_HINTS functions)" \
    "$(motif_functions "$help")" "$(hex $((MotifResize | MotifMove | MotifMinimise | MotifClose)))"
  check_equal "the help window: no fixed size (WM_NORMAL_HINTS maximum)" "$(size_hint "$help" maximum)" ""
  xdotool windowclose "$help" 2>/dev/null
  sleep 2
  check "orveler goes on after its help window is closed from outside" orveler_alive
else
  fail "HELP! opens the help window"
fi

# --- the X server goes away ----------------------------------------------------------------------
# Its display's server stops under it: orveler ends at once, non-zero, and says why.
out="$(drive_work_dir)/orveler.out"
x11_server_pid=${X11_PIDS[0]}
kill "$x11_server_pid" 2>/dev/null
ended=no
for _ in $(seq 50); do
  orveler_alive || { ended=yes; break; }
  sleep 0.1
done
check_equal "orveler ends within 5 s of the X server going away" "$ended" yes
wait "$DRIVE_ORVELER_PID" 2>/dev/null
status=$?
if [ "$ended" = yes ] && [ "$status" -ne 0 ]; then pass "it exits non-zero ($status)"; else fail "it exits non-zero (status $status)"; fi
if grep -q "connection to the X display \"$DISPLAY\" was lost" "$out"; then
  pass "it says on standard error that the connection to the display was lost"
else
  fail "it says on standard error that the connection to the display was lost; it wrote:"
  sed 's/^/       /' "$out"
fi

checks_summary linux-windows
