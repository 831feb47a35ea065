#!/usr/bin/env bash
# Plants the faults of tests/mutants/*.patch in the product one at a time and shows which of the
# native tests catch each: a scratch copy of the tree (as it stands, new files included) is
# built once as it is, to know what already fails, then for each patch: applied, built, every
# native test run, the patch taken out again. Each fault ends as the tests that failed only with
# it, "SURVIVED" when none did, "does not build", or "no longer applies" when the code it changes
# has moved on (port the patch then). Not part of the test command: run it on demand.
#
#   tests/mutants/run_mutants.sh [NAME...]   NAME: a patch's file name without .patch (default: all)
#
# A fault only a script on a real desktop can catch names it in its patch, on a line of its own:
#   # script: PRESET PATH    e.g. "# script: linux tests/x11/test_desktop.sh"
# That patch is built with PRESET and judged by PATH alone (run with the build folder), against
# the same script's result on the unchanged tree.
#
# MUTANT_JOBS=n      build and test in parallel with n jobs (default 6)
# MUTANT_TIMEOUT=s   the longest one run of the tests may take (default 1800 s)
# MUTANT_PRESET=p    the CMake preset to build (default native: the sanitizer build)
#
# The scratch directory is private to this run and removed at the end, so several runs can go
# side by side.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
jobs=${MUTANT_JOBS:-6}
limit=${MUTANT_TIMEOUT:-1800}
preset=${MUTANT_PRESET:-native}

patches=()
if [ "$#" -gt 0 ]; then
  for name in "$@"; do patches+=("$here/$name.patch"); done
else
  patches=("$here"/*.patch)
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/orveler-mutants.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM
tree="$scratch/tree"
mkdir -p "$tree"
(cd "$root" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) | tar -xf - -C "$tree" ||
  { echo "could not copy the tree"; exit 1; }

build() { (cd "$tree" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j"$jobs") >"$scratch/build.log" 2>&1; }

# The names of the tests that failed in one run of every native test.
failing_tests() {
  (cd "$tree" && timeout "$limit" ctest --preset "$preset" -j"$jobs" >"$scratch/ctest.log" 2>&1)
  local status=$?
  [ "$status" -eq 124 ] && echo "(the tests ran past ${limit} s)"
  sed -nE 's/^[[:space:]]*[0-9]+ - (.+) \((Failed|Timeout|SEGFAULT|Subprocess aborted|Child aborted|Exception|Not Run)\)$/\1/p' \
    "$scratch/ctest.log" | sed -E 's/[[:space:]]+# GetParam\(\) = .*$//' | sort -u
}

# The native tests' baseline, needed only when some patch is judged by them.
judged_natively=0
for patch in "${patches[@]}"; do
  [ -f "$patch" ] && ! grep -q '^# script: ' "$patch" && judged_natively=1
done
: >"$scratch/baseline"
if [ "$judged_natively" -eq 1 ]; then
  echo "== building the tree as it is ($preset) and running its tests"
  build || { echo "the unchanged tree does not build:"; tail -30 "$scratch/build.log"; exit 1; }
  failing_tests >"$scratch/baseline"
  if [ -s "$scratch/baseline" ]; then
    echo "   failing already, so not counted as catching a fault:"
    sed 's/^/     /' "$scratch/baseline"
  fi
fi

# A script's verdict on the tree as it stands now: 0 when it passes.
script_passes() {  # PRESET PATH
  (cd "$tree" && cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j"$jobs") >"$scratch/build.log" 2>&1 ||
    return 2
  (cd "$tree" && timeout "$limit" bash "$2" "$tree/build/$1") >"$scratch/script.log" 2>&1
}

# A patch judged by a script: "PATH", "SURVIVED", "does not build", or the script failing already.
judge_by_script() {  # PATCH PRESET PATH
  local status baseline
  baseline="$scratch/baseline-$2-$(tr '/' '_' <<<"$3")"  # the unchanged tree's verdict, once
  if [ ! -f "$baseline" ]; then
    script_passes "$2" "$3"
    echo $? >"$baseline"
  fi
  status=$(cat "$baseline")
  if [ "$status" -ne 0 ]; then
    echo "$3 fails on the unchanged tree"
    return
  fi
  (cd "$tree" && git apply "$1")
  script_passes "$2" "$3"
  status=$?
  (cd "$tree" && git apply -R "$1") || { echo "could not take $(basename "$1") out again" >&2; exit 1; }
  case $status in
    0) echo SURVIVED ;;
    2) echo "does not build" ;;
    *) echo "$3" ;;
  esac
}

results=()
for patch in "${patches[@]}"; do
  name=$(basename "$patch" .patch)
  if [ ! -f "$patch" ]; then
    results+=("$name|no such patch")
    continue
  fi
  echo "== $name: $(sed -n '1s/^# //p' "$patch")"
  if ! (cd "$tree" && git apply --check "$patch" 2>/dev/null); then
    results+=("$name|no longer applies")
    echo "   no longer applies"
    continue
  fi
  read -r scriptPreset scriptPath < <(sed -n 's/^# script: //p' "$patch" | head -n 1)
  if [ -n "${scriptPath:-}" ]; then
    verdict=$(judge_by_script "$patch" "$scriptPreset" "$scriptPath")
    results+=("$name|$verdict")
    echo "   $verdict"
    continue
  fi
  (cd "$tree" && git apply "$patch")
  if build; then
    caught=$(failing_tests | comm -23 - "$scratch/baseline" | paste -sd ' ' -)
    results+=("$name|${caught:-SURVIVED}")
    echo "   ${caught:-SURVIVED}"
  else
    results+=("$name|does not build")
    echo "   does not build: $(grep -m1 -E 'error' "$scratch/build.log")"
  fi
  (cd "$tree" && git apply -R "$patch") || { echo "could not take $name out again"; exit 1; }
done

echo
echo "| planted fault | caught by |"
echo "|---|---|"
survived=0
for row in "${results[@]}"; do
  # The table names the first few catching tests and how many there were in all.
  set -- ${row#*|}
  if [ "$#" -gt 4 ] && [ "${row#*|}" != SURVIVED ]; then
    echo "| ${row%%|*} | $# tests, among them $1 $2 $3 $4 |"
  else
    echo "| ${row%%|*} | ${row#*|} |"
  fi
  [ "${row#*|}" = SURVIVED ] && survived=$((survived + 1))
done
echo "$((${#results[@]} - survived)) of ${#results[@]} faults caught"
