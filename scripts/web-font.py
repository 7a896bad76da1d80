#!/usr/bin/python3
"""Makes the page's web font from a TrueType face: a WOFF2 subset of the characters the game
can show, renamed.

    web-font.py INPUT.ttf OUTPUT.woff2 FAMILY

The subset holds the printable characters of Windows-1251 (ASCII, the Cyrillic alphabet and
that code page's punctuation), which covers every text of the game and every name a champion
can have, since the champions file stores names in that code page, and the multiplication
sign that the page's window frames show on their close boxes. A subset is a modified
version of the face, which the face's licence lets carry none of its reserved names: the
result is named FAMILY. Needs Debian's python3-fonttools and python3-brotli.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def characters():
    """Every character of Windows-1251 from the space up (the one undefined byte left out),
    and the close boxes' sign."""
    shown = {0xD7}
    for byte in range(0x20, 0x100):
        if byte == 0x7F:
            continue
        try:
            shown.add(ord(bytes([byte]).decode("cp1251")))
        except UnicodeDecodeError:
            pass
    return sorted(shown)


def rename(font, family):
    """Gives the face the name FAMILY in every name record that names it."""
    style = font["name"].getDebugName(2) or "Regular"
    names = {1: family, 3: f"{family} {style}", 4: f"{family} {style}",
             6: f"{family}-{style}".replace(" ", ""), 16: family, 21: family}
    for record in font["name"].names:
        if record.nameID in names:
            record.string = names[record.nameID]


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source, target, family = sys.argv[1:]
    options = subset.Options()
    options.flavor = "woff2"
    options.name_IDs = ["*"]  # the licence and copyright records go with the face
    options.name_languages = ["*"]
    options.drop_tables += ["FFTM"]  # the font editor's time stamps, of no use to a browser
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters())
    subsetter.subset(font)
    rename(font, family)
    font.flavor = "woff2"
    font.save(target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
