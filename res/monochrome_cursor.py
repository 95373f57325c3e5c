"""Turns a picture drawn in text ('#' black, '.' white, ' ' transparent) into
the bytes of a monochrome .cur file; the cursor scripts beside it use it."""
import struct


def masks(shape, size):
    xor_rows, and_rows = [], []
    for y in range(size):
        line = shape[y] if y < len(shape) else ""
        xor_bits = and_bits = 0
        for x in range(size):
            ch = line[x] if x < len(line) else " "
            bit = 1 << (size - 1 - x)
            if ch == " ":
                and_bits |= bit
            elif ch == ".":
                xor_bits |= bit
        xor_rows.append(struct.pack(">I", xor_bits))
        and_rows.append(struct.pack(">I", and_bits))
    # Bottom-up rows.
    return b"".join(reversed(xor_rows)), b"".join(reversed(and_rows))


def cursor_bytes(shape, hot_spot, size=32):
    xor_mask, and_mask = masks(shape, size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    image = header + palette + xor_mask + and_mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 2, 0, hot_spot[0], hot_spot[1], len(image), 6 + 16)
    return directory + entry + image


def write_cursor(path, shape, hot_spot, size=32):
    with open(path, "wb") as f:
        f.write(cursor_bytes(shape, hot_spot, size))
