#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs them all at once, each on its seed corpus fuzz/corpus/TARGET.
# Usage: scripts/fuzz.sh --smoke            each target for 60 s (30 s with fewer than 4 cores);
#                                           what it finds anew is thrown away afterwards
#        scripts/fuzz.sh --long [SECONDS]   each target for SECONDS (default 600); the inputs it
#                                           finds are kept in build/fuzz/corpus/TARGET, so the next
#                                           long run goes on from there
# Any crash, sanitizer report, leak, timeout (10 s for one input) or use of more than 2 GB fails
# the run; the input that caused it is left in build/fuzz/findings/ and the target's log in
# build/fuzz/logs/. Replay one with: build/fuzz/fuzz/TARGET FILE
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:---smoke}
case "$mode" in
  --smoke)
    seconds=60
    [ "$(nproc)" -lt 4 ] && seconds=30
    ;;
  --long) seconds=${2:-600} ;;
  *)
    echo "usage: scripts/fuzz.sh --smoke | --long [SECONDS]" >&2
    exit 2
    ;;
esac

build=build/fuzz
CXX=clang++-14 cmake -S . -B "$build" -DVQM_FUZZ=ON -DVQM_BUILD_TESTS=OFF \
  -DVQM_WARNINGS_AS_ERRORS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_all -j "$(nproc)"

targets=(definition conditions gpu range elements pciids settings edit_request lint_text lsp amdgpuids lint_config)
rm -rf "$build/logs" "$build/smoke"
mkdir -p "$build/logs" "$build/findings"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

pids=()
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  [ "$mode" = --smoke ] && corpus=$build/smoke/$target
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -detect_leaks=1
           -print_final_stats=1 -artifact_prefix="$build/findings/$target-")
  [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
  # The process-wide display texts keep every distinct enumeration value, by design: the range
  # target runs its inputs in child processes, each replaced after a batch, so that a run of hours
  # stays within the memory limit.
  [ "$target" = range ] && options+=(-fork=1 -ignore_crashes=0 -ignore_ooms=0 -ignore_timeouts=0)
  "$build/fuzz/fuzz_$target" "${options[@]}" "$corpus" "fuzz/corpus/$target" \
    >"$build/logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  log=$build/logs/$target.log
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
    echo "fuzz_$target: ${runs:-?} inputs in ${seconds} s, $coverage, no finding"
  else
    failed=1
    echo "fuzz_$target: FAILED (input in $build/findings/, log $log)" >&2
    tail -n 40 "$log" >&2
  fi
done
rm -rf "$build/smoke"
exit $failed
