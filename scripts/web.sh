#!/usr/bin/env bash
# Installs what is missing, builds the web page into build-web/, and serves it on
# http://127.0.0.1:8000/ until interrupted. The folder is the whole page: publish it as it is on
# any static web host.
#   --build-only   builds the page and does not serve it
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$root/scripts/deps.sh" "${build_packages[@]}" "${web_packages[@]}"
build_web_page "$root/build-web"
[[ "${1:-}" == --build-only ]] && exit 0

echo "The page is at http://127.0.0.1:8000/ (Ctrl+C stops the server)"
exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$root/build-web"
