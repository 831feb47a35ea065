#!/usr/bin/env bash
# The release zip: builds the `release` target and checks what a Windows user unpacks: exactly
# Orveler.exe, PracticeMine.exe and README-Windows.txt, the two programs as built (32-bit Windows
# GUI programs), the read-me in CR LF lines with the version. The target is built in a build
# folder of this script's own, configured as the given win32 build folder is (its source, its
# toolchain, its build type), so that the given one is only read: the other scripts run the
# programs in it meanwhile (and the build runs at a lower priority than theirs). One line per check, then "release: N passed, M failed".
#
#   tests/e2e/test_release.sh [build/win32]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
given=$(build_dir win32 "${1:-}")
[ -f "$given/CMakeCache.txt" ] || { echo "release: $given is not a configured build folder"; exit 2; }
cached() { sed -n "s/^$1:[A-Z]*=//p" "$given/CMakeCache.txt"; }

version=$(cached CMAKE_PROJECT_VERSION)
work=$(mktemp -d "${TMPDIR:-/tmp}/orveler-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
build="$work/build"
zip="$build/Orveler-$version-win32.zip"
unpacked="$work/unpacked"
mkdir -p "$unpacked"

build_release() {
  {
    cmake -S "$(cached CMAKE_HOME_DIRECTORY)" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$(cached CMAKE_TOOLCHAIN_FILE)" \
      -DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)" -DORVELER_TARGET="$(cached ORVELER_TARGET)" &&
      nice -n 10 cmake --build "$build" --target release -j"$(nproc)"
  } >"$work/build.log" 2>&1 || { tail -n 20 "$work/build.log"; return 1; }
}
check "the release target builds Orveler-$version-win32.zip" build_release
[ -f "$zip" ] || { fail "the zip is there: $zip"; checks_summary release; exit; }
( cd "$unpacked" && cmake -E tar xf "$zip" )

listing=$(cd "$unpacked" && find . -mindepth 1 | sed 's|^\./||' | sort | tr '\n' ' ')
check "the zip holds Orveler.exe, PracticeMine.exe and README-Windows.txt, nothing else" \
  test "$listing" = "Orveler.exe PracticeMine.exe README-Windows.txt "
for exe in Orveler.exe PracticeMine.exe; do
  built=$(find "$build/app" "$build/practice" -maxdepth 1 -name "$exe" | head -n 1)
  check "$exe is the one built" cmp -s "$unpacked/$exe" "$built"
  check "$exe is a 32-bit Windows GUI program" \
    bash -c 'file -b "$1" | grep -q "^PE32 executable (GUI) Intel 80386"' _ "$unpacked/$exe"
done
readme="$unpacked/README-Windows.txt"
lines=$(grep -c '' "$readme")
check "README-Windows.txt ends every line in CR LF" test "$(grep -c $'\r$' "$readme")" -eq "$lines" -a "$lines" -gt 10
check "README-Windows.txt names the version, CTRL+S and the practice mine" \
  bash -c 'grep -q "Orveler $2 " "$1" && grep -q "CTRL+S" "$1" && grep -q "PracticeMine.exe" "$1"' _ "$readme" "$version"

checks_summary release
