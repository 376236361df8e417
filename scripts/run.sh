#!/usr/bin/env bash
# Builds the libraries and the vqm tool in release mode, installs them into ./out (or the prefix
# given), and shows what the bundled example definitions give on this machine.
# Usage: scripts/run.sh [PREFIX]
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=${1:-$PWD/out}

scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVQM_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
cmake --install build/release --prefix "$prefix" >/dev/null
"$prefix/bin/vqm" show
