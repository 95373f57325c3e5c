#!/usr/bin/env python3
"""Writes the tab strip's drag cursor (an arrow carrying a small tab, 32 x 32,
black outline with white fill, hot spot at the arrow's tip) as a monochrome
.cur file.

Usage: tab_drag_cursor.py OUTPUT.cur
"""
import sys

from monochrome_cursor import write_cursor

# '#' black, '.' white, ' ' transparent.
SHAPE = [
    "#               ",
    "##              ",
    "#.#             ",
    "#..#            ",
    "#...#           ",
    "#....#          ",
    "#.....#         ",
    "#......#        ",
    "#.......#       ",
    "#....#####      ",
    "#..#.#          ",
    "#.# #.#         ",
    "##  #.#         ",
    "#    #.#        ",
    "     #.#        ",
    "      #   ######",
    "         #......#",
    "        #.......#",
    "        #########",
]
HOT_SPOT = (0, 0)
SIZE = 32


if __name__ == "__main__":
    write_cursor(sys.argv[1], SHAPE, HOT_SPOT, SIZE)
