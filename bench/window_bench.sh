#!/usr/bin/env bash
# Builds and runs the window benchmarks (not part of the tests) on a virtual X display: the
# character window against an empty Qt window (start to first frame, peak memory), and clicks
# until repainted. Usage: bench/window_bench.sh [BUILD_FOLDER]   (default build-bench)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

"$root/scripts/deps.sh" "${build_packages[@]}" libbenchmark-dev xvfb xauth
build=${1:-$root/build-bench}
configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release -DDUSKARN_BENCHMARKS=ON \
  -DDUSKARN_TESTS=OFF -DDUSKARN_WINDOW=ON

# Qt wants a private runtime folder; -noreset spares every start a wait for a server reset.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
on_display() { xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$@"; }

on_display "$build/bench/window/window_start_bench" "${DUSKARN_START_RUNS:-20}"
on_display "$build/bench/window/window_click_bench" "${DUSKARN_CLICK_SAMPLES:-500}"
