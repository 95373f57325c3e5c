#!/usr/bin/env python3
"""Writes the toolkit's hand cursor (a pointing hand, 32 x 32, black outline
with white fill, hot spot at the finger tip) as a monochrome .cur file.

Usage: hand_cursor.py OUTPUT.cur
"""
import sys

from monochrome_cursor import write_cursor

# '#' black, '.' white, ' ' transparent; the hot spot is the top of the
# finger.
HAND = [
    "     ##           ",
    "    #..#          ",
    "    #..#          ",
    "    #..#          ",
    "    #..#          ",
    "    #..###        ",
    "    #..#..###     ",
    "    #..#..#..##   ",
    "    #..#..#..#.#  ",
    "### #........#..# ",
    "#..##...........# ",
    "#...#...........# ",
    " #..............# ",
    "  #.............# ",
    "  #.............# ",
    "   #...........#  ",
    "   #...........#  ",
    "    #.........#   ",
    "    #.........#   ",
    "     #.......#    ",
    "     #########    ",
]
HOT_SPOT = (5, 0)
SIZE = 32


if __name__ == "__main__":
    write_cursor(sys.argv[1], HAND, HOT_SPOT, SIZE)
