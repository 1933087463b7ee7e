#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS each, JOBS at a time, from the seeds
# (fuzz/seeds, the resource scripts and the binary seeds the tests' builders write) and the
# corpus earlier runs grew. Fails when any target finds a crash, a leak, undefined
# behaviour or a broken promise; the input that did it is kept under BUILD/fuzz-findings.
#    usage: tools/run-fuzz.sh FUZZ_BUILD_DIR SECONDS [JOBS]
set -u
build=$(readlink -f "$1") seconds=$2 jobs=${3:-4}
here=$(cd "$(dirname "$0")/.." && pwd)
corpus=$build/fuzz-corpus findings=$build/fuzz-findings logs=$build/fuzz-logs
mkdir -p "$corpus" "$findings" "$logs"
seeds=$build/fuzz-seeds
rm -rf "$seeds"
mkdir -p "$seeds"
cp -r "$here"/fuzz/seeds/. "$seeds"/
mkdir -p "$seeds/dialog"
cp "$here"/resources/*.dlg "$seeds/dialog/"
"$build"/fuzz/fuzz_seed_writer "$seeds" || exit 1

targets=()
for exe in "$build"/fuzz/fuzz_*; do
  [ "$(basename "$exe")" = fuzz_seed_writer ] || targets+=("$exe")
done
run_one() {
  local exe=$1 name
  name=$(basename "$exe" | sed 's/^fuzz_//')
  run_target "$exe" "$name" >"$logs/$name.result" 2>&1
}
run_target() {
  local exe=$1 name=$2
  mkdir -p "$corpus/$name" "$seeds/$name"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
    "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$name-" "$corpus/$name" "$seeds/$name" >"$logs/$name.log" 2>&1
  local status=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log")
  if [ $status = 0 ]; then
    echo "  ok   $name: ${runs:-?} inputs in ${seconds}s, $(ls "$corpus/$name" | wc -l) in the corpus"
  else
    echo "  FAIL $name (status $status): see $logs/$name.log and $findings/$name-*"
    grep -m1 -E 'ERROR|runtime error|broken promise' "$logs/$name.log" | sed 's/^/       /'
  fi
  return $status
}
export -f run_one run_target
export corpus findings logs seeds seconds
echo "Fuzzing ${#targets[@]} parsers for ${seconds}s each:"
rm -f "$logs"/*.result
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
status=$?
cat "$logs"/*.result >"$logs/summary"
cat "$logs/summary"
passed=$(grep -c '^  ok' "$logs/summary")
failed=$(grep -c '^  FAIL' "$logs/summary")
echo "fuzz: $passed passed, $failed failed"
[ $status = 0 ] && [ "$failed" = 0 ]
