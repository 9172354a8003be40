#!/usr/bin/env bash
# Installs what is missing, builds, and opens the window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$root/scripts/deps.sh" "${build_packages[@]}"
configure_and_build "$root/build" -DDUSKARN_TESTS=OFF -DDUSKARN_WINDOW=ON
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "duskarn: no display to open the window on; start it under X, or try: xvfb-run -a $root/build/src/app/duskarn" >&2
  exit 1
fi
exec "$root/build/src/app/duskarn" "$@"
