# Shared by the run and test commands: packages and the build.
# shellcheck shell=bash
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

build_packages=(g++ make cmake pkg-config libgtest-dev libgmock-dev
                qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-liberation2
                libfontconfig-dev)

# The sanitizer build and the fuzz target.
check_packages=(clang libclang-rt-14-dev)

configure() {  # build folder, then extra cmake arguments
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

configure_and_build() {  # build folder, then extra cmake arguments
  configure "$@"
  cmake --build "$1" -j "$jobs"
}
