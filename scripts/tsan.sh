#!/usr/bin/env bash
# Builds the library, the host stand-ins and two tests with ThreadSanitizer, and runs each a few
# times: the test of the process-wide one-time values (several threads make them at their first
# use, and any access that their one-time initialisation does not order fails the run) and the
# test that releases tools objects while the settings repository notifies them on another thread
# (also part of the unit tests, so of the AddressSanitizer build).
# Usage: scripts/tsan.sh [RUNS]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
build=build/tsan
cmake -S . -B "$build" -DVQM_TSAN=ON -DVQM_BUILD_TESTS=OFF -DVQM_WARNINGS_AS_ERRORS=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target once_only_tsan release_tsan -j 6
for test in once_only_tsan release_tsan; do
  for ((i = 1; i <= runs; i++)); do
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$build/tests/$test" --gtest_brief=1
  done
  echo "$test: $runs runs, no race"
done
