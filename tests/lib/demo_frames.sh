#!/usr/bin/env bash
# The headless demo as an animation: while the run plays, a frame of the whole virtual screen
# every half second (xwd -root, kept gzip'd in a folder of the Wine session), and at the end
# animated GIFs made from them with ImageMagick, scaled down and with one colour table for all
# frames, so that what stays still between frames costs nothing. Sourced by scripts/demo.sh after
# the Wine session (tests/lib/wine_session.sh): the grabber is one of the session's processes, so
# the session's clean-up ends it whatever way the demo ends.
#
#   frames_start "$SESSION_DIR/frames"   # after session_start_xvfb
#   ... the run ...
#   frames_stop
#   frames_gif out.gif 50%             # every frame
#   frames_gif clip.gif 75% 120 180    # frames 120 to 180

FramesEveryS=0.5
FramesDelayCs=50     # the GIF's delay per frame: the grabbing interval, in hundredths
FramesGrabLimitS=3   # one grab that takes longer is given up: the next one comes on time
FramesColours=64

FRAMES_DIR=""
FRAMES_PID=""

# The mouse pointer, drawn into the frames (the screen's picture has none): an arrow with its tip
# at the pointer's position.
FramesPointerArrow="polygon 0,0 0,16 4,12 7,18 9,17 6,11 11,11"

# Starts the grabber on $DISPLAY. Each frame is FRAMES_DIR/NNNNN.xwd.gz, and the line "NNNNN
# <seconds since the epoch> <pointer x> <pointer y>" in FRAMES_DIR/times says when it was taken
# and where the pointer was ("- -" when that could not be read).
frames_start() {  # DIR
  FRAMES_DIR=$1
  mkdir -p "$FRAMES_DIR"
  : >"$FRAMES_DIR/times"
  (
    nap=""
    trap '[ -n "$nap" ] && kill "$nap" 2>/dev/null; exit 0' TERM
    n=0
    while [ ! -e "$FRAMES_DIR/stop" ]; do
      sleep "$FramesEveryS" &
      nap=$!
      frame=$(printf '%05d' "$n")
      if timeout -k 1 "$FramesGrabLimitS" xwd -root -silent -display "$DISPLAY" 2>/dev/null |
        gzip -1 >"$FRAMES_DIR/$frame.xwd.gz" && [ -s "$FRAMES_DIR/$frame.xwd.gz" ]; then
        pointer=$(timeout -k 1 1 xdotool getmouselocation 2>/dev/null | sed -n 's/^x:\([0-9]*\) y:\([0-9]*\) .*/\1 \2/p')
        echo "$frame $(date +%s.%N) ${pointer:-- -}" >>"$FRAMES_DIR/times"
        n=$((n + 1))
      fi
      wait "$nap"
    done
  ) &
  FRAMES_PID=$!
  SESSION_PIDS+=("$FRAMES_PID")
}

# Lets the grabber finish its frame and end (at most a grab and an interval later).
frames_stop() {
  [ -n "$FRAMES_PID" ] || return 0
  touch "$FRAMES_DIR/stop"
  wait "$FRAMES_PID" 2>/dev/null
  FRAMES_PID=""
}

frames_count() { grep -c '' "$FRAMES_DIR/times" 2>/dev/null || echo 0; }

# The number of the first frame taken at or after a moment (seconds since the epoch, with
# fractions), or of the last frame when none was.
frames_at() {  # SECONDS
  awk -v at="$1" '$2 >= at { print $1 + 0; found = 1; exit } { last = $1 + 0 } END { if (!found) print last + 0 }' \
    "$FRAMES_DIR/times"
}

# "N frames in S seconds": what the grabber took.
frames_summary() {
  awk 'NR == 1 { first = $2 } { last = $2 } END { printf "%d frames in %.0f seconds\n", NR, last - first }' \
    "$FRAMES_DIR/times"
}

# An animated GIF of frames FIRST to LAST (all when not given), scaled to SCALE (e.g. 50%). The
# frames get their pointer and are scaled one by one first (ImageMagick would hold every
# full-sized frame at once), then share one colour table without dithering, so that unchanged
# parts stay the same pixels and the optimiser stores only what changed.
frames_gif() {  # OUT SCALE [FIRST LAST]
  local gif=$1 scale=$2 first=${3:-0} last=${4:-$(($(frames_count) - 1))}
  local small="$FRAMES_DIR/scaled-$$"
  rm -rf "$small"
  mkdir -p "$small"
  # shellcheck disable=SC2016  # the frame's words are expanded by the sh that xargs starts
  awk -v first="$first" -v last="$last" '$1 + 0 >= first && $1 + 0 <= last { print $1, $3, $4 }' "$FRAMES_DIR/times" |
    xargs -P 4 -L 1 sh -c '
      frames=$1 small=$2 scale=$3 arrow=$4 frame=$5 x=$6 y=$7
      if [ "$x" = "-" ]; then
        convert "$frames/$frame.xwd.gz" -scale "$scale" "$small/$frame.png"
      else
        convert "$frames/$frame.xwd.gz" -fill white -stroke black -draw "translate $x,$y $arrow" \
          -scale "$scale" "$small/$frame.png"
      fi' _ "$FRAMES_DIR" "$small" "$scale" "$FramesPointerArrow" || return 1
  convert -delay "$FramesDelayCs" -loop 0 "$small"/*.png +dither -colors "$FramesColours" +remap \
    -layers OptimizeTransparency "$gif" || return 1
  rm -rf "$small"
}
