#!/usr/bin/env bash
# Builds the benchmarks in release mode (build/bench) and runs them: the loading and checking of
# definition files of 1,000, 10,000 and 100,000 parameters against the bare Expat read of the same
# files. Prints Google Benchmark's results, then a short table per size: load time, load / Expat,
# time per element, memory per parameter and per preset value, and how the time per element of
# each operation grows with the size. Each benchmark runs three times; the table takes the median.
# Usage: scripts/bench.sh [vqm_bench options, e.g. --sizes=1000,10000 --benchmark_filter=Load]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh libbenchmark-dev
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVQM_BUILD_TESTS=OFF -DVQM_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc)" --target vqm_bench vqm
build/bench/bench/vqm_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"
