#!/usr/bin/env python3
"""Draws the skins' bitmap resources from the manifest res/skins/skin-art.csv.

usage: skin_art.py MANIFEST OUTPUT-FOLDER

Writes one BMP per manifest row (<id>-<name>.bmp) and skin_art.rc, a resource
script naming them, which the toolkit's resource script includes. Standard
library only; the same manifest always gives the same bytes, and files whose
bytes do not change keep their time.

Manifest columns: id, name, width, height, bpp (8, 24 or 32), frames (equal
state rows stacked top to bottom), layout (rows), states (one per row),
padding (the nine-part margins the skin draws with: left top right bottom),
key, colour_set, element, comment. Keys: magenta (8- or 24-bit, the outside
is 0xFF00FF), none (8- or 24-bit, opaque, no magenta anywhere), mask (the
frame shapes: opaque, pure 0xFF00FF on the corner the window loses and pure
0x00FF00 on its sizing spot), alpha (32-bit, straight alpha),
premultiplied (32-bit, colours stored multiplied by alpha).

Drawing rules, so that every skin looks coherent:
- an element is a vertical gradient between two colours of its colour set,
  inside a one-pixel border in the set's dark colour;
- its corners are cut by a radius that follows the padding, so the nine-part
  margins hold border and corners whole and stretching never smears them;
  outside the shape is the key (opaque images fill their corners);
- an image with several states stacks one row per state, top to bottom, each
  derived from the normal look by fixed rules (row_colours, and for the
  Office editions edition_colours: hover, pressed and checked take the
  highlights every edition shares, disabled is greyed, inactive washed out);
- the Office 2007 and 2010 editions each draw every element from one palette
  taken from the edition's colour tables (EDITIONS), so that a skin's frame,
  menus, bars and buttons look of one piece.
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


def paint_box_arrow(w, h, padding, cset, state):
    """A box with a small arrow pointing down in its middle, in the border's
    colour: a drop-down button, which the skins draw from the image alone."""
    rows = paint_box(w, h, padding, cset, state)
    _, _, border = row_colours(cset, state)
    stamp(rows, triangle(7, 4, "down"), border, w, h)
    return rows


PAINTERS = {"box": paint_box, "box-arrow": paint_box_arrow, "frame": paint_frame,
            "progress-strip": paint_progress_strip}


# ---------------------------------------------------------------------------
# The Office 2007 and 2010 editions. Each edition is one palette taken from
# its colour tables; every element of the edition draws from the same
# palette, so its frame, menus, bars and buttons look of one piece.

def c(colorref):
    return rgb(colorref)


# Highlight colours shared by every edition (the hot, pressed and checked
# gradients of the editions' colour tables: 3021/3022, 3023/3024/3025/3026).
HOT = (c(0xE1FFFF), c(0x75DBFF), c(0x3BB9E5))
PRESSED = (c(0x5EB8FF), c(0x3D97FC), c(0x2E74C2))
CHECKED = (c(0xCCF5FF), c(0x69BDFF), c(0x3BA0E0))
CLOSE_HOT = (c(0x7D7DE8), c(0x2B2BC7), c(0x1E1E8C))


def palette(face, border, caption, frame, client, glyph, accent, menu, dark=False):
    """face: the bars' gradient pair; border: the lines of bars and boxes;
    caption: the window caption's gradient pair; frame: the window's outer
    line; client: the client picture's pair; glyph: caption glyphs and arrows;
    accent: the file button; menu: the menu body; dark: light marks on dark
    faces."""
    return {"face": tuple(map(c, face)), "border": c(border), "caption": tuple(map(c, caption)),
            "frame": c(frame), "client": tuple(map(c, client)), "glyph": c(glyph),
            "accent": tuple(map(c, accent)), "menu": c(menu), "dark": dark}


EDITIONS = {
    # Office 2007 first release: slate blue-grey (themed base 0xCDCDCD, frame
    # 0x7D6053, client gradient 0xC6B4AC to 0x987D71).
    "o7r1": palette((0xF2F2F2, 0xCDCDCD), 0x7D6053, (0xEFEFEF, 0xBABABA), 0x7D6053,
                    (0xC6B4AC, 0x987D71), 0x454545, (0xC6B4AC, 0x7D6053), 0xFAFAFA),
    # Luna Blue: 3039/3041 bars, 2008 lines, 3000/3003 caption, frame 0xA56531.
    "o7blue": palette((0xFFEFE3, 0xFFCDA7), 0xCF9365, (0xFFE8D7, 0xFFC69A), 0xA56531,
                      (0xD6AA88, 0xB07D56), 0x8B4215, (0xEFB68C, 0xA56531), 0xFAFAFA),
    # Silver: 3000/3001 bars, 2008 lines, frame 0x99797A.
    "o7silver": palette((0xFAF4F3, 0xE5D7D7), 0x947C7C, (0xF7F3F3, 0xD3CBC8), 0x99797A,
                        (0xF7F3F3, 0xD3CBC8), 0x5C534C, (0xC2AAAC, 0x947C7C), 0xFAFAFA),
    # Obsidian: dark greys (3000 0x535353, client 0x484848 to 0x0A0A0A) with
    # light text, bars 3039/3041.
    "o7black": palette((0xD5D0CD, 0x9D938A), 0x5C534C, (0x535353, 0x2D2D2D), 0x423C31,
                       (0x484848, 0x0A0A0A), 0xFFFFFF, (0x7B6D63, 0x2D2D2D), 0xFAFAFA, dark=True),
    # What the three later Office 2007 editions share (menu frame, radio,
    # split highlights, check marks, ribbon button rows): neutral greys that
    # sit on blue, silver and black alike.
    "o7common": palette((0xFAFAFA, 0xE6E6E6), 0x9B9B9B, (0xF2F2F2, 0xDADADA), 0x8C8C8C,
                        (0xF2F2F2, 0xDADADA), 0x4C4C4C, (0xC8C8C8, 0x8C8C8C), 0xFAFAFA),
    # Office 2010: lighter and flatter; 3039/3041 bars, 2008 lines.
    "o10r1": palette((0xF0EDEB, 0xE2E0DE), 0xB0ABA7, (0xF0EDEB, 0xE8E2DC), 0xBFB8B5,
                     (0xF7F3F0, 0xE8E2DC), 0x454545, (0x9C7A5A, 0x6B4E34), 0xFFFFFF),
    "o10blue": palette((0xFDF5ED, 0xF2E4D8), 0xBCA08B, (0xF7EBDF, 0xEBD3C0), 0xBCA08B,
                       (0xFDF5ED, 0xEBD3C0), 0x454545, (0xD77A3A, 0x9C4A16), 0xFFFFFF),
    "o10silver": palette((0xFFFFFF, 0xF3F0EE), 0x97908B, (0xFCFCFC, 0xEEEBE9), 0x97908B,
                         (0xFFFFFF, 0xEEEBE9), 0x454545, (0xD77A3A, 0x9C4A16), 0xFFFFFF),
    "o10black": palette((0xBCBCBC, 0x919191), 0x4E4E4E, (0x757575, 0x4F4F4F), 0x4E4E4E,
                        (0x666666, 0x3A3A3A), 0xDCDCDC, (0x8A8A8A, 0x3C3C3C), 0xF5F5F5, dark=True),
}


def edition_colours(ed, state):
    """(gradient top, gradient bottom, border) of a box row in one state,
    by the fixed state rules: normal is the edition's bar face; hover,
    pressed and checked the shared highlights; disabled a greyed face;
    default the face in the highlight's border; split half way to the
    hover; inactive a face washed toward white."""
    face_top, face_bottom = ed["face"]
    base = state.split("-")[-1] if state.startswith(("check-", "mixed-", "dot-")) else state
    if base == "normal":
        return face_top, face_bottom, ed["border"]
    if base == "hover":
        return HOT
    if base == "pressed":
        return PRESSED
    if base in ("checked", "open"):
        return CHECKED
    if base == "checked-hover":
        return tuple(mix(a, b, 0.5) for a, b in zip(CHECKED, PRESSED))
    if base == "disabled":
        return grey(face_top), grey(face_bottom), grey(ed["border"])
    if base == "default":
        # A default push button: the face inside the highlight's border.
        return face_top, face_bottom, HOT[2]
    if base == "split":
        # The other part of a hovered split button: half way to the hover.
        return tuple(mix(a, b, 0.5) for a, b in zip((face_top, face_bottom, ed["border"]), HOT))
    if base == "inactive":
        return mix(face_top, WHITE, 0.5), mix(face_bottom, WHITE, 0.5), mix(ed["border"], WHITE, 0.4)
    raise ValueError("unknown state %r" % state)


# Shapes are row spans: for each row the first and last inside column, or
# None when the row is empty. Corner cuts by radius, outermost row first.
CUTS = {0: (), 1: (1,), 2: (2, 1), 3: (3, 1, 1)}


def spans(w, h, radius, top=True, bottom=True, left=True, right=True):
    cuts = CUTS[radius]
    result = []
    for y in range(h):
        lo, hi = 0, w - 1
        for edge_row, on in ((y, top), (h - 1 - y, bottom)):
            if on and edge_row < len(cuts):
                if left:
                    lo = max(lo, cuts[edge_row])
                if right:
                    hi = min(hi, w - 1 - cuts[edge_row])
        result.append((lo, hi) if lo <= hi else None)
    return result


def outline_columns(sp, y):
    """Inside columns of row y on the shape's outline."""
    s = sp[y]
    if s is None:
        return set()
    lo, hi = s
    if y == 0 or y == len(sp) - 1 or sp[y - 1] is None or sp[y + 1] is None:
        return set(range(lo, hi + 1))
    cols = {lo, hi}
    for other in (sp[y - 1], sp[y + 1]):
        cols.update(range(lo, other[0]))
        cols.update(range(other[1] + 1, hi + 1))
    return cols


def shaped(w, h, sp, fill, border=None):
    """Rows of a shape: fill(y) gives the row's inside colour; the outline
    takes the border colour when one is given."""
    rows = []
    for y in range(h):
        s = sp[y]
        if s is None:
            rows.append([OUT] * w)
            continue
        inside = fill(y) + (255,)
        row = [OUT] * s[0] + [inside] * (s[1] - s[0] + 1) + [OUT] * (w - 1 - s[1])
        if border is not None:
            edge = border + (255,)
            for x in outline_columns(sp, y):
                row[x] = edge
        rows.append(row)
    return rows


def radius_for(e, padding):
    # Opaque images fill their corners; the others cut as far as the
    # margins allow.
    if e["key"] == "none":
        return 0
    return corner_radius(min(padding[0], padding[1], padding[2], padding[3]) or 1)


def highlight_row(rows, y, colour, sp):
    # A lighter line just inside the top border: the glossy look.
    s = sp[y] if 0 <= y < len(sp) else None
    if s is None:
        return
    for x in range(s[0] + 1, s[1]):
        if rows[y][x][3]:
            rows[y][x] = colour + (255,)


def ed_box(e, w, h, pad, ed, state, **shape):
    top, bottom, border = edition_colours(ed, state)
    sp = spans(w, h, radius_for(e, pad), **shape)
    rows = shaped(w, h, sp, lambda y: gradient(top, bottom, y, h), border)
    if h > 4:
        highlight_row(rows, 1, mix(top, WHITE, 0.6), sp)
    return rows


def ed_tab(e, w, h, pad, ed, state):
    # Tabs stand on the strip: top corners cut, the bottom row open (the
    # fill runs through, only the side lines reach it).
    rows = ed_box(e, w, h, pad, ed, state, bottom=False)
    bottom = edition_colours(ed, state)[1] + (255,)
    rows[-1] = [rows[-1][0]] + [bottom] * (w - 2) + [rows[-1][-1]]
    return rows


def ed_close_box(e, w, h, pad, ed, state):
    top, bottom, border = CLOSE_HOT if state == "hover" else tuple(darker(v, 0.2) for v in CLOSE_HOT)
    sp = spans(w, h, radius_for(e, pad))
    return shaped(w, h, sp, lambda y: gradient(top, bottom, y, h), border)


def ed_band(e, w, h, pad, ed, state):
    """An opaque band: the row's gradient with a light top and a dark bottom
    line, the same across the whole width. The dark editions' status bars
    take the caption's dark pair, since their pane text is light."""
    top, bottom, border = edition_colours(ed, state)
    if ed["dark"] and "status" in e["name"]:
        (top, bottom), border = ed["caption"], ed["frame"]
        if state == "inactive":
            top, bottom = mix(top, WHITE, 0.15), mix(bottom, WHITE, 0.15)
    rows = []
    for y in range(h):
        colour = mix(top, WHITE, 0.5) if y == 0 else (border if y == h - 1 else gradient(top, bottom, y, h))
        rows.append([colour + (255,)] * w)
    return rows


def ed_band_key(e, w, h, pad, ed, state):
    # A band whose fixed right end is rounded off to the key.
    top, bottom, _ = edition_colours(ed, state)
    sp = spans(w, h, 2, left=False)
    return shaped(w, h, sp, lambda y: gradient(top, bottom, y, h))


def ed_page(e, w, h, pad, ed, state):
    face_top, face_bottom = ed["face"]
    top, bottom = mix(face_top, WHITE, 0.3), face_bottom
    sp = spans(w, h, radius_for(e, pad))
    return shaped(w, h, sp, lambda y: gradient(top, bottom, y, h), ed["border"])


def ed_group(e, w, h, pad, ed, state, caption_on_top=False):
    """A ribbon group: the body over most of the height and a darker
    17-px caption band at the bottom (at the top for the first release)."""
    top, bottom, border = edition_colours(ed, state)
    band_top, band_bottom = darker(bottom, 0.08), darker(bottom, 0.16)
    band = range(0, 17) if caption_on_top else range(h - 17, h)
    sp = spans(w, h, radius_for(e, pad))

    def fill(y):
        if y in band:
            return gradient(band_top, band_bottom, y - band[0], 17)
        return gradient(mix(top, WHITE, 0.4), top, y, h)

    return shaped(w, h, sp, fill, border)


def ed_group_top(e, w, h, pad, ed, state):
    return ed_group(e, w, h, pad, ed, state, caption_on_top=True)


def ed_menu(e, w, h, pad, ed, state):
    sp = spans(w, h, radius_for(e, pad))
    return shaped(w, h, sp, lambda y: ed["menu"], ed["border"])


def ed_file_menu(e, w, h, pad, ed, state):
    """The file menu: caption-coloured top margin, light body, a face band
    in the bottom margin for the menu's buttons."""
    top_margin, bottom_margin = pad[1], pad[3]
    cap_top, cap_bottom = ed["caption"]
    face_top, face_bottom = ed["face"]
    sp = spans(w, h, radius_for(e, pad))

    def fill(y):
        if y < top_margin:
            return gradient(cap_top, cap_bottom, y, top_margin)
        if y >= h - bottom_margin:
            return gradient(face_top, face_bottom, y - (h - bottom_margin), bottom_margin)
        return ed["menu"]

    return shaped(w, h, sp, fill, ed["frame"])


def ed_nc_frame(e, w, h, pad, ed, state):
    """The window frame: a top border, the 26-px caption band, the client
    part in the face colour and the side and bottom borders; the frame's
    outer line is the edition's frame colour and its top corners are cut."""
    caption = 26
    cap_top, cap_bottom = ed["caption"]
    frame = ed["frame"]
    if state == "inactive":
        cap_top, cap_bottom = mix(cap_top, WHITE, 0.35), mix(cap_bottom, WHITE, 0.35)
        frame = mix(frame, WHITE, 0.35)
    client = ed["face"][0]
    left, top, right, bottom = pad
    sp = spans(w, h, 2, bottom=False)
    rows = []
    for y in range(h):
        if y < top + caption:
            body = gradient(cap_top, cap_bottom, y, top + caption)
            row = [body + (255,)] * w
        else:
            edge = cap_bottom + (255,)
            inner = (cap_bottom if y >= h - bottom else client) + (255,)
            row = [edge] * left + [inner] * (w - left - right) + [edge] * right
        s = sp[y]
        for x in range(w):
            if x < s[0] or x > s[1]:
                row[x] = OUT
        for x in outline_columns(sp, y):
            row[x] = frame + (255,)
        rows.append(row)
    return rows


GREEN = (0, 255, 0)


SIZING_SPOT = 4


def ed_shape(e, w, h, pad, ed, state):
    # The frame's shape lies on the window's top-left corner: pure magenta
    # where the frame images cut that corner (the window loses those
    # pixels), pure green on the rest of the corner's square (where the
    # pointer sizes the window diagonally), the frame colour elsewhere.
    sp = spans(w, h, 2, bottom=False, right=False)
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            if x < sp[y][0]:
                colour = MAGENTA
            elif x < SIZING_SPOT and y < SIZING_SPOT:
                colour = GREEN
            else:
                colour = ed["frame"]
            row.append(colour + (255,))
        rows.append(row)
    return rows


def ed_caption_piece(e, w, h, pad, ed, state, left=True):
    cap_top, cap_bottom = ed["caption"]
    if state == "inactive":
        cap_top, cap_bottom = mix(cap_top, WHITE, 0.35), mix(cap_bottom, WHITE, 0.35)
    sp = spans(w, h, 2, bottom=True, left=left, right=not left)
    return shaped(w, h, sp, lambda y: gradient(mix(cap_top, WHITE, 0.3), cap_bottom, y, h), ed["frame"])


def ed_caption_left(e, w, h, pad, ed, state):
    return ed_caption_piece(e, w, h, pad, ed, state, left=True)


def ed_caption_right(e, w, h, pad, ed, state):
    return ed_caption_piece(e, w, h, pad, ed, state, left=False)


def ed_separator(e, w, h, pad, ed, state, vertical):
    """A dark line beside a light one across the image, on the face (opaque
    images) or the key; the ends within the margins fade to the face."""
    dark = ed["border"] if state == "normal" else edition_colours(ed, state)[2]
    light = mix(ed["face"][0], WHITE, 0.6)
    back = OUT if e["key"] != "none" else ed["face"][0] + (255,)
    across, length = (w, h) if vertical else (h, w)
    lines = {0: dark} if across == 1 else {across // 2 - 1: dark, across // 2: light}
    # Keyed lines stop short of their ends where the margins keep them.
    margin = pad[1] if vertical else pad[0]
    short = e["key"] != "none" and margin > 0
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            pos, along = (x, y) if vertical else (y, x)
            colour = lines.get(pos)
            if colour is None or (short and along in (0, length - 1)):
                row.append(back)
            else:
                row.append(colour + (255,))
        rows.append(row)
    return rows


def ed_separator_v(e, w, h, pad, ed, state):
    return ed_separator(e, w, h, pad, ed, state, True)


def ed_separator_h(e, w, h, pad, ed, state):
    return ed_separator(e, w, h, pad, ed, state, False)


def ed_track(e, w, h, pad, ed, state):
    # A scroll-bar channel: a gradient across, the same along its length.
    top, bottom = ed["face"]
    if state == "pressed":
        top, bottom = darker(top, 0.15), darker(bottom, 0.15)
    line = [gradient(mix(top, WHITE, 0.5), bottom, x, w) + (255,) for x in range(w)]
    return [list(line) for _ in range(h)]


def ed_glass(e, w, h, pad, ed, state):
    # Under a composed caption: the caption colour, more transparent toward
    # both ends of the fixed margins.
    cap_top, cap_bottom = ed["caption"]
    rows = []
    for y in range(h):
        colour = gradient(cap_top, cap_bottom, y, h)
        row = []
        for x in range(w):
            end = min(x, w - 1 - x)
            alpha = 255 if end >= pad[0] else int(255 * end / pad[0])
            row.append(colour + (alpha,) if alpha else OUT)
        rows.append(row)
    return rows


def ed_picture(e, w, h, pad, ed, state):
    """The client picture: soft diagonal waves between the client colours,
    fading into the lighter one at the bottom, in 32 shades."""
    import math
    light, deep = ed["client"]
    shades = [mix(light, deep, i / 31) + (255,) for i in range(32)]
    wave = [0.5 + 0.35 * math.sin(x / 37.0) for x in range(w + h)]
    rows = []
    for y in range(h):
        scale = 31 * (1.0 - y / h)
        part = wave[y // 2:y // 2 + w]
        rows.append([shades[int(t * scale)] for t in part])
    return rows


def ed_tile(e, w, h, pad, ed, state):
    # A tile laid over the client gradient: faint diagonal lines only.
    light = mix(ed["client"][0], WHITE, 0.5)
    return [[light + (64,) if (x + y) % 16 == 0 else OUT for x in range(w)] for y in range(h)]


# Glyphs: small pictures drawn in one colour, centred in each row.
GLYPHS = {
    "close": ["X.....X", ".X...X.", "..X.X..", "...X...", "..X.X..", ".X...X.", "X.....X"],
    "maximize": ["XXXXXXX", "XXXXXXX", "X.....X", "X.....X", "X.....X", "X.....X", "XXXXXXX"],
    "restore": ["..XXXXX", "..XXXXX", "..X...X", "XXXXX.X", "XXXXX.X", "X...XXX", "XXXXX.."],
    "minimize": [".......", ".......", ".......", ".......", ".......", "XXXXXXX", "XXXXXXX"],
    "help": ["..XXX..", ".X...X.", ".....X.", "....X..", "...X...", ".......", "...X..."],
    "check": ["......X", ".....XX", "X...XX.", "XX.XX..", ".XXX...", "..X...."],
}


def glyph_colour(ed, state):
    colour = ed["glyph"]
    if state == "disabled":
        return grey(colour)
    if state == "inactive":
        return mix(colour, WHITE if not ed["dark"] else (0, 0, 0), 0.45)
    if state in ("hover", "pressed") and ed["dark"]:
        return (0x20, 0x20, 0x20)
    return colour


def stamp(rows, picture, colour, w, h):
    ph, pw = len(picture), len(picture[0])
    x0, y0 = (w - pw) // 2, (h - ph) // 2
    for py, line in enumerate(picture):
        for px, mark in enumerate(line):
            x, y = x0 + px, y0 + py
            if mark == "X" and 0 <= x < w and 0 <= y < h:
                rows[y][x] = colour + (255,)


def ed_glyph(e, w, h, pad, ed, state, name):
    rows = [[OUT] * w for _ in range(h)]
    stamp(rows, GLYPHS[name], glyph_colour(ed, state), w, h)
    return rows


def triangle(w, h, direction):
    """A filled arrow filling its box, pointing down, up or right."""
    if direction == "right":
        depth = (h + 1) // 2
        return ["".join("X" if x < depth - abs(y - (h - 1) / 2) else "." for x in range(w)) for y in range(h)]
    lines = []
    for k in range(h):
        inset = k if direction == "down" else h - 1 - k
        lines.append("".join("X" if inset <= x < w - inset else "." for x in range(w)))
    return lines


def ed_arrow(e, w, h, pad, ed, state, direction):
    rows = [[OUT] * w for _ in range(h)]
    stamp(rows, triangle(w, h, direction), glyph_colour(ed, state) if not ed["dark"] else ed["border"], w, h)
    return rows


def ed_check_mark(e, w, h, pad, ed, state):
    rows = [[OUT] * w for _ in range(h)]
    stamp(rows, GLYPHS["check"], grey((0x20, 0x20, 0x20)) if state == "disabled" else (0x20, 0x20, 0x20), w, h)
    return rows


def ed_check_box(e, w, h, pad, ed, state):
    top, bottom, border = edition_colours(ed, state.split("-")[-1])
    field_top, field_bottom = mix(top, WHITE, 0.6), mix(bottom, WHITE, 0.3)
    rows = shaped(w, h, spans(w, h, 0), lambda y: gradient(field_top, field_bottom, y, h), border)
    mark = (0x30, 0x30, 0x30) if not state.endswith("disabled") else (0xA0, 0xA0, 0xA0)
    if state.startswith("check-"):
        stamp(rows, GLYPHS["check"], mark, w, h)
    elif state.startswith("mixed-"):
        stamp(rows, ["XXXXX"] * 5, mark, w, h)
    return rows


def ed_radio(e, w, h, pad, ed, state):
    top, bottom, border = edition_colours(ed, state.split("-")[-1])
    r = (w - 1) / 2.0
    sp = []
    for y in range(h):
        dy = y - r
        half = (r + 0.5) ** 2 - dy * dy
        if half <= 0:
            sp.append(None)
            continue
        extent = int(half ** 0.5)
        sp.append((int(r) - extent + (w % 2 == 0), int(r) + extent) if extent <= r else (0, w - 1))
    rows = shaped(w, h, sp, lambda y: gradient(mix(top, WHITE, 0.6), bottom, y, h), border)
    if state.startswith("dot-"):
        stamp(rows, [".XXX.", "XXXXX", "XXXXX", "XXXXX", ".XXX."],
              (0xA0, 0xA0, 0xA0) if state.endswith("disabled") else (0x30, 0x30, 0x30), w, h)
    return rows


def ed_dots(e, w, h, pad, ed, state):
    """Grip dots: dark dots with a light one below and right, every 4 px;
    square images keep only the bottom-right triangle."""
    rows = [[OUT] * w for _ in range(h)]
    dark, light = ed["border"] + (255,), WHITE + (255,)
    for y in range(0, h - 1, 4) if h > 3 else [0]:
        for x in range(0, w - 1, 4):
            if w == h and x + y < w - 3:
                continue
            rows[y][x] = dark
            if y + 1 < h and x + 1 < w:
                rows[y + 1][x + 1] = light
    return rows


def ed_grip(e, w, h, pad, ed, state, vertical_lines):
    rows = [[OUT] * w for _ in range(h)]
    dark, light = edition_colours(ed, state)[2] + (255,), WHITE + (255,)
    for k in range(1, (w if vertical_lines else h) - 1, 2):
        for j in range(2, (h if vertical_lines else w) - 2):
            if vertical_lines:
                rows[j][k] = dark if k % 4 == 1 else light
            else:
                rows[k][j] = dark if k % 4 == 1 else light
    return rows


def ed_grip_v(e, w, h, pad, ed, state):
    return ed_grip(e, w, h, pad, ed, state, True)


def ed_grip_h(e, w, h, pad, ed, state):
    return ed_grip(e, w, h, pad, ed, state, False)


def with_glyph(rows, w, h, picture, colour):
    stamp(rows, picture, colour, w, h)
    return rows


def ed_scroll_button(e, w, h, pad, ed, state, kind):
    rows = ed_box(e, w, h, pad, ed, state)
    arrow = triangle(5, 3, "up" if kind == "up" else "down")
    if kind == "menu":
        arrow = ["XXXXX", "....."] + arrow
    return with_glyph(rows, w, h, arrow, glyph_colour(ed, "disabled" if state == "disabled" else "normal")
                      if not ed["dark"] else (0x20, 0x20, 0x20))


def ed_launcher(e, w, h, pad, ed, state):
    rows = ed_box(e, w, h, pad, ed, state)
    return with_glyph(rows, w, h, ["XXX.", "XX..", "X.X.", "...X"], glyph_colour(ed, state))


def ed_zoom(e, w, h, pad, ed, state, sign):
    top, bottom, border = edition_colours(ed, state)
    rows = ed_radio(e, w, min(w, h), pad, ed, state) if sign else None
    if rows is None:
        sp = spans(w, h, 1)
        return shaped(w, h, sp, lambda y: gradient(top, bottom, y, h), border)
    pad_rows = h - len(rows)
    rows = [[OUT] * w for _ in range(pad_rows // 2)] + rows + [[OUT] * w for _ in range(pad_rows - pad_rows // 2)]
    picture = ["XXXXX"] if sign == "-" else ["..X..", "..X..", "XXXXX", "..X..", "..X.."]
    return with_glyph(rows, w, h, picture, (0x30, 0x30, 0x30))


def ed_orb(e, w, h, pad, ed, state):
    """The round file button: a disc in the accent colours with a ring in
    the frame colour and a small four-square mark in its middle."""
    top, bottom = ed["accent"]
    if state == "hover":
        top, bottom = mix(top, WHITE, 0.3), mix(bottom, WHITE, 0.2)
    elif state == "pressed":
        top, bottom = darker(top, 0.15), darker(bottom, 0.15)
    d = min(w, h) - 3
    r = d / 2.0
    cx, cy = (w - 1) / 2.0, (h - 1) / 2.0
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            dist = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if dist > r + 0.5:
                row.append(OUT)
            elif dist > r - 1.0:
                row.append(ed["frame"] + (255,))
            else:
                row.append(gradient(mix(top, WHITE, 0.5), bottom, y, h) + (255,))
        rows.append(row)
    return with_glyph(rows, w, h, ["XXX.XXX"] * 3 + ["......."] + ["XXX.XXX"] * 3, WHITE)


def ed_file_tab(e, w, h, pad, ed, state):
    top, bottom = ed["accent"]
    if state == "hover":
        top, bottom = mix(top, WHITE, 0.2), mix(bottom, WHITE, 0.2)
    elif state == "pressed":
        top, bottom = darker(top, 0.15), darker(bottom, 0.15)
    sp = spans(w, h, 2, bottom=False)
    rows = shaped(w, h, sp, lambda y: gradient(top, bottom, y, h), darker(bottom, 0.2))
    return with_glyph(rows, w, h, ["XXXXXXXXXXXX", "............", "XXXXXXXX...."], WHITE)


def ed_box_arrow(e, w, h, pad, ed, state):
    """A drop-down button: the edition's box with a small arrow pointing
    down in its middle, in the colour of the edition's glyphs."""
    rows = ed_box(e, w, h, pad, ed, state)
    stamp(rows, triangle(7, 4, "down"), glyph_colour(ed, state) if not ed["dark"] else ed["border"], w, h)
    return rows


EDITION_PAINTERS = {
    "box": ed_box, "box-arrow": ed_box_arrow, "tab": ed_tab, "close-box": ed_close_box, "band": ed_band, "band-key": ed_band_key,
    "page": ed_page, "group": ed_group, "group-top": ed_group_top, "menu": ed_menu, "file-menu": ed_file_menu,
    "nc-frame": ed_nc_frame, "shape": ed_shape, "caption-left": ed_caption_left,
    "caption-right": ed_caption_right, "separator-v": ed_separator_v, "separator-h": ed_separator_h,
    "track": ed_track, "glass": ed_glass, "picture": ed_picture, "tile": ed_tile, "check-mark": ed_check_mark,
    "check-box": ed_check_box, "radio": ed_radio, "dots": ed_dots, "corner-grip": ed_dots,
    "grip-v": ed_grip_v, "grip-h": ed_grip_h, "launcher": ed_launcher, "orb": ed_orb, "file-tab": ed_file_tab,
}


def edition_element(name):
    """The painter of an element of the editions, with the variant its
    name carries (glyph-close, arrow-down, scroll-up, zoom-start...)."""
    if name in EDITION_PAINTERS:
        return EDITION_PAINTERS[name]
    kind, _, variant = name.partition("-")
    if kind == "glyph" and variant in GLYPHS:
        return lambda e, w, h, pad, ed, state: ed_glyph(e, w, h, pad, ed, state, variant)
    if kind == "arrow" and variant in ("down", "up", "right"):
        return lambda e, w, h, pad, ed, state: ed_arrow(e, w, h, pad, ed, state, variant)
    if kind == "scroll" and variant in ("up", "down", "menu"):
        return lambda e, w, h, pad, ed, state: ed_scroll_button(e, w, h, pad, ed, state, variant)
    if kind == "zoom" and variant in ("end", "start", "thumb"):
        sign = {"end": "+", "start": "-", "thumb": None}[variant]
        return lambda e, w, h, pad, ed, state: ed_zoom(e, w, h, pad, ed, state, sign)
    return None


KEYS = {  # bit depth -> the keys it may carry
    8: ("magenta", "none"),
    24: ("magenta", "none", "mask"),
    32: ("alpha", "premultiplied"),
}


def pixel_bytes(pixel, bpp, key):
    r, g, b, a = pixel
    if bpp == 32:
        if a == 0:
            return b"\0\0\0\0"
        if key == "premultiplied":
            r, g, b = (v * a // 255 for v in (r, g, b))
        return bytes((b, g, r, a))
    if a == 0:
        if key != "magenta":
            raise ValueError("only a magenta-keyed image may have an outside")
        r, g, b = MAGENTA
    elif a != 255 or ((r, g, b) == MAGENTA and key != "mask"):
        raise ValueError("24-bit and 8-bit images hold only opaque pixels besides magenta")
    return bytes((b, g, r))


def bmp_bytes(rows, bpp, key):
    """A BMP file (bottom-up, uncompressed). 24-bit and 8-bit images show
    the outside in magenta; 32-bit ones keep straight alpha, or colours
    multiplied by alpha when the key says premultiplied. 8-bit images get
    a palette of their colours (at most 256)."""
    h, w = len(rows), len(rows[0])
    cache = {p: pixel_bytes(p, bpp, key) for p in set(p for row in rows for p in row)}
    lines = [list(map(cache.__getitem__, row)) for row in reversed(rows)]
    palette = b""
    if bpp == 8:
        colours = sorted(set(v for line in lines for v in line))
        if len(colours) > 256:
            raise ValueError("an 8-bit image holds at most 256 colours")
        index = {v: bytes((i,)) for i, v in enumerate(colours)}
        lines = [[index[v] for v in line] for line in lines]
        palette = b"".join(v + b"\0" for v in colours)
    row_size = (w * bpp // 8 + 3) & ~3
    data = b"".join(b"".join(line) + b"\0" * (row_size - w * bpp // 8) for line in lines)
    colours_used = len(palette) // 4
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, len(data), 2835, 2835, colours_used, 0)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    return header + info + palette + data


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
    if e["key"] not in KEYS.get(e["bpp"], ()):
        raise ValueError("a %d-bit image cannot be keyed %r" % (e["bpp"], e["key"]))
    if len(e["padding"]) != 4 or min(e["padding"]) < 0:
        raise ValueError("padding: four margins expected")
    if e["colour_set"] in EDITIONS:
        if edition_element(e["element"]) is None:
            raise ValueError("unknown element %r" % e["element"])
    elif e["colour_set"] not in COLOUR_SETS or e["element"] not in PAINTERS:
        raise ValueError("unknown colour set or element")
    return e


def draw(e):
    row_height = e["height"] // e["frames"]
    rows = []
    if e["colour_set"] in EDITIONS:
        painter, ed = edition_element(e["element"]), EDITIONS[e["colour_set"]]
        for state in e["states"]:
            rows += painter(e, e["width"], row_height, e["padding"], ed, state)
    else:
        painter, cset = PAINTERS[e["element"]], COLOUR_SETS[e["colour_set"]]
        for state in e["states"]:
            rows += painter(e["width"], row_height, e["padding"], cset, state)
    return bmp_bytes(rows, e["bpp"], e["key"])


def write_if_changed(path, data):
    """Writes the file unless it already holds these bytes; true when it
    wrote. Unchanged files keep their time, so nothing is rebuilt for them."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    with open(path, "wb") as f:
        f.write(data)
    return True


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__.split("\n\n")[1])
    manifest, out = argv[1], os.path.abspath(argv[2])
    entries = read_manifest(manifest)
    os.makedirs(out, exist_ok=True)
    script = ["// The skins' images, drawn by scripts/skin_art.py from res/skins/skin-art.csv.",
              "// Generated at build time: do not edit."]
    images_changed = False
    for e in entries:
        name = "%d-%s.bmp" % (e["id"], e["name"])
        images_changed |= write_if_changed(os.path.join(out, name), draw(e))
        # A bare name: windres finds it through the folder's include path.
        script.append('%d BITMAP "%s"' % (e["id"], name))
    rc = os.path.join(out, "skin_art.rc")
    if not write_if_changed(rc, ("\n".join(script) + "\n").encode("ascii")) and images_changed:
        # The resource scripts depend on this file, not on the images it
        # names: a changed image must make it newer so they are compiled again.
        os.utime(rc)


if __name__ == "__main__":
    main(sys.argv)
