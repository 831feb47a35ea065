#!/usr/bin/env bash
# orveler at 96, 144 and 192 dots per inch on a 1920 x 1080 Xvfb desktop with openbox: the dpi
# as a desktop's scale setting gives it (Xft.dpi in the X resource manager, set with xrdb before
# the program starts), and as the screen's size in millimetres gives it where Xft.dpi is not set
# (Xvfb -dpi 144). At each dpi:
# - from inside (dpi_check): the desktop reads that dpi; every window and control of the terms
#   window, the main window and the guide is its design's twips at 1440 / dpi twips per pixel;
#   the fonts are the design's points at that dpi, each label's the largest that fits; every
#   text fits its control; each picture is as large as its box and smoothly enlarged;
# - from outside, the program itself: the terms window's and the main window's client areas
#   (5535 x 5970 and 7770 x 4500 twips: 369 x 398 and 518 x 300 pixels at 96 dpi, 554 x 597 and
#   777 x 450 at 144, 738 x 796 and 1036 x 600 at 192), the terms window whole on the screen,
#   and the Step ONE box (after Start) centred on the main window, its owner.
# With DPI_SHOTS=DIR the windows' screenshots are left there as linux-WINDOW-DPI.png (terms, main,
# help: the guide on page 2; and the Step ONE box at 192 dpi).
#
#   tests/x11/test_dpi_linux.sh [build/linux]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")
orveler="$build/app/orveler"
dpiCheck="$build/tests/x11/dpi_check"
require_built linux-dpi linux "$orveler" "$dpiCheck"

# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
ScreenWidth=1920 ScreenHeight=1080
# shellcheck disable=SC2034 # read by x11_session_start
X11_SCREEN_SIZE=${ScreenWidth}x${ScreenHeight}
MillimetreDpi=144
x11_session_start 24 "$MillimetreDpi" || {
  fail "Xvfb and openbox start"
  checks_summary linux-dpi
  exit 1
}

# How Xft.dpi is set, the dpi, then the client areas of the terms window and the main window.
Cases=(
  "none   144 554x597 777x450"
  "Xft.dpi 96  369x398 518x300"
  "Xft.dpi 144 554x597 777x450"
  "Xft.dpi 192 738x796 1036x600"
)
Title='Orveler by Tessik'
StepOneTitle="Tessik's ORVELER: Step ONE"
AgreeAt96=(324 380)  # "I Agree" (Command1, 288,368, 73 x 25) at 96 dpi
HelpAt96=(392 268)   # HELP! in Frame3: 8,184 + 352,72, 65 x 25
StartAt96=(464 268)  # Start in Frame3: 8,184 + 424,72
NextAt96=(632 428)   # "Next Page >" (Command1, 592,416, 81 x 25)

# The client area's place and size: "X Y W H".
geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
shown() {  # TITLE [EXCEPT] -> the id of a shown window with that title, waiting up to 15 s
  local id end=$(($(date +%s) + 15))
  while (($(date +%s) <= end)); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${2:-none}" | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
click() {  # WINDOW X96 Y96 DPI: a point of the client area given at 96 dpi, scaled
  xdotool mousemove --window "$1" $(($2 * $4 / 96)) $(($3 * $4 / 96)) click 1 2>/dev/null
  sleep 0.5
}
shot() {  # WINDOW NAME DPI
  [ -n "${DPI_SHOTS:-}" ] || return 0
  mkdir -p "$DPI_SHOTS"
  sleep 0.5
  import -frame -window "$1" "$DPI_SHOTS/linux-$2-$3.png" 2>/dev/null
}
inside_checks() {  # DPI
  local out
  out=$("$dpiCheck" "$1" 2>&1)
  grep -E '^(ok  |FAIL) ' <<<"$out"
  passed=$((passed + $(grep -c '^ok   ' <<<"$out")))
  failed=$((failed + $(grep -c '^FAIL ' <<<"$out")))
  grep -q '^dpi-check: ' <<<"$out" || fail "dpi_check ran to its end at $1 dpi: $(tail -n 3 <<<"$out")"
}

for c in "${Cases[@]}"; do
  read -r how dpi intro main <<<"$c"
  if [ "$how" = none ]; then
    xrdb -remove 2>/dev/null
  else
    echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
  fi
  echo "== $dpi dpi ($how)"
  inside_checks "$dpi"

  x11_start "$orveler"
  pid=$X11_LAST_PID
  if ! terms=$(shown "$Title"); then
    fail "the terms window shows at $dpi dpi"
    kill "$pid" 2>/dev/null
    continue
  fi
  sleep 0.5
  read -r x y w h <<<"$(geometry "$terms")"
  check_equal "the terms window's client area at $dpi dpi" "${w}x$h" "$intro"
  check "the terms window lies on the ${ScreenWidth}x$ScreenHeight screen at $dpi dpi ($x,$y ${w}x$h)" \
    test "$x" -ge 0 -a "$y" -ge 0 -a $((x + w)) -le "$ScreenWidth" -a $((y + h)) -le "$ScreenHeight"
  shot "$terms" terms "$dpi"
  click "$terms" "${AgreeAt96[@]}" "$dpi"
  if ! mainWindow=$(shown "$Title" "$terms"); then
    fail "\"I Agree\" opens the main window at $dpi dpi"
    kill "$pid" 2>/dev/null
    continue
  fi
  sleep 0.5
  read -r mx my mw mh <<<"$(geometry "$mainWindow")"
  check_equal "the main window's client area at $dpi dpi" "${mw}x$mh" "$main"
  shot "$mainWindow" main "$dpi"

  click "$mainWindow" "${HelpAt96[@]}" "$dpi"
  if help=$(shown "Tessik's Orveler: HELP"); then
    click "$help" "${NextAt96[@]}" "$dpi"
    shot "$help" help "$dpi"
    xdotool windowclose "$help" 2>/dev/null || xdotool key --window "$help" alt+F4
    sleep 0.5
  else
    fail "HELP! opens the guide at $dpi dpi"
  fi

  # The Step ONE box over its owner: its centre on the main window's, across; down, within the
  # main window.
  click "$mainWindow" "${StartAt96[@]}" "$dpi"
  if box=$(shown "$StepOneTitle"); then
    read -r bx by bw bh <<<"$(geometry "$box")"
    check "the Step ONE box is centred on the main window at $dpi dpi (box $bx,$by ${bw}x$bh; main $mx,$my ${mw}x$mh)" \
      test $((2 * bx + bw - 2 * mx - mw)) -ge -4 -a $((2 * bx + bw - 2 * mx - mw)) -le 4 \
      -a $((by + bh / 2)) -ge "$my" -a $((by + bh / 2)) -le $((my + mh))
    [ "$dpi" = 192 ] && shot "$box" step-one "$dpi"
  else
    fail "Start opens the Step ONE box at $dpi dpi"
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
done

checks_summary linux-dpi
