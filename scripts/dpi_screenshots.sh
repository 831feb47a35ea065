#!/usr/bin/env bash
# The screenshots of docs/dpi: every window (the terms window, the main window, the guide on
# page 2) of both editions at 96, 144 and 192 dpi, taken by the DPI tests as they run, then made
# small (pngquant to 256 colours, optipng). Needs both editions built.
#
#   bash scripts/dpi_screenshots.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
shots=$(mktemp -d "${TMPDIR:-/tmp}/orveler-dpi-shots.XXXXXX")
trap 'rm -rf "$shots"' EXIT
DPI_SHOTS=$shots bash tests/x11/test_dpi_linux.sh build/linux
DPI_SHOTS=$shots bash tests/wine/test_dpi.sh build/win32
mkdir -p docs/dpi
for shot in "$shots"/*.png; do
  pngquant --force --quality 80-100 --speed 1 --output "docs/dpi/$(basename "$shot")" "$shot"
done
optipng -quiet -o5 docs/dpi/*.png
ls -l docs/dpi
