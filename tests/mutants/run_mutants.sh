#!/usr/bin/env bash
# Plants the faults of tests/mutants/*.patch in the product one at a time and shows which of the
# native tests catch each: a scratch copy of the tree (as it stands, new files included) is
# built once as it is, to know what already fails, then for each patch: applied, built, every
# native test run, the patch taken out again. Each fault ends as the tests that failed only with
# it, "SURVIVED" when none did, "does not build", or "no longer applies" when the code it changes
# has moved on (port the patch then). A patch whose first line says "Caught by tests/....sh" is
# one only that Wine or X11 script sees: it is listed with the script, not run. Not part of the
# test command: run it on demand.
#
#   tests/mutants/run_mutants.sh [NAME...]   NAME: a patch's file name without .patch (default: all)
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

echo "== building the tree as it is ($preset) and running its tests"
build || { echo "the unchanged tree does not build:"; tail -30 "$scratch/build.log"; exit 1; }
failing_tests >"$scratch/baseline"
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
  # A fault only a Wine or X11 script can see says so in its first line ("Caught by SCRIPT"):
  # the native tests are not run for it; the script is, by hand, with the patch applied.
  script=$(sed -n '1s/.*Caught by \(tests\/[a-z0-9_/]*\.sh\).*/\1/p' "$patch")
  if [ -n "$script" ]; then
    results+=("$name|$script (run on demand)")
    echo "   caught by $script, outside the native tests"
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
