#!/usr/bin/env python3
"""Writes the dock-marker images as 24-bit BMP files into res/dock_markers/
and lists them in the toolkit's resource script (res/ExtToolkit.rc), between
the two marker lines of its dock-marker block.

Pure green (0x00FF00) is the key colour: those pixels are transparent and
cut the marker window's shape. The normal and hover image of one marker have
the same size; every compass centre is 88x88, the size the hovered-arm
outlines are drawn for. Run from any folder:
    python3 res/dock_marker_images.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bmp_writer import write_bmp  # noqa: E402

GREEN = (0, 255, 0)
HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = "dock_markers"
BEGIN = "// Dock-marker images, written by dock_marker_images.py (begin)"
END = "// Dock-marker images (end)"


def lighter(colour, amount):
    return tuple(min(255, c + int((255 - c) * amount)) for c in colour)


class Look:
    """The colours of one marker look; hover images use the hover set."""

    def __init__(self, border, face, arrow, radius):
        self.border, self.face, self.arrow, self.radius = border, face, arrow, radius

    def hover(self):
        return Look(self.border, lighter(self.face, 0.5), lighter(self.arrow, 0.35), self.radius)


def in_rounded(x, y, w, h, radius):
    """Inside a w x h box whose corners are cut by the radius."""
    if x < 0 or y < 0 or x >= w or y >= h:
        return False
    cx = min(max(x, radius), w - 1 - radius)
    cy = min(max(y, radius), h - 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 + radius


def in_arrow(x, y, w, h, direction):
    """A triangle pointing toward the direction, centred in the box."""
    size = min(w, h) * 0.3
    mx, my = (w - 1) / 2, (h - 1) / 2
    # Coordinates along (a) and across (b) the arrow, a growing toward its tip.
    a, b = {"top": (my - y, x - mx), "bottom": (y - my, x - mx),
            "left": (mx - x, y - my), "right": (x - mx, y - my)}[direction]
    return -size * 0.6 <= a <= size and abs(b) <= (size - a) * 0.9


def box_pixel(w, h, look, inner):
    """A framed box with cut corners (the key colour shows there) drawn by
    inner(x, y)."""
    radius = look.radius

    def pixel(x, y):
        if not in_rounded(x, y, w, h, radius):
            return GREEN
        if not in_rounded(x - 1, y - 1, w - 2, h - 2, max(0, radius - 1)):
            return look.border
        return inner(x, y) or look.face

    return pixel


def arrow_image(w, h, direction, look):
    return box_pixel(w, h, look, lambda x, y: look.arrow if in_arrow(x, y, w, h, direction) else None)


def tab_image(w, h, look):
    # A small window with a tab at its top: the "dock as a tab" sign.
    def inner(x, y):
        left, top, right, bottom = w * 0.25, h * 0.3, w * 0.75, h * 0.72
        if left <= x <= right and top <= y <= bottom:
            on_edge = x in (int(left), int(right)) or y in (int(top), int(bottom))
            return look.arrow if on_edge or y <= top + 2 else None
        if left <= x <= left + w * 0.22 and top - 4 <= y < top:
            return look.arrow
        return None

    return box_pixel(w, h, look, inner)


def compass_image(look):
    """88x88: four arms (29 wide, 23 or 24 long) around a centre square."""

    def in_cross(x, y):
        return (29 <= x <= 57 and 0 <= y <= 87) or (29 <= y <= 57 and 0 <= x <= 87)

    def pixel(x, y):
        if not in_cross(x, y):
            # Round off the inner corners between the arms.
            return look.face if abs(x - 43.5) + abs(y - 43.5) <= 36 else GREEN
        edge = not (in_cross(x - 1, y) and in_cross(x + 1, y) and in_cross(x, y - 1) and in_cross(x, y + 1))
        if edge and abs(x - 43.5) + abs(y - 43.5) > 35:
            return look.border
        if 33 <= x <= 54 and 33 <= y <= 54:
            on_square = x in (33, 54) or y in (33, 54) or y <= 36
            return look.arrow if on_square else look.face
        for direction, (ox, oy) in (("top", (29, 0)), ("bottom", (29, 64)), ("left", (0, 29)), ("right", (64, 29))):
            aw, ah = (29, 24) if direction in ("top", "bottom") else (24, 29)
            if ox <= x < ox + aw and oy <= y < oy + ah and in_arrow(x - ox, y - oy, aw, ah, direction):
                return look.arrow
        return look.face

    return pixel


CLASSIC = Look((64, 64, 64), (236, 233, 216), (40, 80, 160), 2)
BETA2 = Look((105, 105, 105), (245, 245, 245), (30, 90, 200), 2)
FLAT_XP = Look((120, 140, 170), (230, 236, 246), (60, 100, 170), 4)
FLAT_VISTA = Look((90, 120, 160), (214, 228, 246), (20, 80, 180), 4)

SIDES = ("top", "bottom", "left", "right")


def across(direction, along, deep):
    """Top and bottom arrows are wide, left and right ones tall."""
    return (along, deep) if direction in ("top", "bottom") else (deep, along)


def images():
    """(id, file name, width, height, pixel) of every marker image."""
    out = []

    def add(nid, name, size, pixel):
        out.append((nid, name, size[0], size[1], pixel))

    # Classic look: one image per marker, no hover, no frames.
    for nid, side in zip((30347, 30343, 30344, 30345), SIDES):
        size = across(side, 32, 24)
        add(nid, "classic-%s" % side, size, arrow_image(*size, side, CLASSIC))
    add(30348, "classic-centre", (88, 88), compass_image(CLASSIC))
    add(30346, "classic-tabs", (34, 34), tab_image(34, 34, CLASSIC))

    # Framed look: arrows (also shown inside the frames of the edge markers),
    # the frames and the compass.
    for nid, side in zip((30392, 30393, 30390, 30391), SIDES):
        size = across(side, 25, 19)
        add(nid, "framed-%s" % side, size, arrow_image(*size, side, BETA2))
    add(30394, "framed-centre", (88, 88), compass_image(BETA2))
    add(30395, "framed-tabs", (34, 34), tab_image(34, 34, BETA2))
    for nid, side in zip((30398, 30399, 30396, 30397), SIDES):
        size = across(side, 35, 29)
        add(nid, "framed-frame-%s" % side, size, box_pixel(*size, BETA2, lambda x, y: None))

    # Flat looks: normal and hover images, outer (frame edge) and inner
    # (compass) arrows. From the look's first id: hover arrows bottom, left,
    # right, top (outer +0, inner +8), normal ones +4, tabs +16/+17, centre
    # +18/+19.
    order = ("bottom", "left", "right", "top")
    for first, prefix, look, inner_size, outer_size in (
            (30630, "flat-xp", FLAT_XP, (30, 26), (36, 32)),
            (30650, "flat-vista", FLAT_VISTA, (32, 28), (38, 34))):
        for row, kind, base in ((0, "outer", outer_size), (8, "inner", inner_size)):
            for i, side in enumerate(order):
                size = across(side, *base)
                add(first + row + i, "%s-%s-%s-hover" % (prefix, kind, side), size,
                    arrow_image(*size, side, look.hover()))
                add(first + row + 4 + i, "%s-%s-%s" % (prefix, kind, side), size, arrow_image(*size, side, look))
        add(first + 16, prefix + "-tabs", (36, 36), tab_image(36, 36, look))
        add(first + 17, prefix + "-tabs-hover", (36, 36), tab_image(36, 36, look.hover()))
        add(first + 18, prefix + "-centre", (88, 88), compass_image(look))
        add(first + 19, prefix + "-centre-hover", (88, 88), compass_image(look.hover()))
    return sorted(out)


def main():
    os.makedirs(os.path.join(HERE, FOLDER), exist_ok=True)
    lines = [BEGIN, "// Pure green is transparent and cuts each marker window's shape."]
    for nid, name, w, h, pixel in images():
        write_bmp(os.path.join(HERE, FOLDER, name + ".bmp"), w, h, pixel)
        lines.append('%d BITMAP "%s/%s.bmp"' % (nid, FOLDER, name))
    lines.append(END)
    script = os.path.join(HERE, "ExtToolkit.rc")
    with open(script, newline="") as f:
        text = f.read()
    block = "\n".join(lines) + "\n"
    if BEGIN in text:
        head, rest = text.split(BEGIN, 1)
        tail = rest.split(END, 1)[1].lstrip("\n")
        text = head + block + tail
    else:
        text = text.rstrip("\n") + "\n\n" + block
    with open(script, "w", newline="") as f:
        f.write(text)


if __name__ == "__main__":
    main()
