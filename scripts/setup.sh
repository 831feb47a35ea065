#!/usr/bin/env bash
# Installs what building and testing Orveler needs on a Debian machine. Safe to run again:
# it asks apt only for what is missing.
set -euo pipefail

say() { printf '\033[1m==> %s\033[0m\n' "$*"; }

packages=(
  cmake make g++ pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  g++-mingw-w64-i686 binutils-mingw-w64-i686
  wine wine32:i386 fonts-wine
  xvfb xauth x11-utils x11-apps x11-xserver-utils xdotool wmctrl imagemagick
  file zip unzip procps psmisc
  libx11-dev libxext-dev libxtst-dev libxi-dev libxrandr-dev libxinerama-dev openbox
  # Another keyboard layout chosen during a run: setxkbmap, and xkbcomp to read the keymap.
  x11-xkb-utils
  # The form host: FLTK linked statically needs these X libraries' development files too.
  libfltk1.3-dev libxcursor-dev libxinerama-dev
  # The Debian package's checks: lintian, desktop-file-validate, man -l.
  lintian desktop-file-utils man-db
  # The DPI tests set Xft.dpi with xrdb; the screenshots in docs/dpi are made small with these.
  x11-xserver-utils pngquant optipng
  # A Wayland session for the XWayland tests: sway on its headless backend with its Xwayland,
  # grim for the compositor's screenshot, swaymsg (in sway) for focus and the tree.
  sway xwayland grim
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  say "Adding the i386 architecture (wine32 runs the 32-bit Orveler.exe)"
  as_root dpkg --add-architecture i386
  need_update=1
fi
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# sway refuses to run as root: the Wayland test runs it as this user when the tests run as root.
if [ "$(id -u)" -eq 0 ] && ! id orveler-wayland >/dev/null 2>&1; then
  say "Adding the user orveler-wayland (sway for the Wayland test, which refuses root)"
  useradd --system --no-create-home --shell /usr/sbin/nologin orveler-wayland
fi

if [ ${#missing[@]} -eq 0 ] && [ -z "${need_update:-}" ]; then
  say "All build and test packages are installed"
  exit 0
fi

say "Installing: ${missing[*]}"
as_root apt-get update -qq
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
say "Packages installed"
