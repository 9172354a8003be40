#!/usr/bin/env bash
# Takes the pictures in docs/, as a player sees the window framed by a window manager on a
# virtual X display:
#   docs/screenshot.png  the window with the starting "Ember" character
#   docs/tooltip.png     the same with the pointer resting on the trait "Tagbaszakadt" and its
#                        explanation shown
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

screenshot_packages=(xvfb xauth openbox imagemagick xdotool)
"$root/scripts/deps.sh" "${build_packages[@]}" "${screenshot_packages[@]}"
configure "$root/build" -DDUSKARN_TESTS=ON -DDUSKARN_WINDOW=ON
cmake --build "$root/build" -j "$jobs" --target duskarn
mkdir -p "$root/docs"

# The window opens centred at 800 x 600 with its frame, so on a 1024 x 768 screen its frame
# spans 800x600+112+84; a window that is not centred shows as such in the picture.
screen_width=1024 screen_height=768 width=800 height=600
left=$(((screen_width - width) / 2)) top=$(((screen_height - height) / 2))
crop="${width}x${height}+${left}+${top}"

# "Tagbaszakadt" (CheckBox21) lies at 16, 328 on the client area (Panel4 at 8, 280; its box at
# 8, 48 in the panel), 113 x 17; the client area starts below the 18-pixel menu bar. The pointer
# rests inside the box, to the right of its mark.
trait_x=$((16 + 40)) trait_y=$((18 + 328 + 8))

# -noreset: without it the server waits for a reset at every client's exit.
xvfb-run -a -s "-screen 0 ${screen_width}x${screen_height}x24 -noreset" bash -s -- \
  "$root/build/src/app/duskarn" "$crop" "$root/docs" "$trait_x" "$trait_y" <<'SHOT'
set -euo pipefail
program=$1 crop=$2 docs=$3 trait_x=$4 trait_y=$5
openbox >/dev/null 2>&1 &
wm=$!
# The pointer starts in the middle of the screen, over the window; a control under it would show
# its tooltip in the first picture.
xdotool mousemove 0 0
sleep 1
"$program" &
window=$!
sleep 3
import -window root -crop "$crop" +repage "$docs/screenshot.png"
# Relative to the window's own area below its title bar, where the menu bar starts.
xdotool mousemove --window "$(xdotool search --sync --pid "$window" | head -1)" \
  "$trait_x" "$trait_y"
sleep 2
import -window root -crop "$crop" +repage "$docs/tooltip.png"
kill "$window" "$wm"
SHOT
echo "Wrote $root/docs/screenshot.png and $root/docs/tooltip.png"
