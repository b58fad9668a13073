#!/usr/bin/env python3
"""Generate the built-in bitmap font tables in assets/fonts/.

Reads the public fonts installed by the Debian packages `xfonts-base` (misc-fixed 4x6 and
5x7, PCF) and `fonts-misaki` (the embedded 8-pixel bitmap strike of misaki_gothic.ttf) and
writes one glyph table per font plus the licence text of its source:

    glyph := <character> <chr(48 + advance)> <cellH rows as two lower-case hex digits>

Row byte bit 7 is the leftmost pixel column. The packages are needed only to run this
script (`apt-get install -y xfonts-base fonts-misaki`); the tables are committed.

    python3 tools/gen-fonts.py [--out assets/fonts]
"""

import argparse
import gzip
import os
import struct
import sys

MISC = "/usr/share/fonts/X11/misc"
MISAKI = "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf"
XFONTS_COPYRIGHT = "/usr/share/doc/xfonts-base/copyright"
MISAKI_COPYRIGHT = "/usr/share/doc/fonts-misaki/copyright"

# --- PCF -------------------------------------------------------------------------------

PCF_ACCELERATORS, PCF_METRICS, PCF_BITMAPS, PCF_BDF_ENCODINGS = 2, 4, 8, 32


class Reader:
    def __init__(self, data, pos, big):
        self.data, self.pos, self.big = data, pos, big

    def take(self, fmt):
        fmt = (">" if self.big else "<") + fmt
        vals = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += struct.calcsize(fmt)
        return vals if len(vals) > 1 else vals[0]


def pcf_tables(data):
    if data[:4] != b"\x01fcp":
        raise ValueError("not a PCF file")
    (count,) = struct.unpack_from("<i", data, 4)
    tables = {}
    for i in range(count):
        kind, fmt, size, offset = struct.unpack_from("<iiii", data, 8 + 16 * i)
        tables[kind] = (fmt, offset)
    return tables


def pcf_open(tables, data, kind):
    fmt, offset = tables[kind]
    (fmt2,) = struct.unpack_from("<i", data, offset)
    return fmt2, Reader(data, offset + 4, bool(fmt2 & 4))


def pcf_ascent_descent(tables, data):
    fmt, r = pcf_open(tables, data, PCF_ACCELERATORS)
    r.pos += 8  # seven flags and a pad byte
    return r.take("ii")


def pcf_metrics(tables, data):
    fmt, r = pcf_open(tables, data, PCF_METRICS)
    if fmt & 0x100:
        n = r.take("h")
        return [tuple(v - 0x80 for v in r.take("BBBBB")) for _ in range(n)]
    n = r.take("i")
    return [r.take("hhhhhH")[:5] for _ in range(n)]


def pcf_bitmaps(tables, data, metrics):
    fmt, r = pcf_open(tables, data, PCF_BITMAPS)
    n = r.take("i")
    offsets = [r.take("i") for _ in range(n)]
    sizes = [r.take("i") for _ in range(4)]
    base = r.pos
    pad = 1 << (fmt & 3)
    msbit = bool(fmt & 8)
    unit = 1 << ((fmt >> 4) & 3)
    swap = bool(fmt & 4) != msbit and unit > 1
    blob = bytearray(data[base:base + sizes[fmt & 3]])
    if swap:
        for i in range(0, len(blob), unit):
            blob[i:i + unit] = blob[i:i + unit][::-1]
    glyphs = []
    for off, (lsb, rsb, width, ascent, descent) in zip(offsets, metrics):
        w, h = rsb - lsb, ascent + descent
        stride = ((w + 7) // 8 + pad - 1) // pad * pad
        rows = []
        for y in range(h):
            bits = 0
            for x in range(w):
                byte = blob[off + y * stride + x // 8]
                bit = (byte >> (7 - x % 8)) & 1 if msbit else (byte >> (x % 8)) & 1
                bits |= bit << x
            rows.append(bits)
        glyphs.append((lsb, width, ascent, rows))
    return glyphs


def pcf_encodings(tables, data):
    fmt, r = pcf_open(tables, data, PCF_BDF_ENCODINGS)
    min2, max2, min1, max1, default = r.take("hhhhh")
    out = {}
    for b1 in range(min1, max1 + 1):
        for b2 in range(min2, max2 + 1):
            index = r.take("H")
            if index != 0xFFFF:
                out[b1 * 256 + b2] = index
    return out


def read_pcf(path):
    with gzip.open(path, "rb") as f:
        data = f.read()
    tables = pcf_tables(data)
    metrics = pcf_metrics(tables, data)
    bitmaps = pcf_bitmaps(tables, data, metrics)
    ascent, descent = pcf_ascent_descent(tables, data)
    cell_h = ascent + descent
    glyphs = {}
    for code, index in sorted(pcf_encodings(tables, data).items()):
        lsb, advance, g_ascent, rows = bitmaps[index]
        glyphs[code] = (advance, place(rows, lsb, ascent - g_ascent, cell_h, code))
    return cell_h, ascent, glyphs


def place(rows, left, top, cell_h, code):
    """Put glyph rows (bit x = column x) into a cell of cell_h bytes, bit 7 leftmost."""
    cell = [0] * cell_h
    for y, bits in enumerate(rows):
        if not bits:
            continue
        row = top + y
        if row < 0 or row >= cell_h:
            raise ValueError(f"U+{code:04X}: row {row} outside the {cell_h}-row cell")
        for x in range(bits.bit_length()):
            if bits >> x & 1:
                col = left + x
                if col < 0 or col > 7:
                    raise ValueError(f"U+{code:04X}: column {col} outside 0..7")
                cell[row] |= 0x80 >> col
    return cell


# --- TrueType embedded bitmaps (EBLC/EBDT) ----------------------------------------------


def sfnt_tables(data):
    (n,) = struct.unpack_from(">H", data, 4)
    out = {}
    for i in range(n):
        tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        out[tag.decode()] = (offset, length)
    return out


def read_cmap(data, offset):
    _, n = struct.unpack_from(">HH", data, offset)
    subs = {}
    for i in range(n):
        pid, eid, off = struct.unpack_from(">HHI", data, offset + 4 + 8 * i)
        subs[(pid, eid)] = offset + off
    for key in ((3, 10), (0, 4), (3, 1), (0, 3)):
        if key in subs:
            return parse_cmap_subtable(data, subs[key])
    raise ValueError("no Unicode cmap")


def parse_cmap_subtable(data, at):
    (fmt,) = struct.unpack_from(">H", data, at)
    out = {}
    if fmt == 12:
        (ngroups,) = struct.unpack_from(">I", data, at + 12)
        for i in range(ngroups):
            start, end, gid = struct.unpack_from(">III", data, at + 16 + 12 * i)
            for c in range(start, end + 1):
                out[c] = gid + c - start
        return out
    if fmt != 4:
        raise ValueError(f"cmap format {fmt} not handled")
    (segx2,) = struct.unpack_from(">H", data, at + 6)
    seg = segx2 // 2
    ends = struct.unpack_from(f">{seg}H", data, at + 14)
    starts = struct.unpack_from(f">{seg}H", data, at + 16 + segx2)
    deltas = struct.unpack_from(f">{seg}h", data, at + 16 + 2 * segx2)
    ro_at = at + 16 + 3 * segx2
    ros = struct.unpack_from(f">{seg}H", data, ro_at)
    for i in range(seg):
        for c in range(starts[i], ends[i] + 1):
            if c == 0xFFFF:
                continue
            if ros[i] == 0:
                gid = (c + deltas[i]) & 0xFFFF
            else:
                (gid,) = struct.unpack_from(">H", data, ro_at + 2 * i + ros[i] + 2 * (c - starts[i]))
                gid = (gid + deltas[i]) & 0xFFFF if gid else 0
            if gid:
                out[c] = gid
    return out


def read_strike(data, eblc, ebdt, ppem):
    """Map glyph id -> (advance, left, bearingY, rows) for the strike of the given ppem."""
    _, nsizes = struct.unpack_from(">II", data, eblc)
    for i in range(nsizes):
        rec = eblc + 8 + 48 * i
        array_off, _, nsub = struct.unpack_from(">III", data, rec)
        ascender = struct.unpack_from(">b", data, rec + 16)[0]
        ppem_x, ppem_y, depth = struct.unpack_from(">BBB", data, rec + 44)
        if ppem_y == ppem and depth == 1:
            break
    else:
        raise ValueError(f"no 1-bit strike of {ppem} pixels")
    out = {}
    for j in range(nsub):
        first, last, add = struct.unpack_from(">HHI", data, eblc + array_off + 8 * j)
        sub = eblc + array_off + add
        index_fmt, image_fmt, image_off = struct.unpack_from(">HHI", data, sub)
        for gid, start, end, metrics in sub_glyphs(data, sub + 8, index_fmt, first, last):
            if end > start or metrics is not None:
                out[gid] = read_image(data, ebdt + image_off + start, image_fmt, metrics, gid)
    return ascender, out


def big_metrics(data, at):
    h, w, bx, by, adv = struct.unpack_from(">BBbbB", data, at)
    return h, w, bx, by, adv


def sub_glyphs(data, at, fmt, first, last):
    n = last - first + 1
    if fmt in (1, 3):
        code = ">I" if fmt == 1 else ">H"
        size = struct.calcsize(code)
        offs = [struct.unpack_from(code, data, at + size * k)[0] for k in range(n + 1)]
        for k in range(n):
            yield first + k, offs[k], offs[k + 1], None
    elif fmt == 2:
        (size,) = struct.unpack_from(">I", data, at)
        m = big_metrics(data, at + 4)
        for k in range(n):
            yield first + k, size * k, size * (k + 1), m
    elif fmt == 4:
        (count,) = struct.unpack_from(">I", data, at)
        pairs = [struct.unpack_from(">HH", data, at + 4 + 4 * k) for k in range(count + 1)]
        for k in range(count):
            yield pairs[k][0], pairs[k][1], pairs[k + 1][1], None
    elif fmt == 5:
        (size,) = struct.unpack_from(">I", data, at)
        m = big_metrics(data, at + 4)
        (count,) = struct.unpack_from(">I", data, at + 12)
        for k in range(count):
            (gid,) = struct.unpack_from(">H", data, at + 16 + 2 * k)
            yield gid, size * k, size * (k + 1), m
    else:
        raise ValueError(f"index subtable format {fmt} not handled")


def read_image(data, at, fmt, metrics, gid):
    if fmt in (1, 2):
        h, w, bx, by, adv = struct.unpack_from(">BBbbB", data, at)
        at += 5
    elif fmt in (6, 7):
        h, w, bx, by, adv = big_metrics(data, at)
        at += 8
    elif fmt == 5:
        h, w, bx, by, adv = metrics
    else:
        raise ValueError(f"glyph {gid}: image format {fmt} not handled")
    aligned = fmt in (1, 6)
    stride = (w + 7) // 8
    rows = []
    for y in range(h):
        bits = 0
        for x in range(w):
            bit_index = y * stride * 8 + x if aligned else y * w + x
            byte = data[at + bit_index // 8]
            bits |= ((byte >> (7 - bit_index % 8)) & 1) << x
        rows.append(bits)
    return adv, bx, by, rows


def read_misaki(path, cell_h=8):
    with open(path, "rb") as f:
        data = f.read()
    tables = sfnt_tables(data)
    cmap = read_cmap(data, tables["cmap"][0])
    ascender, strike = read_strike(data, tables["EBLC"][0], tables["EBDT"][0], cell_h)
    glyphs = {}
    for code, gid in sorted(cmap.items()):
        if gid not in strike:
            continue
        adv, left, bearing_y, rows = strike[gid]
        glyphs[code] = (adv, place(rows, left, ascender - bearing_y, cell_h, code))
    return cell_h, ascender, glyphs


# --- output -----------------------------------------------------------------------------


def encode(glyphs):
    parts = []
    for code, (advance, rows) in sorted(glyphs.items()):
        if not 0 <= advance <= 8:
            raise ValueError(f"U+{code:04X}: advance {advance}")
        parts.append(chr(code) + chr(48 + advance) + "".join(f"{r:02x}" for r in rows))
    return "".join(parts)


def drop_controls(glyphs):
    """Control characters (the fixed fonts' default glyph sits at U+0000) are not text."""
    return {c: g for c, g in glyphs.items() if c >= 0x20 and not 0x7F <= c < 0xA0}


def fixed_licence():
    with open(XFONTS_COPYRIGHT, encoding="utf-8") as f:
        text = f.read()
    head = text[:text.index("Upstream copyright(s)/licence(s):")]
    return (head + "Upstream copyright(s)/licence(s):\n\n"
            "font-misc-misc/COPYING:\n    \"Public domain font.  Share and enjoy.\"\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(root, "assets", "fonts"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)

    fonts = {
        "k4x6": read_pcf(os.path.join(MISC, "4x6.pcf.gz")),
        "k5x7": read_pcf(os.path.join(MISC, "5x7.pcf.gz")),
        "misaki": read_misaki(MISAKI),
    }
    for font_id, (cell_h, ascent, glyphs) in fonts.items():
        glyphs = drop_controls(glyphs)
        with open(os.path.join(args.out, font_id + ".glyphs"), "w", encoding="utf-8", newline="") as f:
            f.write(encode(glyphs))
        print(f"{font_id}: {len(glyphs)} glyphs, cell height {cell_h}, ascent {ascent}")

    with open(os.path.join(args.out, "misc-fixed-LICENSE.txt"), "w", encoding="utf-8") as f:
        f.write(fixed_licence())
    with open(MISAKI_COPYRIGHT, encoding="utf-8") as src, \
            open(os.path.join(args.out, "misaki-LICENSE.txt"), "w", encoding="utf-8") as f:
        f.write(src.read())
    return 0


if __name__ == "__main__":
    sys.exit(main())
