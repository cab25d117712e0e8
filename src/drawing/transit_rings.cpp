/*
 * Draws one ring per body of the fast or slow transit set, in the space between the wheel's radii
 * e[16] and e[14], and a screen legend that pairs each ring with its body's glyph. Each ring gets
 * a two-colour band over the longitude span the body covers in the transit table. It also gets
 * thin arcs over that span shifted back by each aspect angle. transitRingBodies fixes which bodies
 * appear and their order for both the rings and the legend. The legend's bounds come from
 * replaying drawTransitRingLegend into a recorder, so they follow any change to the legend's
 * drawing.
 */
#include "drawing/transit_rings.h"

#include <QImage>
#include <cmath>

#include "drawing/colours.h"
#include "drawing/glyphs.h"
#include "foundations/angles.h"

namespace velorin {

std::vector<int> transitRingBodies(int code) {
  if (code == kFastTransits) return {kSun, kMercury, kVenus, kMars};
  if (code == kSlowTransits) return {kJupiter, kSaturn, kUranus, kNeptune, kPluto};
  // Any other code yields no bodies, so both drawing functions then draw nothing.
  return {};
}

void drawTransitRings(Canvas& c, const GeometriaRoda& g, int code, const TransitTable& table,
                      double reference, bool monochrome) {
  const std::vector<int> bodies = transitRingBodies(code);
  if (bodies.empty()) return;
  const bool paper = c.surface == Surface::Paper;
  // The monochrome request takes effect only on paper; on screen it is ignored.
  const bool mono = paper && monochrome;
  const Colour outline = mono ? 0x000000 : 0xC0C0C0;
  Colour bandA = 0, bandB = 0;
  if (mono) bandA = 0x000000, bandB = 0xFFFFFF;
  else if (code == kFastTransits) bandA = paper ? 0x024F00 : 0x028054, bandB = paper ? 0xE4FFE3 : 0xE3FFEF;
  else bandA = paper ? 0x00414F : 0x015A74, bandB = paper ? 0xE3FAFF : 0xC5EBFE;
  const Colour harmonious = mono ? 0x808080 : paper ? 0xFFFF80 : 0xFF0000;
  const Colour tense = mono ? 0xC0C0C0 : 0x0000FF;
  // On paper the arc width follows the wheel height and is at least one pixel: a height of 2000
  // gives lround(2.0) = 2, and a height of 500 gives 1.
  const int thin = paper ? std::max(1, static_cast<int>(std::lround(g.height() * 0.0010))) : 1;
  ColourStops stops;
  stops.count = 2;
  stops.colour[1] = bandA;
  stops.colour[2] = bandB;

  const int n = static_cast<int>(bodies.size());
  auto radius = [&](int i) {
    // radius(i) is the outer edge of ring i, with the band split evenly into n rings, and
    // radius(0) is e[16]. For example, with e[16] = 8900, e[14] = 9900 and n = 4, radius(1) is
    // 9150 and radius(2) is 9400.
    return static_cast<int>(std::lround(g.e[16] + i * (g.e[14] - g.e[16]) / static_cast<double>(n)));
  };
  for (int i = 1; i <= n; ++i) {
    const TransitRecord& r = table[static_cast<std::size_t>(bodies[static_cast<std::size_t>(i - 1)])];
    Elipse(c, radius(i), g.box(), 1, outline, kNoColour, kSolid, kBrushClear);
    // A body with no rows keeps its ring outline but gets no band or arcs.
    if (r.rows == 0) continue;
    for (int angle : {0, 60, 90, 120, 180, 240, 270, 300}) {
      // The span is measured counter-clockwise from a1 to a2 after rounding to whole degrees. For
      // example, a1 = 350 and a2 = 10 give a sweep of 20 across 0.
      const double a1 = std::round(AngulodeTela(reference, norm360(r.lowest - angle)));
      const double a2 = std::round(AngulodeTela(reference, norm360(r.highest - angle)));
      // A range of a single degree still shows as a sliver rather than a whole ring.
      double sweep = norm360(a2 - a1);
      if (sweep == 0) sweep = 1;
      if (angle == 0) {
        // On paper the band is inset 1% from both ring edges, so the ring outlines stay visible.
        const int inner = paper ? static_cast<int>(std::lround(1.01 * radius(i - 1))) : radius(i - 1);
        const int outer = paper ? static_cast<int>(std::lround(0.99 * radius(i))) : radius(i);
        AneisConcentricos(c, 9, g.box(), outer, inner, a1, sweep, stops);
      } else {
        const int middle = (radius(i - 1) + radius(i)) / 2;
        // Squares and the opposition (90, 180, 270) are drawn in the tense colour; 60, 120, 240
        // and 300 are drawn in the harmonious colour.
        const Colour colour = angle == 90 || angle == 180 || angle == 270 ? tense : harmonious;
        Arco(c, middle, middle, g.box(), a1, sweep, colour, thin);
      }
    }
  }
}

QRectF transitRingLegendBounds(int code) {
  // Drawn once aside with a recorder: the union of what it draws.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  DrawRecorder recorder;
  Canvas c{painter, Surface::Screen};
  c.recorder = &recorder;
  drawTransitRingLegend(c, code);
  QRectF bounds;
  for (const DrawnItem& item : recorder.items)
    bounds |= item.kind == DrawnItem::Kind::Line ? QRectF(item.line.p1(), item.line.p2()).normalized() : item.box;
  return bounds;
}

void drawTransitRingLegend(Canvas& c, int code) {
  const std::vector<int> bodies = transitRingBodies(code);
  const int n = static_cast<int>(bodies.size());
  const bool fast = code == kFastTransits;
  for (int i = 1; i <= n; ++i) {
    // These are fixed positions in a 440-pixel image; each further entry steps right and 14 pixels
    // down.
    const int x = fast ? 19 * (i - 1) + 38 : 15 * (i - 1) + 39;
    const int y = fast ? 14 * (i - 1) + 393 : 14 * (i - 1) + 378;
    const int u = 13 * i + 17;
    const int body = bodies[static_cast<std::size_t>(n - i)];  // entry 1 names the outermost ring
    DefineFonte(c, kFontSymbols, -23, 0, 0xC0C0C0);
    TextoNoPonto(c, x - 2, 347, QString(QChar(0x88)), true);
    // Each leader is drawn black, then grey one pixel lower and to the right. Both passes are
    // recorded, so the bounds include them.
    for (int shade = 0; shade < 2; ++shade) {
      const Colour colour = shade == 0 ? 0x000000 : 0xC0C0C0;
      LinhaV(c, x + shade, 358 + shade, y + shade, 1, colour);
      LinhaH(c, y + shade, u + shade, x + shade, 1, colour);
      recordLine(c, QLineF(x + shade, 358 + shade, x + shade, y + shade), 1);
      recordLine(c, QLineF(u + shade, y + shade, x + shade, y + shade), 1);
    }
    DefineFonte(c, kFontSymbols, -26, 0, CorCorpo(body, Surface::Screen));
    TextoNoPonto(c, u - 20, y - 8, QString(bodyGlyph(body)), true);
  }
}

}  // namespace velorin
