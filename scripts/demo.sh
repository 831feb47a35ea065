#!/usr/bin/env bash
# Builds Orveler.exe and runs it under Wine: on your display when there is one, otherwise on a
# virtual X display (Xvfb), where it takes a screenshot and ends after a short while.
set -uo pipefail
cd "$(dirname "$0")/.."
say() { printf '\033[1m==> %s\033[0m\n' "$*"; }

say "Installing what the build needs (apt-get, only what is missing)"
bash scripts/setup.sh || exit 1
say "Building Orveler.exe"
cmake --preset win32 >/dev/null && cmake --build --preset win32 -j"$(nproc)" || exit 1

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win32
export WINEPREFIX=${WINEPREFIX:-$HOME/.orveler-wine}
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  say "Starting Orveler.exe on your display ($DISPLAY)"
  [ -d "$WINEPREFIX" ] || { wineboot -i && wineserver -w; }
  wine build/win32/app/Orveler.exe
else
  say "No display: starting Orveler.exe on a virtual display for 10 seconds"
  display=:$((90 + RANDOM % 9))
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp & xvfb=$!
  trap 'kill $xvfb 2>/dev/null; wineserver -k 2>/dev/null' EXIT
  for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  export DISPLAY=$display
  [ -d "$WINEPREFIX" ] || { wineboot -i && wineserver -w; }
  wine build/win32/app/Orveler.exe & sleep 10
  mkdir -p out && xwd -root | convert xwd:- out/demo.png && say "Screenshot: out/demo.png"
fi
