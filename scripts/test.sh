#!/usr/bin/env bash
# Builds the project twice and runs the whole test suite in both builds: once with warnings as
# errors, once with AddressSanitizer and UndefinedBehaviorSanitizer. Then runs the test of the
# one-time values under ThreadSanitizer and each fuzz target for a minute (scripts/fuzz.sh).
# Usage: scripts/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/locale.sh

jobs=$(nproc)
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DVQM_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

echo "== build with warnings as errors"
run_suite build/werror
echo "== build with AddressSanitizer + UndefinedBehaviorSanitizer"
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
  run_suite build/sanitize -DVQM_SANITIZE=ON
echo "== ThreadSanitizer: the one-time values made by several threads at once"
scripts/tsan.sh
echo "== fuzz smoke run"
scripts/fuzz.sh --smoke
