#!/usr/bin/env bash
# Builds the project without sanitizers and runs every unit-test program under valgrind's
# memcheck: any memory error or definite leak fails the run. Two tests are left out: the 100 MB
# definition file, as memcheck would take most of an hour over it (the plain and sanitizer builds
# read it), and the spawning of a missing program, whose failure posix_spawn cannot report under
# valgrind, which runs the spawned child as a separate process.
# Usage: scripts/valgrind.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh valgrind
scripts/locale.sh
build=build/valgrind
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVQM_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

skipped=VisQualityHostileInputTest.AHundredMegabyteFile*
skipped+=:VqmEditWorkerProcessTest.AMissingExecutableIsNoWorker
failed=0
for program in host/host_test model/model_test definition/definition_test tools/tools_test \
    editor/editor_test cli/core/core_test cli/lint/lint_test cli/commands/commands_test \
    cli/schema/schema_test cli/review/review_test cli/edit/edit_test cli/lsp/lsp_test \
    cli/docs/docs_test cli/app_test; do
  echo "== valgrind $program"
  if ! (cd "$build" && valgrind -q --error-exitcode=99 --leak-check=full \
          --errors-for-leak-kinds=definite --show-leak-kinds=definite --num-callers=30 \
          "./$program" --gtest_brief=1 --gtest_filter="-$skipped"); then
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "valgrind: no error, no definite leak"
exit $failed
