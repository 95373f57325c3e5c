#!/usr/bin/env python3
"""Writes the tab strip's item close-button glyphs: one row of four 16 x 16
cells (disabled, normal, hover, pressed), each a plain cross in the state's
colour on magenta, which the strip makes transparent.

Usage: tab_close_glyphs.py OUTPUT.bmp
"""
import sys

from bmp_writer import write_bmp

MAGENTA = (255, 0, 255)
# Cross colour per cell; hover and pressed also get a square behind it.
STATES = [
    ((160, 160, 160), None),
    ((64, 64, 64), None),
    ((255, 255, 255), (200, 70, 60)),
    ((255, 255, 255), (150, 40, 30)),
]


def pixel(x, y):
    cell, cx = divmod(x, 16)
    colour, back = STATES[cell]
    inside = 4 <= cx <= 11 and 4 <= y <= 11
    # Two pixels wide diagonals.
    on_cross = inside and (cx in (y, y + 1) or cx + y in (15, 16))
    if on_cross:
        return colour
    if back is not None and 2 <= cx <= 13 and 2 <= y <= 13:
        return back
    return MAGENTA


if __name__ == "__main__":
    write_bmp(sys.argv[1], 64, 16, pixel)
