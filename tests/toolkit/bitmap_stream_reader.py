#!/usr/bin/env python3
"""Independent reader of the image streams the stream test wrote.

For each NAME.stream in the folder: the 32-bit empty flag, then a BMP file
whose bfSize and bfOffBits must be exact; the pixels (RLE8 decoded here) must
equal NAME.bgra, the straight pixels the test expects, top row first.
Standard library only. Exits non-zero on the first fault.
"""
import os
import struct
import sys


def fail(name, why):
    print("%s: %s" % (name, why))
    sys.exit(1)


def decode_rle8(data, width, height, name):
    rows = [[0] * width for _ in range(height)]
    x = y = i = 0
    while True:
        if i + 2 > len(data):
            fail(name, "RLE8 data ends without end of bitmap")
        n, v = data[i], data[i + 1]
        i += 2
        if n > 0:
            for _ in range(n):
                if x >= width or y >= height:
                    fail(name, "RLE8 run outside the image")
                rows[y][x] = v
                x += 1
        elif v == 0:
            if x != width:
                fail(name, "row %d ends at %d, not at its width" % (y, x))
            x, y = 0, y + 1
        elif v == 1:
            if y != height or i != len(data):
                fail(name, "end of bitmap at row %d, %d bytes left" % (y, len(data) - i))
            return rows
        elif v == 2:
            fail(name, "the writer never moves the cursor")
        else:
            lit = data[i:i + v]
            for b in lit:
                if x >= width:
                    fail(name, "literal run past the row")
                rows[y][x] = b
                x += 1
            i += v + (v % 2)


def check(folder, name):
    stream = open(os.path.join(folder, name + ".stream"), "rb").read()
    expected = open(os.path.join(folder, name + ".bgra"), "rb").read()
    (empty,) = struct.unpack_from("<I", stream, 0)
    if empty & 1:
        if stream != b"\x01\0\0\0" or expected:
            fail(name, "empty stream is not exactly 01 00 00 00")
        return
    bmp = stream[4:]
    bf_type, bf_size, r1, r2, off_bits = struct.unpack_from("<2sIHHI", bmp, 0)
    if bf_type != b"BM" or r1 or r2:
        fail(name, "bad file header")
    if bf_size != len(bmp):
        fail(name, "bfSize %d, data %d" % (bf_size, len(bmp)))
    (size, width, height, planes, bpp, comp, _, _, _, clr_used, _) = struct.unpack_from("<IiiHHIIiiII", bmp, 14)
    if size != 40 or planes != 1 or width < 1 or height < 1:
        fail(name, "bad info header")
    masks = None
    at = 54
    if bpp == 16:
        if comp != 3:
            fail(name, "16-bit images use bit fields")
        masks = struct.unpack_from("<3I", bmp, at)
        at += 12
    palette = []
    if bpp <= 8:
        if clr_used != 1 << bpp:
            fail(name, "palette size %d" % clr_used)
        for k in range(clr_used):
            palette.append(bmp[at + 4 * k:at + 4 * k + 3])
        at += 4 * clr_used
    if off_bits != at:
        fail(name, "bfOffBits %d, headers end at %d" % (off_bits, at))
    pixels = bmp[off_bits:]
    row_bytes = (width * bpp + 31) // 32 * 4
    if bpp == 8:
        if comp != 1:
            fail(name, "8-bit images are RLE8")
        stored = decode_rle8(pixels, width, height, name)
    else:
        if comp not in (0, 3) or len(pixels) != row_bytes * height:
            fail(name, "raw rows: %d bytes, expected %d" % (len(pixels), row_bytes * height))
        stored = [pixels[y * row_bytes:(y + 1) * row_bytes] for y in range(height)]
    out = bytearray()
    for y in range(height - 1, -1, -1):  # top row first
        row = stored[y]
        for x in range(width):
            if bpp == 1:
                out += palette[(row[x // 8] >> (7 - x % 8)) & 1] + b"\xff"
            elif bpp == 4:
                out += palette[(row[x // 2] >> (4 if x % 2 == 0 else 0)) & 0xF] + b"\xff"
            elif bpp == 8:
                out += palette[row[x]] + b"\xff"
            elif bpp == 16:
                (w,) = struct.unpack_from("<H", row, 2 * x)
                if masks == (0xF800, 0x07E0, 0x001F):
                    r, g, b = (w >> 11) * 255 // 31, ((w >> 5) & 63) * 255 // 63, (w & 31) * 255 // 31
                elif masks == (0x7C00, 0x03E0, 0x001F):
                    r, g, b = (w >> 10 & 31) * 255 // 31, ((w >> 5) & 31) * 255 // 31, (w & 31) * 255 // 31
                else:
                    fail(name, "masks %r" % (masks,))
                out += bytes((b, g, r, 255))
            elif bpp == 24:
                out += row[3 * x:3 * x + 3] + b"\xff"
            elif bpp == 32:
                out += row[4 * x:4 * x + 4]
            else:
                fail(name, "depth %d" % bpp)
    if bytes(out) != expected:
        first = next(i for i in range(min(len(out), len(expected))) if out[i] != expected[i]) \
            if len(out) == len(expected) else -1
        fail(name, "pixels differ (first byte %d)" % first)


def main(folder):
    names = sorted(f[:-7] for f in os.listdir(folder) if f.endswith(".stream"))
    if len(names) < 9:
        fail(folder, "only %d streams written" % len(names))
    for name in names:
        check(folder, name)
    print("checked %d streams" % len(names))


if __name__ == "__main__":
    main(sys.argv[1])
