#!/usr/bin/env bash
# What a run must have done, read from the practice mine's log after it: ore mined and dropped,
# every drop pass right-clicking exactly the slots after the pickaxes up to the last one, each
# followed by its drop option, no pickaxe touched, the camera turned, and no input between the
# stop message and the program's end. Source it; the caller defines pass DESCRIPTION and
# fail DESCRIPTION (fail may be followed by detail lines on stdout).
#
#   check_mine_log LOG PICKAXES STOP_LINE END_LINE
#
# STOP_LINE: how many lines the log had when the stop message was seen; END_LINE: how many it had
# once Orveler.exe had ended. The log is a Windows text file: its lines end in CR LF.

MineLastSlot=27

# The log without its carriage returns.
mine_log_text() { tr -d '\r' <"$1"; }

mine_log_count() {  # LOG EXTENDED_REGEX
  mine_log_text "$1" | grep -cE -- "$2" || true
}

# The right clicks on slots in order, one pass a line ("pass: 4 5 ... 27"); a right click in the
# game view (mining) ends a pass. A last pass that no mining followed (the run stopped during
# it) is written "stopped: 4 5 ...".
mine_log_drop_passes() {
  mine_log_text "$1" | awk '
    / game menu-open target=(rock|ground) / { if (pass != "") print "pass:" pass; pass = "" }
    / game slot-click button=right / { match($0, /slot=[0-9]+/); pass = pass " " substr($0, RSTART + 5, RLENGTH - 5) }
    END { if (pass != "") print "stopped:" pass }'
}

# Slots whose right click was not followed by "drop" on that slot as the next option chosen.
mine_log_slots_without_drop() {
  mine_log_text "$1" | awk '
    / game slot-click button=right / {
      if (want != "") bad = bad " " want
      match($0, /slot=[0-9]+/); want = substr($0, RSTART + 5, RLENGTH - 5)
    }
    / game option / && want != "" {
      if ($0 !~ ("action=drop target=slot slot=" want "( |$)")) bad = bad " " want
      want = ""
    }
    END { if (want != "") bad = bad " " want; print bad }'
}

# The log's lines of input that reached the mine after line FROM, up to line TO.
# The key-ups the mine logs itself when it loses the focus (why=focus-lost) are its own doing,
# not input that reached it. Nor is the key-up of a key that went down in another window (the
# driver's Return to a box, its ALT+F4 to the main window: the window goes on the key-down, and
# on a busy machine the key-up reaches the mine, which has the focus next), unless it is the
# left arrow, the one key the program sends.
mine_log_inputs_between() {  # LOG FROM TO
  mine_log_text "$1" | awk -v from="$2" -v to="$3" '
    NR > from && NR <= to && / in (mouse|key|move) / && !/ why=focus-lost/ {
      if (match($0, / in key vk=[0-9]+ /)) {
        vk = substr($0, RSTART + 11, RLENGTH - 12)
        if ($0 ~ (" vk=" vk " down")) down[vk] = 1
        else if (!(vk in down) && vk != 37) next
      }
      print
    }'
}

check_mine_log() {
  local log=$1 pickaxes=$2 stopLine=$3 endLine=$4
  local mined dropped droppedOre
  mined=$(mine_log_count "$log" ' game ore ')
  dropped=$(mine_log_count "$log" ' game drop ')
  droppedOre=$(mine_log_count "$log" ' game drop .*item=ore')

  if [ "$mined" -gt 0 ]; then pass "ore was mined ($mined)"; else fail "ore was mined"; fi
  if [ "$droppedOre" -gt 0 ] && [ "$dropped" -eq "$droppedOre" ]; then
    pass "ore was dropped, and nothing else ($droppedOre)"
  else
    fail "ore was dropped, and nothing else ($droppedOre of $dropped drops)"
  fi

  local passes expected count wrong
  passes=$(mine_log_drop_passes "$log")
  expected="pass: $(seq -s ' ' "$pickaxes" "$MineLastSlot")"
  count=$(grep -c '^pass:' <<<"$passes")
  wrong=$(grep '^pass:' <<<"$passes" | grep -vxF "$expected")
  # A pass cut short by the stop is the start of a full one.
  local stopped
  stopped=$(sed -n 's/^stopped://p' <<<"$passes")
  [ -n "$stopped" ] && [[ "$expected " != "pass:$stopped "* ]] && wrong="$wrong stopped:$stopped"
  if [ "$count" -ge 1 ] && [ -z "$wrong" ]; then
    pass "every drop pass right-clicked exactly slots $pickaxes to $MineLastSlot ($count passes)"
  else
    fail "every drop pass right-clicked exactly slots $pickaxes to $MineLastSlot; passes seen:"
    sed 's/^/       /' <<<"$passes"
  fi

  local undropped
  undropped=$(mine_log_slots_without_drop "$log")
  if [ -z "${undropped// /}" ]; then
    pass "each slot's right click was followed by its drop option"
  else
    fail "each slot's right click was followed by its drop option; not on slots$undropped"
  fi

  local pickaxeDrops pickaxeClicks
  pickaxeDrops=$(mine_log_count "$log" ' game drop .*(item=pickaxe|loss=1)')
  pickaxeClicks=$(mine_log_text "$log" | awk -v n="$pickaxes" '
    / game slot-click button=right / { match($0, /slot=[0-9]+/); if (substr($0, RSTART + 5, RLENGTH - 5) + 0 < n) c++ }
    END { print c + 0 }')
  if [ "$pickaxeDrops" -eq 0 ] && [ "$pickaxeClicks" -eq 0 ]; then
    pass "no pickaxe was dropped and no pickaxe slot was right-clicked"
  else
    fail "no pickaxe was dropped ($pickaxeDrops dropped) and no pickaxe slot was right-clicked ($pickaxeClicks)"
  fi

  local turns
  turns=$(mine_log_count "$log" ' game camera ')
  if [ "$turns" -gt 0 ]; then pass "the camera turned: the Left arrow reached the mine ($turns)"; else fail "the camera turned"; fi

  local late
  late=$(mine_log_inputs_between "$log" "$stopLine" "$endLine")
  if [ "$stopLine" -gt 0 ] && [ "$endLine" -ge "$stopLine" ] && [ -z "$late" ]; then
    pass "no input reached the mine after the stop message appeared"
  else
    fail "no input reached the mine after the stop message appeared (log lines $stopLine to $endLine):"
    head -n 10 <<<"$late" | sed 's/^/       /'
  fi
}

# --- the drop phase's rhythm ------------------------------------------------------------------
# The drop timer ticks every 500 ms from the hand-over: the mining tick's click on the bag icon
# enables it, so its first tick starts 500 ms after that click. Each dropping tick moves onto its
# slot and waits 100 ms before the right click, so the right clicks of a pass are 500 ms apart,
# the first 600 ms after the hand-over's click. The tick after the last dropping one (500 ms on)
# ends the pass and enables the mining timer, whose first tick can come one mining interval
# later at the earliest: nothing reaches the mine before then. Times are the mine's, in ms, as
# it received the input; a loaded machine may deliver a tick late, by up to DropRhythmToleranceMs
# (a tick that comes late makes its gap that much longer and the next one that much shorter).
DropTickIntervalMs=500
SlotMenuPauseMs=100
DropRhythmToleranceMs=60

# One line per complete drop pass: "HANDOVER RIGHT1 RIGHT2 ... ; NEXT_INPUT" (ms): the hand-over
# is the last left press before the pass's first right click on a slot, RIGHTn the pass's right
# clicks on slots, NEXT_INPUT the first input after the pass's last click (the mining tick's,
# or a camera turn's). A pass is over once mining opens a menu in the view; one the stop cut
# short is left out. A move to where the pointer already stands is no input: X may report one
# as a button's release ends its pointer grab.
mine_log_drop_rhythm() {
  mine_log_text "$1" | awk '
    function ms(line) { match(line, /^t=[0-9.]+/); return substr(line, 3, RLENGTH - 2) + 0 }
    function at(line) {
      if (match(line, / x=-?[0-9]+ y=-?[0-9]+/)) return substr(line, RSTART + 1, RLENGTH - 1)
      return ""
    }
    / game slot-click button=right / {
      if (!inPass) { inPass = 1; rights = ""; handover = lastLeft }
      rights = rights " " ms($0); afterUp = 0; next_ = ""
      next
    }
    / in move / && at($0) == pointer { next }
    / in (mouse|move) / { pointer = at($0) }
    / in mouse left down / { lastLeft = ms($0); if (inPass) afterUp = 0; next }
    / in mouse left up / { if (inPass) afterUp = 1; next }
    / in (mouse|key|move) / { if (inPass && afterUp && next_ == "") next_ = ms($0); next }
    / game menu-open target=(rock|ground) / {
      if (inPass && next_ != "") print handover rights " ; " next_
      inPass = 0
    }'
}

# The rhythm of every complete pass against the drop timer's and the mining timer's intervals.
check_drop_rhythm() {  # LOG MINING_INTERVAL_MS
  local log=$1 miningMs=$2 passes
  passes=$(mine_log_drop_rhythm "$log")
  if [ -z "$passes" ]; then
    fail "the log holds a complete drop pass, to time"
    return
  fi
  local verdicts
  verdicts=$(awk -v drop="$DropTickIntervalMs" -v pause="$SlotMenuPauseMs" -v mining="$miningMs" \
    -v tol="$DropRhythmToleranceMs" '
    function abs(x) { return x < 0 ? -x : x }
    {
      handover = $1; n = 0
      for (i = 2; $i != ";"; i++) right[++n] = $i
      resume = $(i + 1)
      first = right[1] - pause - handover
      if (abs(first - drop) > tol) bad = bad sprintf(" first tick %d ms after the hand-over;", first)
      for (k = 2; k <= n; k++) {
        gap = right[k] - right[k - 1]
        if (abs(gap - drop) > tol) bad = bad sprintf(" ticks %d and %d %d ms apart;", k - 1, k, gap)
      }
      ending = right[n] - pause + drop
      if (resume < ending + mining - tol)
        bad = bad sprintf(" mining resumed %d ms after the ending tick;", resume - ending)
      printf "%d ticks, the first %d ms after the hand-over, mining resumed %d ms after the ending tick\n", n, first, resume - ending
    }
    END { print "BAD" bad }' <<<"$passes")
  local bad
  bad=$(sed -n 's/^BAD//p' <<<"$verdicts")
  local summary
  summary=$(grep -v '^BAD' <<<"$verdicts" | head -n 1)
  local what="drop ticks ${DropTickIntervalMs} ms apart, the first ${DropTickIntervalMs} ms after the hand-over, mining again no sooner than ${miningMs} ms after the ending tick (±${DropRhythmToleranceMs} ms)"
  if [ -z "$bad" ]; then
    pass "$what: $summary"
  else
    fail "$what:$bad"
    grep -v '^BAD' <<<"$verdicts" | sed 's/^/       /'
  fi
}
