#!/usr/bin/python3
"""Writes one face of a TrueType collection as a plain TrueType font: browsers load single faces
only, and their font checker refuses the collection's table layout.

Usage: font-face.py COLLECTION INDEX OUTPUT
"""
import sys

from fontTools.ttLib import TTCollection


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    collection = TTCollection(sys.argv[1])
    face = collection.fonts[int(sys.argv[2])]
    # The font editor's time stamps, which the browser's checker finds misaligned; nothing draws with them.
    if "FFTM" in face:
        del face["FFTM"]
    face.save(sys.argv[3])
    return 0


if __name__ == "__main__":
    sys.exit(main())
