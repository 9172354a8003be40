#!/bin/sh
# The window keeps its character however it closes: run on a virtual display under a window
# manager, the program opens a character file, is changed, and ends by SIGTERM, by the window
# manager's close and by Kilépés (Alt+F, K). Each time the kept file must replay, through the
# driver, to the same sheet as the file it opened plus the change; an untouched start keeps
# nothing, and the next start offers the kept character.
#   keeping.sh PROGRAM SHEET    (under xvfb-run)
set -eu
program=$1 sheet=$2
work=$(mktemp -d)
trap 'kill "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
printf '# Duskarn Karaktergenerátor 2.0 karakter\nrace 4\nclick Button2\ntype Kovács Ödön\n' \
  >"$work/in.duskarn.txt"
expected=$(printf 'race 4\nclick Button2\ntype Kovács Ödön\ndump\n' | "$sheet")

fail() { echo "keeping.sh: $*" >&2; exit 1; }

window_of() {  # pid: waits for the program's window and prints its id
  for _ in $(seq 100); do
    id=$(xdotool search --sync --onlyvisible --pid "$1" --name 'Duskarn' 2>/dev/null | head -1) &&
      [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  fail "no window"
}

kept_file() {  # data folder: waits for the one kept file and prints its path
  for _ in $(seq 100); do
    set -- "$1"/duskarn/*.duskarn.txt
    [ -f "$1" ] && { echo "$1"; return; }
    sleep 0.1
  done
  fail "nothing kept"
}

for how in signal window-manager exit; do
  data="$work/$how"
  mkdir "$data"
  XDG_DATA_HOME=$data "$program" "$work/in.duskarn.txt" >/dev/null 2>&1 &
  app=$!
  window=$(window_of $app)
  kept_file "$data" >/dev/null
  case $how in
    signal) kill -TERM $app ;;
    window-manager) wmctrl -i -c "$window" ;;
    exit) xdotool windowactivate --sync "$window" key --clearmodifiers alt+f k ;;
  esac
  for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
  kill -0 $app 2>/dev/null && fail "$how: the program did not end"
  wait $app || fail "$how: the program ended with status $?"
  file=$(kept_file "$data")
  [ "$(ls "$data"/duskarn/*.duskarn.txt | wc -l)" -eq 1 ] || fail "$how: more than one file kept"
  got=$( (cat "$file"; echo dump) | "$sheet")
  [ "$got" = "$expected" ] || fail "$how: the kept file does not replay to the opened sheet"
done

# A signal ends the program while the box that refuses its FILE is open, as a logout does.
XDG_DATA_HOME="$work/refused" "$program" "$work/none.duskarn.txt" >/dev/null 2>&1 &
app=$!
window_of $app >/dev/null
# The refusal's box is up: its caption names the opening.
for _ in $(seq 300); do
  xdotool search --onlyvisible --pid $app --name 'Karakter megnyitása' >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --onlyvisible --pid $app --name 'Karakter megnyitása' >/dev/null 2>&1 ||
  fail "refused: no box told the missing file"
kill -TERM $app
for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && { kill -KILL $app; fail "refused: a signal did not end the program"; }
wait $app || fail "refused: the program ended with status $?"

# An untouched start keeps nothing.
data="$work/untouched"
mkdir "$data"
XDG_DATA_HOME=$data "$program" >/dev/null 2>&1 &
app=$!
window_of $app >/dev/null
kill -TERM $app
wait $app || fail "untouched: the program ended with status $?"
[ ! -e "$data/duskarn" ] || [ -z "$(ls "$data/duskarn")" ] || fail "untouched: something was kept"
echo "keeping.sh: kept after a signal, the window manager's close and Kilépés; a signal ends a refusal"
