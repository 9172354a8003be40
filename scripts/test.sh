#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exits non-zero when anything fails.
#   build/        the program, the core tests, random play, the window tests, and the tests of
#                 the installed files and the Debian package
#   build/web-page/  the web page, tested in headless Chromium against duskarn-sheet, on the
#                 desktop, on emulated phones and printed, and checked with axe-core (from npm)
#   build-check/  the core tests and random play again under AddressSanitizer and
#                 UndefinedBehaviorSanitizer (clang), and a bounded run of the fuzz target
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$root/scripts/deps.sh" "${build_packages[@]}" "${check_packages[@]}" "${package_packages[@]}" \
  "${screen_reader_packages[@]}" "${web_packages[@]}" "${browser_packages[@]}"

# The options are named, as run.sh names them for the same folder.
configure_and_build "$root/build" -DDUSKARN_TESTS=ON -DDUSKARN_WINDOW=ON
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

build_web_page "$root/build/web-page"
node_packages "$root/tests/web"
"$browser_python" "$root/tests/web/page_test.py" \
  --page "$root/build/web-page" --sheet "$root/build/tools/duskarn-sheet" \
  --page-tool "$root/build/src/web/duskarn-page" \
  --axe "$root/tests/web/node_modules/axe-core/axe.min.js"

CC=clang CXX=clang++ configure_and_build "$root/build-check" -DDUSKARN_WINDOW=OFF \
  -DDUSKARN_FUZZ=ON -DDUSKARN_SANITIZE=address,undefined
ctest --test-dir "$root/build-check" --output-on-failure -j "$jobs"

# New inputs go to scratch folders; the corpora in the repository stay as they are. The sheet's
# actions get the longer run; character texts and links, which come from outside, the shorter.
# An input that takes longer than a few seconds (under the sanitizers) is a fault: a front-end
# would freeze on it.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/sheet" "$scratch/character"
"$root/build-check/tests/fuzz_sheet" -max_total_time="${DUSKARN_FUZZ_SECONDS:-60}" -timeout=10 \
  -print_final_stats=1 "$scratch/sheet" "$root/tests/fuzz_corpus"
"$root/build-check/tests/fuzz_character" -timeout=10 \
  -max_total_time="${DUSKARN_FUZZ_CHARACTER_SECONDS:-30}" \
  -dict="$root/tests/fuzz_character.dict" -print_final_stats=1 "$scratch/character" \
  "$root/tests/fuzz_character_corpus"
