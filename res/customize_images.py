#!/usr/bin/env python3
"""Draws the customization's images at build time: the drag cursors (copy,
move, no drop), the vertical resize cursor and the button image palette,
and customize_images.rc naming them, which the toolkit's resource script
includes. Standard library only; the same script always gives the same bytes.

Usage: customize_images.py OUTPUT-FOLDER
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bmp_writer import write_bmp  # noqa: E402
from monochrome_cursor import write_cursor  # noqa: E402

# The pointer every drag cursor starts from ('#' black, '.' white).
ARROW = [
    "#           ",
    "##          ",
    "#.#         ",
    "#..#        ",
    "#...#       ",
    "#....#      ",
    "#.....#     ",
    "#......#    ",
    "#.......#   ",
    "#........#  ",
    "#.....#####  ",
    "#..#..#     ",
    "#.# #..#    ",
    "##  #..#    ",
    "#    #..#   ",
    "     #..#   ",
    "      ##    ",
]

# The dragged button, drawn below and right of the pointer.
BUTTON = [
    "##########",
    "#........#",
    "#........#",
    "#........#",
    "#........#",
    "#........#",
    "##########",
]

PLUS = [
    "  ###  ",
    "  #.#  ",
    "###.###",
    "#.....#",
    "###.###",
    "  #.#  ",
    "  ###  ",
]

NO_DROP = [
    "    ######    ",
    "  ##......##  ",
    " #..######..# ",
    " #.#     #..# ",
    "#.#     #.#.# ",
    "#.#    #.# #.#",
    "#.#   #.#  #.#",
    "#.#  #.#   #.#",
    "#.# #.#    #.#",
    " #.#.#     #.# ",
    " #..#     #.#  ",
    " #..######..#  ",
    "  ##......##   ",
    "    ######     ",
]

RESIZE_VERTICAL = [
    "     #     ",
    "    #.#    ",
    "   #...#   ",
    "  #.....#  ",
    " ####.#### ",
    "    #.#    ",
    "###########",
    "#.........#",
    "###########",
    "    #.#    ",
    " ####.#### ",
    "  #.....#  ",
    "   #...#   ",
    "    #.#    ",
    "     #     ",
]


def overlay(base, picture, left, top):
    rows = [list(line.ljust(32)) for line in base] + [[" "] * 32 for _ in range(32 - len(base))]
    for y, line in enumerate(picture):
        for x, ch in enumerate(line):
            if ch != " ":
                rows[top + y][left + x] = ch
    return ["".join(r).rstrip() for r in rows]


def drag_cursor(with_plus):
    shape = overlay(ARROW, BUTTON, 10, 17)
    if with_plus:
        shape = overlay(shape, PLUS, 19, 22)
    return shape


# The button image palette: 6 x 7 cells of 16 x 16 in one strip (the first
# image id is the first cell), 678 pixels wide; magenta is transparent and
# fills everything the glyphs leave, including the columns after the cells.
PALETTE_WIDTH, CELL, CELLS = 678, 16, 42
MAGENTA = (255, 0, 255)
PALETTE_COLOURS = [
    (192, 0, 0), (0, 128, 0), (0, 0, 192), (192, 128, 0), (128, 0, 128), (0, 128, 128),
    (96, 96, 96),
]


def palette_pixel(x, y):
    cell = x // CELL
    if cell >= CELLS:
        return MAGENTA
    cx, cy = x % CELL, y
    colour = PALETTE_COLOURS[cell % len(PALETTE_COLOURS)]
    shape = (cell // len(PALETTE_COLOURS)) % 6
    inside = {
        0: 2 <= cx <= 13 and 2 <= cy <= 13,                                  # square
        1: (cx - 7.5) ** 2 + (cy - 7.5) ** 2 <= 36,                          # disc
        2: cy >= 2 and abs(cx - 7.5) <= (cy - 1) / 2 and cy <= 13,           # triangle
        3: abs(cx - 7.5) + abs(cy - 7.5) <= 6,                               # diamond
        4: (6 <= cx <= 9 and 2 <= cy <= 13) or (6 <= cy <= 9 and 2 <= cx <= 13),  # cross
        5: 3 <= cx <= 12 and (cy in (3, 4, 7, 8, 11, 12)),                   # lines
    }[shape]
    if not inside:
        return MAGENTA
    edge = cx in (0, 15) or cy in (0, 15)
    return (0, 0, 0) if edge else colour


CURSORS = [
    (30209, "customize_drag_copy.cur", drag_cursor(True), (0, 0)),
    (30211, "customize_drag_move.cur", drag_cursor(False), (0, 0)),
    (30212, "customize_drag_none.cur", NO_DROP, (7, 7)),
    (30260, "customize_resize_vertical.cur", RESIZE_VERTICAL, (5, 7)),
]


def main(out):
    os.makedirs(out, exist_ok=True)
    lines = ["// Written by res/customize_images.py: the customization's cursors and",
             "// its button image palette (678 x 16, 24 bits, magenta transparent)."]
    for rid, name, shape, hot in CURSORS:
        write_cursor(os.path.join(out, name), shape, hot, 32)
        lines.append('%d CURSOR "%s"' % (rid, name))
    write_bmp(os.path.join(out, "customize_button_images.bmp"), PALETTE_WIDTH, CELL, palette_pixel)
    lines.append('30400 BITMAP "customize_button_images.bmp"')
    with open(os.path.join(out, "customize_images.rc"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
