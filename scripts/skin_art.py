#!/usr/bin/env python3
"""Draws the skins' bitmap resources from the manifest res/skins/skin-art.csv.

usage: skin_art.py MANIFEST OUTPUT-FOLDER

Writes one BMP per manifest row (<id>-<name>.bmp) and skin_art.rc, a resource
script naming them, which the toolkit's resource script includes. Standard
library only; the same manifest always gives the same bytes.

Drawing rules, so that every skin looks coherent:
- an element is a vertical gradient between two colours of its colour set,
  inside a one-pixel border in the set's dark colour;
- its corners are cut by a radius that follows the padding, so the nine-part
  margins hold border and corners whole and stretching never smears them;
  outside the shape is magenta (24-bit) or alpha 0 (32-bit);
- an image with several states stacks one row per state, top to bottom, each
  derived from the normal row by fixed rules (see row_colours).
"""
import csv
import os
import struct
import sys

MAGENTA = (255, 0, 255)
WHITE = (255, 255, 255)
FIRST_ID, LAST_ID = 28000, 30996


def rgb(colorref):
    """A colour written as the skins' 0x00BBGGRR value."""
    return (colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF)


def mix(a, b, t):
    """t of the way from a to b, rounded."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def darker(c, amount):
    return mix(c, (0, 0, 0), amount)


def grey(c):
    # Greyed for disabled rows: the luminance, lifted toward white.
    luma = int(round(0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]))
    return mix((luma, luma, luma), WHITE, 0.35)


def colour_set(top, bottom, border, hover=None):
    """top/bottom: the gradient pair; border: the dark colour; hover: the
    set's highlight triple (top, bottom, border), lighter by default."""
    if hover is None:
        hover = (mix(top, WHITE, 0.4), mix(bottom, WHITE, 0.4), border)
    return {"top": top, "bottom": bottom, "border": border, "hover": hover}


def light_pair(colour, border, near=0.82, far=0.6):
    """A soft gradient made of one strong colour of a skin's table."""
    return colour_set(mix(colour, WHITE, near), mix(colour, WHITE, far), border)


# The colour sets, named in the manifest's colour_set column. Each comes from
# the colour tables of its skin and visual-style kind.
COLOUR_SETS = {
    # Tip frames: a neutral grey line; the gradient inside is the skin's own.
    "core-tip": colour_set(WHITE, WHITE, (0x76, 0x76, 0x76)),
    # Progress bars: a green bar over a light channel inside a grey frame.
    "core-progress": dict(colour_set((0xB4, 0xEC, 0xA4), (0x3C, 0xB0, 0x2C), (0x2A, 0x7A, 0x1E)),
                          channel=((0xE2, 0xE2, 0xE2), (0xF8, 0xF8, 0xF8)),
                          frame=((0x86, 0x86, 0x86), WHITE)),
    # Studio 2008 menu highlights: the caption colours 4001 (gradient) and
    # 4002 (border) of each kind; kinds 1 and 4 share theirs.
    "studio2008-kind1": light_pair(rgb(0xED803B), rgb(0xC56A31)),
    "studio2008-kind2": light_pair(rgb(0x92C3B6), rgb(0x75A091), 0.55, 0.2),
    "studio2008-kind3": light_pair(rgb(0xDDD4D3), rgb(0xBFA5A6), 0.5, 0.0),
    "studio2008-kind4": light_pair(rgb(0xED803B), rgb(0xC56A31)),
    # Vista and later: the fixed bar colour 0xEBAF83, framed in the Studio
    # highlight colour 0xC56A31.
    "studio2008-vista": light_pair(rgb(0xEBAF83), rgb(0xC56A31), 0.75, 0.45),
    # No visual style: recoloured at run time; only the shape matters.
    "studio2008-classic": colour_set((0xF4, 0xF4, 0xF4), (0xD8, 0xD8, 0xD8), (0x80, 0x80, 0x80)),
}


def row_colours(cset, state):
    """(gradient top, gradient bottom, border) of one state row."""
    top, bottom, border = cset["top"], cset["bottom"], cset["border"]
    if state == "normal":
        return top, bottom, border
    if state == "hover":
        return cset["hover"]
    if state in ("pressed", "checked"):
        # Darker, and the gradient turned upside down.
        return darker(bottom, 0.12), darker(top, 0.12), darker(border, 0.12)
    if state == "disabled":
        return grey(top), grey(bottom), grey(border)
    raise ValueError("unknown state %r" % state)


def corner_radius(padding_side):
    """Corners are cut as far as the margins allow: 2 px from a 3-px margin,
    1 px from a 1- or 2-px margin, none without a margin."""
    return 2 if padding_side >= 3 else (1 if padding_side >= 1 else 0)


# Pixels cut from the outermost rows of a corner, by radius.
CORNER_CUTS = {0: (), 1: (1,), 2: (2, 1)}


def inside_shape(x, y, w, h, radius, left=True, right=True):
    """Inside a w x h box whose corners (left and/or right ones) are cut."""
    if not (0 <= x < w and 0 <= y < h):
        return False
    cuts = CORNER_CUTS[radius]
    row = min(y, h - 1 - y)
    if row < len(cuts):
        if left and x < cuts[row]:
            return False
        if right and x >= w - cuts[row]:
            return False
    return True


def on_outline(x, y, w, h, radius, **sides):
    """An inside pixel next to the outside or the image's edge."""
    if not inside_shape(x, y, w, h, radius, **sides):
        return False
    return any(not inside_shape(x + dx, y + dy, w, h, radius, **sides)
               for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)))


def gradient(top, bottom, y, h):
    return mix(top, bottom, y / (h - 1) if h > 1 else 0)


# Element painters: (width, row height, padding, colour set, state) -> rows of
# pixels, each (r, g, b, alpha); alpha 0 marks the outside.
OUT = (0, 0, 0, 0)


def paint_box(w, h, padding, cset, state):
    top, bottom, border = row_colours(cset, state)
    radius = corner_radius(min(padding))
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            if not inside_shape(x, y, w, h, radius):
                row.append(OUT)
            elif on_outline(x, y, w, h, radius):
                row.append(border + (255,))
            else:
                row.append(gradient(top, bottom, y, h) + (255,))
        rows.append(row)
    return rows


def paint_frame(w, h, padding, cset, state):
    """Border lines only: the outer line in the set's dark colour (its frame
    pair's dark one when it has a frame pair, which also fills the rest of
    the margin with lines in its light colour); the centre is left out."""
    _, _, border = row_colours(cset, state)
    outer, light = cset.get("frame", (border, border))
    lines = min(padding) if "frame" in cset else 1
    radius = corner_radius(min(padding))
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            pixel = OUT
            for ring in range(lines):
                if on_outline(x - ring, y - ring, w - 2 * ring, h - 2 * ring, max(0, radius - ring)):
                    pixel = (outer if ring == 0 else light) + (255,)
                    break
            row.append(pixel)
        rows.append(row)
    return rows


def paint_progress_strip(w, h, padding, cset, state):
    """The bar part (left, with the padding's border and a fading leading
    end as wide as the right margin) beside the channel (right, a plain
    vertical gradient)."""
    bar_width = 92
    top, bottom, border = row_colours(cset, state)
    fade = padding[2]
    radius = corner_radius(min(padding[0], padding[1], padding[3]))
    channel_top, channel_bottom = cset["channel"]
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            if x >= bar_width:
                row.append(gradient(channel_top, channel_bottom, y, h) + (255,))
                continue
            if not inside_shape(x, y, bar_width, h, radius, right=False):
                row.append(OUT)
                continue
            edge = x < padding[0] or y < padding[1] or y >= h - padding[3]
            colour = border if edge else gradient(top, bottom, y, h)
            alpha = 255 if x < bar_width - fade else int(255 * (bar_width - x) / (fade + 1))
            row.append(colour + (alpha,))
        rows.append(row)
    return rows


PAINTERS = {"box": paint_box, "frame": paint_frame, "progress-strip": paint_progress_strip}


def bmp_bytes(rows, bpp):
    """A BMP file (bottom-up, uncompressed). 24-bit images show the outside
    in magenta; 32-bit ones keep straight (not premultiplied) alpha."""
    h, w = len(rows), len(rows[0])
    row_size = (w * bpp // 8 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b, a in row:
            if bpp == 24:
                if a == 0:
                    r, g, b = MAGENTA
                elif a != 255 or (r, g, b) == MAGENTA:
                    raise ValueError("a 24-bit image holds only opaque pixels besides magenta")
                line += bytes((b, g, r))
            else:
                line += bytes((b, g, r, a) if a else (0, 0, 0, 0))
        data += line + b"\0" * (row_size - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, len(data), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    return header + info + bytes(data)


def read_manifest(path):
    entries = []
    with open(path, newline="", encoding="utf-8") as f:
        for line, row in enumerate(csv.DictReader(f), start=2):
            try:
                entries.append(parse_row(row))
            except (KeyError, ValueError) as e:
                raise SystemExit("%s:%d: %s" % (path, line, e))
    ids = [e["id"] for e in entries]
    if len(set(ids)) != len(ids):
        raise SystemExit("%s: an id is listed twice" % path)
    return entries


def parse_row(row):
    e = {"id": int(row["id"]), "name": row["name"].strip(), "width": int(row["width"]),
         "height": int(row["height"]), "bpp": int(row["bpp"]), "frames": int(row["frames"]),
         "layout": row["layout"].strip(), "states": row["states"].split(),
         "padding": tuple(int(v) for v in row["padding"].split()), "key": row["key"].strip(),
         "colour_set": row["colour_set"].strip(), "element": row["element"].strip()}
    if not FIRST_ID <= e["id"] <= LAST_ID:
        raise ValueError("id %d is outside %d-%d" % (e["id"], FIRST_ID, LAST_ID))
    if not e["name"].replace("-", "").isalnum():
        raise ValueError("name %r is not a plain file name" % e["name"])
    if e["width"] < 1 or e["frames"] < 1 or e["height"] < e["frames"] or e["height"] % e["frames"]:
        raise ValueError("the height must split into %d equal rows" % e["frames"])
    if e["layout"] != "rows" or len(e["states"]) != e["frames"]:
        raise ValueError("layout 'rows' with one state per frame expected")
    if (e["bpp"], e["key"]) not in ((24, "magenta"), (32, "alpha")):
        raise ValueError("24-bit images are keyed by magenta, 32-bit ones have alpha")
    if len(e["padding"]) != 4 or min(e["padding"]) < 0:
        raise ValueError("padding: four margins expected")
    if e["colour_set"] not in COLOUR_SETS or e["element"] not in PAINTERS:
        raise ValueError("unknown colour set or element")
    row_height = e["height"] // e["frames"]
    if e["padding"][0] + e["padding"][2] >= e["width"] or e["padding"][1] + e["padding"][3] >= row_height:
        raise ValueError("the margins leave no centre")
    return e


def draw(e):
    row_height = e["height"] // e["frames"]
    painter, cset = PAINTERS[e["element"]], COLOUR_SETS[e["colour_set"]]
    rows = []
    for state in e["states"]:
        rows += painter(e["width"], row_height, e["padding"], cset, state)
    return bmp_bytes(rows, e["bpp"])


def write_if_changed(path, data):
    # Unchanged files keep their time, so the resources are not rebuilt.
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path, "wb") as f:
        f.write(data)


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__.split("\n\n")[1])
    manifest, out = argv[1], os.path.abspath(argv[2])
    entries = read_manifest(manifest)
    os.makedirs(out, exist_ok=True)
    script = ["// The skins' images, drawn by scripts/skin_art.py from res/skins/skin-art.csv.",
              "// Generated at build time: do not edit."]
    for e in entries:
        name = "%d-%s.bmp" % (e["id"], e["name"])
        write_if_changed(os.path.join(out, name), draw(e))
        # A bare name: windres finds it through the folder's include path.
        script.append('%d BITMAP "%s"' % (e["id"], name))
    write_if_changed(os.path.join(out, "skin_art.rc"), ("\n".join(script) + "\n").encode("ascii"))


if __name__ == "__main__":
    main(sys.argv)
