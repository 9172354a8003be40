#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the tests): the core's events with Google Benchmark.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$root/scripts/deps.sh" "${build_packages[@]}" libbenchmark-dev
configure_and_build "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DDUSKARN_BENCHMARKS=ON \
  -DDUSKARN_TESTS=OFF
"$root/build-bench/bench/core_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
