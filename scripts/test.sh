#!/usr/bin/env bash
# Builds everything and runs every test: the native tests on the simulated desktop (with
# AddressSanitizer and UndefinedBehaviorSanitizer), then Orveler.exe for 32-bit Windows and
# the tests that run the real programs under Wine on a virtual X display, then orveler for
# Linux on X11 with its packages and the tests that run it on Xvfb.
set -uo pipefail
cd "$(dirname "$0")/.."

say() { printf '\033[1m==> %s\033[0m\n' "$*"; }
jobs=$(nproc 2>/dev/null || echo 2)
passed=0
failed=0
failures=()
record() {  # record NAME STATUS
  if [ "$2" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); failures+=("$1"); fi
}

say "Installing what the build and the tests need (apt-get, only what is missing)"
bash scripts/setup.sh || { echo "setup failed"; exit 1; }

say "Building the native tests (engine, windows and practice mine on the simulated desktop)"
cmake --preset native >/dev/null && cmake --build --preset native -j"$jobs" || { echo "native build failed"; exit 1; }

say "Running the native tests"
ctest --preset native -j"$jobs"
record "native tests (ctest)" $?

say "Soaking a virtual day of hostile mining for each of 16 seeds side by side (optimised build, every rule checked throughout)"
{ cmake --preset bench >/dev/null && cmake --build --preset bench --target soak_soak_test -j"$jobs" >/dev/null; } || { echo "bench build failed"; exit 1; }
ctest --test-dir build/bench -R 'SoakDay' -j"$jobs" --output-on-failure
record "soak, a virtual day per seed" $?

say "Fuzzing the number reader and the Start checks for 30 seconds (libFuzzer)"
bash tests/fuzz/run_fuzz.sh 30
record "fuzzing" $?

say "Building Orveler.exe and the Windows test programs (mingw-w64, i686)"
cmake --preset win32 >/dev/null && cmake --build --preset win32 -j"$jobs" || { echo "win32 build failed"; exit 1; }

say "Checking the shipped executables"
for exe in build/win32/app/Orveler.exe build/win32/practice/PracticeMine.exe; do
  if [ -f "$exe" ]; then
    bash tests/check_exe.sh "$exe"
    record "check $(basename "$exe")" $?
  else
    echo "FAIL $exe was not built"
    record "check $(basename "$exe")" 1
  fi
done

say "Running the tests under Wine (Xvfb, a fresh Wine prefix per script)"
export ORVELER_WIN32_BUILD="$PWD/build/win32"
for script in tests/wine/test_*.sh tests/e2e/test_*.sh; do
  [ -f "$script" ] || continue
  say "  $script"
  started=$SECONDS
  timeout 600 bash "$script" "$ORVELER_WIN32_BUILD"
  record "$script" $?
  echo "    ($((SECONDS - started)) s)"
done

say "Building orveler for Linux on X11 and its packages (linux preset, cpack)"
cmake --preset linux >/dev/null && cmake --build --preset linux -j"$jobs" || { echo "linux build failed"; exit 1; }
(cd build/linux && rm -f orveler_*_amd64.deb orveler_*_amd64.tar.gz && cpack -G DEB >/dev/null && cpack -G TGZ >/dev/null)
record "cpack: orveler .deb and .tar.gz" $?

say "Running the Linux edition's tests (Xvfb and openbox, the .deb installed and removed)"
for script in tests/x11/test_*.sh; do
  [ -f "$script" ] || continue
  say "  $script"
  started=$SECONDS
  timeout 600 bash "$script" "$PWD/build/linux"
  record "$script" $?
  echo "    ($((SECONDS - started)) s)"
done

say "Summary"
for f in "${failures[@]}"; do echo "failed: $f"; done
echo "all of it took $((SECONDS / 60)) min $((SECONDS % 60)) s"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
