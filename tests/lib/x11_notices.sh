#!/usr/bin/env bash
# What a box of orveler's says, on X11: the box beside a reference box (tests/x11/notice_box) made
# with the words it must say, the same title and icon, and the two windows' insides compared
# above their buttons, pixel for pixel. Sourced after tests/lib/x11_session.sh; NOTICE_BOX names
# the reference program.
#
#   notice_says BOX TITLE TEXT [STYLE]   true when the box's inside shows exactly TEXT
#                                        (STYLE: MessageBox's, 0x40, the information icon, unless
#                                        given); NOTICE_DIFFERENCE says how it differed

NoticeButtonRowPx=47  # the OK button's row at the box's foot: 23 px and a 12 px margin each side

notice_picture() {  # WINDOW FILE
  xwd -silent -id "$1" 2>/dev/null | convert xwd:- "$2" 2>/dev/null
}

notice_says() {  # BOX TITLE TEXT [STYLE]
  local box=$1 title=$2 text=$3 style=${4:-0x40} reference pid size refSize
  NOTICE_DIFFERENCE=""
  x11_start "$NOTICE_BOX" "$title" "$text" "$style" >/dev/null 2>&1
  pid=$X11_LAST_PID
  for _ in $(seq 100); do
    reference=$(xdotool search --onlyvisible --pid "$pid" --name "^${title}\$" 2>/dev/null | head -n 1)
    [ -n "$reference" ] && break
    sleep 0.05
  done
  if [ -z "$reference" ]; then
    NOTICE_DIFFERENCE="the reference box did not come up"
    kill "$pid" 2>/dev/null
    return 1
  fi
  sleep 0.5  # painted
  notice_picture "$box" "$X11_DIR/notice.png"
  notice_picture "$reference" "$X11_DIR/reference.png"
  kill "$pid" 2>/dev/null
  size=$(identify -format '%wx%h' "$X11_DIR/notice.png" 2>/dev/null)
  refSize=$(identify -format '%wx%h' "$X11_DIR/reference.png" 2>/dev/null)
  if [ -z "$size" ] || [ "$size" != "$refSize" ]; then
    NOTICE_DIFFERENCE="the box is ${size:-unreadable}, the one saying \"$text\" ${refSize:-unreadable}"
    return 1
  fi
  local width=${size%x*} height=${size#*x} differ
  local crop="${width}x$((height - NoticeButtonRowPx))+0+0"
  convert "$X11_DIR/notice.png" -crop "$crop" +repage "$X11_DIR/notice-text.png"
  convert "$X11_DIR/reference.png" -crop "$crop" +repage "$X11_DIR/reference-text.png"
  differ=$(compare -metric AE "$X11_DIR/notice-text.png" "$X11_DIR/reference-text.png" null: 2>&1)
  if [ "$differ" != 0 ]; then
    NOTICE_DIFFERENCE="$differ pixels differ from the box saying \"$text\""
    return 1
  fi
}
