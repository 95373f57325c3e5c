#!/usr/bin/env python3
"""Writes the paint manager's two placeholder images as 24-bit BMP files.

Nothing paints them; they only have to exist, with magenta (0xFF00FF) as the
colour that loading makes transparent. Run from any folder:
    python3 res/paint_manager_images.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bmp_writer import write_bmp  # noqa: E402

MAGENTA = (255, 0, 255)


def framed_square(x, y):
    # A grey square with a dark frame on magenta, 2 pixels in from each side.
    if 2 <= x <= 13 and 2 <= y <= 13:
        return (64, 64, 64) if x in (2, 13) or y in (2, 13) else (192, 192, 192)
    return MAGENTA


def diamond(x, y):
    # A blue diamond on magenta.
    return (0, 64, 160) if abs(x - 7.5) + abs(y - 7.5) <= 6 else MAGENTA


here = os.path.dirname(os.path.abspath(__file__))
write_bmp(os.path.join(here, "PaintManagerImage1.bmp"), 16, 16, framed_square)
write_bmp(os.path.join(here, "PaintManagerImage2.bmp"), 16, 16, diamond)
