#!/usr/bin/env bash
# Builds the library, the host stand-ins and the test of the process-wide one-time values with
# ThreadSanitizer, and runs the test a few times: several threads make the values at their first
# use, and any access to them that their one-time initialisation does not order fails the run.
# Usage: scripts/tsan.sh [RUNS]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
build=build/tsan
cmake -S . -B "$build" -DVQM_TSAN=ON -DVQM_BUILD_TESTS=OFF -DVQM_WARNINGS_AS_ERRORS=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target once_only_tsan -j "$(nproc)"
for ((i = 1; i <= runs; i++)); do
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$build/tests/once_only_tsan" --gtest_brief=1
done
echo "once_only_tsan: $runs runs, no race"
