#!/usr/bin/env bash
# Fuzzes the number reader and the Start checks for a fixed time, starting from the stored
# corpus (copied, so the run leaves the project as it was). Give seconds as the first argument.
set -uo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-30}
cmake --preset fuzz >/dev/null && cmake --build --preset fuzz --target fuzz_start_input -j"$(nproc)" >/dev/null || exit 1
work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT
cp tests/fuzz/corpus/* "$work/"
build/fuzz/tests/fuzz/fuzz_start_input -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  "$work" 2>"$work.log"
status=$?
grep -E '^(Done|stat::number_of_executed_units|==[0-9]+==ERROR)' "$work.log"
[ $status -eq 0 ] || tail -40 "$work.log"
rm -f "$work.log"
exit $status
