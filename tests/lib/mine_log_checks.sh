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
# not input that reached it.
mine_log_inputs_between() {  # LOG FROM TO
  mine_log_text "$1" | awk -v from="$2" -v to="$3" 'NR > from && NR <= to && / in (mouse|key|move) / && !/ why=focus-lost/'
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
