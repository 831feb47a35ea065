#!/usr/bin/env bash
# Builds everything and runs every test: the native tests on the simulated desktop (with
# AddressSanitizer and UndefinedBehaviorSanitizer), the soak and the fuzzer; Orveler.exe for
# 32-bit Windows and the tests that run the real programs under Wine on a virtual X display;
# orveler for Linux on X11 with its packages and the tests that run it on Xvfb.
#
# The builds the scripts need come first (win32 and linux side by side, then the packages).
# Then the scripts (tests/wine/test_*.sh, tests/e2e/test_*.sh, tests/x11/test_*.sh, whatever
# their names) run side by side, at most ORVELER_TEST_JOBS at once (default: the number of
# cores, at least 2), each with its own output folder (ORVELER_TEST_OUT=out/tests/<folder>/
# <script>/) and its own ten X displays (ORVELER_DISPLAY_RANGE, cut from the range this command
# is given in ORVELER_DISPLAY_RANGE, default 200-399). Beside them, one after another and at a
# lower priority, as they need only the processor: the native tests, the soak and the fuzzer,
# each built first. Each one's output goes to its own log, out/tests/<name>.log; a line when it
# ends, with its time; at the end the logs of those that failed, in full, and "N passed,
# M failed" as the last line.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD

say() { printf '\033[1m==> %s\033[0m\n' "$*"; }
cores=$(nproc 2>/dev/null || echo 2)
jobs=$cores
((jobs < 2)) && jobs=2
jobs=${ORVELER_TEST_JOBS:-$jobs}
passed=0
failed=0
failures=()
record() {  # record NAME STATUS [SECONDS]
  if [ "$2" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); failures+=("$1"); fi
  if [ -n "${3:-}" ]; then
    if [ "$2" -eq 0 ]; then printf '    passed  %-44s %4d s\n' "$1" "$3"; else printf '    FAILED  %-44s %4d s\n' "$1" "$3"; fi
  fi
}

# The displays this run may use, ten for each script running at a time.
read -r displayFirst displayLast < <(source tests/lib/display_range.sh && ORVELER_DISPLAY_RANGE=${ORVELER_DISPLAY_RANGE:-200-399} display_range 0 0) ||
  exit 1
slots=$(((displayLast - displayFirst + 1) / 10))
if ((slots < 1)); then
  echo "ORVELER_DISPLAY_RANGE=$displayFirst-$displayLast: the scripts need at least ten displays"
  exit 1
fi
((jobs > slots)) && jobs=$slots

out="$root/out/tests"
rm -rf "$out"
mkdir -p "$out"

say "Installing what the build and the tests need (apt-get, only what is missing)"
bash scripts/setup.sh || { echo "setup failed"; exit 1; }

say "Building Orveler.exe and the Windows test programs (mingw-w64, i686), and orveler for Linux on X11 and its packages (linux preset, cpack), side by side"
build_preset() {  # PRESET
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j"$cores" >"$out/build-$1.log" 2>&1
}
build_preset win32 &
win32Build=$!
build_preset linux &
linuxBuild=$!
wait "$win32Build" || { cat "$out/build-win32.log"; echo "win32 build failed"; exit 1; }
wait "$linuxBuild" || { cat "$out/build-linux.log"; echo "linux build failed"; exit 1; }
(cd build/linux && rm -f orveler_*_amd64.deb orveler_*_amd64.tar.gz && cpack -G DEB >/dev/null && cpack -G TGZ >/dev/null)
record "cpack: orveler .deb and .tar.gz" $?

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

export ORVELER_WIN32_BUILD="$root/build/win32"

# What runs beside the scripts, one after another, at a lower priority: NAME|LOG|COMMAND, each
# command building what it runs first.
native_tests() {
  { cmake --preset native >/dev/null && cmake --build --preset native -j"$cores" >"$out/build-native.log" 2>&1; } ||
    { cat "$out/build-native.log"; echo "native build failed"; return 1; }
  ctest --preset native -j"$cores" --output-on-failure
}
soak() {
  { cmake --preset bench >/dev/null && cmake --build --preset bench --target soak_soak_test -j"$cores" >"$out/build-bench.log" 2>&1; } ||
    { cat "$out/build-bench.log"; echo "bench build failed"; return 1; }
  ctest --test-dir build/bench -R 'SoakDay' -j"$cores" --output-on-failure
}
batch=(
  "native tests (ctest)|native-tests|native_tests"
  "soak, a virtual day per seed|soak|soak"
  "fuzzing|fuzzing|bash tests/fuzz/run_fuzz.sh 30"
)
# The scripts, those under Wine first (each makes a Wine prefix, the longest part of most).
scripts=()
for script in tests/wine/test_*.sh tests/e2e/test_*.sh tests/x11/test_*.sh; do
  [ -f "$script" ] && scripts+=("$script")
done

# Runs one script in the background in display slot SLOT: its log, then its status and seconds
# in the result file.
declare -A itemName itemLog itemSlot
start_script() {  # SCRIPT SLOT
  local script=$1 slot=$2 name=${1%.sh} build first
  name=${name#tests/}
  first=$((displayFirst + slot * 10))
  case "$script" in tests/x11/*) build="$root/build/linux" ;; *) build="$root/build/win32" ;; esac
  mkdir -p "$(dirname "$out/$name")"
  (
    started=$SECONDS
    ORVELER_TEST_OUT="$out/$name" ORVELER_DISPLAY_RANGE="$first-$((first + 9))" \
      timeout 600 bash "$script" "$build" </dev/null >"$out/$name.log" 2>&1
    echo "$? $((SECONDS - started))" >"$out/$name.result"
  ) &
  itemName[$!]=$script
  itemLog[$!]="$out/$name"
  itemSlot[$!]=$slot
}
start_batch() {  # INDEX
  local entry=${batch[$1]} name log command
  name=${entry%%|*}
  entry=${entry#*|}
  log=${entry%%|*}
  command=${entry#*|}
  (
    started=$SECONDS
    niceness=$(($(nice) + 10))
    renice -n $((niceness > 19 ? 19 : niceness)) -p $BASHPID >/dev/null
    # shellcheck disable=SC2086
    $command </dev/null >"$out/$log.log" 2>&1
    echo "$? $((SECONDS - started))" >"$out/$log.result"
  ) &
  itemName[$!]=$name
  itemLog[$!]="$out/$log"
  itemSlot[$!]=batch
}

say "Running the scripts side by side ($jobs at a time, displays :$displayFirst to :$((displayFirst + jobs * 10 - 1))), and beside them, building each first, the native tests, the soak and the fuzzer; logs in out/tests/"
freeSlots=()
for ((s = jobs - 1; s >= 0; s--)); do freeSlots+=("$s"); done
next=0
nextBatch=0
running=0
failedLogs=()
phaseStarted=$SECONDS
if ((${#batch[@]} > 0)); then start_batch 0; nextBatch=1; running=1; fi
while :; do
  while ((next < ${#scripts[@]} && ${#freeSlots[@]} > 0)); do
    slot=${freeSlots[-1]}
    unset 'freeSlots[-1]'
    start_script "${scripts[next]}" "$slot"
    next=$((next + 1))
    running=$((running + 1))
  done
  ((running == 0)) && break
  donePid=""
  wait -n -p donePid
  if [ -z "$donePid" ] || [ -z "${itemLog[$donePid]:-}" ]; then
    echo "lost track of the $running still running"
    failed=$((failed + running))
    break
  fi
  running=$((running - 1))
  log=${itemLog[$donePid]}
  status=1
  seconds=0
  [ -f "$log.result" ] && read -r status seconds <"$log.result"
  record "${itemName[$donePid]}" "$status" "$seconds"
  ((status == 0)) || failedLogs+=("${itemName[$donePid]}|$log.log")
  if [ "${itemSlot[$donePid]}" = batch ]; then
    if ((nextBatch < ${#batch[@]})); then
      start_batch "$nextBatch"
      nextBatch=$((nextBatch + 1))
      running=$((running + 1))
    fi
  else
    freeSlots+=("${itemSlot[$donePid]}")
  fi
done
echo "    (side by side: $((SECONDS - phaseStarted)) s)"

say "Summary"
for entry in "${failedLogs[@]}"; do
  say "The log of ${entry%%|*} (${entry#*|})"
  cat "${entry#*|}"
done
for f in "${failures[@]}"; do echo "failed: $f"; done
echo "all of it took $((SECONDS / 60)) min $((SECONDS % 60)) s"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
