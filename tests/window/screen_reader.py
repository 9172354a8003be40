#!/usr/bin/env python3
"""What a screen reader reads of the window before any event, through AT-SPI: every button, box
and race item the player acts with already says what a click would change ("Most: …").

  screen_reader.py APPLICATION-NAME
"""
import sys
import time

import pyatspi

ACTING = ("push button", "check box", "radio button")
# The bar on the menu line and the notice strip hold the window's own commands, which act on the
# whole character rather than on the sheet: their descriptions say what they are.
BESIDE_THE_SHEET = ("A karakter sávja", "Értesítés")


def acting_controls(name):
    """{role: [(name, description)]} of the application's acting controls, or None."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or name not in (app.name or ""):
            continue
        found = {}

        def walk(node):
            role = node.getRoleName()
            if node.name in BESIDE_THE_SHEET:
                return
            if role in ACTING and node.name:
                found.setdefault(role, []).append((node.name, node.description))
            for i in range(node.childCount):
                walk(node.getChildAtIndex(i))

        walk(app)
        return found
    return None


def silent_ones(found):
    return [(role, n, d) for role, items in found.items() for n, d in items if "Most: " not in d]


def main(name):
    # The window takes a moment to show and to register with the accessibility bus, and a busy
    # machine may read the tree while its controls are still being added: read it until every
    # acting control describes its click. A loaded two-core machine can take long to start a
    # Qt program under a screen reader's bus: the limit is generous, and only a window that
    # never shows its controls fails.
    found = None
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline:
        try:
            found = acting_controls(name)
        except Exception:  # the tree is still being built
            found = None
        if found and all(role in found for role in ACTING) and not silent_ones(found):
            break
        time.sleep(0.2)
    if not found or not all(role in found for role in ACTING):
        sys.exit("screen_reader.py: no buttons, boxes and race items of %r on the bus" % name)
    silent = silent_ones(found)
    for role, control, description in silent:
        print("%s %r describes no click: %r" % (role, control, description))
    print("%d acting controls, %d without what a click would change" %
          (sum(len(items) for items in found.values()), len(silent)))
    return 1 if silent else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
