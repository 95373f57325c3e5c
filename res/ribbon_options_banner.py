#!/usr/bin/env python3
"""Writes the banner at the top of the ribbon options dialog's pages into
res/: 664 x 89, 24-bit, a soft blue wash that fades to white towards the
bottom and the right, so a page's black caption text stays readable over
it. Standard library only; the same script always gives the same bytes.
Run from any folder:
    python3 res/ribbon_options_banner.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bmp_writer import write_bmp  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 664, 89
TOP_LEFT = (196, 216, 240)
WHITE = (255, 255, 255)


def banner_pixel(x, y):
    # Strongest at the top left; white at the bottom edge and the far right.
    fade = max(y / (HEIGHT - 1), x / (WIDTH - 1) * 0.6)
    fade = min(1.0, fade)
    return tuple(round(c + (w - c) * fade) for c, w in zip(TOP_LEFT, WHITE))


def main():
    write_bmp(os.path.join(HERE, "ribbon_options_banner.bmp"), WIDTH, HEIGHT, banner_pixel)


if __name__ == "__main__":
    main()
