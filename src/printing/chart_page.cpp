#include "printing/chart_page.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "drawing/chart_panels.h"
#include "drawing/composer.h"
#include "drawing/glyphs.h"
#include "drawing/sensitive_points_view.h"
#include "foundations/angles.h"
#include "printing/print_job.h"
#include "printing/print_text.h"

namespace velorin {

namespace {

constexpr Colour kGroupPrinterColour[8] = {0, 0x0025FF, 0x005088, 0xFFFF53, 0xCDFFA4, 0x2DA1FF, 0xBE4F98, 0xCD8AE1};
constexpr Colour kBlackBar = 0x999999;

int iround(double v) { return static_cast<int>(std::lround(v)); }

bool symbolicCode(int code) { return code >= 53 && code <= 56; }

// Boxes placed by page fractions: x of the width, y of the height.
struct Fractions {
  const tAreaImpressao& a;
  int x(int from, int f) const { return XPagina(a, from, f); }
  int y(int from, int f) const { return YPagina(a, from, f); }
};

Colour bodyColour(int body, bool colour) { return colour ? CorCorpo(body, Surface::Paper) : 0; }

// A text whose left edge is at x, vertically centred between y1 and y2.
void textAt(Canvas& c, int x, int y1, int y2, const QString& text) {
  const int h = textExtent(c, text).height();
  TextoNoPonto(c, x, y1 + (y2 - y1 - h) / 2, text);
}

}  // namespace

int elementScale(const std::array<int, 33>& weights, const std::array<int, 8>& sums) {
  const int total = std::accumulate(weights.begin() + 1, weights.begin() + 13, 0);
  for (int g = 1; g <= 7; ++g)
    if (sums[static_cast<std::size_t>(g)] > iround(total * 0.75)) return total;
  return iround(total * 0.85);
}

int chartPageKind(int code, int displayMode) {
  const bool biWheel = code == 20 || code == 30 || (code >= 67 && code <= 69);
  if (biWheel && (displayMode == 1 || displayMode == 2)) return 12;
  return code == 3 ? 2 : 1;
}

bool shadesAspectCells(int code) { return code != 3 && !symbolicCode(code); }

tPaginaMapa layOutChartPage(PageContext& p, int code) {
  const tAreaImpressao& a = p.frame.area;
  const Fractions f{a};
  const int L = a.left, R = a.rightEdge, B = a.bottomEdge;
  const bool harmonic = code == 3, symbolic = symbolicCode(code);
  tPaginaMapa m;
  m.colour = p.frame.colourBody;
  // The footer box first: the page frame's logo sits under the aspect grid.
  p.frame.footer = {f.x(L, 5493), f.y(B, -422), 0, B};
  p.frame.footer.x2 = f.x(p.frame.footer.x1, 3309);

  const int wheelTop = f.y(p.frame.titleBand.y2, 30);
  m.wheel = {L, wheelTop, R, f.y(wheelTop, 6250)};
  m.lower = {L, f.y(m.wheel.y2, 30), R, B};
  m.headerRow = {L, m.lower.y1, R, f.y(m.lower.y1, 180)};
  const int top = m.headerRow.y2;
  m.positions = {L, top, f.x(L, 2539), B};
  const int columnLeft = f.x(L, 286);
  m.positionColumn = {columnLeft, top, f.x(columnLeft, harmonic ? 730 : 1139), B};
  m.positionOffsets = {96, 332, 524, 780, 980};
  if (symbolic) m.positionOffsets = {126, 360, 564, 820, 0};
  for (int& o : m.positionOffsets) o = f.x(0, o);
  m.hasDeclination = !symbolic;
  if (symbolic) {
    m.declination = {m.positionColumn.x2, top, m.positionColumn.x2, B};
    m.house = {m.positionColumn.x2, top, f.x(m.positionColumn.x2, 500), B};
    m.otherHouse = {m.house.x2, top, m.positions.x2, B};
    m.hasOtherHouse = true;
  } else {
    m.declination = {m.positionColumn.x2, top, f.x(m.positionColumn.x2, harmonic ? 1010 : 594), B};
    m.house = {m.declination.x2, top, m.positions.x2, B};
  }
  m.framing = {f.x(m.positions.x2, 35), top, 0, B};
  m.framing.x2 = f.x(m.framing.x1, 592);
  m.houses = {f.x(m.framing.x2, 49), top, 0, f.y(top, 932)};
  m.houses.x2 = f.x(m.houses.x1, 2229);
  m.housesCentre = (m.houses.x1 + m.houses.x2) / 2;
  const double half = m.houses.width() / 2.0;
  m.housesOffsets = {iround(0.08 * half), iround(0.35 * half), iround(0.54 * half), iround(0.69 * half)};
  m.time = {m.houses.x1, f.y(m.houses.y2, 36), m.houses.x2, 0};
  m.time.y2 = f.y(m.time.y1, 178);
  m.latitude = {m.houses.x1, f.y(m.time.y2, 36), m.houses.x2, 0};
  m.latitude.y2 = f.y(m.latitude.y1, 143);
  m.longitude = {m.houses.x1, f.y(m.latitude.y2, 36), m.houses.x2, 0};
  m.longitude.y2 = f.y(m.longitude.y1, 143);
  m.elements = {m.houses.x1, f.y(m.longitude.y2, 36), m.houses.x2, B};
  m.elementsHeaderBottom = f.y(m.elements.y1, 180);
  m.elementsLabelRight = f.x(m.elements.x1, 621);
  m.elementsValueRight = f.x(m.elements.x1, 1139);
  m.aspectGrid = {f.x(m.houses.x2, 49), top, 0, f.y(top, 2333)};
  m.aspectGrid.x2 = f.x(m.aspectGrid.x1, 3309);
  m.dial.outer = {f.x(m.aspectGrid.x2, 49), top, R, B};
  const int centre = (m.dial.outer.x1 + m.dial.outer.x2) / 2;
  m.dial.scale = {f.x(centre, -170), f.y(m.dial.outer.y1, 83), centre, f.y(m.dial.outer.y2, -83)};
  return m;
}

namespace {

void printHeaderRow(PageContext& p, const tPaginaMapa& m, int code, const ChartRecord& chart) {
  Canvas& c = p.canvas;
  const Box& h = m.headerRow;
  if (m.colour && p.job.scheme) fillRect(c, h, p.job.scheme->paper.title);
  auto title = [&](int x1, int x2, const QString& text) {
    printFitted(p, {x1 + 2, h.y1, x2 - 2, h.y2}, text, kFontText, 41, m.colour ? kNavy : 0, kItalic);
  };
  const bool sidereal = chart.zodiacMode >= 1 && chart.zodiacMode <= 12;
  title(m.positionColumn.x1, m.positionColumn.x2,
        code == 3 ? textOf("Harmon") : textOf("Long") + ": " + textOf(sidereal ? "Sidereo" : "Tropico"));
  if (m.hasDeclination) title(m.declination.x1, m.declination.x2, code == 3 ? textOf("Radical") : textOf("Decl"));
  title(m.house.x1, m.house.x2, textOf("Casa"));
  if (m.hasOtherHouse) title(m.otherHouse.x1, m.otherHouse.x2, textOf("CasaXCurta"));
  title(m.framing.x1, m.framing.x2, textOf("Enqdr"));
  title(m.houses.x1, m.houses.x2,
        textOf("Casas") + ": " + (code == 3 ? "(" + textOf("Harmonicas") + ")" : houseSystemName(chart.houseSystem)));
  title(m.aspectGrid.x1, m.aspectGrid.x2, textOf("Aspectos"));
  title(m.dial.outer.x1, m.dial.outer.x2, textOf("Dial") + " " + QString::number(m.dial.degree) + "º");
  std::vector<int> xs{m.positionColumn.x1, m.house.x1, m.positions.x2, m.framing.x1, m.framing.x2,
                      m.houses.x1, m.houses.x2, m.aspectGrid.x1, m.aspectGrid.x2, m.dial.outer.x1};
  if (m.hasDeclination) xs.push_back(m.declination.x1);
  if (m.hasOtherHouse) xs.push_back(m.otherHouse.x1);
  for (int x : xs) LinhaV(c, x, h.y1, h.y2, 1, 0);
  LinhaH(c, h.y1, h.x1, h.x2, 1, 0);
  LinhaH(c, h.y2, h.x1, h.x2, 1, 0);
}

void printPositions(PageContext& p, const tPaginaMapa& m, int code, const ChartRecord& chart) {
  Canvas& c = p.canvas;
  const tAreaImpressao& a = p.frame.area;
  const Box& block = m.positions;
  const double height = block.height();
  const Colour header = m.colour ? kNavy : 0;
  const Colour harmonicSign = p.job.settings->print.colour ? kNavy : 0;
  const int x0 = m.positionColumn.x1;
  const auto& off = m.positionOffsets;
  for (int k = 1; k <= 18; ++k) {
    const int bottom = block.y1 + iround(k * height / 18);
    const int top = iround(bottom - height / 18);
    if (k <= 17) LinhaH(c, bottom, block.x1, block.x2, 1, kRowLine);
    printGlyphInBox(c, a, {block.x1, top, m.positionColumn.x1, bottom}, QString(bodyGlyph(k)), 76,
                    bodyColour(k, m.colour));
    const double lon = chart.positions.longitude[static_cast<std::size_t>(k)];
    const double speed = chart.positions.speed[static_cast<std::size_t>(k)];
    if (code != 3) {
      const QString t = qtext(formatAngle("gPm'sr", lon, speed));
      FonteImpressora(c, a, kFontSymbols, 60, header);
      textAt(c, x0 + off[1], YPagina(a, top, 10), bottom, t.mid(2, 1));
      FonteImpressora(c, a, kFontText, 39, 0);
      textAt(c, x0 + off[0], top, bottom, t.mid(0, 2));
      textAt(c, x0 + off[2], top, bottom, t.mid(3, 3));
      textAt(c, x0 + off[3], top, bottom, t.mid(6, 2));
      if (!symbolicCode(code)) textAt(c, x0 + off[4], top, bottom, t.mid(8).trimmed());
      if (m.hasDeclination) {
        const QString d = qtext(formatAngle("gYm", chart.positions.declination[static_cast<std::size_t>(k)]));
        const int dx = m.declination.x1;
        textAt(c, dx + XPagina(a, 0, 42), top, bottom, d.mid(0, 2));
        textAt(c, dx + XPagina(a, 0, 392), top, bottom, d.mid(3));
        FonteImpressora(c, a, kFontText, 39, header);
        textAt(c, dx + XPagina(a, 0, 243), top, bottom, d.mid(2, 1));
      }
    } else {
      // The harmonic chart keeps the radix longitude in its declination.
      const QString h = qtext(formatAngle("gPm'", lon));
      const double radix = chart.positions.declination[static_cast<std::size_t>(k)];
      const QString r = qtext(formatAngle("gPm's", radix, speed));
      FonteImpressora(c, a, kFontSymbols, 55, harmonicSign);
      textAt(c, x0 + XPagina(a, 0, 274), YPagina(a, top, 11), bottom, h.mid(2, 1));
      textAt(c, m.declination.x1 + XPagina(a, 0, 315), YPagina(a, top, 11), bottom, r.mid(2, 1));
      FonteImpressora(c, a, kFontText, 39, 0);
      textAt(c, x0 + XPagina(a, 0, 55), top, bottom, h.mid(0, 2));
      textAt(c, x0 + XPagina(a, 0, 455), top, bottom, h.mid(3, 3));
      const int dx = m.declination.x1;
      textAt(c, dx + XPagina(a, 0, 92), top, bottom, r.mid(0, 2));
      textAt(c, dx + XPagina(a, 0, 520), top, bottom, r.mid(3, 3));
      textAt(c, dx + XPagina(a, 0, 776), top, bottom, r.mid(6, 2));
    }
    FonteImpressora(c, a, kFontText, 39, 0);
    auto houseText = [](int houseCode) { return houseCode == 0 ? QString("º") : houseLabel(houseCode); };
    TextoImpressora(c, m.house.x1, top, m.house.x2, bottom, houseText(chart.houseByOrb[static_cast<std::size_t>(k)]));
    if (m.hasOtherHouse)
      TextoImpressora(c, m.otherHouse.x1, top, m.otherHouse.x2, bottom,
                      houseText(chart.houseInOther[static_cast<std::size_t>(k)]));
  }
  std::vector<int> xs{m.positionColumn.x1, m.house.x1, block.x2};
  if (m.hasDeclination) xs.push_back(m.declination.x1);
  if (m.hasOtherHouse) xs.push_back(m.otherHouse.x1);
  for (int x : xs) LinhaV(c, x, block.y1, block.y2, 1, 0);
}

void printFraming(PageContext& p, const tPaginaMapa& m, const ChartRecord& chart) {
  Canvas& c = p.canvas;
  const tAreaImpressao& a = p.frame.area;
  const Box& col = m.framing;
  const int barLeft = col.x1 + iround(col.width() * 0.7), barRight = col.x1 + iround(col.width() * 0.9);
  Degrade2(c, 1, {barLeft, YPagina(a, col.y1, 20), barRight, YPagina(a, col.y2, -20)}, 0x4D4D4D, 0xE6E6E6);
  // Bodies 1..12 by ascending longitude.
  std::vector<int> bodies;
  for (int i = 1; i <= 32 && bodies.size() < 12; ++i) {
    const int b = chart.order[static_cast<std::size_t>(i)];
    if (b >= 1 && b <= 12) bodies.push_back(b);
  }
  const double h = col.height() / 12.0;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    FonteImpressora(c, a, kFontSymbols, 70, bodyColour(bodies[i], m.colour));
    TextoImpressora(c, XPagina(a, col.x1, 100), col.y1 + iround(i * h), XPagina(a, barLeft, -80),
                    col.y1 + iround((i + 1) * h), QString(bodyGlyph(bodies[i])));
  }
  LinhaV(c, col.x1, col.y1, col.y2, 1, 0);
  LinhaV(c, col.x2, col.y1, col.y2, 1, 0);
}

void printHouses(PageContext& p, const tPaginaMapa& m, const ChartRecord& chart) {
  Canvas& c = p.canvas;
  const tAreaImpressao& a = p.frame.area;
  const Box& t = m.houses;
  const double h = t.height() / 6.0;
  const Colour number = m.colour ? CorCorpo(2, Surface::Paper) : 0;
  const Colour sign = p.job.settings->print.colour ? kNavy : 0;
  for (int i = 1; i <= 6; ++i) {
    const int top = t.y1 + iround((i - 1) * h), bottom = t.y1 + iround(i * h);
    if (i <= 5) LinhaH(c, bottom, t.x1, t.x2, 1, kRowLine);
    const QString cusp = qtext(formatAngle("gPm", chart.cusp[static_cast<std::size_t>(i)]));
    for (int halfIndex = 0; halfIndex < 2; ++halfIndex) {
      const int x = halfIndex == 0 ? t.x1 : m.housesCentre;
      FonteImpressora(c, a, kFontText, 37, number, kItalic);
      textAt(c, x + m.housesOffsets[0], top, bottom, QString("%1").arg(i + 6 * halfIndex, 2));
      FonteImpressora(c, a, kFontText, 37, 0);
      textAt(c, x + m.housesOffsets[1], top, bottom, cusp.mid(0, 2));
      textAt(c, x + m.housesOffsets[3], top, bottom, cusp.mid(3, 2));
      const int s = signOf(chart.cusp[static_cast<std::size_t>(i)]);
      FonteImpressora(c, a, kFontSymbols, 55, sign);
      textAt(c, x + m.housesOffsets[2], YPagina(a, top, 18), bottom, QString(signGlyph(halfIndex == 0 ? s : wrap12(s + 6))));
    }
  }
  LinhaV(c, m.housesCentre, t.y1, t.y2, 1, 0);
  frameRect(c, t, 0);
}

void printTimeAndPlace(PageContext& p, const tPaginaMapa& m, int code, const ChartRecord& chart,
                       const QString& symbolicArc) {
  Canvas& c = p.canvas;
  const tAreaImpressao& a = p.frame.area;
  FonteImpressora(c, a, kFontText, 39, 0);
  QString time;
  if (code == 31 || code == 32) {
    if (m.colour) fillRect(c, m.time, 0x808080);
  } else if (code == 3) {
    time = textOf(chart.zodiacMode >= 1 && chart.zodiacMode <= 12 ? "Zodiaco Sidereo" : "Zodiaco Tropico");
  } else if (symbolicCode(code)) {
    time = textOf("Fator de progressao") + symbolicArc;
  } else {
    QString t = qtext(formatAngle(":  h m s", chart.ramc * 180 / M_PI / 15));
    t.insert(5, 'h');
    t.insert(9, 'm');
    time = textOf("HS") + t + "s";
  }
  if (!time.isEmpty()) TextoImpressora(c, m.time.x1, m.time.y1, m.time.x2, m.time.y2, elided(c, time, m.time.width()));
  frameRect(c, m.time, 0);
  FonteImpressora(c, a, kFontText, 37, 0);
  TextoImpressora(c, m.latitude.x1, m.latitude.y1, m.latitude.x2, m.longitude.y1,
                  textOf("Latitude") + ":  " + qtext(chart.birth.latitudeText));
  TextoImpressora(c, m.longitude.x1, m.longitude.y1, m.longitude.x2, m.longitude.y2,
                  textOf("Longitude") + ": " + qtext(chart.birth.longitudeText));
  frameRect(c, {m.latitude.x1, m.latitude.y1, m.longitude.x2, m.longitude.y2}, 0);
  LinhaH(c, m.longitude.y1, m.latitude.x1, m.latitude.x2, 1, 0);
}

void printElements(PageContext& p, const tPaginaMapa& m, const ChartRecord& chart) {
  Canvas& c = p.canvas;
  const tAreaImpressao& a = p.frame.area;
  const Box& e = m.elements;
  const int hb = m.elementsHeaderBottom, c1 = m.elementsLabelRight, c2 = m.elementsValueRight;
  if (m.colour && p.job.scheme) fillRect(c, {e.x1, e.y1, e.x2, hb}, p.job.scheme->paper.title);
  FonteImpressora(c, a, kFontText, 39, m.colour ? kNavy : 0, kItalic);
  TextoImpressora(c, e.x1, e.y1, c1, hb, textOf("Elem"));
  TextoImpressora(c, c1, e.y1, c2, hb, textOf("Pontos"));
  TextoImpressora(c, c2, e.y1, e.x2, hb, "%");
  const int scale = elementScale(p.job.technique.elementWeight, chart.elementSums);
  const double h = double(e.y2 - hb) / 7;
  const int barWidth = e.x2 - c2;
  FonteImpressora(c, a, kFontText, 37, 0);
  for (int g = 1; g <= 7; ++g) {
    const int top = hb + iround((g - 1) * h), bottom = hb + iround(g * h);
    if (g <= 6) LinhaH(c, bottom, e.x1, e.x2, 1, kRowLine);
    const int sum = chart.elementSums[static_cast<std::size_t>(g)];
    printFitted(p, {XPagina(a, e.x1, 30), top, c1 - 2, bottom}, textOf(QString("Elem%1").arg(g).toUtf8().constData()),
                kFontText, 37, 0, 0, true);
    FonteImpressora(c, a, kFontText, 37, 0);
    TextoImpressora(c, c1, top, c2, bottom, QString::number(sum));
    if (scale > 0 && sum > 0) {
      const int right = c2 + std::min(barWidth, iround(double(sum) / scale * barWidth));
      fillRect(c, {XPagina(a, c2, 10), bottom - iround(0.8 * h), right, bottom - iround(0.2 * h)},
               m.colour ? kGroupPrinterColour[g] : kBlackBar);
    }
  }
  LinhaV(c, c1, e.y1, hb, 1, kRowLine);
  LinhaV(c, c2, e.y1, hb, 1, kRowLine);
  LinhaV(c, c1, hb, e.y2, 1, 0);
  LinhaV(c, c2, hb, e.y2, 1, 0);
  LinhaV(c, c2 + iround(barWidth * 0.25), hb, e.y2, 1, 0xC0C0C0);
  LinhaV(c, c2 + iround(barWidth * 0.75), hb, e.y2, 1, 0xC0C0C0);
  LinhaV(c, c2 + iround(barWidth * 0.5), hb, e.y2, 1, 0x808080);
  LinhaH(c, hb, e.x1, e.x2, 1, 0);
  frameRect(c, {e.x1, e.y1, e.x2, e.y2 + 1}, 0);
}

}  // namespace

void printAspectGrid(PageContext& p, const Box& box, bool colour, int code, const AspectTable& aspects,
                     bool cells) {
  Canvas& c = p.canvas;
  const tAreaImpressao& a = p.frame.area;
  std::array<int, 14> x{}, y{};
  for (int i = 0; i <= 13; ++i) {
    x[static_cast<std::size_t>(i)] = i == 13 ? box.x2 : box.x1 + iround(i * box.width() / 13.0);
    y[static_cast<std::size_t>(i)] = i == 13 ? box.y2 : box.y1 + iround(i * box.height() / 13.0);
  }
  auto cell = [&](int r, int col) {
    return Box{x[static_cast<std::size_t>(col)], y[static_cast<std::size_t>(r)],
               x[static_cast<std::size_t>(col) + 1], y[static_cast<std::size_t>(r) + 1]};
  };
  for (int b = 1; b <= 12; ++b) {
    if (colour) fillRect(c, cell(b, b), 0xB2B2B2);
    for (const Box& at : {cell(0, b), cell(b, 0), cell(b, b)})
      printGlyphInBox(c, a, at, QString(bodyGlyph(b)), 78, bodyColour(b, colour));
  }
  for (int r = 1; r <= 12; ++r) {
    for (int col = 1; col <= 12; ++col) {
      const Box at = cell(r, col);
      if (col < r) {
        if (code == 3 || code == 119) continue;
        const int kind = aspects.kind[static_cast<std::size_t>(col)][static_cast<std::size_t>(r)];
        if (kind == 0 || kind == 16) continue;
        const int orb = aspects.orb[static_cast<std::size_t>(col)][static_cast<std::size_t>(r)];
        QString text = QString::number(std::abs(orb));
        if (!symbolicCode(code)) text += orb >= 0 ? "a" : "s";
        FonteImpressora(c, a, kFontText, 35, 0, kItalic);
        TextoImpressora(c, at.x1, at.y1, at.x2, at.y2, text);
      } else if (col > r) {
        int k = aspects.kind[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)];
        if (k > 16) k -= 16;
        if (k <= 0) continue;
        const int strength = aspects.strength[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)];
        if (cells && colour && k < 16 && std::abs(strength) > 3)
          fillRect(c, at, CorAspecto(Surface::Paper, true, false, 1, k));
        printGlyphInBox(c, a, at, QString(aspectGlyph(k)), 87, colour ? CorAspecto(Surface::Paper, true, false, 0, k) : 0);
      }
    }
  }
  for (int i = 1; i <= 12; ++i) {
    const Colour line = i == 1 ? 0 : kRowLine;
    LinhaH(c, y[static_cast<std::size_t>(i)], box.x1, box.x2 - 1, 1, line);
    LinhaV(c, x[static_cast<std::size_t>(i)], box.y1, box.y2 - 1, 1, line);
  }
  frameRect(c, box, 0);
}

void printDial(PageContext& p, const DialLayout& dial, bool colour, const ChartRecord& chart) {
  Canvas& c = p.canvas;
  const tAreaImpressao& a = p.frame.area;
  const bool vertical = dial.orientation <= 2;
  const Box& s = dial.scale;
  const int steps = std::max(1, dial.degree / std::max(1, dial.majorStep));
  Regua(c, dial.orientation, s, dial.degree, dial.majorStep, 0, 0, false, dial.degree);
  // Bodies 1..12 by their place on the dial.
  std::vector<std::pair<double, int>> bodies;
  for (int b = 1; b <= 12; ++b)
    bodies.push_back({normMod(chart.positions.longitude[static_cast<std::size_t>(b)], dial.degree), b});
  std::sort(bodies.begin(), bodies.end());
  FonteImpressora(c, a, kFontText, vertical ? 37 : 39, 0);
  const QFontMetrics digits(c.painter.font(), c.painter.device());
  if (vertical) {
    const double unit = double(s.height()) / steps;
    for (int j = 0; j <= steps; ++j) {
      const QString label = QString("%1").arg(j * dial.majorStep, dial.degree > 99 ? 3 : 2);
      TextoNoPonto(c, XPagina(a, dial.outer.x1, 130), iround(j * unit + s.y1) - digits.height() / 2, label);
    }
  } else {
    const int middle = (dial.outer.y1 + dial.outer.y2) / 2;
    for (int j = 0; j <= steps; ++j) {
      const int x = s.x1 + iround(j * s.width() / double(steps));
      TextoImpressora(c, XPagina(a, x, -150), YPagina(a, middle, 150), XPagina(a, x, 150), 0,
                      QString::number(j * dial.majorStep));
    }
    FonteGirada(c, 900);
    TextoNoPonto(c, XPagina(a, dial.outer.x1, 45), YPagina(a, dial.outer.y2, -140),
                 textOf("Dial") + " " + QString::number(dial.degree) + "º");
    FonteGirada(c, 0);
  }
  FonteImpressora(c, a, kFontSymbols, 80, 0);
  const QSize glyph = textExtent(c, "a");
  const int step = vertical ? glyph.height() : glyph.width();
  std::vector<int> exact, symbol, lengths;
  for (const auto& [place, body] : bodies) {
    const int e = vertical ? s.y1 + iround(s.height() / double(dial.degree) * place)
                           : s.x1 + iround(s.width() / double(dial.degree) * place);
    lengths.push_back(vertical ? step : dialSymbolLength(c, body, step));
    exact.push_back(e);
    symbol.push_back(e - lengths.back() / 2);
  }
  symbol = spreadDialSymbols(symbol, lengths, (vertical ? s.y2 : s.x2) - lengths.back() / 2);
  const int centre = (dial.outer.x1 + dial.outer.x2) / 2;
  const int middle = (dial.outer.y1 + dial.outer.y2) / 2;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const int body = bodies[i].second, e = exact[i], mid = symbol[i] + lengths[i] / 2;
    FonteImpressora(c, a, kFontSymbols, 80, bodyColour(body, colour));
    if (vertical) {
      Linha(c, centre, e, XPagina(a, centre, 50), e, 1, 0);
      Linha(c, XPagina(a, centre, 100), mid, XPagina(a, centre, 150), mid, 1, 0);
      Linha(c, XPagina(a, centre, 50), e, XPagina(a, centre, 100), mid, 1, 0);
      TextoNoPonto(c, XPagina(a, centre, 165), symbol[i], QString(bodyGlyph(body)));
    } else {
      Linha(c, e, middle, e, YPagina(a, middle, -34), 1, 0);
      Linha(c, mid, YPagina(a, middle, -68), mid, YPagina(a, middle, -101), 1, 0);
      Linha(c, e, YPagina(a, middle, -34), mid, YPagina(a, middle, -68), 1, 0);
      // The glyph centred in its stretch of the ruler, over its leader line.
      const QString glyph(bodyGlyph(body));
      TextoNoPonto(c, mid - textExtent(c, glyph).width() / 2, YPagina(a, middle, -260), glyph);
    }
  }
  if (vertical) {
    LinhaV(c, dial.outer.x1, dial.outer.y1, dial.outer.y2, 1, 0);
  } else {
    LinhaH(c, dial.outer.y1, dial.outer.x1, dial.outer.x2, 1, 0);
    LinhaV(c, dial.outer.x2, dial.outer.y1, dial.outer.y2, 1, 0);
  }
}

void printChartTables(PageContext& p, const tPaginaMapa& m, int code, const ChartRecord& chart,
                      const ChartRecord& dialChart) {
  printHeaderRow(p, m, code, chart);
  printPositions(p, m, code, chart);
  printFraming(p, m, chart);
  printHouses(p, m, chart);
  QString arc;
  if (symbolicCode(code) && p.job.tables.predictive)
    arc = qtext(formatAngle(":  Gºm'", p.job.tables.predictive->arcs.of(p.job.tables.symbolicKey)));
  printTimeAndPlace(p, m, code, chart, arc);
  printElements(p, m, chart);
  printAspectGrid(p, m.aspectGrid, m.colour, code, chart.aspects, shadesAspectCells(code));
  printDial(p, m.dial, m.colour, dialChart);
}

void printChartPage(PageContext& p, int code) {
  const PrintJob& job = p.job;
  const Workspace& work = *job.workspace;
  const tPaginaMapa m = layOutChartPage(p, code);
  const ChartRecord& current = work.slot(work.currentSlot());
  const int kind = chartPageKind(code, job.displayMode);
  PaperDrawing d;
  d.techniqueCode = code;
  d.pageKind = kind;
  d.displayMode = kind == 12 ? job.displayMode : 0;
  d.box = m.wheel;
  d.central = &current;
  if (kind == 12) {
    d.central = job.displayMode == 1 ? &work.slot(1) : &current;
    d.outer = job.displayMode == 1 ? &current : &work.slot(1);
  }
  if (job.scheme) d.paperSet = job.scheme->paper;
  d.options = wheelOptionsOf(*job.settings);
  d.aspect = p.frame.area.aspect;
  drawPaper(p.canvas, d);
  printChartTables(p, m, code, current, current);
}

}  // namespace velorin
