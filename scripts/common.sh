# Shared by the run and test commands: packages and the build.
# shellcheck shell=bash
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

build_packages=(g++ make cmake pkg-config libgtest-dev libgmock-dev
                qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-liberation2
                libfontconfig-dev)

# The window read as a screen reader reads it: a virtual display, a session bus with the
# accessibility bus, and Python's AT-SPI client.
# The same display with a window manager, which closes the window as a player does (keeping).
screen_reader_packages=(xvfb xauth dbus-x11 at-spi2-core python3-pyatspi openbox wmctrl xdotool)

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

# Builds the web page into the given folder: Emscripten compiles the core, then the native build
# puts the page together (src/web/CMakeLists.txt names every file): the document written from the
# layout table, the core, script, stylesheet, manifest, icons and font, and the service worker.
build_web_page() {
  local out=$1 native=$root/build wasm=$root/build-wasm
  # Debian's emscripten runs its tools with the machine's node, which finds their modules only
  # here when it is not Debian's own. Its prebuilt library cache stays where Debian put it.
  (
    export NODE_PATH=/usr/share/nodejs
    unset EM_CACHE
    emcmake cmake -S "$root" -B "$wasm" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
    cmake --build "$wasm" -j "$jobs" --target duskarn_core duskarn_paper
  )
  node_packages "$root/src/web/minify"
  configure "$native" -DDUSKARN_TESTS=ON -DDUSKARN_WINDOW=ON \
    -DDUSKARN_WEB_CORE_DIR="$wasm/src/web" -DDUSKARN_PAGE_PYTHON="$debian_python" \
    -DDUSKARN_PAGE_NODE="$(command -v node)"
  cmake --build "$native" -j "$jobs" --target duskarn_web_page
  rm -rf "$out"
  mkdir -p "$out"
  cp -R "$native/src/web/page/." "$out/"
}
