#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exits non-zero when anything fails.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$root/scripts/deps.sh" "${build_packages[@]}"
configure_and_build "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
