#!/usr/bin/env python3
"""Writes the two 16 x 16 pictures of the toolbar colour button's icon
kinds: a fill bucket and a letter A, each on magenta (transparent) with the
rows 12 to 15 left free for the colour band the button paints.

Usage: color_button_images.py BUCKET.bmp LETTER.bmp
"""
import sys

from bmp_writer import write_bmp

MAGENTA = (255, 0, 255)
DARK = (64, 64, 64)
LIGHT = (220, 220, 220)

# '#' dark outline, '.' light fill, ' ' transparent; 12 rows.
BUCKET = [
    "                ",
    "      ##        ",
    "     #..#       ",
    "    #....#      ",
    "   #......#     ",
    "  #........# #  ",
    "  ##......#  ## ",
    "   ##....#   ## ",
    "    ##..#    ## ",
    "     ###      # ",
    "                ",
    "                ",
]
LETTER = [
    "       ##       ",
    "      ####      ",
    "      #..#      ",
    "     ##..##     ",
    "     #....#     ",
    "    ##....##    ",
    "    ########    ",
    "   ##......##   ",
    "   #........#   ",
    "  ###......###  ",
    "  ####....####  ",
    "                ",
]


def painter(shape):
    def pixel(x, y):
        if y >= len(shape):
            return MAGENTA
        ch = shape[y][x]
        return DARK if ch == "#" else LIGHT if ch == "." else MAGENTA

    return pixel


if __name__ == "__main__":
    write_bmp(sys.argv[1], 16, 16, painter(BUCKET))
    write_bmp(sys.argv[2], 16, 16, painter(LETTER))
