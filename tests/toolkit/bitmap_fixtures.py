#!/usr/bin/env python3
"""Writes the BMP fixtures of the bitmap tests into a folder.

For each fixture NAME: NAME.bmp (with its file header) and NAME.bgra, the
straight blue, green, red, alpha bytes of every pixel, top row first, taken
from the pattern the fixture encodes (never from decoding it). fixtures.txt
lists "NAME WIDTH HEIGHT RESOURCE-ID" (id 0: not in the resource script);
bitmap_fixtures.rc carries the fixtures with an id as BITMAP resources.
Standard library only.
"""
import os
import struct
import sys


def palette_colour(i):
    # Distinct, non-grey colours (blue, green, red).
    return ((i * 53 + 7) & 0xFF, (i * 97 + 31) & 0xFF, (i * 29 + 200) & 0xFF)


def row_bytes(width, bpp):
    return (width * bpp + 31) // 32 * 4


def bmp(width, height, bpp, compression, pixel_data, palette=None, masks=None, clr_used=0, top_down=False):
    extra = b""
    if masks is not None:
        extra += struct.pack("<3I", *masks)
    if palette is not None:
        extra += b"".join(struct.pack("<4B", b, g, r, 0) for (b, g, r) in palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bpp, compression,
                       len(pixel_data), 2835, 2835, clr_used, 0)
    off = 14 + 40 + len(extra)
    header = struct.pack("<2sIHHI", b"BM", off + len(pixel_data), 0, 0, off)
    return header + info + extra + pixel_data


def pack_rows(rows, width, bpp, top_down=False):
    """rows: top row first, each a list of pixel values (ints or byte tuples)."""
    out = b""
    order = rows if top_down else list(reversed(rows))
    for row in order:
        if bpp in (1, 4):
            bits = 0
            data = bytearray()
            acc = 0
            for v in row:
                acc = (acc << bpp) | v
                bits += bpp
                if bits == 8:
                    data.append(acc)
                    acc, bits = 0, 0
            if bits:
                data.append(acc << (8 - bits))
        elif bpp == 8:
            data = bytearray(row)
        elif bpp == 16:
            data = b"".join(struct.pack("<H", v) for v in row)
        else:
            data = b"".join(bytes(v) for v in row)
        data = bytes(data)
        out += data + b"\0" * (row_bytes(width, bpp) - len(data))
    return out


def expected_indexed(rows, palette):
    return b"".join(bytes(palette[v]) + b"\xff" for row in rows for v in row)


fixtures = []  # (name, width, height, bmp bytes, expected bytes, resource id)


def add(name, width, height, data, expected, res=0):
    assert len(expected) == width * height * 4, name
    fixtures.append((name, width, height, data, expected, res))


def indexed(name, width, height, bpp, clr_used, res=0, top_down=False):
    count = clr_used or (1 << bpp)
    pal = [palette_colour(i) for i in range(count)]
    rows = [[(x * 3 + y * 5 + x * y) % count for x in range(width)] for y in range(height)]
    data = bmp(width, height, bpp, 0, pack_rows(rows, width, bpp, top_down), pal, clr_used=clr_used,
               top_down=top_down)
    add(name, width, height, data, expected_indexed(rows, pal), res)


def sixteen(name, width, height, green_bits):
    rows, exp = [], b""
    for y in range(height):
        row = []
        for x in range(width):
            r, g, b = (x * 7 + y) % 32, (x * 5 + y * 3) % (1 << green_bits), (x + y * 9) % 32
            if green_bits == 6:
                row.append((r << 11) | (g << 5) | b)
            else:
                row.append((r << 10) | (g << 5) | b)
            exp += bytes((b * 255 // 31, g * 255 // ((1 << green_bits) - 1), r * 255 // 31, 255))
        rows.append(row)
    masks = (0xF800, 0x07E0, 0x001F) if green_bits == 6 else None
    data = bmp(width, height, 16, 3 if masks else 0, pack_rows(rows, width, 16), masks=masks)
    add(name, width, height, data, exp)


def truecolour(name, width, height, bpp, res=0, top_down=False, bitfields=False):
    rows, exp = [], b""
    for y in range(height):
        row = []
        for x in range(width):
            b, g, r = (x * 37 + y * 11) & 0xFF, (x * 13 + y * 71) & 0xFF, (x * 5 + y * 3 + 90) & 0xFF
            a = (x * 29 + y * 41 + 1) & 0xFF
            row.append((b, g, r) if bpp == 24 else (b, g, r, a))
            exp += bytes((b, g, r, 255 if bpp == 24 else a))
        rows.append(row)
    masks = (0x00FF0000, 0x0000FF00, 0x000000FF) if bitfields else None
    data = bmp(width, height, bpp, 3 if bitfields else 0, pack_rows(rows, width, bpp, top_down), masks=masks,
               top_down=top_down)
    add(name, width, height, data, exp, res)


def rle8():
    # Width 9, height 7: encoded and absolute runs (odd and even), an early end
    # of line, a delta, and an end of bitmap before the last row.
    w, h = 9, 7
    grid = [[0] * w for _ in range(h)]  # stored order
    ops = bytearray()
    # row 0: run 5 of 1, absolute 3 (odd, padded), run 1 of 5
    ops += bytes([5, 1, 0, 3, 2, 3, 4, 0, 1, 5, 0, 0])
    grid[0] = [1] * 5 + [2, 3, 4] + [5]
    # row 1: absolute 4 (even), run 5 of 10
    ops += bytes([0, 4, 6, 7, 8, 9, 5, 10, 0, 0])
    grid[1] = [6, 7, 8, 9] + [10] * 5
    # row 2: run 2 of 11, early end of line
    ops += bytes([2, 11, 0, 0])
    grid[2][0:2] = [11, 11]
    # row 3: run 3 of 12, delta (2, 1) to row 4 x 5, run 4 of 13, end of line
    ops += bytes([3, 12, 0, 2, 2, 1, 4, 13, 0, 0])
    grid[3][0:3] = [12] * 3
    grid[4][5:9] = [13] * 4
    # row 5: absolute 7 (odd), run 2 of 21, end of line
    ops += bytes([0, 7, 14, 15, 16, 17, 18, 19, 20, 0, 2, 21, 0, 0])
    grid[5] = list(range(14, 21)) + [21, 21]
    # row 6: end of bitmap at once (the row stays 0)
    ops += bytes([0, 1])
    pal = [palette_colour(i) for i in range(256)]
    # The rows above are in stored order: stored row 0 is the image's bottom.
    add("rle8", w, h, bmp(w, h, 8, 1, bytes(ops), pal), expected_indexed(list(reversed(grid)), pal), 105)


def rle4():
    # Width 7, height 7: encoded and absolute runs, a delta, early end of line
    # and of the bitmap.
    w, h = 7, 7
    grid = [[0] * w for _ in range(h)]  # stored order
    ops = bytearray()
    ops += bytes([7, 0x12, 0, 0])
    grid[0] = [1, 2, 1, 2, 1, 2, 1]
    ops += bytes([0, 5, 0x34, 0x56, 0x70, 0, 2, 0x89, 0, 0])  # absolute 5: 3 bytes padded to 4
    grid[1] = [3, 4, 5, 6, 7, 8, 9]
    ops += bytes([0, 4, 0xAB, 0xCD, 0, 0])
    grid[2][0:4] = [10, 11, 12, 13]
    ops += bytes([0, 2, 2, 1, 3, 0xEF, 0, 0])
    grid[4][2:5] = [14, 15, 14]
    ops += bytes([1, 0x10, 0, 1])
    grid[5][0] = 1
    pal = [palette_colour(i) for i in range(16)]
    add("rle4", w, h, bmp(w, h, 4, 2, bytes(ops), pal), expected_indexed(list(reversed(grid)), pal))


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    indexed("mono13", 13, 5, 1, 0, res=101)
    indexed("nibble7", 7, 4, 4, 0)
    indexed("nibble_short5", 5, 3, 4, 10)
    indexed("byte9", 9, 6, 8, 0, res=102)
    indexed("byte_short6", 6, 5, 8, 20)
    indexed("byte_topdown7", 7, 4, 8, 0, top_down=True)
    sixteen("word555_5", 5, 3, 5)
    sixteen("word565_7", 7, 4, 6)
    truecolour("rgb11", 11, 5, 24, res=103)
    truecolour("rgba6", 6, 4, 32, res=104)
    truecolour("rgba_fields5", 5, 3, 32, bitfields=True)
    truecolour("rgba_topdown3", 3, 5, 32, top_down=True)
    truecolour("rgb_topdown5", 5, 2, 24, top_down=True)
    rle8()
    rle4()
    with open(os.path.join(out_dir, "fixtures.txt"), "w") as listing, \
            open(os.path.join(out_dir, "bitmap_fixtures.rc"), "w") as rc:
        for name, w, h, data, exp, res in fixtures:
            with open(os.path.join(out_dir, name + ".bmp"), "wb") as f:
                f.write(data)
            with open(os.path.join(out_dir, name + ".bgra"), "wb") as f:
                f.write(exp)
            listing.write("%s %d %d %d\n" % (name, w, h, res))
            if res:
                rc.write('%d BITMAP "%s"\n' % (res, os.path.join(out_dir, name + ".bmp")))


if __name__ == "__main__":
    main(sys.argv[1])
