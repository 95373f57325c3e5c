#!/usr/bin/env python3
"""Writes the program's own images into res/program_images/: the main
toolbar's button bitmaps, the New Task headers, the path bar's arrow states,
the task tree's images, the task tabs' toolbar buttons and the location
menus' images (24-bit BMP), and the program, busy and root
icons (ICO with 16 x 16 and 32 x 32 images, 32-bit with alpha).

Key colours: pure green (0x00FF00) is transparent in the toolbar bitmaps and
the arrows; black is transparent in the task tree images. Every picture is
drawn here from simple shapes. Run from any folder:
    python3 res/program_images.py
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bmp_writer import write_bmp  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, "program_images")

GREEN = (0, 255, 0)
BLACK = (0, 0, 0)
BLUE = (39, 64, 139)
LIGHT_BLUE = (90, 140, 220)
ORANGE = (230, 140, 30)
GREY = (110, 110, 110)
WHITE = (255, 255, 255)
YELLOW = (240, 200, 60)
RED = (200, 50, 40)
DARK_GREEN = (30, 140, 60)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


class Canvas:
    """A small drawing surface of RGB tuples (None = key colour)."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[None] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1):
            self.put(x, y0, colour)
            self.put(x, y1 - 1, colour)
        for y in range(y0, y1):
            self.put(x0, y, colour)
            self.put(x1 - 1, y, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(self.height):
            for x in range(self.width):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def ring(self, cx, cy, r0, r1, colour, start=0.0, end=360.0):
        for y in range(self.height):
            for x in range(self.width):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                d = math.hypot(dx, dy)
                angle = math.degrees(math.atan2(-dy, dx)) % 360
                inside = start <= angle <= end if start <= end else (angle >= start or angle <= end)
                if r0 <= d <= r1 and inside:
                    self.put(x, y, colour)

    def triangle(self, points, colour):
        (ax, ay), (bx, by), (cx, cy) = points

        def side(px, py, qx, qy, rx, ry):
            return (px - rx) * (qy - ry) - (qx - rx) * (py - ry)

        for y in range(self.height):
            for x in range(self.width):
                px, py = x + 0.5, y + 0.5
                d1 = side(px, py, ax, ay, bx, by)
                d2 = side(px, py, bx, by, cx, cy)
                d3 = side(px, py, cx, cy, ax, ay)
                neg = d1 < 0 or d2 < 0 or d3 < 0
                pos = d1 > 0 or d2 > 0 or d3 > 0
                if not (neg and pos):
                    self.put(x, y, colour)

    def write(self, name, key):
        path = os.path.join(FOLDER, name)
        write_bmp(path, self.width, self.height,
                  lambda x, y: self.pixels[y][x] if self.pixels[y][x] is not None else key)


# ---- main toolbar buttons (32 x 20; the help button 24 x 22) ----

def sync_arrows(c, ox, oy, size, colour):
    """Two curved arrows chasing each other round a circle."""
    cx, cy, r = ox + size / 2, oy + size / 2, size / 2 - 1
    c.ring(cx, cy, r - 2.2, r, colour, 20, 160)
    c.ring(cx, cy, r - 2.2, r, colour, 200, 340)
    head = 3.2
    c.triangle([(cx - r - head + 1, cy - 1), (cx - r + head + 1, cy - 1), (cx - r + 1, cy + head)], colour)
    c.triangle([(cx + r - head - 1, cy + 1), (cx + r + head - 1, cy + 1), (cx + r - 1, cy - head)], colour)


def toolbar_sync():
    c = Canvas(32, 20)
    sync_arrows(c, 7, 1, 18, LIGHT_BLUE)
    c.write("toolbar_sync.bmp", GREEN)


def toolbar_backup():
    c = Canvas(32, 20)
    # A box with an arrow going into it.
    c.rect(8, 9, 24, 19, ORANGE)
    c.frame(8, 9, 24, 19, mix(ORANGE, BLACK, 0.35))
    c.rect(14, 11, 18, 13, WHITE)
    c.rect(14, 1, 18, 6, BLUE)
    c.triangle([(10.5, 5.5), (21.5, 5.5), (16, 11)], BLUE)
    c.write("toolbar_backup.bmp", GREEN)


def toolbar_schedule():
    c = Canvas(32, 20)
    c.disc(16, 10, 9, BLUE)
    c.disc(16, 10, 7.5, WHITE)
    c.rect(15, 4, 17, 11, BLACK)
    c.rect(15, 9, 21, 11, BLACK)
    for angle in range(0, 360, 90):
        x = 16 + 6.5 * math.cos(math.radians(angle))
        y = 10 - 6.5 * math.sin(math.radians(angle))
        c.put(int(x), int(y), GREY)
    c.write("toolbar_schedule.bmp", GREEN)


def toolbar_options():
    c = Canvas(32, 20)
    # A cog wheel.
    c.disc(16, 10, 6.5, GREY)
    for i in range(8):
        a = math.radians(i * 45)
        x, y = 16 + 7.5 * math.cos(a), 10 - 7.5 * math.sin(a)
        c.disc(x, y, 1.8, GREY)
    c.disc(16, 10, 2.5, None)
    c.write("toolbar_options.bmp", GREEN)


def toolbar_about():
    c = Canvas(32, 20)
    c.disc(16, 10, 9, BLUE)
    c.rect(15, 8, 18, 16, WHITE)
    c.rect(15, 4, 18, 7, WHITE)
    c.write("toolbar_about.bmp", GREEN)


def toolbar_help():
    c = Canvas(24, 22)
    c.disc(12, 11, 10, DARK_GREEN)
    # A question mark.
    c.ring(12, 8, 2.5, 4.5, WHITE, 300, 200)
    c.rect(11, 11, 14, 14, WHITE)
    c.rect(11, 16, 14, 19, WHITE)
    c.write("toolbar_help.bmp", GREEN)


# ---- New Task headers (343 x 50) ----

def header(name, draw_symbol):
    c = Canvas(343, 50)
    for y in range(50):
        for x in range(343):
            c.put(x, y, mix(WHITE, (225, 235, 250), x / 342))
    draw_symbol(c)
    c.write(name, GREEN)


def header_backup():
    def symbol(c):
        c.rect(300, 22, 330, 44, ORANGE)
        c.frame(300, 22, 330, 44, mix(ORANGE, BLACK, 0.35))
        c.rect(311, 4, 319, 16, BLUE)
        c.triangle([(303, 15), (327, 15), (315, 27)], BLUE)
    header("header_backup.bmp", symbol)


def header_sync():
    def symbol(c):
        sync_arrows(c, 292, 5, 40, LIGHT_BLUE)
    header("header_sync.bmp", symbol)


# ---- path bar arrow (16 x 16: normal, hot, pressed) ----

def arrow(name, back, colour):
    c = Canvas(16, 16)
    if back is not None:
        c.rect(1, 1, 15, 15, back)
        c.frame(1, 1, 15, 15, mix(back, BLACK, 0.3))
    c.triangle([(4, 6), (12, 6), (8, 11)], colour)
    c.write(name, GREEN)


# ---- task tree images (16 x 16, black transparent) ----

def tree_label():
    c = Canvas(16, 16)
    c.triangle([(1, 8), (6, 3), (6, 13)], YELLOW)
    c.rect(6, 3, 15, 13, YELLOW)
    c.frame(6, 3, 15, 13, mix(YELLOW, (1, 1, 1), 0.4))
    c.disc(5, 8, 1.2, WHITE)
    c.write("tree_label.bmp", BLACK)


def tree_sync():
    c = Canvas(16, 16)
    sync_arrows(c, 0, 0, 16, LIGHT_BLUE)
    c.write("tree_sync.bmp", BLACK)


def tree_backup():
    c = Canvas(16, 16)
    c.rect(2, 7, 14, 15, ORANGE)
    c.frame(2, 7, 14, 15, mix(ORANGE, (1, 1, 1), 0.35))
    c.rect(7, 1, 9, 5, BLUE)
    c.triangle([(4, 4.5), (12, 4.5), (8, 9)], BLUE)
    c.write("tree_backup.bmp", BLACK)


# ---- task tab toolbars (pure green transparent) ----

def tab_browse():
    c = Canvas(24, 22)
    # An open folder.
    c.rect(3, 6, 11, 9, mix(YELLOW, BLACK, 0.15))
    c.rect(3, 8, 20, 18, YELLOW)
    c.frame(3, 8, 20, 18, mix(YELLOW, BLACK, 0.45))
    c.triangle([(5, 11), (22, 11), (19.5, 18)], mix(YELLOW, WHITE, 0.35))
    c.triangle([(5, 11), (19.5, 18), (3, 18)], mix(YELLOW, WHITE, 0.35))
    c.write("tab_browse.bmp", GREEN)


def tab_process():
    c = Canvas(21, 21)
    # A magnifying glass over the folders to look at.
    c.ring(8.5, 8.5, 4.2, 6.5, BLUE)
    c.disc(8.5, 8.5, 4.2, mix(LIGHT_BLUE, WHITE, 0.6))
    for i in range(6):
        c.disc(13.5 + i * 0.9, 13.5 + i * 0.9, 1.6, mix(BLUE, BLACK, 0.2))
    c.write("tab_process.bmp", GREEN)


def tab_apply():
    c = Canvas(21, 21)
    sync_arrows(c, 1, 1, 19, DARK_GREEN)
    c.write("tab_apply.bmp", GREEN)


def tab_settings():
    c = Canvas(21, 21)
    c.disc(10.5, 10.5, 6.5, GREY)
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        c.disc(10.5 + 7.5 * math.cos(a), 10.5 - 7.5 * math.sin(a), 1.9, GREY)
    c.disc(10.5, 10.5, 2.6, None)
    c.write("tab_settings.bmp", GREEN)


def tab_stop():
    c = Canvas(21, 21)
    # A red octagon with a white bar.
    points = [(10.5 + 9.5 * math.cos(math.radians(22.5 + 45 * i)),
               10.5 - 9.5 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
    for i in range(8):
        c.triangle([(10.5, 10.5), points[i], points[(i + 1) % 8]], RED)
    c.rect(5, 9, 16, 12, WHITE)
    c.write("tab_stop.bmp", GREEN)


def tab_view():
    c = Canvas(17, 24)
    # A funnel: the view filter.
    c.triangle([(1, 5), (16, 5), (8.5, 14)], BLUE)
    c.rect(7, 13, 10, 20, BLUE)
    c.rect(3, 6, 14, 7, mix(BLUE, WHITE, 0.5))
    c.write("tab_view.bmp", GREEN)


def skip_file():
    c = Canvas(16, 16)
    # Two arrow heads running past a bar: go on with the next file.
    c.triangle([(1, 3), (7.5, 8), (1, 13)], BLUE)
    c.triangle([(6, 3), (12.5, 8), (6, 13)], BLUE)
    c.rect(12, 3, 15, 13, BLUE)
    c.write("skip_file.bmp", GREEN)


# ---- location menus (16 x 16, pure green transparent) ----

def location(name, draw):
    c = Canvas(16, 16)
    draw(c)
    c.write(name, GREEN)


def draw_local(c):
    # A monitor.
    c.rect(1, 2, 15, 11, GREY)
    c.rect(2, 3, 14, 10, LIGHT_BLUE)
    c.rect(6, 11, 10, 13, GREY)
    c.rect(4, 13, 12, 14, GREY)


def draw_server(colour, lock):
    def draw(c):
        # A server tower, with a padlock for the secure kind.
        c.rect(3, 1, 12, 15, colour)
        c.frame(3, 1, 12, 15, mix(colour, BLACK, 0.4))
        for y in (4, 7, 10):
            c.rect(5, y, 10, y + 1, WHITE)
        if lock:
            c.ring(12, 8.5, 1.3, 2.4, YELLOW, 0, 180)
            c.rect(9, 9, 16, 15, YELLOW)
            c.frame(9, 9, 16, 15, mix(YELLOW, BLACK, 0.4))
    return draw


def draw_cloud(colour):
    def draw(c):
        c.disc(5, 9.5, 3.5, colour)
        c.disc(9, 7, 4.5, colour)
        c.disc(12, 10, 3, colour)
        c.rect(5, 9, 13, 13, colour)
    return draw


def draw_gdrive(c):
    # Three coloured sides of a triangle.
    c.triangle([(8, 2), (11, 2), (4.5, 13)], DARK_GREEN)
    c.triangle([(8, 2), (11, 2), (15, 11)], YELLOW)
    c.triangle([(4.5, 13), (15, 11), (13, 14)], LIGHT_BLUE)
    c.triangle([(4.5, 13), (13, 14), (2, 14)], LIGHT_BLUE)


def draw_dropbox(c):
    # Four small diamonds.
    for cx, cy in ((5, 5), (11, 5), (5, 10), (11, 10)):
        c.triangle([(cx - 3, cy), (cx, cy - 2.5), (cx + 3, cy)], BLUE)
        c.triangle([(cx - 3, cy), (cx, cy + 2.5), (cx + 3, cy)], BLUE)


# ---- icons ----

def icon_image(size, draw):
    """BGRA pixels, bottom-up, plus the AND mask, for one icon image."""
    c = Canvas(size, size)
    draw(c, size)
    rows = []
    mask_rows = []
    mask_stride = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        row = bytearray()
        mask = bytearray(mask_stride)
        for x in range(size):
            p = c.pixels[y][x]
            if p is None:
                row += bytes((0, 0, 0, 0))
                mask[x // 8] |= 0x80 >> (x % 8)
            else:
                row += bytes((p[2], p[1], p[0], 255))
        rows.append(row)
        mask_rows.append(mask)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return info + b"".join(rows) + b"".join(mask_rows)


def write_icon(name, draw):
    images = [icon_image(size, draw) for size in (16, 32)]
    header_bytes = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, data in zip((16, 32), images):
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(os.path.join(FOLDER, name), "wb") as f:
        f.write(header_bytes + entries + b"".join(images))


def draw_program(c, size):
    s = size / 16
    c.disc(8 * s, 8 * s, 7.8 * s, BLUE)
    # A stylised quill: a white feather across the disc.
    c.triangle([(4 * s, 12 * s), (12.5 * s, 3 * s), (9 * s, 10 * s)], WHITE)
    c.triangle([(4 * s, 12 * s), (12.5 * s, 3 * s), (6 * s, 7 * s)], mix(WHITE, LIGHT_BLUE, 0.3))


def draw_busy(c, size):
    draw_program(c, size)
    s = size / 16
    c.disc(12 * s, 12 * s, 4 * s, DARK_GREEN)
    c.triangle([(10.5 * s, 10 * s), (10.5 * s, 14 * s), (14 * s, 12 * s)], WHITE)


def draw_root(c, size):
    s = size / 16
    # A little house: the root of the remote folders.
    c.triangle([(1 * s, 8 * s), (8 * s, 1.5 * s), (15 * s, 8 * s)], RED)
    c.rect(int(3 * s), int(8 * s), int(13 * s), int(15 * s), YELLOW)
    c.rect(int(7 * s), int(10 * s), int(9.5 * s), int(15 * s), mix(YELLOW, BLACK, 0.5))


def main():
    os.makedirs(FOLDER, exist_ok=True)
    toolbar_sync()
    toolbar_backup()
    toolbar_schedule()
    toolbar_options()
    toolbar_about()
    toolbar_help()
    header_backup()
    header_sync()
    arrow("path_arrow_normal.bmp", None, GREY)
    arrow("path_arrow_hot.bmp", (200, 220, 250), BLACK)
    arrow("path_arrow_pressed.bmp", (150, 180, 230), BLACK)
    tree_label()
    tree_sync()
    tree_backup()
    tab_browse()
    tab_process()
    tab_apply()
    tab_settings()
    tab_stop()
    tab_view()
    skip_file()
    location("location_local.bmp", draw_local)
    location("location_sftp.bmp", draw_server(BLUE, True))
    location("location_ftp.bmp", draw_server(GREY, False))
    location("location_gdrive.bmp", draw_gdrive)
    location("location_onedrive.bmp", draw_cloud(LIGHT_BLUE))
    location("location_dropbox.bmp", draw_dropbox)
    write_icon("program.ico", draw_program)
    write_icon("program_busy.ico", draw_busy)
    write_icon("remote_root.ico", draw_root)


if __name__ == "__main__":
    main()
