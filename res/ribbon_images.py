#!/usr/bin/env python3
"""Writes the ribbon file menu's foot button images into res/: Exit (an
open door with an arrow leaving it) and Options (a gear), 16 x 16, 24-bit,
on magenta, which the ribbon makes transparent. Standard library only; the
same script always gives the same bytes. Run from any folder:
    python3 res/ribbon_images.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bmp_writer import write_bmp  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 16
MAGENTA = (255, 0, 255)
DOOR_FRAME = (96, 64, 32)
DOOR = (176, 120, 64)
KNOB = (250, 220, 90)
ARROW = (200, 40, 30)
GEAR = (90, 100, 120)
GEAR_LIGHT = (170, 180, 200)


def exit_pixel(x, y):
    # The arrow, drawn over the door: a shaft along row 7-8 and a head at
    # the right edge.
    if 7 <= y <= 8 and 6 <= x <= 12:
        return ARROW
    if 10 <= x <= 15 and abs(y - 7.5) <= 15 - x - 0.5 + 0.5 and abs(y - 7.5) <= 4:
        return ARROW
    if 1 <= x <= 8 and 1 <= y <= 14:
        if x in (1, 8) or y in (1, 14):
            return DOOR_FRAME
        if x == 6 and y == 8:
            return KNOB
        return DOOR
    return MAGENTA


def options_pixel(x, y):
    cx, cy = 7.5, 7.5
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    angle = math.atan2(dy, dx)
    # Eight teeth: the outline reaches 7.5 on a tooth and 5.5 between.
    tooth = math.cos(angle * 8) > 0.3
    outer = 7.5 if tooth else 5.5
    if r > outer or r < 2.0:
        return MAGENTA
    if r <= 3.5:
        return GEAR_LIGHT
    return GEAR


IMAGES = [
    ("ribbon_file_menu_exit.bmp", exit_pixel),
    ("ribbon_file_menu_options.bmp", options_pixel),
]


def main():
    for name, pixel in IMAGES:
        write_bmp(os.path.join(HERE, name), SIZE, SIZE, pixel)


if __name__ == "__main__":
    main()
