#!/usr/bin/env python3
"""Writes the tab strip's drag cursor (an arrow carrying a small tab, 32 x 32,
black outline with white fill, hot spot at the arrow's tip) as a monochrome
.cur file.

Usage: tab_drag_cursor.py OUTPUT.cur
"""
import struct
import sys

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


def masks():
    xor_rows, and_rows = [], []
    for y in range(SIZE):
        line = SHAPE[y] if y < len(SHAPE) else ""
        xor_bits = and_bits = 0
        for x in range(SIZE):
            ch = line[x] if x < len(line) else " "
            bit = 1 << (SIZE - 1 - x)
            if ch == " ":
                and_bits |= bit
            elif ch == ".":
                xor_bits |= bit
        xor_rows.append(struct.pack(">I", xor_bits))
        and_rows.append(struct.pack(">I", and_bits))
    return b"".join(reversed(xor_rows)), b"".join(reversed(and_rows))


def cursor_bytes():
    xor_mask, and_mask = masks()
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    image = header + palette + xor_mask + and_mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, HOT_SPOT[0], HOT_SPOT[1], len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as f:
        f.write(cursor_bytes())
