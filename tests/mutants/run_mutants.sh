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
# MUTANT_JOBS=n      build and test in parallel with n jobs (default 6)
# MUTANT_TIMEOUT=s   the longest one run of the tests may take (default 1800 s)
# MUTANT_PRESET=p    the CMake preset to build (default native: the sanitizer build)
# MUTANT_NATIVE=0    leave the native tests out (for faults only a script catches)
#
# A fault that only a Wine or X11 script can catch names it on the patch's first line, as
# "(caught by script: tests/x11/test_deb.sh)": that script then runs too, on the linux preset's
# build (tests/x11) or the win32 preset's (tests/wine, tests/e2e) of the same tree, after it
# has passed once on the unchanged tree.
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
native=${MUTANT_NATIVE:-1}

# The script a patch names as its catcher, and the preset that script tests.
script_of() { sed -n '1s/.*(caught by script: \([^)]*\)).*/\1/p' "$1"; }
script_preset() { case "$1" in tests/x11/*) echo linux ;; *) echo win32 ;; esac; }
# Builds the script's preset (packages made afresh) and runs the script: true when it passes.
script_passes() {  # SCRIPT
  local p
  p=$(script_preset "$1")
  (cd "$tree" && cmake --preset "$p" >/dev/null && cmake --build --preset "$p" -j"$jobs" && rm -f build/"$p"/orveler_*.deb) \
    >"$scratch/build-$p.log" 2>&1 || return 2
  (cd "$tree" && timeout "$limit" bash "$1" "$tree/build/$p") >"$scratch/script.log" 2>&1
}

# The names of the tests that failed in one run of every native test.
failing_tests() {
  (cd "$tree" && timeout "$limit" ctest --preset "$preset" -j"$jobs" >"$scratch/ctest.log" 2>&1)
  local status=$?
  [ "$status" -eq 124 ] && echo "(the tests ran past ${limit} s)"
  sed -nE 's/^[[:space:]]*[0-9]+ - (.+) \((Failed|Timeout|SEGFAULT|Subprocess aborted|Child aborted|Exception|Not Run)\)$/\1/p' \
    "$scratch/ctest.log" | sed -E 's/[[:space:]]+# GetParam\(\) = .*$//' | sort -u
}

[ "$native" = 1 ] && echo "== building the tree as it is ($preset) and running its tests"
if [ "$native" = 1 ]; then
  build || { echo "the unchanged tree does not build:"; tail -30 "$scratch/build.log"; exit 1; }
  failing_tests >"$scratch/baseline"
else
  : >"$scratch/baseline"
fi
declare -A scriptBaseline=()
for patch in "${patches[@]}"; do
  script=$( [ -f "$patch" ] && script_of "$patch")
  [ -n "$script" ] && [ -z "${scriptBaseline[$script]:-}" ] || continue
  if script_passes "$script"; then scriptBaseline[$script]=passes; else scriptBaseline[$script]=fails; fi
  [ "${scriptBaseline[$script]}" = fails ] && echo "   $script fails already, so not counted as catching a fault"
done
if [ -s "$scratch/baseline" ]; then
  echo "   failing already, so not counted as catching a fault:"
  sed 's/^/     /' "$scratch/baseline"
fi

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
  (cd "$tree" && git apply "$patch")
  script=$(script_of "$patch")
  if [ "$native" != 1 ] || build; then
    caught=""
    [ "$native" = 1 ] && caught=$(failing_tests | comm -23 - "$scratch/baseline" | paste -sd ' ' -)
    if [ -n "$script" ] && [ "${scriptBaseline[$script]}" = passes ]; then
      script_passes "$script"
      case $? in
        0) ;;
        2) caught="${caught:+$caught }(its $(script_preset "$script") build failed)" ;;
        *) caught="${caught:+$caught }$script" ;;
      esac
    fi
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
