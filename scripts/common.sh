# Shared by the run and test commands: packages and the build.
# shellcheck shell=bash
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

build_packages=(g++ make cmake pkg-config libgtest-dev libgmock-dev
                qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-liberation2
                libfontconfig-dev)

# The sanitizer build and the fuzz target.
check_packages=(clang libclang-rt-14-dev)

# The Debian package (cpack needs dpkg-shlibdeps and file) and the tests of what it installs.
package_packages=(dpkg-dev file appstream desktop-file-utils man-db lintian)

configure() {  # build folder, then extra cmake arguments
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

configure_and_build() {  # build folder, then extra cmake arguments
  configure "$@"
  cmake --build "$1" -j "$jobs"
}

# Debian's python3, for the page's tools and tests (a python3 found first on PATH may lack the
# Debian modules they use).
debian_python=/usr/bin/python3

# The web page: the core compiled by Emscripten, and its font cut down and packed as WOFF2.
web_packages=(emscripten fonts-liberation2 python3-fonttools python3-brotli)

# The page's tests, benchmarks and screenshot: Debian's headless Chromium driven by Selenium, and
# poppler's tools to read what it prints; axe-core comes from npm (node_packages).
browser_packages=(chromium chromium-driver python3-selenium poppler-utils)
browser_python=$debian_python

# Installs the npm packages a folder's package-lock.json pins, with the machine's npm, or
# Debian's where there is none; only when they are missing or the lock file changed.
node_packages() {  # folder
  local dir=$1
  command -v npm >/dev/null || "$root/scripts/deps.sh" npm
  if [[ ! -f "$dir/node_modules/.package-lock.json" ||
        "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]]; then
    npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error
  fi
}

# Builds the web page into the given folder: the document written from the layout table, the
# core as WebAssembly, the script, stylesheet, service worker, manifest, icons and font.
build_web_page() {
  local out=$1 native=$root/build wasm=$root/build-wasm
  configure "$native" -DDUSKARN_TESTS=ON -DDUSKARN_WINDOW=ON
  cmake --build "$native" -j "$jobs" --target duskarn-page duskarn_render_icon
  # Debian's emscripten runs its tools with the machine's node, which finds their modules only
  # here when it is not Debian's own. Its prebuilt library cache stays where Debian put it.
  (
    export NODE_PATH=/usr/share/nodejs
    unset EM_CACHE
    emcmake cmake -S "$root" -B "$wasm" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
    cmake --build "$wasm" -j "$jobs" --target duskarn_core
  )
  rm -rf "$out"
  mkdir -p "$out"
  "$native/src/web/duskarn-page" "$out/index.html"
  cp "$wasm/src/web/duskarn_core.js" "$wasm/src/web/duskarn_core.wasm" "$out/"
  cp "$root/src/web/page.js" "$root/src/web/sheet.css" "$root/src/web/sw.js" \
     "$root/src/web/manifest.webmanifest" "$root/src/app/icons/duskarn.svg" "$out/"
  local size
  for size in 192 512; do
    "$native/src/app/duskarn_render_icon" "$root/src/app/icons/duskarn.svg" "$size" \
      "$out/icon-$size.png" "$out/icon-$size.argb"
    rm "$out/icon-$size.argb"
  done
  # The font cut down to the page's characters, under the project's own name as its licence
  # asks of modified versions, with the licence beside it.
  local face fonts=/usr/share/fonts/truetype/liberation2
  for face in Regular Bold; do
    "$debian_python" "$root/src/web/subset_font.py" "$fonts/LiberationSans-$face.ttf" \
      "$out/DuskarnSans-$face.woff2"
  done
  {
    echo "Duskarn Sans is Liberation Sans 2 (Regular and Bold) with only the characters this page"
    echo "shows, renamed as the SIL Open Font License asks of modified versions. Its licence and"
    echo "copyright are those of Liberation Sans, as Debian's fonts-liberation2 gives them:"
    echo
    cat /usr/share/doc/fonts-liberation2/copyright
  } >"$out/DuskarnSans-LICENSE.txt"
}
