#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package build/duskarn_2.0_amd64.deb.
# Extra arguments go to cmake; the first time, name the package's maintainer (it is remembered):
#   ./scripts/package.sh -D DUSKARN_PACKAGE_MAINTAINER="Name <address>"
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$root/scripts/deps.sh" "${build_packages[@]}" "${package_packages[@]}"
# The folder the run and test commands build, with the same options.
configure "$root/build" -DDUSKARN_TESTS=ON -DDUSKARN_WINDOW=ON "$@"
cmake --build "$root/build" -j "$jobs"
cd "$root/build"
cpack
