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
# The machine's own packages are left alone: apt-get installs into a scratch root, with dpkg
# given that root (--root) and a copy of the machine's package database without orveler, so
# that apt still resolves the dependencies against what the machine has; an orveler the
# machine had installed before is still there, at its version, afterwards.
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
# The package the build folder holds (scripts/test.sh packs it before the tests), else one packed
# here into a folder of this script's own: the build folder is only read, as the other scripts
# run the programs in it meanwhile.
packed=$(mktemp -d /tmp/orveler-deb-package.XXXXXX)
trap 'rm -rf "$packed"' EXIT
deb=$(ls -t "$build"/orveler_*_amd64.deb 2>/dev/null | head -n 1)
if [ -z "$deb" ]; then
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$packed" >/dev/null ||
    { echo "deb: cpack -G DEB failed for $build"; exit 2; }
  deb=$(ls -t "$packed"/orveler_*_amd64.deb | head -n 1)
fi

# shellcheck source=../lib/x11_session.sh
source "$here/../lib/x11_session.sh"
X11_FIRST_DISPLAY=170
X11_LAST_DISPLAY=179

# The scratch root: dpkg's database there is the machine's, orveler's entry left out, and no
# file lists, triggers or maintainer scripts of the machine's packages (none of them is
# unpacked or configured there). apt keeps its own state and logs there too; only its package
# lists and its cache are the machine's, read as they are.
scratch=$(mktemp -d /tmp/orveler-deb-root.XXXXXX)
trap 'x11_session_stop; rm -rf "$scratch" "$packed"' EXIT
mkdir -p "$scratch/var/lib/dpkg/info" "$scratch/var/lib/dpkg/updates" "$scratch/var/lib/dpkg/triggers" \
  "$scratch/var/lib/apt" "$scratch/var/log/apt"
awk -v RS= -v ORS='\n\n' '!/^Package: orveler\n/' /var/lib/dpkg/status >"$scratch/var/lib/dpkg/status"
cp /var/lib/dpkg/arch "$scratch/var/lib/dpkg/arch" 2>/dev/null  # the foreign architectures
touch "$scratch/var/lib/dpkg/available"
apt_get() {
  flock /tmp/apt.lock env DEBIAN_FRONTEND=noninteractive apt-get \
    -o Dir::State::status="$scratch/var/lib/dpkg/status" \
    -o Dir::State::extended_states="$scratch/var/lib/apt/extended_states" \
    -o Dir::Log="$scratch/var/log/apt" -o DPkg::Options::=--root="$scratch" "$@"
}
apt_get_quiet() { apt_get "$@" >/dev/null 2>&1; }
installed() { dpkg-query --root="$scratch" -W orveler >/dev/null 2>&1; }
remove_package() { installed && apt_get_quiet remove -y -qq orveler; }
in_root() { echo "$scratch$1"; }  # a path of the installed package

# What the machine itself has of orveler, to compare at the end.
machine_orveler() {
  dpkg-query -W -f='${Package} ${Version} ${Status}\n' orveler 2>/dev/null
  local file
  for file in /usr/bin/orveler /usr/bin/practice-mine /usr/share/man/man1/orveler.1.gz; do
    [ -e "$file" ] && sha256sum "$file"
  done
}
machineBefore=$(machine_orveler)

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

check "apt-get installs $(basename "$deb")" apt_get_quiet install -y -qq "$deb"
check "dpkg counts it installed" installed
for file in /usr/bin/orveler /usr/bin/practice-mine /usr/share/applications/orveler.desktop \
  /usr/share/icons/hicolor/32x32/apps/orveler.png; do
  check "it installs $file" test -s "$(in_root "$file")"
done
desktopOut=$(desktop-file-validate "$(in_root /usr/share/applications/orveler.desktop)" 2>&1)
check_equal "desktop-file-validate finds nothing in the menu entry" "$desktopOut" ""
for page in orveler practice-mine; do
  file=$(in_root "/usr/share/man/man1/$page.1.gz")
  check "it installs the manual page /usr/share/man/man1/$page.1.gz" test -s "$file"
  # gzip -9n: no file name and no time in the header (flags byte 0, time 0), best compression (2).
  check_equal "$page.1.gz is gzip -9n" "$(od -An -tx1 -j3 -N6 "$file" 2>/dev/null | tr -d ' \n')" "000000000002"
  rendered=$(MANWIDTH=80 man -l "$file" 2>/dev/null)
  check "man -l renders $page's page with its name" grep -q "^NAME" <<<"$rendered"
  check "man -l: $page's page names its options" bash -c "grep -q -- '--help' <<<\"\$1\" && grep -q -- '--version' <<<\"\$1\"" _ "$rendered"
  check "man -l: $page's page renders without warnings" bash -c "[ -z \"\$(MANWIDTH=80 man --warnings -l '$file' 2>&1 >/dev/null)\" ]"
done
doc=$(in_root /usr/share/doc/orveler)
check "it installs the copyright file" test -s "$doc/copyright"
check "the copyright file is machine-readable" grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright"
check "it installs the changelog, compressed" bash -c "zcat '$doc/changelog.Debian.gz' | head -n 1 | grep -qF 'orveler ($debianVersion)'"
orveler=$(in_root /usr/bin/orveler)
check_equal "/usr/bin/orveler --version" "$(env -u DISPLAY "$orveler" --version 2>&1)" "orveler $version"
check_equal "/usr/bin/practice-mine --version" "$(env -u DISPLAY "$(in_root /usr/bin/practice-mine)" --version 2>&1)" "practice-mine $version"
check "the icon is a 32 x 32 PNG" bash -c "file '$(in_root /usr/share/icons/hicolor/32x32/apps/orveler.png)' | grep -q 'PNG image data, 32 x 32'"
check "the menu entry starts orveler" grep -qx 'Exec=orveler' "$(in_root /usr/share/applications/orveler.desktop)"
check "orveler links FLTK in, not as a shared library" bash -c "! ldd '$orveler' | grep -qi fltk"

message=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$orveler" 2>&1 >/dev/null)
status=$?
check "without a display the installed orveler exits non-zero" test "$status" -ne 0 -a "$status" -ne 124
check "and says it needs an X11 display" grep -q 'there is no X11 display to work on' <<<"$message"

if x11_session_start 24 96; then
  x11_start "$orveler"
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
check "dpkg no longer counts it installed" bash -c "! dpkg-query --root='$scratch' -W -f='\${Status}' orveler 2>/dev/null | grep -q ' installed$'"
check "nothing of it stays in /usr/bin" bash -c "[ ! -e '$(in_root /usr/bin/orveler)' ] && [ ! -e '$(in_root /usr/bin/practice-mine)' ]"
check "nor its manual pages" bash -c "[ ! -e '$(in_root /usr/share/man/man1/orveler.1.gz)' ] && [ ! -e '$(in_root /usr/share/man/man1/practice-mine.1.gz)' ]"
check_equal "the machine's own orveler (package and files) is as it was before" "$(machine_orveler)" "$machineBefore"

checks_summary deb
