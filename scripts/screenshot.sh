#!/usr/bin/env bash
# Takes docs/screenshot.png: the window with the starting "Ember" character, as a player sees it
# framed by a window manager, on a virtual X display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

screenshot_packages=(xvfb xauth openbox imagemagick)
"$root/scripts/deps.sh" "${build_packages[@]}" "${screenshot_packages[@]}"
configure "$root/build" -DDUSKARN_TESTS=ON -DDUSKARN_WINDOW=ON
cmake --build "$root/build" -j "$jobs" --target duskarn
mkdir -p "$root/docs"

# The window opens centred at 800 x 600 with its frame, so on a 1024 x 768 screen its frame
# spans 800x600+112+84; a window that is not centred shows as such in the picture.
screen_width=1024 screen_height=768 width=800 height=600
crop="${width}x${height}+$(((screen_width - width) / 2))+$(((screen_height - height) / 2))"

# -noreset: without it the server waits for a reset at every client's exit.
xvfb-run -a -s "-screen 0 ${screen_width}x${screen_height}x24 -noreset" bash -s -- \
  "$root/build/src/app/duskarn" "$crop" "$root/docs/screenshot.png" <<'SHOT'
set -euo pipefail
program=$1 crop=$2 out=$3
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
"$program" &
window=$!
sleep 3
import -window root -crop "$crop" +repage "$out"
kill "$window" "$wm"
SHOT
echo "Wrote $root/docs/screenshot.png"
