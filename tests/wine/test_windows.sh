#!/usr/bin/env bash
# Orveler's three windows under Wine, seen from outside by OrvelerInspector.exe: every control
# with its text, style and rectangle, the client areas, the focus order and the colours (the
# terms and main windows against what they must show, written out in the inspector); each page
# of the guide once in full, then which page shows as the buttons turn them; and the ways the
# program ends from the terms window (close box, Quit).
#
#   tests/wine/test_windows.sh [build/win32]
#
# ORVELER_SCREENSHOTS=dir also saves pictures of the three windows and of page 2 of the guide
# there (docs/windows holds the committed ones).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/drive_wine.sh
source "$here/../lib/drive_wine.sh"
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir win32 "${1:-}")

exe="$build/app/Orveler.exe"
inspector="$build/tests/wine/inspector/OrvelerInspector.exe"
require_built wine-windows win32 "$exe" "$inspector"

# Runs the inspector; its own checks count one by one.
inspect() {
  local out
  out=$(session_run wine "$inspector" "$@" 2>/dev/null | tr -d '\r')
  local status=${PIPESTATUS[0]}
  [ -n "$out" ] && grep -v '^inspector: ' <<<"$out" | grep -v '^ok  ' || true
  local summary
  summary=$(grep '^inspector: ' <<<"$out" | tail -n 1)
  if [[ "$summary" =~ ([0-9]+)\ passed,\ ([0-9]+)\ failed ]]; then
    passed=$((passed + BASH_REMATCH[1]))
    failed=$((failed + BASH_REMATCH[2]))
    echo "     inspector $*: ${BASH_REMATCH[1]} passed, ${BASH_REMATCH[2]} failed"
  elif [ "$1" = check ] || [ "$1" = page ]; then
    fail "inspector $* gave no result"
  fi
  return "$status"
}

screenshot() {  # screenshot WINDOW NAME: the window's outer rectangle as NAME.png
  [ -n "${ORVELER_SCREENSHOTS:-}" ] || return 0
  mkdir -p "$ORVELER_SCREENSHOTS"
  local rect
  rect=$(session_run wine "$inspector" rect "$1" 2>/dev/null | tr -d '\r')
  read -r x y w h <<<"$rect"
  [ -n "${h:-}" ] || { echo "     no rectangle for $1"; return 0; }
  session_screenshot "$SESSION_DIR/screen.png"
  convert "$SESSION_DIR/screen.png" -crop "${w}x${h}+${x}+${y}" +repage "$ORVELER_SCREENSHOTS/$2.png"
  echo "     saved $ORVELER_SCREENSHOTS/$2.png"
}

session_init 300
session_start_xvfb || exit 1
session_make_prefix || exit 1

echo "== the terms window, the main window and the guide"
session_start_wine "$SESSION_DIR/orveler1.log" "$exe"; pid=$SESSION_LAST_PID
inspect wait intro shown 20000
screenshot intro intro   # before the focus walk, which selects the notice as Tab does
inspect check intro
check "only the terms window shows at start-up" inspect wait main gone 100
inspect click intro "I Agree"
inspect wait main shown
check "\"I Agree\" hides the terms window" inspect wait intro gone 3000
inspect check main
screenshot main main
inspect click main "HELP!"
inspect wait Help shown
inspect check Help 1
screenshot Help help-page1
inspect click Help "Next Page >"
inspect check Help 2
screenshot Help help-page2
inspect click Help "Next Page >"
inspect check Help 3
screenshot Help help-page3
inspect click Help "Next Page >"
inspect check Help 4
screenshot Help help-page4
# Each page has been checked in full once; from here only which page shows is looked at.
inspect click Help "Next Page >"
inspect page Help 4
for page in 3 2 1; do
  inspect click Help "< Last Page"
  inspect page Help "$page"
done
inspect click Help "< Last Page"
inspect page Help 1
# HELP! while the guide is open keeps its page; closing it forgets the page.
inspect click Help "Next Page >"
inspect click main "HELP!"
inspect page Help 2
inspect close Help
check "the guide's close box closes it" inspect wait Help gone 3000
check "the program goes on without the guide" kill -0 "$pid"
inspect click main "HELP!"
inspect wait Help shown
inspect page Help 1
check "the terms window stays hidden" inspect wait intro gone 100
inspect close main
check "closing the main window ends the program" drive_process_ended "$pid" 10

echo "== the terms window's close box"
session_start_wine "$SESSION_DIR/orveler2.log" "$exe"; pid=$SESSION_LAST_PID
inspect wait intro shown 20000
inspect close intro
check "the close box of the terms window ends the program" drive_process_ended "$pid" 10

echo "== Quit"
session_start_wine "$SESSION_DIR/orveler3.log" "$exe"; pid=$SESSION_LAST_PID
inspect wait intro shown 20000
inspect click intro "Quit"
check "\"Quit\" ends the program" drive_process_ended "$pid" 10

checks_summary wine-windows
