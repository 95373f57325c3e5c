#!/usr/bin/env python3
"""Pillow's resize of a 256 x 256 RGBA image made like the C++ benchmark's
(Box and Bicubic to 384 and 160), timed around the resize calls only.
Prints "resample <median seconds>" for ROUNDS rounds of the four resizes."""
import sys
import time

from PIL import Image


def make_image(side=256):
    data = bytearray()
    for y in range(side):
        for x in range(side):
            dx, dy = x - 128, y - 128
            data += bytes(((x * y) >> 8 & 0xFF, y, x, min(255, (dx * dx + dy * dy) // 64)))
    return Image.frombytes("RGBA", (side, side), bytes(data))


def main(rounds):
    image = make_image()
    jobs = [(Image.Resampling.BOX, 384), (Image.Resampling.BOX, 160),
            (Image.Resampling.BICUBIC, 384), (Image.Resampling.BICUBIC, 160)]
    totals = []
    for _ in range(rounds):
        total = 0.0
        for kernel, side in jobs:
            start = time.perf_counter()
            image.resize((side, side), kernel)
            total += time.perf_counter() - start
        totals.append(total)
    totals.sort()
    print("resample %.6f s (median of %d rounds of four resizes)" % (totals[len(totals) // 2], rounds))


if __name__ == "__main__":
    main(int(sys.argv[1]))
