#!/usr/bin/env bash
# Builds the libraries in release mode and installs them into ./out (or the prefix given).
# Usage: scripts/run.sh [PREFIX]
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=${1:-$PWD/out}

scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVQM_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
cmake --install build/release --prefix "$prefix"
