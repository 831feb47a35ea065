#!/usr/bin/env bash
# Orveler.exe on a desktop scaled to 120 dots per inch. The exe's manifest declares it DPI-aware,
# so that Windows hands it physical pixels for the screen, the cursor and its windows alike
# (Wine does not scale unaware programs, so only the manifest's presence is checked for that);
# and the windows' client areas follow the real scale of 12 twips per pixel: the terms window's
# 5535 x 5970 twips are 461 x 498 pixels, the main window's 7770 x 4500 are 648 x 375, where at
# 96 dpi they are 369 x 398 and 518 x 300.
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

ScaledDpi=120
expect_client() {  # expect_client WINDOW "WIDTH HEIGHT"
  check_equal "$1's client area is $2 pixels at $ScaledDpi dpi" \
    "$(session_run wine "$inspector" client "$1" 2>/dev/null | tr -d '\r')" "$2"
}

check "Orveler.exe's manifest declares it DPI-aware" grep -a -q '<dpiAware[^>]*>true</dpiAware>' "$exe"

session_init 150
session_start_xvfb || exit 1
session_make_prefix || exit 1
session_run wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$ScaledDpi" /f >/dev/null 2>&1
session_run wineserver -w

session_start_wine "$SESSION_DIR/orveler.log" "$exe"
session_run wine "$inspector" wait intro shown 30000 >/dev/null 2>&1
expect_client intro "461 498"
session_run wine "$inspector" click intro "I Agree" >/dev/null 2>&1
session_run wine "$inspector" wait main shown 30000 >/dev/null 2>&1
expect_client main "648 375"
session_run wine "$inspector" close main >/dev/null 2>&1

checks_summary wine-dpi
