#!/usr/bin/env bash
# Builds the benchmarks and the vqm tool in release mode (build/bench) and runs the benchmarks:
# the loading and checking of definition files of 1,000, 10,000 and 100,000 parameters (with
# --large also 1,000,000) against the bare Expat read of the same files, and the whole processes
# of the vqm tool. Prints Google Benchmark's results, then the tables against the goals (see the
# docs/benchmarks.md). Each benchmark runs three times; the tables take the median and show the spread.
# Usage: scripts/bench.sh [vqm_bench options, e.g. --sizes=1000,10000 --large --instructions
#                          --benchmark_filter=Load]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh libbenchmark-dev
# --instructions counts instructions with callgrind.
case " $* " in *" --instructions "*) scripts/deps.sh valgrind ;; esac
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVQM_BUILD_TESTS=OFF -DVQM_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc)" --target vqm_bench vqm
build/bench/bench/vqm_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"
