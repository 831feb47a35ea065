#!/usr/bin/env bash
# The Debian package as a user gets it: `apt-get install ./orveler_<version>_amd64.deb` (as root),
# then the installed /usr/bin/orveler refuses a session without a display with its message, and
# on an Xvfb desktop shows its terms window; practice-mine, the menu entry and the icon are
# installed; `apt-get remove` takes it all away again. Needs root (CI runs as root); otherwise
# says so and skips. "deb: N passed, M failed".
#
#   tests/x11/test_deb.sh [build/linux]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
build=$(build_dir linux "${1:-}")

if [ "$(id -u)" -ne 0 ]; then
  echo "deb: skipped, installing a package needs root"
  exit 0
fi
deb=$(ls "$build"/orveler_*_amd64.deb 2>/dev/null | head -n 1)
if [ -z "$deb" ]; then
  (cd "$build" && cpack -G DEB >/dev/null) || { echo "deb: cpack -G DEB failed in $build"; exit 2; }
  deb=$(ls "$build"/orveler_*_amd64.deb | head -n 1)
fi

# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
X11_FIRST_DISPLAY=170
X11_LAST_DISPLAY=179

apt_get() { flock /tmp/apt.lock env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }
apt_get_quiet() { apt_get "$@" >/dev/null 2>&1; }
remove_package() { dpkg-query -W orveler >/dev/null 2>&1 && apt_get remove -y -qq orveler >/dev/null 2>&1; }

version=$(sed -n 's/#define ORV_VERSION_MAJOR \([0-9]*\)/\1/p; s/#define ORV_VERSION_MINOR \([0-9]*\)/\1/p; s/#define ORV_VERSION_PATCH \([0-9]*\)/\1/p' \
  "$root/app/version.h" | paste -sd.)
check "the package is named for app/version.h ($version)" test "$(basename "$deb")" = "orveler_${version}_amd64.deb"

remove_package
check "apt-get installs $(basename "$deb")" apt_get_quiet install -y -qq "$deb"
for file in /usr/bin/orveler /usr/bin/practice-mine /usr/share/applications/orveler.desktop \
  /usr/share/icons/hicolor/32x32/apps/orveler.png; do
  check "it installs $file" test -s "$file"
done
check "the icon is a 32 x 32 PNG" bash -c "file /usr/share/icons/hicolor/32x32/apps/orveler.png | grep -q 'PNG image data, 32 x 32'"
check "the menu entry starts orveler" grep -qx 'Exec=orveler' /usr/share/applications/orveler.desktop
check "orveler links FLTK in, not as a shared library" bash -c "! ldd /usr/bin/orveler | grep -qi fltk"

message=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 /usr/bin/orveler 2>&1 >/dev/null)
status=$?
check "without a display the installed orveler exits non-zero" test "$status" -ne 0 -a "$status" -ne 124
check "and says it needs an X11 display" grep -q 'there is no X11 display to work on' <<<"$message"

if x11_session_start 24 96; then
  x11_start /usr/bin/orveler
  pid=$X11_LAST_PID
  shown=""
  for _ in $(seq 100); do
    shown=$(xdotool search --onlyvisible --name '^Orveler by Tessik$' 2>/dev/null | head -n 1)
    [ -n "$shown" ] && break
    sleep 0.1
  done
  check "on an X11 desktop the installed orveler shows its terms window" test -n "$shown"
  kill "$pid" 2>/dev/null
else
  fail "Xvfb and openbox start"
fi

check "apt-get removes it" remove_package
check "nothing of it stays in /usr/bin" bash -c "[ ! -e /usr/bin/orveler ] && [ ! -e /usr/bin/practice-mine ]"

checks_summary deb
