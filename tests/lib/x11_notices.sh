#!/usr/bin/env bash
# What a box of orveler's says, on X11: the box's picture beside a reference box
# (tests/x11/notice_box) made with the words it must say, the same title and icon, the two
# windows' insides compared above their buttons, pixel for pixel. xwd reads a window's inside from
# the screen, so the box is taken while it is up and on top, and the reference shown once the box
# has been answered. Sourced after tests/lib/x11_session.sh; NOTICE_BOX names the reference
# program.
#
#   notice_capture BOX                     the box's picture, now (one more for the next
#                                          notice_says)
#   notice_says TITLE TEXT [STYLE]         true when every picture taken since the last call shows
#                                          exactly TEXT (STYLE: MessageBox's, 0x40, the information
#                                          icon, unless given); NOTICE_DIFFERENCE says how one differed
# With DRIVE_SHOTS set, both pictures are kept there (box-N.png, box-N-reference.png).

NoticeButtonRowPx=47  # the OK button's row at the box's foot: 23 px and a 12 px margin each side

notice_picture() {  # WINDOW FILE
  xwd -silent -id "$1" 2>/dev/null | convert xwd:- "$2" 2>/dev/null
}

NOTICE_PICTURES=()
notice_capture() {  # BOX
  local file="$X11_DIR/notice-${#NOTICE_PICTURES[@]}.png"
  notice_picture "$1" "$file"
  NOTICE_PICTURES+=("$file")
}

# The window's picture once two taken a moment apart agree (it has been painted).
notice_settled_picture() {  # WINDOW FILE
  notice_picture "$1" "$2"
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    sleep 0.3
    notice_picture "$1" "$X11_DIR/again.png"
    [ "$(compare -metric AE "$2" "$X11_DIR/again.png" null: 2>&1)" = 0 ] && return 0
    mv "$X11_DIR/again.png" "$2"
  done
}

notice_says() {  # TITLE TEXT [STYLE]
  local title=$1 text=$2 style=${3:-0x40} reference="" pid pictures=("${NOTICE_PICTURES[@]}")
  NOTICE_DIFFERENCE=""
  NOTICE_PICTURES=()
  [ "${#pictures[@]}" -gt 0 ] || { NOTICE_DIFFERENCE="no picture of the box was taken"; return 1; }
  x11_start "$NOTICE_BOX" "$title" "$text" "$style" >/dev/null 2>&1
  pid=$X11_LAST_PID
  for _ in $(seq 100); do
    reference=$(xdotool search --all --onlyvisible --pid "$pid" --name "^${title}\$" 2>/dev/null | head -n 1)
    [ -n "$reference" ] && break
    sleep 0.05
  done
  if [ -z "$reference" ]; then
    NOTICE_DIFFERENCE="the reference box did not come up"
    kill "$pid" 2>/dev/null
    return 1
  fi
  xdotool windowactivate --sync "$reference" >/dev/null 2>&1
  notice_settled_picture "$reference" "$X11_DIR/reference.png"
  kill "$pid" 2>/dev/null
  local refSize picture size differ
  refSize=$(identify -format '%wx%h' "$X11_DIR/reference.png" 2>/dev/null)
  local crop="${refSize%x*}x$((${refSize#*x} - NoticeButtonRowPx))+0+0"
  convert "$X11_DIR/reference.png" -crop "$crop" +repage "$X11_DIR/reference-text.png"
  for picture in "${pictures[@]}"; do
    size=$(identify -format '%wx%h' "$picture" 2>/dev/null)
    if [ -z "$size" ] || [ "$size" != "$refSize" ]; then
      NOTICE_DIFFERENCE="a box is ${size:-unreadable}, the one saying it ${refSize:-unreadable}"
      return 1
    fi
    convert "$picture" -crop "$crop" +repage "$X11_DIR/notice-text.png"
    differ=$(compare -metric AE "$X11_DIR/notice-text.png" "$X11_DIR/reference-text.png" null: 2>&1)
    if [ -n "${DRIVE_SHOTS:-}" ]; then
      NoticesCompared=$((${NoticesCompared:-0} + 1))
      cp "$X11_DIR/notice-text.png" "$DRIVE_SHOTS/box-$NoticesCompared.png"
      cp "$X11_DIR/reference-text.png" "$DRIVE_SHOTS/box-$NoticesCompared-reference.png"
    fi
    if [ "$differ" != 0 ]; then
      NOTICE_DIFFERENCE="$differ pixels of a box differ from the box saying it"
      return 1
    fi
  done
}
