#!/usr/bin/env python3
"""Draws the pictures of Kelm War Tabellentool.

Each picture is a pixel map below with one character per colour of the
16-colour Windows system palette; '.' is the picture's background colour.
Edit a map and run this script to rewrite bitbtn1_glyph.bmp and
kelm_ttool.png next to it, and the icon's pictures for desktops in the
hicolor theme's folders below hicolor/: one PNG at each usual size from 16
to 256 pixels and a scalable SVG, all drawn from the one 32 x 32 map.
"""

import struct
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


def rgba_png(rows):
    """Returns an 8-bit RGBA PNG of rows of (r, g, b, a) tuples."""
    width, height = len(rows[0]), len(rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    scanlines = b"".join(b"\0" + b"".join(bytes(pixel) for pixel in row)
                         for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(scanlines, 9))
            + png_chunk(b"IEND", b""))


def resampled(rows, transparent, size):
    """Returns the picture at size x size, each pixel the average of the part
    of the map it covers, weighted by coverage and opacity, so that the pixels
    of the map stay sharp where size is a multiple of the map's and blend
    where they meet otherwise."""
    source = len(rows)
    scale = source / size

    def spans(start):
        end = start + scale
        first = int(start)
        while first < end:
            last = min(first + 1, end)
            yield first, last - max(first, start)
            first += 1

    picture = []
    for y in range(size):
        row = []
        for x in range(size):
            red = green = blue = alpha = 0.0
            for sy, wy in spans(y * scale):
                for sx, wx in spans(x * scale):
                    index = rows[sy][sx]
                    if index == transparent:
                        continue
                    weight = wx * wy
                    r, g, b = PALETTE[index][2]
                    red += r * weight
                    green += g * weight
                    blue += b * weight
                    alpha += weight
            area = scale * scale
            if alpha:
                row.append((round(red / alpha), round(green / alpha),
                            round(blue / alpha), round(255 * alpha / area)))
            else:
                row.append((0, 0, 0, 0))
        picture.append(row)
    return picture


def svg(rows, transparent):
    """Returns the map as an SVG picture: one square per pixel, runs of one
    colour in a row joined into one rectangle."""
    size = len(rows)
    shapes = []
    for y, row in enumerate(rows):
        x = 0
        while x < size:
            index = row[x]
            end = x
            while end < size and row[end] == index:
                end += 1
            if index != transparent:
                r, g, b = PALETTE[index][2]
                shapes.append(f'  <rect x="{x}" y="{y}" width="{end - x}" '
                              f'height="1" fill="#{r:02x}{g:02x}{b:02x}"/>')
            x = end
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" '
            f'height="{size}" viewBox="0 0 {size} {size}" '
            'shape-rendering="crispEdges">\n'
            + "\n".join(shapes) + "\n</svg>\n")


def main():
    here = Path(__file__).resolve().parent
    glyph = pixels(GLYPH, 36, 18, background="o")
    (here / "bitbtn1_glyph.bmp").write_bytes(bmp(glyph))
    icon = pixels(ICON, 32, 32, background="f")
    (here / "kelm_ttool.png").write_bytes(png(icon, transparent=INDEX["f"]))
    theme = here / "hicolor"
    for size in ICON_SIZES:
        folder = theme / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        picture = resampled(icon, INDEX["f"], size)
        (folder / "kelm_ttool.png").write_bytes(rgba_png(picture))
    folder = theme / "scalable" / "apps"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "kelm_ttool.svg").write_text(svg(icon, INDEX["f"]))


if __name__ == "__main__":
    main()
