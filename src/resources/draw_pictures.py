#!/usr/bin/env python3
"""Draws the pictures of Kelm War Tabellentool.

The button glyph and the window icon are pixel maps below, with one
character per colour of the 16-colour Windows system palette; '.' is the
picture's background colour. The icon for desktops is vector art of the same
motif in the same colours, a table with a blue and a red clan header and two
crossed swords, drawn on the 32 x 32 grid of the map so that the table's
edges fall on whole pixels at 32 pixels and at every multiple of it; at the
other sizes its PNG has them moved to the nearest whole pixels.

Edit a map or the drawing and run this script to rewrite bitbtn1_glyph.bmp
and kelm_ttool.png (the window icon, the 32 x 32 map, whose swords stay
sharper at that size than any rendering of the vector art) next to it, and the
icon's pictures in the hicolor theme's folders below hicolor/: the vector art
as the scalable SVG and a PNG rendered from it at each usual size from 16 to
256 pixels, except at 32 pixels, where the theme gets the map itself for the
same reason. The rendering needs rsvg-convert, from Debian's librsvg2-bin.
"""

import math
import struct
import subprocess
import zlib
from pathlib import Path

# The Windows system palette in its standard order, with the map character
# of each colour.
PALETTE = [
    ("k", "black", (0x00, 0x00, 0x00)),
    ("m", "maroon", (0x80, 0x00, 0x00)),
    ("g", "green", (0x00, 0x80, 0x00)),
    ("o", "olive", (0x80, 0x80, 0x00)),
    ("n", "navy", (0x00, 0x00, 0x80)),
    ("p", "purple", (0x80, 0x00, 0x80)),
    ("t", "teal", (0x00, 0x80, 0x80)),
    ("s", "silver", (0xC0, 0xC0, 0xC0)),
    ("d", "grey", (0x80, 0x80, 0x80)),
    ("r", "red", (0xFF, 0x00, 0x00)),
    ("l", "lime", (0x00, 0xFF, 0x00)),
    ("y", "yellow", (0xFF, 0xFF, 0x00)),
    ("b", "blue", (0x00, 0x00, 0xFF)),
    ("f", "fuchsia", (0xFF, 0x00, 0xFF)),
    ("a", "aqua", (0x00, 0xFF, 0xFF)),
    ("w", "white", (0xFF, 0xFF, 0xFF)),
]
INDEX = {char: i for i, (char, _, _) in enumerate(PALETTE)}

# Glyph of the "Tabellencode generieren" button: the normal check mark on
# the left, the disabled one on the right. The button draws the colour of the
# bottom-left pixel (olive) transparent.
GLYPH = """
....................................
....................................
....................................
.............llll..............dddd.
............lgggnn............ddddww
...........lgggnn............ddddww.
..........lgggnn............ddddww..
.........lgggnn............ddddww...
.llll...lgggnn.....dddd...ddddww....
..lggl.lgggnn.......dddd.ddddww.....
...lgglgggnn.........dddddddww......
....lggggnn...........dddddww.......
.....lggnn.............dddww........
......lnn...............dww.........
.......n.................w..........
....................................
....................................
....................................
"""

# Application icon: a clan war table with crossed swords. Fuchsia is not used
# in the drawing; it is the transparent background.
ICON = """
................................
................................
.kkkkkkkkkkkkkkkkkkkkk..........
.kbbbbbbbbbkrrrrrrrrrk..........
.kbbbbbbbbbkrrrrrrrrrkdd........
.kbbwwwwwbbkrrwwwwwrrkdd........
.kbbbbbbbbbkrrrrrrrrrkdd........
.kbbbbbbbbbkrrrrrrrrrkdd........
.kkkkkkkkkkkkkkkkkkkkkdd........
.kwwwwwwwwwswwwwwwwwwkdd........
.kwddddddwwswdddwwwwwkdd........
.kwwwwwwwwwswwwwwwwwwkdd........
.kssssssssssskksssssskdd...kk...
.kwwwwwwwwwskwskwwwwwkdd..kwsk..
.kwddddwwwwswkwskdwwwkdd.kwsk...
.kwwwwwwwwwswwkwskwwwkddkwsk....
.kssssssssssssskwsksskdkwsk.....
.kwwwwwwwwwswwwwkwskwkkwsk......
.kwdddddwwwswddddkwskkwsk.......
.kwwwwwwwwwswwwwwwkwsksk........
.kssssssssssssssssskwskd........
.kwwwwwwwwwswwwwwwkwkwsk........
.kwdddwwwwwswddddkwskkwsk.......
.kwwwwwwwwwswkkwkwskwkkwsk.kk...
.ksssssssssskoykwsksskdkwskyok..
.kwwwwwwwwwswkoyskwwwkddkwyok...
.kwddddddwwswkmoykwwwkddkyomk...
.kwwwwwwwwwkkmmkoykwwkdkyokmmkk.
.kkkkkkkkkkoymkkkkkkkkddkk.kmyok
...dddddddkoyykddddddddd...kyyok
...ddddddddkkkdddddddddd....kkk.
................................
"""


def pixels(art, width, height, background):
    rows = art.strip("\n").split("\n")
    if len(rows) != height or any(len(row) != width for row in rows):
        raise ValueError(f"pixel map is not {width} x {height}")
    index = dict(INDEX, **{".": INDEX[background]})
    return [[index[char] for char in row] for row in rows]


def pack_nibbles(row):
    if len(row) % 2:
        row = row + [0]
    return bytes(row[i] << 4 | row[i + 1] for i in range(0, len(row), 2))


def bmp(rows):
    """Returns an uncompressed 4-bit Windows bitmap, rows stored bottom-up."""
    width, height = len(rows[0]), len(rows)
    stride = (width * 4 + 31) // 32 * 4
    bits = b"".join(pack_nibbles(row).ljust(stride, b"\0")
                    for row in reversed(rows))
    colours = b"".join(struct.pack("<BBBx", b, g, r)
                       for _, _, (r, g, b) in PALETTE)
    offset = 14 + 40 + len(colours)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0,
                              offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0,
                              len(bits), 0, 0, len(PALETTE), 0)
    return file_header + info_header + colours + bits


def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data)))


def png(rows, transparent):
    """Returns a 4-bit palette PNG whose colour `transparent` is see-through."""
    width, height = len(rows[0]), len(rows)
    header = struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0)
    colours = b"".join(bytes(rgb) for _, _, rgb in PALETTE)
    alpha = bytes([255] * transparent + [0])
    scanlines = b"".join(b"\0" + pack_nibbles(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", header)
            + png_chunk(b"PLTE", colours)
            + png_chunk(b"tRNS", alpha)
            + png_chunk(b"IDAT", zlib.compress(scanlines, 9))
            + png_chunk(b"IEND", b""))


# The sizes at which desktops look for an application's icon.
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]

COLOURS = {name: f"#{r:02x}{g:02x}{b:02x}" for _, name, (r, g, b) in PALETTE}

# The table on the map's grid, in whole units: its shadow, the clan headers
# and the white body, and over them the lines: the headers' white bars, the
# silver rules, the grey lines of text in the cells of each row, and the
# black frame around the table and its headers.
TABLE_FILLS = [
    (3, 4, 21, 27, "grey"),
    (2, 3, 9, 5, "blue"),
    (12, 3, 9, 5, "red"),
    (2, 9, 19, 19, "white"),
]
TABLE_LINES = [
    (4, 5, 5, 1, "white"),
    (14, 5, 5, 1, "white"),
    (11, 9, 1, 19, "silver"),
    *[(2, row, 19, 1, "silver") for row in (12, 16, 20, 24)],
    *[line for row, left, right in ((10, 6, 3), (14, 4, 5), (18, 5, 4), (22, 3, 4), (26, 6, 5))
      for line in ((3, row, left, 1, "grey"), (13, row, right, 1, "grey"))],
    (1, 2, 21, 1, "black"),
    (1, 8, 21, 1, "black"),
    (1, 28, 21, 1, "black"),
    (1, 2, 1, 27, "black"),
    (11, 2, 1, 7, "black"),
    (21, 2, 1, 27, "black"),
]

# The swords, each drawn along its own axis from the tip: the blade's white
# half faces the left of the picture, as the light falls on the map. The one
# from the upper left lies on top. Lengths in units of the grid.
SWORD_TIPS = [((29.2, 12.3), 135), ((12.8, 12.3), 45)]
GUARD_AT = 19.3
POMMEL_AT = 23.2
OUTLINE = 0.7


def rect(x, y, width, height, colour, extra=""):
    return (f'<rect x="{x:g}" y="{y:g}" width="{width:g}" height="{height:g}" '
            f'fill="{COLOURS[colour]}"{extra}/>')


def snapped(start, length, pixels_per_unit):
    """The span moved to whole pixels of a picture at the given scale, at
    least one pixel long, so that no line of the table fades at a size that
    is no multiple of the grid's."""
    first = math.floor(start * pixels_per_unit + 0.5)
    last = max(first + 1, math.floor((start + length) * pixels_per_unit + 0.5))
    return first / pixels_per_unit, (last - first) / pixels_per_unit


def table(size):
    """The table, its edges on whole pixels of a picture of the size, or on
    the grid's units where the size is None."""
    scale = 1 if size is None else size / 32
    shapes = []
    for x, y, width, height, colour in TABLE_FILLS + TABLE_LINES:
        x, width = snapped(x, width, scale)
        y, height = snapped(y, height, scale)
        shapes.append(rect(x, y, width, height, colour))
    return shapes


def sword(tip, angle):
    """The sword in its own frame, x along the blade from the tip and y
    towards the blade's lit edge, turned and moved into place."""
    blade_end = GUARD_AT - 0.7
    half = 1.05
    shoulder = 1.8
    outline = f'fill="none" stroke="{COLOURS["black"]}" stroke-width="{OUTLINE}"'
    rounded = f' stroke="{COLOURS["black"]}" stroke-width="{OUTLINE}"'
    shapes = [
        # The blade: lit and shaded halves, then the outline around both.
        f'<path d="M0,0 L{shoulder},{half} L{blade_end:g},{half} '
        f'L{blade_end:g},0 Z" fill="{COLOURS["white"]}"/>',
        f'<path d="M0,0 L{shoulder},{-half} L{blade_end:g},{-half} '
        f'L{blade_end:g},0 Z" fill="{COLOURS["silver"]}"/>',
        f'<path d="M0,0 L{shoulder},{half} L{blade_end:g},{half} '
        f'L{blade_end:g},{-half} L{shoulder},{-half} Z" {outline} '
        'stroke-linejoin="miter" stroke-miterlimit="8"/>',
        # The grip, bound in maroon, under the guard and the pommel.
        rect(GUARD_AT, -0.65, POMMEL_AT - GUARD_AT, 1.3, "maroon", rounded),
        # The guard across the blade: brass, darker towards the grip.
        rect(GUARD_AT - 0.7, -2.6, 1.4, 5.2, "yellow", ' rx="0.5"'),
        rect(GUARD_AT, -2.6, 0.7, 5.2, "olive"),
        rect(GUARD_AT - 0.7, -2.6, 1.4, 5.2, "yellow",
             f' rx="0.5" fill-opacity="0"{rounded}'),
        # The pommel: a brass knob, shaded away from the light.
        f'<circle cx="{POMMEL_AT:g}" cy="0" r="1.15" fill="{COLOURS["olive"]}"/>',
        f'<circle cx="{POMMEL_AT - 0.3:g}" cy="0.3" r="0.75" '
        f'fill="{COLOURS["yellow"]}"/>',
        f'<circle cx="{POMMEL_AT:g}" cy="0" r="1.15" {outline}/>',
    ]
    x, y = tip
    return ([f'<g transform="translate({x:g} {y:g}) rotate({angle:g})">']
            + ["  " + shape for shape in shapes] + ["</g>"])


def icon_svg(size=None):
    """The icon as SVG: the vector art, or where a size is given, the same
    with the table's edges moved to that size's pixels."""
    shapes = table(size)
    for tip, angle in SWORD_TIPS:
        shapes += sword(tip, angle)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" '
            'viewBox="0 0 32 32">\n'
            + "\n".join("  " + shape for shape in shapes) + "\n</svg>\n")


def render(svg, size):
    """The SVG as a size x size PNG, rendered by rsvg-convert."""
    return subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size)],
                          input=svg.encode(), check=True, capture_output=True).stdout


def main():
    here = Path(__file__).resolve().parent
    glyph = pixels(GLYPH, 36, 18, background="o")
    (here / "bitbtn1_glyph.bmp").write_bytes(bmp(glyph))
    icon = png(pixels(ICON, 32, 32, background="f"), transparent=INDEX["f"])
    (here / "kelm_ttool.png").write_bytes(icon)
    theme = here / "hicolor"
    scalable = theme / "scalable" / "apps"
    scalable.mkdir(parents=True, exist_ok=True)
    (scalable / "kelm_ttool.svg").write_text(icon_svg())
    for size in ICON_SIZES:
        folder = theme / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "kelm_ttool.png").write_bytes(icon if size == 32 else render(icon_svg(size), size))

if __name__ == "__main__":
    main()
