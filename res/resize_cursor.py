#!/usr/bin/env python3
"""Writes the cursor shown over the resizable edge of a toolbar button in
customize mode: a two-headed horizontal arrow through a vertical bar,
32 x 32 monochrome, hot spot in the middle.

Usage: resize_cursor.py OUTPUT.cur
"""
import sys

from monochrome_cursor import write_cursor

SHAPE = [
    "       ###       ",
    "       #.#       ",
    "   #   #.#   #   ",
    "  ##   #.#   ##  ",
    " #.#####.#####.# ",
    "#...............#",
    " #.#####.#####.# ",
    "  ##   #.#   ##  ",
    "   #   #.#   #   ",
    "       #.#       ",
    "       ###       ",
]
HOT_SPOT = (8, 5)
SIZE = 32


if __name__ == "__main__":
    write_cursor(sys.argv[1], SHAPE, HOT_SPOT, SIZE)
