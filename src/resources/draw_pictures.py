#!/usr/bin/env python3
"""Draws the pictures of Kelm War Tabellentool.

Each picture is a pixel map below with one character per colour of the
16-colour Windows system palette; '.' is the picture's background colour.
Edit a map and run this script to rewrite bitbtn1_glyph.bmp and
kelm_ttool.png next to it.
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


def main():
    here = Path(__file__).resolve().parent
    glyph = pixels(GLYPH, 36, 18, background="o")
    (here / "bitbtn1_glyph.bmp").write_bytes(bmp(glyph))
    icon = pixels(ICON, 32, 32, background="f")
    (here / "kelm_ttool.png").write_bytes(png(icon, transparent=INDEX["f"]))


if __name__ == "__main__":
    main()
