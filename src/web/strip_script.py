#!/usr/bin/env python3
"""Copies one of the page's scripts without its comment lines and indentation, which the browser
does not need and a first visit would otherwise transfer. A comment line becomes an empty line,
so every line keeps its number and the browser's messages point into the source.

  strip_script.py SOURCE.js OUT.js
"""
import re
import sys

COMMENT = re.compile(r"^\s*//")


def main(source, out):
    with open(source, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if any("`" in line and not COMMENT.match(line) for line in lines):
        # A template literal may span lines, whose blanks are its text: leave such a script be.
        sys.exit("strip_script.py: %s has a template literal; its indentation may be text" % source)
    kept = ["" if COMMENT.match(line) else line.strip() for line in lines]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(kept))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
