#!/bin/sh
# Each program given: --help prints its usage (in English, or in the player's Hungarian) and
# exits 0; an unknown option exits 2 and writes
# no file, not even one named after the option.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0
for program in "$@"; do
  name=$(basename "$program")
  if ! "$program" --help </dev/null >help.out 2>&1 || ! grep -Eq '^(usage|használat):' help.out; then
    echo "FAIL: $name --help does not print its usage and exit 0"; failed=1
  fi
  rm -f help.out
  "$program" --no-such-option </dev/null >/dev/null 2>&1
  status=$?
  if [ "$status" -ne 2 ]; then
    echo "FAIL: $name --no-such-option exits $status, not 2"; failed=1
  fi
  if [ -n "$(ls -A)" ]; then
    echo "FAIL: $name wrote files: $(ls -A)"; failed=1
    rm -rf ./* ./.[!.]*
  fi
done
exit $failed
