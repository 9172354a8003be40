#!/usr/bin/env python3
"""Writes one face of the page's font: Liberation Sans cut down to the characters the page
shows, as WOFF2, named Duskarn Sans. The font's licence (SIL Open Font License) reserves the name
"Liberation" for the original, so a modified version goes under a name of its own.

  subset_font.py SOURCE.ttf OUT.woff2
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Duskarn Sans"

# The letters of Hungarian (ASCII's, á é í ó ö ú ü and ő ű, in both cases), a few signs of
# Latin-1 (no-break space, §, « », °, ±, the middle dot, ×), and the punctuation of the
# explanations: dashes, quotes „”, the ellipsis, the bullet, the arrow of a change and the minus
# sign. A character the subset lacks, typed into a name (ñ, ø, ł, č, ½), comes from the next font
# of the stylesheet's list: the first visit saves the bytes of what no text of the page has, some
# 2.4 KB for the other Western letters in the two faces.
HUNGARIAN = [0xC1, 0xC9, 0xCD, 0xD3, 0xD6, 0xDA, 0xDC, 0xE1, 0xE9, 0xED, 0xF3, 0xF6, 0xFA, 0xFC]
UNICODES = [*range(0x20, 0x7F), 0xA0, 0xA7, 0xAB, 0xB0, 0xB1, 0xB7, 0xBB, 0xD7, *HUNGARIAN,
            0x150, 0x151, 0x170, 0x171, 0x2013, 0x2014, *range(0x2018, 0x201F), 0x2022, 0x2026,
            0x2192, 0x2212]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    source, out = sys.argv[1:]
    # The source's time stamp, not the hour of the build: the same font comes out of every build,
    # and the service worker's cache, named for the page's contents, changes only with the font.
    font = TTFont(source, recalcTimestamp=False)
    options = subset.Options()
    options.flavor = "woff2"
    # Browsers draw text at these sizes well without the hinting instructions, a third of the file.
    options.hinting = False
    options.desubroutinize = True
    options.drop_tables += ["FFTM"]  # FontForge's time stamps
    # The names a font needs, its copyright and its licence; the original's trademark, maker,
    # designer and description go with the original's name.
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.name_languages = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=UNICODES)
    subsetter.subset(font)

    name = font["name"]
    style = name.getDebugName(2)  # "Regular", "Bold"
    for name_id, text in ((1, FAMILY), (3, "%s %s; subset for the web page" % (FAMILY, style)),
                          (4, "%s %s" % (FAMILY, style)),
                          (6, "%s-%s" % (FAMILY.replace(" ", ""), style))):
        name.removeNames(nameID=name_id)
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)
    font.flavor = "woff2"
    font.save(out)


if __name__ == "__main__":
    main()
