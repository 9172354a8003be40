#!/usr/bin/env bash
# Takes the web page's pictures in headless Chromium: docs/web.png (the starting "Ember"
# character), docs/web-phone.png (on a phone, an explanation open), docs/web-print.png (the
# printed sheet to play from of a played character) and docs/web-compare.png ("Összevetés" of
# three characters).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$root/scripts/deps.sh" "${build_packages[@]}" "${web_packages[@]}" "${browser_packages[@]}"
build_web_page "$root/build/web-page"
mkdir -p "$root/docs"
"$browser_python" "$root/tests/web/screenshot.py" --page "$root/build/web-page" \
  --out "$root/docs/web.png" --phone "$root/docs/web-phone.png" --print "$root/docs/web-print.png" \
  --compare "$root/docs/web-compare.png"
echo "Wrote $root/docs/web.png, web-phone.png, web-print.png and web-compare.png"
