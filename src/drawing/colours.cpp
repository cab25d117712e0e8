#include "drawing/colours.h"

#include <algorithm>
#include <cmath>

namespace velorin {

namespace {

constexpr Colour kAspectScreen[5][6] = {
    {0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0},
    {0x80FF80, 0xCCF0CC, 0x9DF7AC, 0x4DEA6A, 0x00E800, 0x00C000},
    {0xFFFF80, 0xFFB38E, 0xFF9966, 0xFF6D4E, 0xFF0000, 0xD60000},
    {0x0000FF, 0x75C0FF, 0x6699FF, 0x4E6DFF, 0x0000FF, 0x0000D6},
    {0xC0C0C0, 0xFFCCCC, 0xFF99C2, 0xD285B6, 0xFF4EAA, 0xCC0099}};
constexpr Colour kAspectPaper[5][6] = {
    {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
    {0x008000, 0x9FFFC4, 0x75FFA9, 0x4AFF8E, 0x20FF74, 0x00F45B},
    {0xF0E000, 0xFFDEB9, 0xF4A380, 0xF18658, 0xEE6931, 0xE15113},
    {0x0000FF, 0x9F9FFF, 0x7575FF, 0x4A4AFF, 0x2020FF, 0x0000F4},
    {0x79488C, 0xDAC2DC, 0xC9A8CC, 0xB98DBC, 0xA873AC, 0x955B99}};
constexpr Colour kGrey[6] = {0xFFFFFF, 0xE6E6E6, 0xCCCCCC, 0xB2B2B2, 0x808080, 0x4D4D4D};

int clampChannel(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

}  // namespace

Rgb splitColour(Colour c) {
  if (c < 0) return {};
  return {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
}

Colour makeColour(int r, int g, int b) {
  return std::clamp(r, 0, 255) | (std::clamp(g, 0, 255) << 8) | (std::clamp(b, 0, 255) << 16);
}

QColor toQColor(Colour c) {
  if (c < 0) return QColor(Qt::transparent);
  Rgb v = splitColour(c);
  return QColor(v.r, v.g, v.b);
}

Colour fromQColor(const QColor& c) {
  if (c.alpha() == 0) return kNoColour;
  return makeColour(c.red(), c.green(), c.blue());
}

Colour meanColour(Colour a, Colour b) {
  Rgb x = splitColour(a), y = splitColour(b);
  return makeColour((x.r + y.r) / 2, (x.g + y.g) / 2, (x.b + y.b) / 2);
}

ColourStep colourStep(Colour a, Colour b, int steps) {
  if (steps <= 0) steps = 1;
  Rgb x = splitColour(a), y = splitColour(b);
  return {static_cast<double>(y.r - x.r) / steps, static_cast<double>(y.g - x.g) / steps,
          static_cast<double>(y.b - x.b) / steps};
}

Colour colourAtStep(Colour a, const ColourStep& step, int k) {
  Rgb x = splitColour(a);
  return makeColour(clampChannel(x.r + k * step.r), clampChannel(x.g + k * step.g),
                    clampChannel(x.b + k * step.b));
}

namespace {
Colour shift(Colour c, int percent, bool up) {
  percent = std::clamp(percent, 0, 100);
  if (percent == 0) return c;
  if (percent == 100) return up ? 0xFFFFFF : 0;
  Rgb v = splitColour(c);
  auto move = [&](int ch) {
    int headroom = up ? 255 - ch : ch;
    int delta = std::max(8, static_cast<int>(std::lround(headroom * percent / 100.0)));
    return std::clamp(up ? ch + delta : ch - delta, 0, 255);
  };
  return makeColour(move(v.r), move(v.g), move(v.b));
}
}  // namespace

Colour brighten(Colour c, int percent) { return shift(c, percent, true); }
Colour darken(Colour c, int percent) { return shift(c, percent, false); }

void ColourStops::closeRing() {
  if (count < 1 || count > 12) return;
  colour[0] = colour[static_cast<std::size_t>(count)];
  colour[static_cast<std::size_t>(count) + 1] = colour[1];
}

int aspectFamily(int kind) {
  if (kind > 16) kind -= 16;
  switch (kind) {
    case 1: case 6: case 16: return 1;
    case 3: case 5: case 7: return 2;
    case 2: case 4: case 8: case 9: return 3;
    case 10: case 11: case 12: case 13: case 14: case 15: return 4;
    default: return 0;
  }
}

Colour CorAspecto(Surface surface, bool coloured, bool neutralAtShadeZero, int shade, int kind) {
  shade = std::clamp(shade, 0, 5);
  int family = aspectFamily(kind);
  bool paper = surface == Surface::Paper;
  if (family == 0 || (neutralAtShadeZero && shade == 0)) return paper ? 0xFFFFFF : 0xC0C0C0;
  if (!coloured) return kGrey[shade];
  return (paper ? kAspectPaper : kAspectScreen)[family][shade];
}

Colour CorTextoAspecto(Surface surface, int kind, int strength) {
  bool paper = surface == Surface::Paper;
  bool strong = strength >= 3 && strength <= 5;
  switch (aspectFamily(kind)) {
    case 1: return !paper && strength == 5 ? 0xE0F5E0 : 0x01693D;
    case 2: return paper ? (strong ? 0xFFFFB7 : 0xFF8800) : 0xFFFF00;
    case 3: return paper ? (strong ? 0xD5F9FF : 0x0000EA) : (strong ? 0xD2F2FF : 0x2020FF);
    case 4: return 0x800080;
    default: return 0x000000;
  }
}

Colour CorCorpo(int body, Surface surface) {
  bool paper = surface == Surface::Paper;
  if (body == 1) return paper ? 0x0000FF : 0x008BFD;
  if (body == 2) return paper ? 0xFFFF00 : 0xFFFF80;
  return paper ? 0x000000 : 0xE6FFFF;
}

Colour bodyCellTint(int body, int index) {
  if (body == 1) return index == 0 ? 0xCACAFF : 0xAAAAFF;
  if (body == 2) return index == 0 ? 0xFFFFCE : 0xFFFFBF;
  return index == 0 ? 0xDFDFDF : 0xD8D8D8;
}

double relativeLuminance(Colour c) {
  const Rgb rgb = splitColour(c);
  auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb.r) + 0.7152 * linear(rgb.g) + 0.0722 * linear(rgb.b);
}

double contrastRatio(Colour a, Colour b) {
  const double x = relativeLuminance(a), y = relativeLuminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

Colour readableOn(Colour ink, std::initializer_list<Colour> backgrounds, double ratio) {
  return readableOn(ink, std::vector<Colour>(backgrounds), ratio);
}

Colour readableOn(Colour ink, const std::vector<Colour>& backgrounds, double ratio) {
  auto worst = [&](Colour c) {
    double least = 21;
    for (Colour b : backgrounds) least = std::min(least, contrastRatio(c, b));
    return least;
  };
  if (ink < 0 || worst(ink) >= ratio) return ink;
  const Rgb rgb = splitColour(ink);
  auto towards = [&](int target, int step) {
    auto mix = [&](int v) { return v + (target - v) * step / 20; };
    return makeColour(mix(rgb.r), mix(rgb.g), mix(rgb.b));
  };
  for (int step = 1; step <= 20; ++step) {
    const Colour darker = towards(0, step), lighter = towards(255, step);
    const bool dark = worst(darker) >= ratio, light = worst(lighter) >= ratio;
    if (dark && light) return worst(darker) >= worst(lighter) ? darker : lighter;
    if (dark) return darker;
    if (light) return lighter;
  }
  return worst(0) >= worst(0xFFFFFF) ? 0 : 0xFFFFFF;
}

}  // namespace velorin
