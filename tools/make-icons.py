#!/usr/bin/env python3
"""Draws the program icon (a pixel-art "Z" on a dark tile) and the wordmark, and writes the
packaging icons into assets/icons (32x32.png, 32x32.rgba, 128x128.png, 128x128@2x.png, icon.ico,
icon.icns) and the editor's pictures into assets/editor (favicon.svg, wordmark.svg,
wordmark-white.svg, icons.svg)."""
import os
import struct
import zlib

BG, EDGE, INK, SHADE = (0x1F, 0x23, 0x2E), (0x3A, 0x40, 0x52), (0xFF, 0xC5, 0x3D), (0xF7, 0x6B, 0x15)
Z = [
    "..........",
    ".########.",
    ".#######+.",
    "......##+.",
    ".....##+..",
    "....##+...",
    "...##+....",
    "..##+.....",
    ".########.",
    ".########+",
    "..+++++++.",
]


def pixels32():
    rows = []
    for y in range(32):
        row = []
        for x in range(32):
            edge = x in (0, 31) or y in (0, 31)
            row.append(EDGE if edge else BG)
        rows.append(row)
    ox, oy = 6, 5
    for gy, line in enumerate(Z):
        for gx, ch in enumerate(line):
            colour = {"#": INK, "+": SHADE}.get(ch)
            if colour:
                for dy in range(2):
                    for dx in range(2):
                        rows[oy + gy * 2 + dy][ox + gx * 2 + dx] = colour
    return rows


def scaled(rows, factor):
    return [[px for px in row for _ in range(factor)] for row in rows for _ in range(factor)]


def png(rows):
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(c for px in row for c in (*px, 255)) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(images):
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for size, data in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
        blobs += data
    return header + entries + blobs


def icns(images):
    body = b"".join(kind + struct.pack(">I", 8 + len(data)) + data for kind, data in images)
    return b"icns" + struct.pack(">I", 8 + len(body)) + body


FONT = {
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    " ": ["..", "..", "..", "..", "..", "..", ".."],
}


def svg(width, height, cells, colour):
    """A crisp pixel drawing: one run of rectangles per row, in one colour."""
    path = "".join(f"M{x} {y}h{w}v1h-{w}z" for x, y, w in cells)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}" shape-rendering="crispEdges">'
            f'<path fill="{colour}" d="{path}"/></svg>\n')


def runs(grid, ox=0, oy=0):
    cells = []
    for y, line in enumerate(grid):
        x = 0
        while x < len(line):
            if line[x] == "#":
                start = x
                while x < len(line) and line[x] == "#":
                    x += 1
                cells.append((ox + start, oy + y, x - start))
            else:
                x += 1
    return cells


def wordmark_cells(text="ZEK EDITOR"):
    cells, x = [], 0
    for ch in text:
        glyph = FONT[ch]
        cells += runs(glyph, x, 2)
        x += len(glyph[0]) + 1
    return cells, x - 1


def favicon():
    tile = [["#" if x in (0, 15) or y in (0, 15) else "." for x in range(16)] for y in range(16)]
    frame = runs(["".join(r) for r in tile])
    glyph = runs(FONT["Z"], 5, 4)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16" '
            'shape-rendering="crispEdges"><rect width="16" height="16" fill="#1f232e"/>'
            + svg(0, 0, frame, "#3a4052").split(">", 1)[1].replace("</svg>\n", "")
            + svg(0, 0, glyph, "#ffc53d").split(">", 1)[1].replace("</svg>\n", "")
            + "</svg>\n")


def icon_sprite():
    symbols = {"pen": ["..##", ".##.", "##..", "#..."], "fill": ["####", "#..#", "#..#", "####"]}
    body = "".join(
        f'<symbol id="{name}" viewBox="0 0 4 4">'
        + "".join(f'<path d="M{x} {y}h{w}v1h-{w}z"/>' for x, y, w in runs(grid)) + "</symbol>"
        for name, grid in symbols.items())
    return f'<svg xmlns="http://www.w3.org/2000/svg" style="display:none">{body}</svg>\n'


def write_editor_pictures():
    out = os.path.join(os.path.dirname(__file__), "..", "assets", "editor")
    cells, width = wordmark_cells()
    pad = (80 - width) // 2
    cells = [(x + pad, y, w) for x, y, w in cells]
    pictures = {
        "favicon.svg": favicon(),
        "wordmark.svg": svg(80, 12, cells, "#1f232e"),
        "wordmark-white.svg": svg(80, 12, cells, "#ffffff"),
        "icons.svg": icon_sprite(),
    }
    for name, text in pictures.items():
        with open(os.path.join(out, name), "w") as f:
            f.write(text)


def main():
    write_editor_pictures()
    out = os.path.join(os.path.dirname(__file__), "..", "assets", "icons")
    base = pixels32()
    p32, p128, p256 = png(base), png(scaled(base, 4)), png(scaled(base, 8))
    files = {
        "32x32.png": p32,
        # The default window icon as raw RGBA samples, bundled into the executable.
        "32x32.rgba": bytes(c for row in base for px in row for c in (*px, 255)),
        "128x128.png": p128,
        "128x128@2x.png": p256,
        "icon.ico": ico([(32, p32), (128, p128), (256, p256)]),
        "icon.icns": icns([(b"ic07", p128), (b"ic08", p256)]),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
