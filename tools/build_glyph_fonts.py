#!/usr/bin/python3
"""Builds Velorin's glyph fonts from free fonts that Debian ships.

Usage: build_glyph_fonts.py OUTPUT_FOLDER

Writes VLMd.TTF, VLPq.TTF, VLGr.TTF (astrological symbols at the character codes the program
draws with) and VLOtaN.TTF (a narrow text face) into OUTPUT_FOLDER.

Symbol outlines come from Noto Sans Symbols and Noto Sans Symbols 2 (SIL Open Font License 1.1,
package fonts-noto-core) and from DejaVu Sans (Bitstream Vera / DejaVu licence, package
fonts-dejavu-core). Every symbol is scaled to one em of 1000 units and centred on the middle of
the line box, so that a symbol drawn centred in a box is centred by its ink, and symbols of one
family share one size. Character codes 0x7F..0x9F are C1 control codes to a Unicode text engine,
so they live at U+E07F..U+E09F (private use); the program's table does the same.

Needs python3-fonttools (Debian 4.38 or later). The output does not depend on the time of the
build: the same sources give byte-identical files.
"""

import math
import os
import sys

from fontTools import subset
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import DecomposingRecordingPen, RecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

NOTO = "/usr/share/fonts/truetype/noto/"
DEJAVU = "/usr/share/fonts/truetype/dejavu/"
SOURCES = {
    "sym": NOTO + "NotoSansSymbols-Regular.ttf",
    "sym2": NOTO + "NotoSansSymbols2-Regular.ttf",
    "dv": DEJAVU + "DejaVuSans.ttf",
    "dvc": DEJAVU + "DejaVuSansCondensed.ttf",
}

UPM = 1000
ASCENT = 800
DESCENT = 200
# Symbols are centred on the middle of the line box (ascent + descent), where a text engine
# centres a line drawn into a box.
MIDDLE = (ASCENT - DESCENT) / 2
SIDE_BEARING = 60
# Fixed head timestamps (seconds since 1904): reproducible files.
TIMESTAMP = 3786912000  # 2024-01-01

VERSION = "Version 1.000"
OFL_NOTE = (
    "Symbol outlines from Noto Sans Symbols and Noto Sans Symbols 2, Copyright 2016, 2017 "
    "Google LLC, licensed under the SIL Open Font License, Version 1.1 "
    "(https://openfontlicense.org). ")


def pua(code):
    """The character of a font code (table keys are characters or codes): 0x7F..0x9F move to
    private use, the rest stay."""
    return 0xE000 + code if 0x7F <= code <= 0x9F else code


class Sources:
    """The opened source fonts with their glyph sets and character maps."""

    def __init__(self):
        self.fonts = {}
        for key, path in SOURCES.items():
            if not os.path.exists(path):
                sys.exit(f"build_glyph_fonts: missing source font {path}")
            font = TTFont(path)
            self.fonts[key] = (font, font.getGlyphSet(), font.getBestCmap())

    def upm(self, key):
        return self.fonts[key][0]["head"].unitsPerEm

    def record(self, key, codepoint):
        """The decomposed outline of a character, in the source's units."""
        font, glyphset, cmap = self.fonts[key]
        if codepoint not in cmap:
            sys.exit(f"build_glyph_fonts: U+{codepoint:04X} is not in {SOURCES[key]}")
        pen = DecomposingRecordingPen(glyphset)
        glyphset[cmap[codepoint]].draw(pen)
        return pen, glyphset[cmap[codepoint]].width

    def copyright(self, key):
        return self.fonts[key][0]["name"].getDebugName(0)

    def licence(self, key):
        return self.fonts[key][0]["name"].getDebugName(13)


def bounds(recording):
    pen = BoundsPen(None)
    recording.replay(pen)
    return pen.bounds


class Glyph:
    """An outline in font units with its advance width."""

    def __init__(self, recording, transform, advance):
        pen = TTGlyphPen(None)
        recording.replay(TransformPen(pen, transform))
        self.glyph = pen.glyph()
        self.advance = round(advance)


def symbol(src, key, codepoint, size):
    """A symbol whose larger ink dimension becomes `size`, centred on the line box middle."""
    rec, _ = src.record(key, codepoint)
    x0, y0, x1, y1 = bounds(rec)
    s = size / max(x1 - x0, y1 - y0)
    width = (x1 - x0) * s
    dx = SIDE_BEARING - x0 * s
    ty = MIDDLE - (y0 + y1) / 2 * s
    return Glyph(rec, (s, 0, 0, s, dx, ty), width + 2 * SIDE_BEARING)


def text(src, key, codepoint):
    """A character at its own design size and baseline, scaled to our em."""
    rec, advance = src.record(key, codepoint)
    s = UPM / src.upm(key)
    return Glyph(rec, (s, 0, 0, s, 0, 0), advance * s)


def letters(src, key, word, cap_height, max_width=760):
    """A lettered marker ("AC", "Vx"): capitals of `cap_height`, centred on the line box middle,
    narrowed to `max_width` when wider, so that it crowds a wheel no more than a symbol does."""
    s = cap_height / bounds(src.record(key, ord("H"))[0])[3]
    combined = RecordingPen()
    x = 0
    for ch in word:
        rec, advance = src.record(key, ord(ch))
        rec.replay(TransformPen(combined, (1, 0, 0, 1, x, 0)))
        x += advance
    x0, _, x1, _ = bounds(combined)
    sx = min(s, max_width / (x1 - x0))
    transform = (sx, 0, 0, s, SIDE_BEARING - x0 * sx, MIDDLE - cap_height / 2)
    return Glyph(combined, transform, (x1 - x0) * sx + 2 * SIDE_BEARING)


# ---- Symbols drawn as outlines --------------------------------------------------------------
# The geometric aspect symbols of the source fonts come in very different weights (a hairline
# square, a heavy quincunx), so they are drawn here with one stroke that matches the planets.
STROKE = 60


def _unit(dx, dy):
    n = math.hypot(dx, dy)
    return dx / n, dy / n


def _offset_path(points, d, closed):
    """Points of a polyline moved sideways by d (left of the direction), mitred at the joins."""
    n = len(points)
    segs = range(n) if closed else range(n - 1)
    normals = []
    for i in segs:
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        ux, uy = _unit(x1 - x0, y1 - y0)
        normals.append((-uy, ux))
    out = []
    for i in range(n):
        if closed:
            a, b = normals[i - 1], normals[i]
        else:
            a = normals[max(i - 1, 0)]
            b = normals[min(i, n - 2)]
        mx, my = _unit(a[0] + b[0], a[1] + b[1])
        length = d / (mx * b[0] + my * b[1])
        out.append((points[i][0] + mx * length, points[i][1] + my * length))
    return out


def _area(poly):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1])) / 2


def _contour(pen, poly, clockwise):
    if (_area(poly) < 0) != clockwise:
        poly = poly[::-1]
    pen.moveTo(poly[0])
    for pt in poly[1:]:
        pen.lineTo(pt)
    pen.closePath()


def stroke(pen, points, closed=False, width=STROKE):
    """A polyline of the given width: butt ends when open, a frame when closed."""
    left = _offset_path(points, width / 2, closed)
    right = _offset_path(points, -width / 2, closed)
    if closed:
        outer, inner = (left, right) if abs(_area(left)) > abs(_area(right)) else (right, left)
        _contour(pen, outer, True)
        _contour(pen, inner, False)
    else:
        _contour(pen, left + right[::-1], True)


def circle(pen, cx, cy, r, clockwise=True):
    """A circle of eight quadratic arcs."""
    steps = 8
    sign = -1 if clockwise else 1
    k = r / math.cos(math.pi / steps)
    pen.moveTo((cx + r, cy))
    for i in range(steps):
        a_mid = sign * (2 * i + 1) * math.pi / steps
        a_end = sign * (2 * i + 2) * math.pi / steps
        pen.qCurveTo((cx + k * math.cos(a_mid), cy + k * math.sin(a_mid)),
                     (cx + r * math.cos(a_end), cy + r * math.sin(a_end)))
    pen.closePath()


def drawn(draw):
    """A glyph drawn in font units by `draw(pen)`, centred on the line box middle."""
    rec = RecordingPen()
    draw(rec)
    x0, y0, x1, y1 = bounds(rec)
    return Glyph(rec, (1, 0, 0, 1, SIDE_BEARING - x0, MIDDLE - (y0 + y1) / 2),
                 x1 - x0 + 2 * SIDE_BEARING)


def sun():
    def draw(pen):  # a ring with a dot
        circle(pen, 0, 0, 310, True)
        circle(pen, 0, 0, 310 - STROKE, False)
        circle(pen, 0, 0, 62, True)
    return drawn(draw)


def square():
    side = 530 - STROKE
    return drawn(lambda pen: stroke(pen, [(0, 0), (0, side), (side, side), (side, 0)], True))


def trine():
    side = 520
    h = side * math.sqrt(3) / 2
    return drawn(lambda pen: stroke(pen, [(0, 0), (side / 2, h), (side, 0)], True))


def semi_square():
    def draw(pen):
        stroke(pen, [(0, 0), (560, 0)])
        stroke(pen, [(0, 0), (430, 430)])
    return drawn(draw)


def sesquiquadrate():
    side = 360

    def draw(pen):
        stroke(pen, [(0, 0), (0, side), (side, side), (side, 0)], True)
        stroke(pen, [(side, side), (side + 250, side + 250)])
    return drawn(draw)


def bar_and_vee(bar_on_top):
    """Semi-sextile (a V standing on a bar) and quincunx (the same turned over)."""
    w, h = 520, 560
    flip = (lambda y: h - y) if bar_on_top else (lambda y: y)  # noqa: E731

    def draw(pen):
        stroke(pen, [(0, flip(0)), (w, flip(0))])
        stroke(pen, [(w * 0.14, flip(h)), (w / 2, flip(0))])
        stroke(pen, [(w * 0.86, flip(h)), (w / 2, flip(0))])
    return drawn(draw)


def parallel():
    def draw(pen):
        stroke(pen, [(0, 0), (0, 600)])
        stroke(pen, [(200, 0), (200, 600)])
    return drawn(draw)


def notdef():
    """The missing-glyph box, so that a missing character is visible as such."""
    pen = TTGlyphPen(None)
    for (x0, y0, x1, y1), clockwise in (((50, 0, 450, 700), True), ((100, 50, 400, 650), False)):
        pts = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
        if not clockwise:
            pts.reverse()
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()
    g = Glyph.__new__(Glyph)
    g.glyph = pen.glyph()
    g.advance = 500
    return g


def space(src):
    rec, advance = src.record("dv", 0x20)
    g = Glyph.__new__(Glyph)
    g.glyph = TTGlyphPen(None).glyph()
    g.advance = round(advance * UPM / src.upm("dv"))
    return g


# Sizes (largest ink dimension in font units) by kind of symbol.
BODY = 700
SIGN = 700
ASPECT = 640


def body_symbols(src):
    """Body index 1..32 at 'a'..'~', 0x7F, and Pluto's alternative at 0x81, Isis at 0x84."""
    sym = lambda key, cp, size=BODY: symbol(src, key, cp, size)  # noqa: E731
    marker = lambda word: letters(src, "dvc", word, 470)  # noqa: E731
    table = {
        "a": sun(),  # the source's Sun is a hairline beside the planets
        "b": sym("sym", 0x263D),  # Moon
        "c": sym("sym", 0x263F),  # Mercury
        "d": sym("sym", 0x2640),  # Venus
        "e": sym("sym", 0x2642),  # Mars
        "f": sym("sym", 0x2643),  # Jupiter
        "g": sym("sym", 0x2644),  # Saturn
        "h": sym("sym", 0x2645),  # Uranus
        "i": sym("sym", 0x2646),  # Neptune
        "j": sym("sym", 0x2647),  # Pluto
        "k": marker("AC"),  # Ascendant
        "l": marker("MC"),  # Midheaven
        "m": sym("sym", 0x260A),  # North Node
        "n": sym("dv", 0x2297, 620),  # Part of Fortune
        "o": sym("sym", 0x26B8),  # Lilith
        "p": marker("EP"),  # East Point
        "q": marker("Vx"),  # Vertex
        "r": sym("sym", 0x26B7),  # Chiron
        "s": sym("sym", 0x260B),  # South Node
        "t": sym("sym", 0x26B3),  # Ceres
        "u": sym("sym", 0x26B4),  # Pallas
        "v": sym("sym", 0x26B5),  # Juno
        "w": sym("sym", 0x26B6),  # Vesta
        "x": sym("sym2", 0x2BD8),  # Cupido
        "y": sym("sym2", 0x2BD9),  # Hades
        "z": sym("sym2", 0x2BDA),  # Zeus
        "{": sym("sym2", 0x2BDB),  # Kronos
        "|": sym("sym2", 0x2BDC),  # Apollon
        "}": sym("sym2", 0x2BDD),  # Admetos
        "~": sym("sym2", 0x2BDE),  # Vulkanus
        0x7F: sym("sym2", 0x2BDF),  # Poseidon
        0x81: sym("sym2", 0x2BD3),  # Pluto, second form
        0x84: sym("sym2", 0x2BD7),  # Isis (Transpluto)
        "`": sym("sym", 0x2641),  # Earth, for the heliocentric Sun
    }
    for i, cp in enumerate(range(0x2648, 0x2654)):  # Aries .. Pisces at A .. L
        table[chr(ord("A") + i)] = sym("sym", cp, SIGN)
    return table


def aspect_symbols(src):
    """Aspect kinds 1..9 at P..X and the parallel (kind 16) at Y."""
    sym = lambda key, cp, size=ASPECT: symbol(src, key, cp, size)  # noqa: E731
    return {
        "P": sym("sym", 0x260C),  # conjunction
        "Q": sym("sym", 0x260D),  # opposition
        "R": sym("sym", 0x26B9),  # sextile
        "S": square(),
        "T": trine(),
        "U": bar_and_vee(bar_on_top=True),  # quincunx
        "V": bar_and_vee(bar_on_top=False),  # semi-sextile
        "W": semi_square(),
        "X": sesquiquadrate(),
        "Y": parallel(),
    }


def digits(src, key="dv"):
    table = {chr(c): text(src, key, c) for c in range(0x30, 0x3A)}
    table[" "] = space(src)
    return table


def symbol_face(src):
    """VLMd and VLGr: bodies, signs, aspects, markers, digits."""
    table = {}
    table.update(body_symbols(src))
    table.update(aspect_symbols(src))
    table.update(digits(src))
    table[0x88] = symbol(src, "sym2", 0x25CF, 300)  # transit-ring pointer
    # Lunation markers: an open ring for the ordinary new moons and a solid disc for the key
    # lunation and the full moons; the disc also backs every marker on screen.
    table[0xA1] = symbol(src, "dv", 0x1F315, 560)
    table[0xA5] = symbol(src, "dv", 0x1F311, 560)
    return table


def label_face(src):
    """VLPq: the small face of position labels and grids."""
    table = {}
    table.update(body_symbols(src))
    table.update(digits(src))
    table["*"] = text(src, "dv", 0xB0)  # degrees
    table["'"] = text(src, "dv", 0x2032)  # minutes
    table[";"] = symbol(src, "dv", 0x211E, 580)  # retrograde
    table["?"] = letters(src, "dvc", "St", 520)  # stationary
    # Hindu relationship marks: neutral, friend or enemy, great friend or great enemy (the
    # colour tells friend from enemy).
    table[0xA1] = symbol(src, "sym2", 0x25CB, 520)
    table[0xA3] = symbol(src, "sym2", 0x25D0, 520)
    table[0xA5] = symbol(src, "sym2", 0x25CF, 520)
    return table


def build_symbol_font(src, family, table, path):
    order = [".notdef"]
    glyphs = {".notdef": notdef()}
    cmap = {}
    by_char = {pua(ord(k) if isinstance(k, str) else k): g for k, g in table.items()}
    for cp, glyph in sorted(by_char.items()):
        name = "space" if cp == 0x20 else f"uni{cp:04X}"
        order.append(name)
        glyphs[name] = glyph
        cmap[cp] = name

    fb = FontBuilder(UPM, isTTF=True)
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf({n: g.glyph for n, g in glyphs.items()})
    glyf = fb.font["glyf"]
    metrics = {}
    for n, g in glyphs.items():
        gl = glyf[n]
        gl.recalcBounds(glyf)
        metrics[n] = (g.advance, getattr(gl, "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    y_max = max(getattr(glyf[n], "yMax", 0) for n in order)
    y_min = min(getattr(glyf[n], "yMin", 0) for n in order)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    licence = (OFL_NOTE + "Other outlines from DejaVu Sans:\n\n" + src.licence("dv"))
    fb.setupNameTable({
        "copyright": "; ".join([src.copyright("sym"), src.copyright("sym2"),
                                src.copyright("dv").strip().replace("\n", "; ")]),
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": f"Velorin: {family}: 1.000",
        "fullName": family,
        "psName": family,
        "version": VERSION,
        "licenseDescription": licence,
        "licenseInfoURL": "https://openfontlicense.org",
    })
    fb.setupOS2(
        version=4, achVendID="VLRN", fsType=0, usWeightClass=400, usWidthClass=5,
        fsSelection=0x40 | 0x80,  # regular, use the typographic metrics
        sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
        usWinAscent=max(ASCENT, y_max), usWinDescent=max(DESCENT, -y_min),
        sxHeight=500, sCapHeight=700, usDefaultChar=0, usBreakChar=0x20,
        usFirstCharIndex=min(cmap), usLastCharIndex=max(cmap))
    os2 = fb.font["OS/2"]
    os2.recalcAvgCharWidth(fb.font)
    os2.recalcUnicodeRanges(fb.font)
    fb.setupPost(keepGlyphNames=False)
    fb.setupHead(unitsPerEm=UPM, created=TIMESTAMP, modified=TIMESTAMP, fontRevision=1.0)
    fb.font["head"].recalcTimestamp = False
    fb.save(path)


def build_text_font(src, path):
    """VLOtaN: DejaVu Sans Condensed cut down to Latin text and renamed."""
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM", "MATH"]
    font = TTFont(SOURCES["dvc"])
    font.recalcTimestamp = False
    unicodes = (list(range(0x20, 0x7F)) + list(range(0xA0, 0x180)) + list(range(0x2010, 0x2045))
                + [0x20AC, 0x2122, 0x2212])
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    name = font["name"]
    for nid in (1, 2, 3, 4, 6, 16, 17, 21, 22):
        name.removeNames(nameID=nid)
    for nid, value in ((1, "VLOtaN"), (2, "Regular"), (3, "Velorin: VLOtaN: 1.000"),
                       (4, "VLOtaN"), (6, "VLOtaN")):
        name.setName(value, nid, 3, 1, 0x409)
        name.setName(value, nid, 1, 0, 0)
    font["head"].created = TIMESTAMP
    font["head"].modified = TIMESTAMP
    font.save(path)


def main(argv):
    if len(argv) != 2:
        sys.exit("usage: build_glyph_fonts.py OUTPUT_FOLDER")
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    src = Sources()
    build_symbol_font(src, "VLMd", symbol_face(src), os.path.join(out, "VLMd.TTF"))
    build_symbol_font(src, "VLGr", symbol_face(src), os.path.join(out, "VLGr.TTF"))
    build_symbol_font(src, "VLPq", label_face(src), os.path.join(out, "VLPq.TTF"))
    build_text_font(src, os.path.join(out, "VLOtaN.TTF"))


if __name__ == "__main__":
    main(sys.argv)
