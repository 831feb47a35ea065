#!/usr/bin/env bash
# The Debian package as Debian's own tools and a user see it: lintian finds no error and no
# warning in it, desktop-file-validate nothing in its menu entry; `apt-get install
# ./orveler_<version>-<revision>_amd64.deb` (as root) installs the programs, their manual pages
# (compressed as Debian wants, and `man -l` renders them), the copyright and changelog, the menu
# entry and the icon; the installed orveler answers --version, refuses a session without a
# display with its message, and on an Xvfb desktop shows its terms window; `apt-get remove`
# takes it all away again. Needs root (CI runs as root); otherwise says so and skips.
# "deb: N passed, M failed".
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
deb=$(ls -t "$build"/orveler_*_amd64.deb 2>/dev/null | head -n 1)
if [ -z "$deb" ]; then
  (cd "$build" && cpack -G DEB >/dev/null) || { echo "deb: cpack -G DEB failed in $build"; exit 2; }
  deb=$(ls -t "$build"/orveler_*_amd64.deb | head -n 1)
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
check "app/version.h is the project's version" grep -q "^project(Orveler VERSION $version " "$root/CMakeLists.txt"
debianVersion=$(dpkg-deb -f "$deb" Version)
check "the package's version is $version with a Debian revision" grep -qx "${version}-[0-9][0-9]*" <<<"$debianVersion"
check_equal "the package is named for its version" "$(basename "$deb")" "orveler_${debianVersion}_amd64.deb"
check_equal "its section" "$(dpkg-deb -f "$deb" Section)" utils

# lintian: every error and warning it finds is a failure, shown; the notes (I:) are not.
lintianOut=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges')
if grep -qE '^[EW]: ' <<<"$lintianOut"; then
  fail "lintian finds no error and no warning:"
  grep -E '^[EW]: ' <<<"$lintianOut" | sed 's/^/       /'
else
  pass "lintian finds no error and no warning"
fi
check "lintian ran and read the package" bash -c "lintian --tag-display-limit 0 -I -E '$deb' >/dev/null 2>&1; [ \$? -le 2 ]"
check "every extended description line fits in 80 columns" \
  bash -c "dpkg-deb -f '$deb' Description | awk 'length > 80 { bad = 1 } END { exit bad }'"

remove_package
check "apt-get installs $(basename "$deb")" apt_get_quiet install -y -qq "$deb"
for file in /usr/bin/orveler /usr/bin/practice-mine /usr/share/applications/orveler.desktop \
  /usr/share/icons/hicolor/32x32/apps/orveler.png; do
  check "it installs $file" test -s "$file"
done
desktopOut=$(desktop-file-validate /usr/share/applications/orveler.desktop 2>&1)
check_equal "desktop-file-validate finds nothing in the menu entry" "$desktopOut" ""
for page in orveler practice-mine; do
  file=/usr/share/man/man1/$page.1.gz
  check "it installs the manual page $file" test -s "$file"
  # gzip -9n: no file name and no time in the header (flags byte 0, time 0), best compression (2).
  check_equal "$page.1.gz is gzip -9n" "$(od -An -tx1 -j3 -N6 "$file" 2>/dev/null | tr -d ' \n')" "000000000002"
  rendered=$(MANWIDTH=80 man -l "$file" 2>/dev/null)
  check "man -l renders $page's page with its name" grep -q "^NAME" <<<"$rendered"
  check "man -l: $page's page names its options" bash -c "grep -q -- '--help' <<<\"\$1\" && grep -q -- '--version' <<<\"\$1\"" _ "$rendered"
  check "man -l: $page's page renders without warnings" bash -c "[ -z \"\$(MANWIDTH=80 man --warnings -l '$file' 2>&1 >/dev/null)\" ]"
done
check "it installs the copyright file" test -s /usr/share/doc/orveler/copyright
check "the copyright file is machine-readable" grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' /usr/share/doc/orveler/copyright
check "it installs the changelog, compressed" bash -c "zcat /usr/share/doc/orveler/changelog.Debian.gz | head -n 1 | grep -qF 'orveler ($debianVersion)'"
check_equal "/usr/bin/orveler --version" "$(env -u DISPLAY /usr/bin/orveler --version 2>&1)" "orveler $version"
check_equal "/usr/bin/practice-mine --version" "$(env -u DISPLAY /usr/bin/practice-mine --version 2>&1)" "practice-mine $version"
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
check "nor its manual pages" bash -c "[ ! -e /usr/share/man/man1/orveler.1.gz ] && [ ! -e /usr/share/man/man1/practice-mine.1.gz ]"

checks_summary deb
