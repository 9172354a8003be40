#!/usr/bin/env bash
# Builds and runs every benchmark (not part of the tests), in a Release build of its own:
#   the core's events with Google Benchmark (time and heap allocations per event), and the
#   instructions an action costs on average over a long random mix, counted by callgrind;
#   the window on a virtual X display: start to first frame and peak memory against an empty Qt
#   window built the same way, clicks until repainted, and the kept folder at its largest;
#   the web page in headless Chromium: what it transfers with gzip, first paint against a static
#   page, clicks until the DOM is updated, and Lighthouse (from npm) on its mobile and desktop
#   presets.
# DUSKARN_START_RUNS and DUSKARN_CLICK_SAMPLES set how many starts (of the window, and loads of
# the page) and clicks are timed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$root/scripts/deps.sh" "${build_packages[@]}" libbenchmark-dev valgrind xvfb xauth \
  "${web_packages[@]}" "${browser_packages[@]}"
build=$root/build-bench
configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release -DDUSKARN_BENCHMARKS=ON \
  -DDUSKARN_TESTS=OFF -DDUSKARN_WINDOW=ON

"$build/bench/core_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
mix_actions=${DUSKARN_MIX_ACTIONS:-20000}
for mix in player walk; do
  valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect='*playMix*' \
    "$build/bench/action_mix" "$mix_actions" "$mix" 2>&1 >/dev/null |
    awk -v n="$mix_actions" -v mix="$mix" '/Collected :/ {
      printf "instructions per action (%s mix): %.0f over %d actions\n", mix, $NF / n, n }'
done

# Qt wants a private runtime folder; -noreset spares every start a wait for a server reset.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
on_display() { xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$@"; }

on_display "$build/bench/window/window_start_bench" "${DUSKARN_START_RUNS:-20}"
on_display "$build/bench/window/window_click_bench" "${DUSKARN_CLICK_SAMPLES:-500}"
"$build/bench/window/kept_folder_bench" "${DUSKARN_FOLDER_RUNS:-5}"

build_web_page "$build/web-page"
node_packages "$root/bench/web"
"$browser_python" "$root/bench/web_bench.py" --page "$build/web-page" \
  --runs "${DUSKARN_START_RUNS:-20}" --clicks "${DUSKARN_CLICK_SAMPLES:-500}" \
  --lighthouse "$root/bench/web/node_modules/lighthouse/cli/index.js"
