#!/usr/bin/env bash
# Builds the library, the host stand-ins and two tests with ThreadSanitizer, and runs each a few
# times: the test of the process-wide one-time values (several threads make them at their first
# use, and any access that their one-time initialisation does not order fails the run) and the
# test that releases tools objects while the settings repository notifies them on another thread
# (also part of the unit tests, so of the AddressSanitizer build). Then the language server's tests
# that read on its threads (readings on two workers at once, stopped, failed and answered while
# others read) run once against vqm built the same way; a report of the server or of any of its
# workers fails the step.
# Usage: scripts/tsan.sh [RUNS]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
build=build/tsan
cmake -S . -B "$build" -DVQM_TSAN=ON -DVQM_BUILD_TESTS=ON -DVQM_WARNINGS_AS_ERRORS=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target once_only_tsan release_tsan lsp_test vqm -j 6
for test in once_only_tsan release_tsan; do
  for ((i = 1; i <= runs; i++)); do
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$build/tests/$test" --gtest_brief=1
  done
  echo "$test: $runs runs, no race"
done

# The server's threads: its processes write their reports into files (the workers' standard error
# goes to the server), each of which fails the step.
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
threads='VqmLspServerTest.AFailedReadingIsNoCleanDocument:VqmLspServerTest.AShutdownWaits*'
threads+=':VqmLspServerTest.AnswersTheTextOfTheRequest*:VqmLspServerTest.StopsTheReading*'
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 log_path=$reports/report" \
  "$build/cli/lsp/lsp_test" --gtest_brief=1 --gtest_filter="$threads"
if compgen -G "$reports/report*" >/dev/null; then
  cat "$reports"/report*
  exit 1
fi
echo "lsp_test: the server's reading threads, no race"
