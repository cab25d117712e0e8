/*
 * Draws the dial picture: the dial strip and, to its right, the framing list, on a background
 * fill. The dial layout comes from the form layout's dial section or, failing that, from the
 * shipped boxes. On the strip, the longitudes of bodies 1..12 are reduced by the dial's degree and
 * sorted, then placed along a ruler. Overlapping symbols are spread apart and tied back to their
 * exact points by leader lines. drawTitle supplies the gradient title band for both the strip and
 * the list, and drawDialPicture paints the background before the strip and the list so that it
 * stays underneath.
 */
#include "drawing/dial_strip.h"

#include <algorithm>
#include <cmath>

#include "config/form_layout.h"
#include "drawing/chart_panels.h"
#include "drawing/glyphs.h"
#include "foundations/angles.h"

namespace velorin {

namespace {

// Rounds halves away from zero, as std::lround does.
int iround(double v) { return static_cast<int>(std::lround(v)); }
std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr Colour kOtherBodies = 0xA0FFFF;
// Glyph sizes that keep the twelve symbols of the dial and the sixteen of the framing list apart
// in a picture 380 pixels high.
constexpr int kDialGlyphPixels = 26;
constexpr int kFramingGlyphPixels = 19;

// Bodies 1 and 2 take their screen body colour; every other body shares the one fixed colour.
Colour stripColour(int body) { return body <= 2 ? CorCorpo(body, Surface::Screen) : kOtherBodies; }

Box boxOf(const CpIni& e) { return {e.left, e.top, e.left + e.width, e.top + e.height}; }

// Orientation 2 and any value outside 1..4 read section "DialVD".
const char* sectionOf(int orientation) {
  switch (orientation) {
    case 1: return "DialVE";
    case 3: return "DialHS";
    case 4: return "DialHI";
    default: return "DialVD";
  }
}

// The title band: a dark gradient with the title in bold white.
void drawTitle(Canvas& c, const Box& box, bool vertical, const QString& text) {
  // A vertical dial has a title band across its top, with the text written inside. A horizontal
  // dial's band is a narrow column, so the text runs vertically, centred by the height of "0". For
  // example, band {10,15,26,120} with a text height of 13 gives x = 10 + 3/2 = 11.
  Degrade2(c, vertical ? 1 : 0, box, 0x757575, 0x0F0F0F);
  DefineFonte(c, "Arial", -11, kBold, 0xFFFFFF);
  if (vertical) {
    TextoNaCaixa(c, 0, box, text);
  } else {
    verticalText(c, box.x1 + (box.width() - textExtent(c, "0").height()) / 2, box.y1, box.y2, text);
  }
}

}  // namespace

// Any orientation other than 1, 3 or 4 gets the default boxes; framed stays false.
DialLayout defaultDialLayout(int orientation) {
  DialLayout d;
  d.orientation = orientation;
  switch (orientation) {
    case 1: d.outer = {10, 15, 170, 365}; d.scale = {110, 42, 130, 352}; d.title = {10, 15, 170, 31}; break;
    case 3: d.outer = {10, 15, 370, 120}; d.scale = {40, 70, 350, 90}; d.title = {10, 15, 26, 120}; break;
    case 4: d.outer = {10, 15, 370, 120}; d.scale = {40, 40, 350, 60}; d.title = {10, 15, 26, 120}; break;
    default: d.outer = {10, 15, 170, 365}; d.scale = {40, 42, 60, 352}; d.title = {10, 15, 170, 31}; break;
  }
  return d;
}

DialLayout dialLayout(const IniStore& layout, int orientation) {
  DialLayout d = defaultDialLayout(orientation);
  const char* section = sectionOf(orientation);
  const auto outer = readLayoutEntry(layout, section, "C001");
  const auto scale = readLayoutEntry(layout, section, "C002");
  // C001 and C002 must both be present with positive sizes, otherwise the whole shipped layout is
  // kept. Only the optional title box C004 may be missing.
  if (!outer || !scale || outer->width <= 0 || outer->height <= 0 || scale->width <= 0 || scale->height <= 0)
    return d;
  d.outer = boxOf(*outer);
  d.framed = outer->type == 1;
  d.scale = boxOf(*scale);
  if (const auto title = readLayoutEntry(layout, section, "C004"); title && title->width > 0) d.title = boxOf(*title);
  return d;
}

// Follows chart.order slots 1..32, so the list keeps that order. Bodies outside 1..15 and 18, and
// bodies not computed, are skipped.
std::vector<int> framingList(const ChartRecord& chart) {
  std::vector<int> bodies;
  for (int i = 1; i <= 32; ++i) {
    const int b = chart.order[at(i)];
    if (((b >= 1 && b <= 15) || b == 18) && chart.positions.computed[at(b)]) bodies.push_back(b);
  }
  return bodies;
}

// Example with lengths 8: exact {30,32,34} and limit 40 become {30,38,46} in the forward pass. The
// last is pulled back to 40, then 38 moves to 32 and 30 moves to 24, giving {24,32,40}. Empty
// input gives an empty result.
std::vector<int> spreadDialSymbols(const std::vector<int>& exact, const std::vector<int>& lengths, int limit) {
  std::vector<int> at = exact;
  for (std::size_t i = 1; i < at.size(); ++i) at[i] = std::max(at[i], at[i - 1] + lengths[i - 1]);
  if (!at.empty() && at.back() > limit) {
    at.back() = limit;
    for (std::size_t i = at.size() - 1; i-- > 0;) {
      if (at[i] <= at[i + 1] - lengths[i]) break;  // this one already has room
      at[i] = at[i + 1] - lengths[i];
    }
  }
  return at;
}

int dialSymbolLength(Canvas& c, int body, int step) {
  const QSize own = textExtent(c, QString(bodyGlyph(body)));
  return std::max(step, own.width() + own.height() / 8);
}

QSize dialPictureSize() { return {300, 380}; }

void drawDialPicture(Canvas& c, const DialLayout& dial, const ChartRecord& chart, Colour background) {
  const QSize size = dialPictureSize();
  fillRect(c, {0, 0, size.width(), size.height()}, background);
  drawDialStrip(c, dial, chart);
  drawFramingList(c, chart);
}

void drawDialStrip(Canvas& c, const DialLayout& d, const ChartRecord& chart) {
  const bool vertical = d.orientation <= 2;
  std::vector<std::pair<double, int>> bodies;
  // Sorting the pairs orders the bodies by reduced place; ties fall back to body index.
  for (int b = 1; b <= 12; ++b) bodies.push_back({normMod(chart.positions.longitude[at(b)], d.degree), b});
  std::sort(bodies.begin(), bodies.end());
  DefineFonte(c, "Arial", -13, 0, 0x800080);
  Regua(c, d.orientation, d.scale, d.degree, d.majorStep, 0xFFFFFF, 1, true, d.degree);

  DefineFonte(c, kFontLabels, -kDialGlyphPixels, 0, 0);
  const QSize glyph = textExtent(c, "a");
  const int h = glyph.height();
  // On a vertical ruler every symbol takes the same slot of 1.18 widths of "a". On a horizontal
  // ruler each symbol is measured on its own.
  const int a = vertical ? iround(glyph.width() * 1.18) : glyph.width();
  const int s0 = vertical ? d.scale.y1 : d.scale.x1, length = vertical ? d.scale.height() : d.scale.width();
  std::vector<int> exact, start, lengths;
  for (const auto& [place, body] : bodies) {
    lengths.push_back(vertical ? a : dialSymbolLength(c, body, a));
    // Example: a ruler 310 pixels long on a 30° dial puts 15° at s0 + 155.
    exact.push_back(s0 + iround(length / double(d.degree) * place));
    start.push_back(exact.back() - iround(lengths.back() / 2.0));
  }
  // The last symbol may start no later than the ruler's end less half its length and 2 pixels.
  start = spreadDialSymbols(start, lengths, s0 + length - iround(lengths.back() / 2.0) - 2);
  const int g = vertical ? 18 : 12;
  // Stub length at both ends of a leader line: 6 pixels on vertical dials and 4 on horizontal
  // ones. Orientations 1 and 4 are negative, so the stubs point the other way.
  const int t = (d.orientation == 1 || d.orientation == 4) ? -(g / 3) : g / 3;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const int body = bodies[i].second, e = exact[i], m = start[i] + lengths[i] / 2;
    // Leader lines tie a displaced symbol to its point on the ruler.
    if (vertical) {
      const int x0 = d.orientation == 2 ? d.scale.x2 + 1 : d.scale.x1 - 2;
      const int x1 = d.orientation == 2 ? d.scale.x2 + 22 : x0 - g;
      Linha(c, x0, e, x0 + t, e, 1, 0x808080);
      Linha(c, x1 - t, m, x1, m, 1, 0x808080);
      Linha(c, x0 + t, e, x1 - t, m, 1, 0x808080);
    } else {
      const int y0 = d.orientation == 3 ? d.scale.y1 - 1 : d.scale.y2 + 1;
      const int y1 = d.orientation == 3 ? d.scale.y1 - 15 : d.scale.y2 + 15;
      Linha(c, e, y0, e, y0 - t, 1, 0x808080);
      Linha(c, m, y1, m, y1 + t, 1, 0x808080);
      Linha(c, e, y0 - t, m, y1 + t, 1, 0x808080);
    }
    DefineFonte(c, kFontLabels, -kDialGlyphPixels, 0, stripColour(body));
    Box box;
    if (vertical) {
      const int left = d.orientation == 2 ? d.scale.x2 + 24 : d.scale.x1 - iround(1.2 * g) - a;
      box = {left, m - h / 2, left + a, m - h / 2 + h};
    } else {
      const int top = d.orientation == 3 ? d.scale.y1 - iround(1.4 * h) : d.scale.y2 + iround(0.78 * h);
      box = {start[i], top, start[i] + lengths[i], top + h};
    }
    TextoNaCaixa(c, 4, box, QString(bodyGlyph(body)), 0, true);
  }
  // The bevel frame and then the title are drawn after the symbols, so they lie on top.
  if (d.framed) Moldura3D(c, d.outer, -1);
  drawTitle(c, d.title, vertical, textOf("Dial") + " " + QString::number(d.degree) + "º");
}

void drawFramingList(Canvas& c, const ChartRecord& chart) {
  drawTitle(c, {184, 15, 281, 31}, true, textOf("Enquadramento"));
  frameRect(c, {183, 32, 283, 365}, 0x808080);
  frameRect(c, {184, 33, 282, 364}, 0xFFFFFF);
  Degrade2(c, 1, {208, 40, 220, 357}, 0x535353, 0xC0C0C0);
  int y = 34;
  // Rows are 20 pixels apart from y 34, so sixteen bodies end at y 354, inside the frame's edge at
  // 364.
  for (int body : framingList(chart)) {
    DefineFonte(c, kFontLabels, -kFramingGlyphPixels, 0, stripColour(body));
    TextoNaCaixa(c, 0, {232, y, 268, y + 20}, QString(bodyGlyph(body)), 0, true);
    y += 20;
  }
}

}  // namespace velorin
