#!/bin/sh
# Runs the program as a screen reader finds it: on a virtual display, in a session bus of its
# own with the accessibility bus started, and reads its controls through AT-SPI.
#   screen_reader.sh PROGRAM SCREEN_READER.PY    (under xvfb-run and dbus-run-session)
set -eu
program=$1 reader=$2
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
"$program" >/dev/null 2>&1 &
app=$!
status=0
/usr/bin/python3 "$reader" duskarn || status=$?
kill "$app" "$bus" 2>/dev/null || true
rm -rf "$XDG_RUNTIME_DIR"
exit "$status"
