#include "drawing/wheel.h"

#include "drawing/symbol_layout.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "chart/aspects.h"
#include "drawing/glyphs.h"
#include "drawing/symbol_layout.h"
#include "foundations/angles.h"
#include "foundations/text.h"

namespace velorin {

namespace {

constexpr double kPi = 3.14159265358979323846;

int iround(double v) { return static_cast<int>(std::lround(v)); }
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// A point at a radius (ten-thousandths of the half box) and a screen angle, in pixels.
QPointF polar(const GeometriaRoda& g, double scale, double angle) {
  QPointF centre = g.box().centre();
  double a = angle * kPi / 180;
  return {centre.x() + std::cos(a) * scale / 10000 * g.width() / 2,
          centre.y() - std::sin(a) * scale / 10000 * g.height() / 2};
}

QPoint polarPoint(const GeometriaRoda& g, double scale, double angle) {
  return polar(g, scale, angle).toPoint();
}

void radialLine(Canvas& c, const GeometriaRoda& g, double from, double to, double angle, int width,
                Colour colour) {
  QPainter& p = c.painter;
  QPen pen(toQColor(colour), width, Qt::SolidLine, Qt::FlatCap);
  p.setPen(pen);
  p.drawLine(polar(g, from, angle), polar(g, to, angle));
}

void disc(Canvas& c, const GeometriaRoda& g, int scale, Colour fill, Colour outline = kNoColour,
          int width = 0) {
  Elipse(c, scale, g.box(), outline < 0 ? 0 : width, outline < 0 ? fill : outline, fill,
         kSolid, fill < 0 ? kBrushClear : kBrushSolid);
}

void circle(Canvas& c, const GeometriaRoda& g, int scale, Colour colour, int width) {
  Elipse(c, scale, g.box(), width, colour, kNoColour, kSolid, kBrushClear);
}

// Reports a circle of the wheel (at a scale) to the canvas's recorder.
void recordWheelCircle(Canvas& c, const GeometriaRoda& g, double scale, double width) {
  recordCircle(c, g.box().centre(), scale / 10000 * g.width() / 2, width);
}

// A line along a ray that stops short of the symbols and labels the canvas keeps clear.
void clearRadialLine(Canvas& c, const GeometriaRoda& g, double from, double to, double angle,
                     int width, Colour colour) {
  clearLine(c, QLineF(polar(g, from, angle), polar(g, to, angle)),
            QPen(toQColor(colour), width, Qt::SolidLine, Qt::FlatCap));
}

// A sign's sector of the band: the ring segment from the outer scale in to a little inside the
// inner one (the inner disc drawn afterwards covers the seam). A pie of the whole disc would
// paint the same pixels, three times as many of them.
void bandSector(Canvas& c, const Box& box, int outerScale, int innerScale, double start,
                double sweep, Colour colour) {
  const Box o = scaledBox(box, outerScale), i = scaledBox(box, innerScale * 98 / 100);
  const QRectF outer(o.x1, o.y1, o.x2 - o.x1, o.y2 - o.y1), inner(i.x1, i.y1, i.x2 - i.x1, i.y2 - i.y1);
  QPainterPath path;
  path.arcMoveTo(outer, start);
  path.arcTo(outer, start, sweep);
  path.arcTo(inner, start + sweep, -sweep);
  path.closeSubpath();
  c.painter.setPen(Qt::NoPen);
  c.painter.setBrush(toQColor(colour));
  c.painter.drawPath(path);
  c.painter.setBrush(Qt::NoBrush);
}

// The largest centred square of a box.
Box squareOf(const Box& b) {
  int side = std::min(b.width(), b.height());
  int x = b.x1 + (b.width() - side) / 2, y = b.y1 + (b.height() - side) / 2;
  return {x, y, x + side, y + side};
}

Colour lineColour(const ColourSet& set, Colour colour) { return set.colourCount == 0 ? 0 : colour; }

// Pie steps from colour a to colour b across [start, start + sweep).
void shadedSector(Canvas& c, const Box& box, double start, double sweep, Colour a, Colour b,
                  bool andBack) {
  QPainter& p = c.painter;
  p.setPen(Qt::NoPen);
  int steps = std::max(2, iround(sweep * 2));
  for (int k = 0; k < steps; ++k) {
    double f = double(k) / (steps - 1);
    if (andBack) f = 1 - std::fabs(2 * f - 1);
    ColourStep step = colourStep(a, b, 1000);
    p.setBrush(toQColor(colourAtStep(a, step, iround(f * 1000))));
    double from = start + sweep * k / steps;
    double width = sweep / steps + (k + 1 < steps ? 0.6 : 0);  // a little overlap, no seams
    p.drawPie(QRectF(box.x1, box.y1, box.width(), box.height()), iround(from * 16),
              std::max(1, iround(width * 16)));
  }
  p.setBrush(Qt::NoBrush);
}

QString signText(int sign) { return QString(signGlyph(sign)); }

}  // namespace

WheelOptions WheelOptions::defaults() {
  WheelOptions o;
  for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 18}) o.shown[at(b)] = true;
  return o;
}

GeometriaRoda MontaGeometria(int type, const Box& box) {
  GeometriaRoda g;
  auto& e = g.e;
  const int h = box.height();
  e[0] = (type == 7 || type == 8) ? 1 : 3;
  e[1] = box.width();
  e[2] = h;
  e[3] = e[7] = box.x1;
  e[4] = e[8] = box.y1;
  e[5] = e[9] = box.x2;
  e[6] = e[10] = box.y2;
  e[11] = (type == 2 || type == 3) ? 7800 : type == 4 ? 7400 : type == 5 ? 8400 : type == 6 ? 9600 : 8900;
  double b = 79, x = 0;
  if (h > 800) {
    b = 85;
    x = 3;
  } else if (h >= 200) {
    x = (h - 200) / 600.0 * 8;
  }
  const double eo = e[11];
  e[12] = e[13] = iround(eo * (b + x) / 100 * (eo / 8900 / 30 + 1) * 0.99);
  double cc = h <= 299 ? 0 : h <= 700 ? (h - 300) / 400.0 * 9 : 9;
  double k = (cc + 59) / 100;
  e[15] = e[17] = e[18] = iround(e[12] * 1.7 * k * k);
  e[14] = 9900;
  e[16] = e[11];
  e[19] = e[15] - iround((e[12] - e[15]) * 0.1);
  return g;
}

int labelRows(int parts) {
  switch (parts) {
    case 1: case 9: return 1;
    case 3: case 5: case 13: return 2;
    case 7: case 11: case 15: return 3;
    default: return 0;
  }
}

GeometriaRoda MontaGeometriaImpressao(int kind, Box box, int labelParts, bool degreeScale,
                                      double aspect) {
  // Square in physical units, centred, so that circles print round.
  if (aspect <= 0) aspect = 1;
  int w = box.width(), h = box.height();
  double physicalH = h * aspect;
  if (w > physicalH) {
    int nw = iround(physicalH);
    box.x1 += (w - nw) / 2;
    box.x2 = box.x1 + nw;
  } else {
    int nh = iround(w / aspect);
    box.y1 += (h - nh) / 2;
    box.y2 = box.y1 + nh;
  }
  GeometriaRoda g;
  auto& e = g.e;
  e[0] = (kind == 5 || kind == 10) ? 1 : 3;
  e[1] = box.width();
  e[2] = box.height();
  e[3] = e[7] = box.x1;
  e[4] = e[8] = box.y1;
  e[5] = e[9] = box.x2;
  e[6] = e[10] = box.y2;
  static constexpr int kOuter[16] = {8900, 8900, 8900, 8900, 8900, 8000, 8900, 8500,
                                     7600, 8500, 8000, 8900, 8000, 8900, 9800, 8900};
  e[11] = kOuter[std::clamp(kind, 0, 15)];
  // A bi-wheel's outer chart has its position labels in its own ring, outside the band: the band
  // moves in to give them the room the inner chart's labels have.
  if (kind == 12 && labelRows(labelParts) > 0) e[11] = iround(e[11] * 0.8);
  bool narrow = kind == 5 || kind == 7 || kind == 9 || kind == 12 || kind == 14;
  e[12] = iround(e[11] * (narrow ? 0.85 : 0.87));
  double factor = 0.72;
  switch (labelParts) {
    case 1: case 9: factor = 0.61; break;
    case 3: case 5: case 13: factor = 0.55; break;
    case 7: case 11: case 15: factor = 0.49; break;
    default: break;
  }
  if (kind == 14) {
    e[17] = e[12];
    e[13] = e[18] = degreeScale ? iround(e[12] * 0.98) : e[12];
    e[15] = iround(e[18] * factor);
    e[19] = iround(e[15] * 0.97);
  } else {
    e[13] = e[12];
    e[15] = iround(e[12] * factor * (kind == 3 ? 0.9 : 1.0));
    e[17] = e[15];
    e[18] = degreeScale ? iround(e[15] * 0.97) : e[15];
    e[19] = iround(e[18] * 0.975);
  }
  e[14] = kind == 8 ? 9900 : 10000;
  e[16] = e[11];
  return g;
}

int TamanhoFonte(const GeometriaRoda& g, int kind, double factor) {
  const auto& e = g.e;
  // The outer chart's glyphs grow with its ring up to the widest ring of the shipped layouts, not
  // beyond: a ring widened for position labels makes room for the labels, not larger symbols.
  constexpr int kWidestOuterRing = 2500;
  int ring = (kind == 1 || kind == 3 || kind == 5) ? e[11] - e[12]
             : kind == 4                           ? std::min(e[14] - e[16], kWidestOuterRing)
                                                   : e[13] - e[15];
  double v = (kind == 1 || kind == 3) ? 0.38 : 0.33;
  return -iround(g.height() * ring / 10000.0 * v * factor);
}

int shadowOffset(int fontHeight) { return std::max(1, iround(std::abs(fontHeight) * 0.02)); }

double signFrame(double reference) { return signStart(std::round(reference)); }

double wheelReference(const ChartRecord& chart) {
  return std::round(chart.positions.longitude[kAscendant]);
}

TabelaRotulos tabelaRotulos(int variant, int rows) {
  TabelaRotulos t;
  if (rows <= 0) return t;
  struct Row {
    int variant, rows;
    double r1, r2, sym, lab;
    std::array<double, 4> a, b;
  };
  static const Row kRows[] = {
      {1, 1, 1.053, 1.07, 0.65, 0.52, {0.73, 0, 0, 0}, {0.73, 0, 0, 0}},
      {1, 2, 1.08, 1.1, 0.5, 0.55, {0.56, 0.8, 0.8, 0}, {0.6, 0.83, 0.83, 0}},
      {1, 3, 1.1, 1.14, 0.45, 0.5, {0.49, 0.69, 0.84, 0.84}, {0.46, 0.69, 0.86, 0.86}},
      {2, 1, 1.03, 1.03, 0.75, 0.52, {0.82, 0, 0, 0}, {0.78, 0, 0, 0}},
      {2, 2, 1.04, 1.04, 0.55, 0.55, {0.65, 0.94, 0.92, 0}, {0.6, 0.85, 0.86, 0}},
      {2, 3, 1.04, 1.04, 0.5, 0.5, {0.72, 0.93, 1.11, 0.93}, {0.55, 0.72, 0.9, 0.72}},
      {3, 1, 1.04, 1.07, 0.65, 0.52, {0.9, 0, 0, 0}, {0.79, 0, 0, 0}},
      {3, 2, 1.08, 1.1, 0.5, 0.55, {0.65, 0.92, 0.99, 0}, {0.61, 0.83, 0.9, 0}},
  };
  for (const Row& r : kRows)
    if (r.variant == variant && r.rows == std::min(rows, variant == 3 ? 2 : 3)) {
      t.row1Radius = r.r1;
      t.row2Radius = r.r2;
      t.symbolSize = r.sym;
      t.labelSize = r.lab;
      t.row1 = r.a;
      t.row2 = r.b;
    }
  return t;
}

ListaExibicao DistribuiCorpos(const ChartRecord& chart, const std::array<bool, kBodySlots>& shown) {
  ListaExibicao out;
  for (int k = 1; k <= 32; ++k) {
    const int b = chart.order[at(k)];
    if (b >= 1 && b <= 32 && shown[at(b)] && chart.positions.computed[at(b)]) {
      const double longitude = norm360(chart.positions.longitude[at(b)]);
      out.push_back({b, 0, longitude, longitude});
    }
  }
  return out;
}

void DesenhaFaixaZodiacal(Canvas& c, const GeometriaRoda& geometry, const ColourSet& set,
                          double reference, bool signSymbols, bool fillBackground,
                          bool localSpace) {
  GeometriaRoda g = geometry;
  Box square = squareOf(g.box());
  g.e[3] = square.x1;
  g.e[4] = square.y1;
  g.e[5] = square.x2;
  g.e[6] = square.y2;
  g.e[1] = square.width();
  g.e[2] = square.height();
  const auto& e = g.e;
  const Box box = g.box();
  const double s = signFrame(reference);
  const int type = set.bandType;
  const bool tubeOrSegments = type >= 4 && type <= 7;
  if (fillBackground) fillRect(c, box, set.chartBackground);

  // Border widths are pixels; radii are ten-thousandths of the half box.
  const double unit = 20000.0 / std::max(1, box.width());
  int outer = e[11];
  const int borderWidth = set.colourCount == 0 ? 1 : set.borderWidth;
  const Colour border = lineColour(set, set.border);
  // The border is the ring stroked round the band below; the band fills inside it.
  if (!tubeOrSegments && borderWidth > 0) outer = e[11] - iround(borderWidth * unit);
  const Box band = scaledBox(box, outer);
  ColourStops twelve = signColours(set);
  const double sp = set.anchored ? 0 : s;
  auto sectorStart = [&](int sign) { return norm360((sign - 1) * 30 - sp + 165); };
  switch (set.colourCount == 0 ? 0 : type) {
    case 1:
      for (int k = 1; k <= 12; ++k)
        bandSector(c, box, outer, e[12], sectorStart(k), 30, twelve.colour[at(k)]);
      break;
    case 2: case 3:
      AnelGradiente(c, type == 3, twelve, band, 0, 360, kNoColour, 0, iround(sp));
      break;
    case 4: {
      ColourStops tube;
      int n = std::clamp(set.colourCount, 1, 6);
      tube.count = 2 * n - 1;
      for (int k = 1; k <= n; ++k) {
        tube.colour[at(k)] = set.stops.colour[at(k)];
        tube.colour[at(2 * n - k)] = set.stops.colour[at(k)];
      }
      AneisConcentricos(c, 8, box, outer, e[12], 0, 360, tube);
      break;
    }
    case 5: case 7: {
      int pairs = std::max(1, set.colourCount / 2);
      for (int k = 0; k < 12; ++k) {
        // Sign k places after Aries takes pair k mod (n / 2); anchored, the Ascendant's sector
        // starts the pairs.
        int sign = k + 1;
        int j = k % pairs;
        Colour a = set.stops.colour[at(2 * j + 1)], b = set.stops.colour[at(2 * j + 2)];
        double from = sectorStart(sign);
        if (type == 5) {
          ColourStops pair;
          pair.count = 3;
          pair.colour[1] = a;
          pair.colour[2] = b;
          pair.colour[3] = a;
          AneisConcentricos(c, 9, box, outer, e[12], from, 30, pair);
        } else {
          shadedSector(c, band, from, 30, a, b, true);
        }
      }
      break;
    }
    case 6:
      for (int k = 1; k <= 12; ++k)
        shadedSector(c, band, sectorStart(k), 30, set.stops.colour[1], set.stops.colour[2], true);
      break;
    default:
      disc(c, g, outer, twelve.colour[1]);
      break;
  }
  if (!(type == 1 || type == 5 || type == 6 || type == 7) && set.divisionWidth > 0 && !localSpace)
    for (int k = 0; k < 12; ++k)
      radialLine(c, g, 9950 * outer / 10000.0, 0, 165 + 30 * k, set.divisionWidth,
                 lineColour(set, set.division));
  if (!tubeOrSegments && borderWidth > 0) circle(c, g, e[11] - iround(borderWidth * unit / 2), border, borderWidth);
  // The inner disc covers the inner ends of the division lines.
  Elipse(c, e[12], box, tubeOrSegments ? 0 : borderWidth, tubeOrSegments ? set.bodyBackground : border,
         set.bodyBackground);
  recordWheelCircle(c, g, e[12], borderWidth);
  recordWheelCircle(c, g, e[11], borderWidth);

  if (!signSymbols) return;
  const int radius = iround((e[11] + e[12]) / 2.0 * 0.996);
  if (localSpace) {
    DefineFonte(c, "DejaVu Sans", TamanhoFonte(g, 3, 0.8), 0, lineColour(set, set.signSymbol));
    for (int k = 0; k < 12; ++k)
      textCentredAt(c, polar(g, radius, 165 + 30 * k), QString::number(k * 30));
    return;
  }
  const int first = signOf(s);
  // The sign symbols as large as the band lets them be without touching its edges: at the
  // angle where each one stands, its ink (and shadow) must span less than the band's width
  // inside the border lines.
  int height = TamanhoFonte(g, 1, 1.6);
  DefineFonte(c, "VLMd", height, kBold, lineColour(set, set.signSymbol));
  {
    const double bandWidth = (e[11] - e[12]) / 20000.0 * g.width() * 0.94 - 2 * borderWidth - 2;
    QFontMetricsF metrics(c.painter.font());
    double widest = 0;
    for (int k = 0; k < 12; ++k) {
      const QRectF ink = metrics.tightBoundingRect(signText((first - 1 + k) % 12 + 1));
      const double a = (180 + 30 * k) * kPi / 180;
      widest = std::max(widest, ink.width() * std::fabs(std::cos(a)) + ink.height() * std::fabs(std::sin(a)) +
                                    shadowOffset(height));
    }
    if (widest > bandWidth && bandWidth > 0) {
      height = -std::max(1, static_cast<int>(std::floor(std::abs(height) * bandWidth / widest)));
      DefineFonte(c, "VLMd", height, kBold, lineColour(set, set.signSymbol));
    }
  }
  // The colours of the band under the k-th symbol from the left: its sector's, its
  // neighbours' where a gradient runs round the ring, the middle of a tube, a sector's shading.
  auto groundsAt = [&](int k) {
    const int sector = (k + (set.anchored ? 0 : first - 1)) % 12 + 1;
    std::vector<Colour> grounds;
    switch (set.colourCount == 0 ? 0 : type) {
      case 1: grounds = {twelve.colour[at(sector)]}; break;
      case 2: case 3:
        grounds = {twelve.colour[at(sector)], twelve.colour[at(sector % 12 + 1)],
                   twelve.colour[at((sector + 10) % 12 + 1)]};
        break;
      case 4: {  // the tube's middle, shading off either side of the symbol
        const Colour middle = set.stops.colour[at(std::clamp(set.colourCount, 1, 6))];
        grounds = {middle, darken(middle, 25)};
        break;
      }
      case 5: case 7: {
        const int j = (sector - 1) % std::max(1, set.colourCount / 2);
        grounds = {set.stops.colour[at(2 * j + 1)], set.stops.colour[at(2 * j + 2)]};
        break;
      }
      case 6: grounds = {set.stops.colour[1], set.stops.colour[2]}; break;
      default: grounds = {twelve.colour[1]}; break;
    }
    return grounds;
  };
  for (int k = 0; k < 12; ++k) {
    int sign = (first - 1 + k) % 12 + 1;
    Colour shadow = set.signShadow != set.signSymbol && set.colourCount != 0 ? set.signShadow : kNoColour;
    DefineFonte(c, "VLMd", height, kBold, readableOn(lineColour(set, set.signSymbol), groundsAt(k), kGlyphContrast));
    textCentredAt(c, polar(g, radius, 180 + 30 * k), signText(sign), shadow, shadowOffset(height));
  }
}

void DesenhaDiscoAspectos(Canvas& c, const GeometriaRoda& g, const ColourSet& set, bool localSpace) {
  if (localSpace)
    disc(c, g, g.e[15], set.aspectBackground);
  else
    disc(c, g, g.e[15], set.aspectBackground, lineColour(set, set.houseLine), 1);
  recordWheelCircle(c, g, g.e[15], 1);
  if (set.centralCircle >= 0) disc(c, g, std::max(1, g.e[15] / 30), set.centralCircle);
}

void DesenhaCuspides(Canvas& c, const GeometriaRoda& g, const ChartRecord& chart,
                     const ColourSet& set, double reference, int ring, Colour firstCuspColour) {
  const double s = signFrame(reference);
  const int inner = ring == 2 ? g.e[16] : g.e[15], outer = ring == 2 ? g.e[14] : g.e[13];
  const int extra = c.onPaper() ? 1 : 0;
  for (int i = 1; i <= 12; ++i) {
    int width = (i == 1 || i == 10) ? 3 : (i == 4 || i == 7) ? 2 : 1;
    Colour colour = lineColour(set, set.houseLine);
    if (i == 1 && firstCuspColour >= 0) colour = lineColour(set, firstCuspColour);
    clearRadialLine(c, g, inner, outer, AngulodeTela(s, chart.cusp[at(i)]), width + extra, colour);
  }
}

void DesenhaMarcasCuspides(Canvas& c, const GeometriaRoda& g, const ChartRecord& chart,
                           const ColourSet& set, double reference) {
  const auto& e = g.e;
  const double s = signFrame(reference);
  const int w = e[14] - e[16];
  const int extra = c.onPaper() ? 1 : 0;
  const bool monochromePaper = c.onPaper() && set.colourCount == 0;
  const ColourStops twelve = signColours(set);
  auto bandColourAt = [&](double longitude) {
    // The band colour under a longitude: by sign, or by sector from the Ascendant's sign.
    double angle = AngulodeTela(s, longitude);
    int sector = static_cast<int>(std::floor(norm360(angle - 165) / 30)) + 1;
    int sign = set.anchored ? sector : signOf(longitude);
    return set.bandType == 0 ? set.stops.colour[1] : twelve.colour[at(sign)];
  };
  for (int i = 1; i <= 12; ++i) {
    double f = i == 1 ? 0.95 : i == 10 ? 0.6 : (i == 4 || i == 7) ? 0.5 : 0.4;
    int from = e[16] + iround(0.02 * w), to = e[16] + iround(f * w);
    double angle = AngulodeTela(s, chart.cusp[at(i)]);
    int width = ((i == 1 || i == 10) ? 3 : (i == 4 || i == 7) ? 2 : 1) + extra;
    if (i == 1) {
      int base = iround(e[16] * 1.01);
      Colour fill = monochromePaper ? 0xFFFFFF : bandColourAt(chart.cusp[1]);
      Triangulo(c, polarPoint(g, to, angle), polarPoint(g, base, angle + 3.5),
                polarPoint(g, base, angle - 3.5), lineColour(set, set.border), 1, fill);
      continue;
    }
    radialLine(c, g, from, to, angle, width, lineColour(set, set.houseLine));
    if (i == 10) {
      if (monochromePaper) {
        Arco(c, to, to, g.box(), angle - 5, 10, 0, 4);
      } else {
        Colour a = bandColourAt(chart.cusp[10]);
        Colour b = bandColourAt(chart.cusp[10] + 15);
        double lo = a != b && !c.onPaper() ? 0.98 : 0.99, hi = a != b && !c.onPaper() ? 1.02 : 1.01;
        ColourStops pair;
        pair.count = 3;
        pair.colour[1] = a;
        pair.colour[2] = b == a ? brighten(a, 50) : b;
        pair.colour[3] = a;
        AneisConcentricos(c, 9, g.box(), iround(to * hi), iround(to * lo), angle - 5, 10, pair);
      }
    }
  }
}

void DesenhaRotulosCasas(Canvas& c, const GeometriaRoda& g, const ChartRecord& chart,
                         const ColourSet& set, double reference, SymbolBoxes* boxes) {
  const double s = signFrame(reference);
  const int radius = iround(g.e[11] * 1.06);
  DefineFonte(c, c.onPaper() ? "VLOtaN" : "DejaVu Sans", TamanhoFonte(g, 5, 0.6),
              c.onPaper() ? 0 : kBold,
              readableOn(lineColour(set, set.cuspLabel), {set.chartBackground}, kTextContrast));
  for (int h = 1; h <= 12; ++h) {
    double a = chart.cusp[at(h)], b = chart.cusp[at(h + 1)];
    if (b < a) b += 360;
    QRect r = textCentredAt(c, polar(g, radius, AngulodeTela(s, (a + b) / 2)),
                            QString::fromStdString(roman(h)));
    if (boxes) boxes->push_back({r, 32 + h});
  }
}

namespace {

// Where a body's symbol goes: its radius (ten-thousandths) and centre, its font height, its box
// (the ink grown by the margin) and the radius of the disc in the body background behind it.
struct SymbolPlace {
  const DisplayEntry* entry = nullptr;
  double radius = 0;
  QPointF point;
  int height = 0;
  QRect box;
  double disc = 0;
};

// The radius of the symbols' outer (row 0) or inner (row 1) row of a ring.
int rowRadius(const GeometriaRoda& g, int ring, const TabelaRotulos& labels, int row) {
  const auto& e = g.e;
  const int o = ring == 2 ? e[14] : e[13], i = ring == 2 ? e[16] : e[15];
  const double m = (o + i) / 2.0;
  const double q = ring == 2 ? 0.98 : 0.986;
  return row == 0 ? iround(iround((o + m) / 2 * q) * labels.row1Radius)
                  : iround((i + m) / 2 * labels.row2Radius);
}

SymbolPlace symbolPlace(Canvas& c, const GeometriaRoda& g, const DisplayEntry& d, double s,
                        int ring, const TabelaRotulos& labels, const WheelOptions& options, double scale) {
  const auto& e = g.e;
  const int full = TamanhoFonte(g, ring == 2 ? 4 : 2, labels.symbolSize * (ring == 2 ? 1.2 : 1.0) * scale);
  const int margin = iround(g.width() * (e[13] - e[15]) / 10000.0 * 0.01);

  SymbolPlace p;
  p.entry = &d;
  p.height = d.body <= 10 ? full : iround(full * 0.8);
  p.radius = rowRadius(g, ring, labels, d.row);
  p.point = polar(g, p.radius, AngulodeTela(s, d.display));
  DefineFonte(c, "VLMd", p.height, d.body <= 10 ? kBold : 0, 0);
  QFontMetricsF metrics(c.painter.font());
  QRectF ink = metrics.tightBoundingRect(QString(bodyGlyph(d.body, options.plutoAlternative)));
  p.box = QRect(iround(p.point.x() - ink.width() / 2), iround(p.point.y() - ink.height() / 2),
                iround(ink.width()), iround(ink.height()));
  p.box.adjust(-margin, -margin, margin, margin);
  p.disc = std::max(p.box.width(), p.box.height()) / 2.0 - (c.onPaper() ? margin : 0);
  return p;
}

}  // namespace

namespace {

// The symbols as arranged, each with the size, font height and disc it is drawn with.
struct Arrangement {
  std::vector<PlacedSymbol> placed;
  std::vector<SymbolPlace> drawn;  // drawn[k] belongs to placed[k]
  double scale[kBodySlots] = {};   // of each body's symbol and label size
};

// How symbols with position labels on paper are placed: the bodies marked smaller at `scale` of
// their size, on the usual tier, or on a tier at the rim and (with `inner` > 0) a second
// labelled tier at that radius.
struct LabelledTiers {
  double scale = 1;
  std::array<bool, kBodySlots> smaller{};
  bool atRim = false;
  double inner = 0;
  double of(int body) const { return smaller[at(body)] ? scale : 1.0; }
};

Arrangement arrangeAt(Canvas& c, const GeometriaRoda& g, const ListaExibicao& list, double reference,
                      int ring, const TabelaRotulos& labels, const WheelOptions& options,
                      const LabelledTiers& tiers = {}) {
  const double s = signFrame(reference);
  std::vector<SymbolToPlace> symbols;
  std::vector<SymbolPlace> drawn;
  for (const DisplayEntry& d : list) {
    drawn.push_back(symbolPlace(c, g, d, s, ring, labels, options, tiers.of(d.body)));
    symbols.push_back({d.body, d.longitude, QSizeF(drawn.back().box.size())});
  }
  // The tiers lie within the ring as far as the symbols' size allows: the outer one where the
  // boxes clear the rim, each further one a box and a gap further in.
  const double perPixel = 20000.0 / std::max(1, g.height());
  double largest = 0;
  for (const SymbolToPlace& sym : symbols) largest = std::max({largest, sym.size.width(), sym.size.height()});
  SymbolRing r;
  r.point = [&g, s](double longitude, double radius) { return polar(g, radius, AngulodeTela(s, longitude)); };
  r.gap = std::max(1.0, g.width() / 440.0);
  r.rimRadius = ring == 2 ? g.e[14] : g.e[13];
  const double pitch = (largest + r.gap) * perPixel;
  // A box at a slant reaches half its diagonal towards the rim and the aspect circle.
  double reach = 0;
  for (const SymbolToPlace& sym : symbols) reach = std::max(reach, std::hypot(sym.size.width(), sym.size.height()) / 2);
  reach = (reach + r.gap) * perPixel;
  const double first = std::min<double>(rowRadius(g, ring, labels, 0), r.rimRadius - reach);
  const double second = std::min<double>(rowRadius(g, ring, labels, 1), first - pitch);
  // The circle a tier keeps off: the aspect circle (chart 1) or the zodiac band (chart 2).
  const double innerEdge = ring == 2 ? g.e[16] : g.e[15];
  auto clearOfInnerEdge = [&](double radius) { return radius - reach >= innerEdge || radius + reach <= innerEdge; };
  if (c.onPaper() && labelRows(options.labelParts) > 0) {
    // The position labels run from each symbol inwards across the ring. Each symbol counts as
    // wide as its label needs at its band's inner edge, so that neighbouring labels keep apart
    // as their symbols do. A crowd may take a second tier inside the outer tier's labels.
    r.tiersInBands = true;
    const double outer = tiers.atRim ? r.rimRadius - reach : first;
    r.tierRadii = {outer};
    if (tiers.inner > 0) {
      r.tierRadii.push_back(tiers.inner);
      r.tierWiden = {outer / (tiers.inner + reach), tiers.inner / std::max(1.0, innerEdge)};
    } else {
      r.tierWiden = {outer / std::max(1.0, innerEdge)};
    }
  } else if (ring == 2) {
    // The outer chart's ring lies on the zodiac band: a second tier only where it fits.
    r.tierRadii = {first};
    if (second - reach >= g.e[16]) r.tierRadii.push_back(second);
  } else {
    // The second tier where it clears the aspect circle; the third inside the aspect disc,
    // clear of its circle too.
    r.tierRadii = {first};
    if (clearOfInnerEdge(second)) r.tierRadii.push_back(second);
    const double third = std::min(r.tierRadii.back() - pitch, innerEdge - reach);
    if (third > reach) r.tierRadii.push_back(third);
  }
  Arrangement a;
  for (int b = 0; b < kBodySlots; ++b) a.scale[b] = tiers.of(b);
  a.placed = arrangeSymbols(symbols, r);
  for (PlacedSymbol& p : a.placed)
    for (std::size_t k = 0; k < list.size(); ++k)
      if (list[k].body == p.body) {
        a.drawn.push_back(drawn[k]);
        // The box as drawn (the arrangement may have taken it wider for its label).
        const QSizeF size = drawn[k].box.size();
        p.box = QRectF(p.centre.x() - size.width() / 2, p.centre.y() - size.height() / 2, size.width(), size.height());
      }
  return a;
}

// The display list as arranged: the symbols' drawn longitudes, the inner tiers as the inner row.
ListaExibicao arrangedList(const std::vector<PlacedSymbol>& placed) {
  ListaExibicao out;
  for (const PlacedSymbol& p : placed) out.push_back({p.body, std::min(p.tier, 1), p.longitude, p.display});
  return out;
}

// The label pieces of an arrangement. Without a chart each body is taken as retrograde, so that
// its label is as long as it can be (a fit checked so holds for the real labels).
std::vector<PecaRotulo> labelPieces(Canvas& c, const GeometriaRoda& g, const Arrangement& arrangement,
                                    const ChartRecord* chart, Colour signInk, double reference, int ring,
                                    const TabelaRotulos& labels, const WheelOptions& options) {
  std::vector<PecaRotulo> pieces;
  const int parts = options.labelParts;
  const int rows = labelRows(parts);
  if (rows == 0 || !c.onPaper()) return pieces;
  const auto& e = g.e;
  const double s = signFrame(reference);
  const double o = ring == 2 ? e[14] : e[13], in = ring == 2 ? e[16] : e[15];
  const double mid = (o + in) / 2;
  const double fullSize = TamanhoFonte(g, 2, labels.symbolSize * labels.labelSize);
  // The labels run along the rays of the symbols as they are arranged, from their tier inwards.
  const std::vector<PlacedSymbol>& placed = arrangement.placed;
  const ListaExibicao arranged = arrangedList(placed);
  auto inkOf = [&](const QString& text, int height, Colour colour) {
    DefineFonte(c, "VLPq", height, 0, colour);
    return QFontMetricsF(c.painter.font()).tightBoundingRect(text).size();
  };
  for (std::size_t index = 0; index < arranged.size(); ++index) {
    const DisplayEntry& d = arranged[index];
    std::size_t b = at(d.body);
    const int size = iround(fullSize * arrangement.scale[b]);
    const int gap = std::max(1, iround(size * 0.08));
    QString f = QString::fromStdString(
        formatAngle(options.localSpace ? "G*m'" : "g*Pm'r", chart ? chart->positions.longitude[b] : d.longitude,
                    chart ? chart->positions.speed[b] : -1.0));
    QString degrees = f.left(options.localSpace ? 4 : 3);
    QString sign = options.localSpace ? QString() : QString(signGlyph(f.at(3).unicode() - 'A' + 1));
    QString minutes = f.mid(4, 3);
    QString mark = f.mid(7).trimmed();
    mark = mark == "R" ? ";" : mark == "St" ? "?" : QString();
    const std::array<double, 4>& fractions = d.row == 0 ? labels.row1 : labels.row2;

    // The pieces asked for, in reading order, with the table's fraction of each. In three rows
    // the mark shares the minutes' or the sign's fraction; the layout below puts it after the
    // minutes.
    struct Item {
      PecaRotulo piece;
      double fraction;
      QSizeF size;
    };
    std::vector<Item> items;
    auto add = [&](int part, const QString& text, int height, Colour colour, double fraction) {
      PecaRotulo p;
      p.body = d.body;
      p.part = part;
      p.text = text;
      p.height = height;
      p.colour = colour;
      items.push_back({p, fraction, inkOf(text, height, colour)});
    };
    if ((parts & 1) && fractions[0] > 0) {
      if (parts == 9) add(1, degrees + mark, iround(size * 0.75), 0, fractions[0]);
      else add(1, degrees, size, 0, fractions[0]);
    }
    if ((parts & 2) && fractions[1] > 0 && !sign.isEmpty())
      add(2, sign, iround(size * 1.05), signInk, fractions[1]);
    // In two rows the mark has no place of its own: it follows the minutes, as it follows the
    // degrees when only the degrees are asked.
    const bool markApart = fractions[3] > 0;
    if ((parts & 4) && fractions[2] > 0)
      add(4, (parts & 8) && !markApart ? minutes + mark : minutes, iround(size * 0.75), 0,
          fractions[2]);
    if ((parts & 8) && parts != 9 && markApart && !mark.isEmpty())
      add(8, mark, iround(size * 0.75), 0, fractions[3]);
    if (items.empty()) continue;

    // Along the ray from the rim inwards the pieces come in reading order on the left half;
    // on the right half (angle below 80 or above 260) text read from left to right runs from
    // the centre outwards, so the order is reversed there. The fractions stay in rising
    // order along the ray, so that the right half mirrors the spacing of the left.
    const double angle = AngulodeTela(s, d.display);
    const bool rightHalf = (angle < 80 || angle > 260) && rows > 1;
    std::vector<double> rising;
    for (const Item& it : items) rising.push_back(it.fraction);
    std::sort(rising.begin(), rising.end());
    if (rightHalf) std::reverse(items.begin(), items.end());

    // Radius in ten-thousandths: the table's, or further in where the ink of what lies just
    // outside would touch this piece (near the horizontal the pieces sit side by side, near the
    // vertical one above the other). The chain starts at the body's own symbol, whose disc is
    // drawn over the labels.
    const double outer = d.row == 0 ? o : mid, inner = d.row == 0 ? mid : in;
    const double a = angle * kPi / 180;
    const double perScaleX = std::fabs(std::cos(a)) * g.width() / 20000.0;
    const double perScaleY = std::fabs(std::sin(a)) * g.height() / 20000.0;
    auto apart = [&](const QSizeF& p, const QSizeF& q) {
      double x = perScaleX > 1e-9 ? ((p.width() + q.width()) / 2 + gap) / perScaleX : 1e9;
      double y = perScaleY > 1e-9 ? ((p.height() + q.height()) / 2 + gap) / perScaleY : 1e9;
      return std::min(x, y);
    };
    const SymbolPlace& symbol = arrangement.drawn[index];
    double previous = placed[index].radius;
    QSizeF previousSize(2 * symbol.disc, 2 * symbol.disc);
    for (std::size_t k = 0; k < items.size(); ++k) {
      const double radius = std::min(outer - (outer - inner) * rising[k],
                                     previous - apart(previousSize, items[k].size));
      previous = radius;
      previousSize = items[k].size;
      PecaRotulo& piece = items[k].piece;
      piece.at = polar(g, radius, angle);
      const QSizeF& ink = items[k].size;
      piece.ink = QRectF(piece.at.x() - ink.width() / 2, piece.at.y() - ink.height() / 2,
                         ink.width(), ink.height());
    }
    if (rightHalf) std::reverse(items.begin(), items.end());
    for (const Item& it : items) pieces.push_back(it.piece);
  }
  return pieces;
}

// The drawn longitude of each symbol lies in its own sign.
bool inOwnSigns(const std::vector<PlacedSymbol>& placed) {
  for (const PlacedSymbol& p : placed)
    if (std::floor(norm360(p.display) / 30) != std::floor(norm360(p.longitude) / 30)) return false;
  return true;
}

// The radius (in ten-thousandths) of a box's point nearest the wheel's centre.
double nearestRadius(const GeometriaRoda& g, const QRectF& box) {
  const QPointF centre = polar(g, 0, 0);
  const double x = std::clamp(centre.x(), box.left(), box.right()) - centre.x();
  const double y = std::clamp(centre.y(), box.top(), box.bottom()) - centre.y();
  return std::hypot(x / (g.width() / 20000.0), y / (g.height() / 20000.0));
}

// The bodies whose label pieces touch another body's symbol or piece or reach over the ring's
// inner circle: none when the labels are clear. (A pointer passing a label is broken around it.)
std::vector<int> labelClashes(const GeometriaRoda& g, const Arrangement& a, const std::vector<PecaRotulo>& pieces,
                              int ring) {
  const double inner = ring == 2 ? g.e[16] : g.e[15];
  std::vector<int> out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const QRectF& ink = pieces[i].ink;
    bool clash = nearestRadius(g, ink) < inner;
    for (const PlacedSymbol& p : a.placed)
      if (p.body != pieces[i].body && p.box.intersects(ink)) clash = true;
    for (std::size_t j = 0; j < pieces.size(); ++j)
      if (pieces[j].body != pieces[i].body && pieces[j].ink.intersects(ink)) clash = true;
    if (clash) out.push_back(pieces[i].body);
  }
  return out;
}

Arrangement arrange(Canvas& c, const GeometriaRoda& g, const ListaExibicao& list, double reference,
                    int ring, const TabelaRotulos& labels, const WheelOptions& options) {
  if (!c.onPaper() || labelRows(options.labelParts) == 0)
    return arrangeAt(c, g, list, reference, ring, labels, options);
  // With position labels a crowd that cannot keep to its sign on one labelled tier takes two,
  // its symbols smaller as far as the labels need (those of the crowded signs, else all): the
  // outer tier at the rim, the inner one clear of the outer tier's labels.
  const Arrangement one = arrangeAt(c, g, list, reference, ring, labels, options);
  auto clashes = [&](const Arrangement& a) {
    return labelClashes(g, a, labelPieces(c, g, a, nullptr, 0, reference, ring, labels, options), ring);
  };
  const std::vector<int> clashing = clashes(one);
  if (inOwnSigns(one.placed) && clashing.empty()) return one;
  // The crowded signs: those a symbol left, or whose labels touch.
  std::array<bool, kBodySlots> crowded{}, all{};
  auto signOf = [](double longitude) { return static_cast<int>(norm360(longitude) / 30); };
  for (const PlacedSymbol& p : one.placed) {
    all[at(p.body)] = true;
    const bool clash = std::find(clashing.begin(), clashing.end(), p.body) != clashing.end();
    if (signOf(p.display) != signOf(p.longitude) || clash)
      for (const PlacedSymbol& q : one.placed)
        if (signOf(q.longitude) == signOf(p.longitude)) crowded[at(q.body)] = true;
  }
  for (const auto& smaller : {crowded, all})
    for (double scale : {1.0, 0.85, 0.72, 0.6, 0.5}) {
      LabelledTiers tiers{scale, smaller, true};
      const Arrangement probe = arrangeAt(c, g, list, reference, ring, labels, options, tiers);
      // The inner tier's boxes reach no further out than the outer tier's labels reach in.
      double labelsEnd = 1e9, reach = 0;
      for (const PecaRotulo& p : labelPieces(c, g, probe, nullptr, 0, reference, ring, labels, options))
        if (smaller[at(p.body)]) labelsEnd = std::min(labelsEnd, nearestRadius(g, p.ink));
      for (const PlacedSymbol& p : probe.placed)
        if (smaller[at(p.body)]) reach = std::max(reach, p.radius - nearestRadius(g, p.box));
      tiers.inner = labelsEnd - reach - 2 * 20000.0 / std::max(1, g.height()) * std::max(1.0, g.width() / 440.0);
      Arrangement two = arrangeAt(c, g, list, reference, ring, labels, options, tiers);
      if (inOwnSigns(two.placed) && clashes(two).empty()) return two;
    }
  return one;
}

}  // namespace

std::vector<PlacedSymbol> arrangedSymbols(Canvas& c, const GeometriaRoda& g, const ListaExibicao& list,
                                          double reference, int ring, const TabelaRotulos& labels,
                                          const WheelOptions& options) {
  return arrange(c, g, list, reference, ring, labels, options).placed;
}


void DesenhaCorpos(Canvas& c, const GeometriaRoda& g, const ListaExibicao& list,
                   const ColourSet& set, double reference, int ring, const TabelaRotulos& labels,
                   const WheelOptions& options, SymbolBoxes* boxes) {
  const Arrangement arrangement = arrange(c, g, list, reference, ring, labels, options);
  const std::vector<PlacedSymbol>& placed = arrangement.placed;
  const std::vector<SymbolPlace>& symbols = arrangement.drawn;
  // A symbol moved off its degree points to it with a thin line from the rim, broken where it
  // passes another symbol or a label.
  for (const PlacedSymbol& p : placed) {
    if (!p.displaced) continue;
    const Colour colour = set.colourCount == 0 ? 0 : CorCorpo(p.body, c.surface);
    clearLine(c, QLineF(p.pointerFrom, p.pointerTo), QPen(toQColor(colour), std::max(1.0, g.width() / 800.0)));
  }
  // Discs in the body background first, so that no symbol's disc covers another symbol.
  for (std::size_t k = 0; k < placed.size(); ++k) {
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(toQColor(set.bodyBackground));
    c.painter.drawEllipse(placed[k].centre, symbols[k].disc, symbols[k].disc);
    c.painter.setBrush(Qt::NoBrush);
  }
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const int body = placed[k].body;
    const int height = symbols[k].height;
    Colour colour = set.colourCount == 0 ? 0 : CorCorpo(body, c.surface);
    colour = readableOn(colour, {set.bodyBackground}, kGlyphContrast);
    DefineFonte(c, "VLMd", height, body <= 10 ? kBold : 0, colour);
    Colour shadow = c.onPaper() ? kNoColour : 0;
    textCentredAt(c, placed[k].centre, QString(bodyGlyph(body, options.plutoAlternative)), shadow,
                  shadowOffset(height));
    if (boxes) boxes->push_back({placed[k].box.toAlignedRect(), body});
  }
}

std::vector<PecaRotulo> pecasRotulos(Canvas& c, const GeometriaRoda& g, const ListaExibicao& list,
                                     const ChartRecord& chart, const ColourSet& set,
                                     double reference, int ring, const TabelaRotulos& labels,
                                     const WheelOptions& options) {
  const Colour signInk = options.coloured && set.colourCount != 0 ? 0x800000 : 0;
  return labelPieces(c, g, arrange(c, g, list, reference, ring, labels, options), &chart, signInk, reference,
                     ring, labels, options);
}

void DesenhaPosicoes(Canvas& c, const GeometriaRoda& g, const ListaExibicao& list,
                     const ChartRecord& chart, const ColourSet& set, double reference, int ring,
                     const TabelaRotulos& labels, const WheelOptions& options) {
  const std::vector<PecaRotulo> pieces =
      pecasRotulos(c, g, list, chart, set, reference, ring, labels, options);
  // Discs in the body background behind every piece first, then the texts.
  for (const PecaRotulo& p : pieces) {
    double r = std::max(p.ink.width(), p.ink.height()) / 2;
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(toQColor(set.bodyBackground));
    c.painter.drawEllipse(p.at, r, r);
    c.painter.setBrush(Qt::NoBrush);
  }
  for (const PecaRotulo& p : pieces) {
    DefineFonte(c, "VLPq", p.height, 0, p.colour);
    textCentredAt(c, p.at, p.text);
  }
}

void keepSymbolsClear(Canvas& c, const GeometriaRoda& g, const ListaExibicao& list,
                      const ChartRecord& chart, const ColourSet& set, double reference, int ring,
                      const TabelaRotulos& labels, const WheelOptions& options) {
  // A line passing a symbol keeps a gap to it, as two symbols keep one to each other.
  const double gap = std::max(1.0, g.width() / 440.0);
  for (const PlacedSymbol& p : arrangedSymbols(c, g, list, reference, ring, labels, options))
    c.keepClear.push_back(p.box.adjusted(-gap, -gap, gap, gap));
  for (const PecaRotulo& p : pecasRotulos(c, g, list, chart, set, reference, ring, labels, options))
    c.keepClear.push_back(p.ink.adjusted(-gap, -gap, gap, gap));
}

void DesenhaAspectos(Canvas& c, const GeometriaRoda& g, const ChartRecord& chart,
                     const ColourSet& set, double reference, const WheelOptions& options) {
  std::vector<int> bodies;
  for (int b = 1; b <= 10; ++b)
    if (options.shown[at(b)] && chart.positions.computed[at(b)]) bodies.push_back(b);
  if (options.aspectsToAngles && options.housesShown && !options.localSpace)
    for (int b : {kAscendant, kMidheaven}) bodies.push_back(b);
  const double s = signFrame(reference);
  const int radius = g.e[19];
  struct Line {
    QPointF a, b;
    Colour colour;
    int width;
  };
  std::vector<Line> lines;
  for (std::size_t x = 0; x < bodies.size(); ++x)
    for (std::size_t y = x + 1; y < bodies.size(); ++y) {
      int i = bodies[x], j = bodies[y];
      int k = chart.aspects.kind[at(i)][at(j)];
      if (k > 16) k -= 16;
      if (k < 2 || k > 15) continue;
      if ((i == kAscendant && j == kMidheaven) || (i == kMidheaven && j == kAscendant)) continue;
      Colour colour = c.onPaper() && !options.coloured ? 0 : CorAspecto(c.surface, true, false, 0, k);
      if (set.colourCount == 0 && c.onPaper()) colour = 0;
      int width = options.thickLines && std::abs(chart.aspects.strength[at(i)][at(j)]) > 3 ? 2 : 1;
      if (c.onPaper()) width *= 2;
      lines.push_back({polar(g, radius, AngulodeTela(s, chart.positions.longitude[at(i)])),
                       polar(g, radius, AngulodeTela(s, chart.positions.longitude[at(j)])), colour,
                       width});
    }
  // The lines stop short of every symbol (and label) in their way, their shadows too.
  if (!c.onPaper() && options.coloured)
    for (const Line& l : lines)
      clearLine(c, QLineF(l.a + QPointF(1, 1), l.b + QPointF(1, 1)),
                QPen(QColor(0, 0, 0), l.width, Qt::SolidLine, Qt::RoundCap));
  for (const Line& l : lines)
    clearLine(c, QLineF(l.a, l.b), QPen(toQColor(l.colour), l.width, Qt::SolidLine, Qt::RoundCap));
}

void DesenhaEscalaGraus(Canvas& c, const GeometriaRoda& g, const ColourSet& set) {
  const Colour line = lineColour(set, set.houseLine);
  disc(c, g, g.e[17], set.aspectBackground, line, 1);
  for (int a = 0; a < 360; ++a) radialLine(c, g, g.e[17], 0, a, 1, line);
  for (int k = 0; k < 12; ++k) radialLine(c, g, g.e[17], g.e[18], 15 + 30 * k, 3, line);
  disc(c, g, g.e[18], set.aspectBackground, line, 1);
}

void DesenhaMarcasLunacao(Canvas& c, const GeometriaRoda& g, const ColourSet& set,
                          double reference, const std::array<double, 12>& newMoons,
                          const std::array<double, 12>& fullMoons, int key, bool coloured,
                          SymbolBoxes* boxes) {
  const auto& e = g.e;
  const double s = signFrame(reference);
  const bool paper = c.onPaper();
  const double o = e[14], in = e[16], m = (o + in) / 2;
  const int ring1 = iround((m + o) / (paper ? 2.02 : 2.04));
  const int ring2 = iround((in + m) / (paper ? 1.98 : 1.97));
  const int height = TamanhoFonte(g, 2, 1.3);
  const int offset = shadowOffset(height);
  if (key < 1 || key > 12) key = 1;
  for (int ring = 1; ring <= 2; ++ring) {
    const auto& longitudes = ring == 1 ? newMoons : fullMoons;
    for (int k = 1; k <= 12; ++k) {
      const bool isKey = k == key;
      QPointF point = polar(g, ring == 1 ? ring1 : ring2, AngulodeTela(s, longitudes[at(k - 1)]));
      int h = paper && k >= 2 ? iround(height * 0.7) : height;
      QChar marker = ring == 1 && !isKey ? kNewMoonMarker : kFullMoonMarker;
      Colour colour = isKey ? (ring == 1 ? 0x03135C : (paper ? 0xB4F1FA : 0xD1F7FC))
                            : (paper ? 0x000000 : 0x909090);
      if (!coloured || set.colourCount == 0) colour = 0;
      if (!paper) {
        // A backing behind every marker, and a shadow of it.
        DefineFonte(c, "VLMd", h, 0, set.bodyBackground);
        textCentredAt(c, point - QPointF(2, 2), QString(kFullMoonMarker));
        DefineFonte(c, "VLMd", h, 0, isKey ? 0 : set.bodyBackground);
        textCentredAt(c, point + QPointF(offset, offset), QString(kFullMoonMarker));
      }
      DefineFonte(c, "VLMd", h, isKey && ring == 2 && paper ? kBold : 0, colour);
      QRect r = textCentredAt(c, point, QString(marker));
      if (boxes) boxes->push_back({r, (ring - 1) * 12 + k});
    }
  }
}

SymbolBoxes drawNatalWheel(Canvas& c, const Box& box, const ChartRecord& chart,
                           const ColourSet& set, const WheelOptions& options) {
  SymbolBoxes boxes;
  c.painter.setRenderHint(QPainter::Antialiasing, true);
  c.painter.setRenderHint(QPainter::TextAntialiasing, true);
  const bool paper = c.onPaper();
  GeometriaRoda g = paper ? MontaGeometriaImpressao(1, box, options.labelParts, options.degreeScale)
                          : MontaGeometria(1, box);
  fillRect(c, box, set.chartBackground);
  const double reference = wheelReference(chart);
  const TabelaRotulos labels = tabelaRotulos(1, paper ? labelRows(options.labelParts) : 0);
  const ListaExibicao list = DistribuiCorpos(chart, options.shown);
  c.keepClear.clear();
  keepSymbolsClear(c, g, list, chart, set, reference, 1, labels, options);
  if (options.housesShown) {
    DesenhaMarcasCuspides(c, g, chart, set, reference);
    DesenhaRotulosCasas(c, g, chart, set, reference, &boxes);
  }
  DesenhaFaixaZodiacal(c, g, set, reference, true, false);
  DesenhaDiscoAspectos(c, g, set);
  if (options.housesShown) DesenhaCuspides(c, g, chart, set, reference, 1);
  if (paper) DesenhaPosicoes(c, g, list, chart, set, reference, 1, labels, options);
  DesenhaCorpos(c, g, list, set, reference, 1, labels, options, &boxes);
  if (paper && options.degreeScale) DesenhaEscalaGraus(c, g, set);
  DesenhaAspectos(c, g, chart, set, reference, options);
  return boxes;
}

}  // namespace velorin
