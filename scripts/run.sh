#!/usr/bin/env bash
# Installs what is missing, builds the program, and opens the window. Without a display the
# program says so in one line.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$root/scripts/deps.sh" "${build_packages[@]}"
# The folder the tests build too, with the same options; only the program is built here.
configure "$root/build" -DDUSKARN_TESTS=ON -DDUSKARN_WINDOW=ON
cmake --build "$root/build" -j "$jobs" --target duskarn
exec "$root/build/src/app/duskarn" "$@"
