#!/usr/bin/env bash
# Installs what is missing, builds the web page into build-web/, and serves it on
# http://127.0.0.1:8000/, with gzip as a static host would, until interrupted. The folder is the
# whole page: publish it as it is on any static web host.
#   --build-only   builds the page and does not serve it
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$root/scripts/deps.sh" "${build_packages[@]}" "${web_packages[@]}"
build_web_page "$root/build-web"
[[ "${1:-}" == --build-only ]] && exit 0

# As a static host serves it: with gzip where that helps.
exec "$debian_python" "$root/scripts/serve_page.py" "$root/build-web" 8000
