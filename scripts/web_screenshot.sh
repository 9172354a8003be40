#!/usr/bin/env bash
# Takes docs/web.png: the web page with the starting "Ember" character, in headless Chromium.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$root/scripts/deps.sh" "${build_packages[@]}" "${web_packages[@]}" "${browser_packages[@]}"
build_web_page "$root/build/web-page"
mkdir -p "$root/docs"
"$browser_python" "$root/tests/web/screenshot.py" \
  --page "$root/build/web-page" --out "$root/docs/web.png"
echo "Wrote $root/docs/web.png"
