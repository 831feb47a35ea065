#!/usr/bin/env bash
# Orveler.exe on a 1920 x 1080 desktop at 96, 144 and 192 dots per inch (Wine's LogPixels, set
# before the program starts, as a user's display scaling of 100, 150 and 200 %). The exe's
# manifest declares it DPI-aware, so that Windows hands it physical pixels for the screen, the
# cursor and its windows alike (Wine does not scale unaware programs, so only the manifest's
# presence is checked for that). At each dpi:
# - each window's client area is its design's twips at 1440 / dpi twips per pixel: the terms
#   window's 5535 x 5970, the main window's 7770 x 4500, the guide's 10200 x 6690 (369 x 398,
#   518 x 300 and 680 x 446 pixels at 96 dpi; 554 x 597, 777 x 450, 1020 x 669 at 144; 738 x 796,
#   1036 x 600, 1360 x 892 at 192);
# - the terms window lies whole on the screen, its buttons with it;
# - every control of the terms window, the main window and the guide's page 2 lies where its
#   design puts it at that dpi (the pictures as large as their boxes, so scaled with the window),
#   each label's, button's and frame's text fits its control in the font the dpi gives, and the
#   screen shows the text in that font (OrvelerInspector fit).
# With DPI_SHOTS=DIR the windows' screenshots are left there as windows-WINDOW-DPI.png (terms, main,
# help: the guide on page 2).
#
#   tests/wine/test_dpi.sh [build/win32]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/wine_session.sh
source "$here/../lib/wine_session.sh"
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir win32 "${1:-}")

exe="$build/app/Orveler.exe"
inspector="$build/tests/wine/inspector/OrvelerInspector.exe"
require_built wine-dpi win32 "$exe" "$inspector"

ScreenWidth=1920 ScreenHeight=1080
# dpi, then the client areas of the terms window, the main window and the guide.
Cases=(
  "96  369x398 518x300 680x446"
  "144 554x597 777x450 1020x669"
  "192 738x796 1036x600 1360x892"
)

inspect() { session_run wine "$inspector" "$@" 2>/dev/null | tr -d '\r'; }
expect_client() {  # WINDOW WxH DPI
  check_equal "$1's client area is $2 pixels at $3 dpi" "$(inspect client "$1" | tr ' ' x)" "$2"
}
# The inspector's own check lines, counted as ours.
fit() {  # WINDOW
  local out
  out=$(inspect fit "$1")
  grep -E '^(ok  |FAIL) ' <<<"$out"
  passed=$((passed + $(grep -c '^ok   ' <<<"$out")))
  failed=$((failed + $(grep -c '^FAIL ' <<<"$out")))
  grep -q '^inspector: ' <<<"$out" || fail "the inspector looked at $1"
}
shot() {  # WINDOW NAME DPI
  [ -n "${DPI_SHOTS:-}" ] || return 0
  local r
  read -r -a r < <(inspect rect "$1")
  [ "${#r[@]}" -eq 4 ] || return 0
  mkdir -p "$DPI_SHOTS"
  session_screenshot "$SESSION_DIR/screen.png"
  convert "$SESSION_DIR/screen.png" -crop "${r[2]}x${r[3]}+${r[0]}+${r[1]}" +repage "$DPI_SHOTS/windows-$2-$3.png"
}

check "Orveler.exe's manifest declares it DPI-aware" grep -a -q '<dpiAware[^>]*>true</dpiAware>' "$exe"

session_init 420
# shellcheck disable=SC2034 # read by session_start_xvfb
SESSION_XVFB_SIZE=${ScreenWidth}x${ScreenHeight}
session_start_xvfb || exit 1
session_make_prefix || exit 1

for c in "${Cases[@]}"; do
  read -r dpi intro main help <<<"$c"
  session_run wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  session_run wineserver -w

  session_start_wine "$SESSION_DIR/orveler-$dpi.log" "$exe"
  orveler=$SESSION_LAST_PID
  inspect wait intro shown 30000 >/dev/null
  expect_client intro "$intro" "$dpi"
  read -r -a terms < <(inspect rect intro)
  check "the terms window lies on the ${ScreenWidth}x${ScreenHeight} screen at $dpi dpi (${terms[*]:-none})" \
    test "${#terms[@]}" -eq 4 -a "${terms[0]:-0}" -ge 0 -a "${terms[1]:-0}" -ge 0 \
    -a "$((${terms[0]:-0} + ${terms[2]:-0}))" -le "$ScreenWidth" \
    -a "$((${terms[1]:-0} + ${terms[3]:-0}))" -le "$ScreenHeight"
  fit intro
  shot intro terms "$dpi"
  inspect click intro "I Agree" >/dev/null
  inspect wait main shown 30000 >/dev/null
  expect_client main "$main" "$dpi"
  fit main
  shot main main "$dpi"
  inspect click main "HELP!" >/dev/null
  inspect wait Help shown 30000 >/dev/null
  inspect click Help "Next Page >" >/dev/null
  inspect page Help 2 >/dev/null
  expect_client Help "$help" "$dpi"
  fit Help
  shot Help help "$dpi"
  inspect close Help >/dev/null
  inspect close main >/dev/null
  session_wait "$orveler"
  session_run wineserver -w
done

checks_summary wine-dpi
