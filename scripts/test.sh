#!/usr/bin/env bash
# Installs the npm packages of the tests (the SARIF validator, the browser test's; chromium,
# nodejs and npm installed when missing), builds the project twice and runs the whole test suite
# in both builds, each with a temporary directory of its own that must be empty afterwards: once
# with warnings as errors (then the browser test of vqm edit on that build),
# once with AddressSanitizer and UndefinedBehaviorSanitizer. Between them, the exports and ABI
# checks of an optimised build of both libraries, whose dynamic symbols must be those of the
# others and whose ABI that of the baselines in abi/. Then runs the test of the one-time values
# under ThreadSanitizer and each fuzz target for a minute (scripts/fuzz.sh).
# Each build folder is configured with every option its step relies on, whatever an earlier run
# (scripts/run.sh, a developer's) left in it, and each ctest run fails when it finds no test.
# Usage: scripts/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/locale.sh

jobs=$(nproc)
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DVQM_WARNINGS_AS_ERRORS=ON -DVQM_BUILD_TESTS=ON \
    "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # The suite runs with a temporary directory of its own, which must be empty afterwards: neither
  # a test nor a run of the tool leaves a file behind.
  local temporary left
  temporary=$(mktemp -d)
  (cd "$dir" && TMPDIR="$temporary" ctest --output-on-failure --no-tests=error -j "$jobs") |
    tee "$dir/ctest.log"
  left=$(find "$temporary" -mindepth 1 -maxdepth 1)
  rm -rf "$temporary"
  if [ -n "$left" ]; then
    echo "the suite left these in its temporary directory:"
    echo "$left"
    return 1
  fi
}

# The npm packages of the tests: the SARIF validator that the suite runs, vsce that packages the
# VS Code extension, the browser test's.
# By command rather than by package: npm may come with another nodejs package.
node_packages=()
command -v chromium >/dev/null || node_packages+=(chromium)
command -v node >/dev/null || node_packages+=(nodejs)
command -v npm >/dev/null || node_packages+=(npm)
[ ${#node_packages[@]} -eq 0 ] || scripts/deps.sh "${node_packages[@]}"
(cd cli/lint/sarif && npm ci --no-audit --no-fund --loglevel=error)
# No install scripts there: they would fetch prebuilt binaries that packaging does not use.
(cd editors/vscode && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)

echo "== build with warnings as errors"
run_suite build/werror -DVQM_SANITIZE=OFF
echo "== exported symbols and ABI of an optimised build"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQM_WARNINGS_AS_ERRORS=ON \
  -DVQM_BUILD_TESTS=ON -DVQM_SANITIZE=OFF >/dev/null
cmake --build build/release --target VisQualityManagement -j "$jobs"
(cd build/release &&
  ctest --output-on-failure --no-tests=error -R '^(library|host)[.](exports|abi)$')
echo "== browser test of vqm edit"
vqm="$PWD/build/werror/cli/vqm"
(cd cli/edit/web/e2e && npm ci --no-audit --no-fund --loglevel=error && node edit.test.mjs "$vqm")
echo "== build with AddressSanitizer + UndefinedBehaviorSanitizer"
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
  run_suite build/sanitize -DVQM_SANITIZE=ON
echo "== ThreadSanitizer: the one-time values made by several threads at once"
scripts/tsan.sh
echo "== fuzz smoke run"
scripts/fuzz.sh --smoke

# Reached only when every step passed (set -e): one closing line for both suites.
total=$(grep -ho 'tests failed out of [0-9]*' build/werror/ctest.log build/sanitize/ctest.log |
  awk '{ n += $5 } END { print n }')
echo "tests: $total passed, 0 failed"
