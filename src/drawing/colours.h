#pragma once
#include <vector>
#include <initializer_list>
// Colours as the system stores them: a 24-bit RGB value in a 32-bit integer, red in the low
// byte (0x0000FF is pure red, 0xFF0000 pure blue); -1 is no colour. The fixed colour tables of
// aspect lines, aspect glyphs and body glyphs, and the colour arithmetic of gradients.
#include <array>
#include <cstdint>

#include <QColor>

namespace velorin {

using Colour = std::int32_t;
inline constexpr Colour kNoColour = -1;

struct Rgb {
  int r = 0, g = 0, b = 0;
};
Rgb splitColour(Colour c);  // a negative colour splits as black
Colour makeColour(int r, int g, int b);
QColor toQColor(Colour c);  // no colour is transparent
Colour fromQColor(const QColor& c);

Colour meanColour(Colour a, Colour b);
// The per-channel step from a to b over n steps, and the colour at step k of it.
struct ColourStep {
  double r = 0, g = 0, b = 0;
};
ColourStep colourStep(Colour a, Colour b, int steps);
Colour colourAtStep(Colour a, const ColourStep& step, int k);
// Moves every channel towards white or black by p percent of its headroom (at least 8).
// Legibility (WCAG 2): the relative luminance of a colour, the contrast ratio of two (1 to 21),
// and an ink moved towards black or white, whichever needs the smaller step, until it stands out
// from every given background by the ratio (an ink that already does is kept). Text needs 4.5,
// a glyph 3.
double relativeLuminance(Colour c);
double contrastRatio(Colour a, Colour b);
inline constexpr double kTextContrast = 4.5;
inline constexpr double kGlyphContrast = 3.0;
Colour readableOn(Colour ink, std::initializer_list<Colour> backgrounds, double ratio);
Colour readableOn(Colour ink, const std::vector<Colour>& backgrounds, double ratio);
Colour brighten(Colour c, int percent);
Colour darken(Colour c, int percent);

// A colour-stop list: the count n (0..13) and entries 0..13; entries 1..n hold the colours.
struct ColourStops {
  int count = 0;
  std::array<Colour, 14> colour{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // Entry 0 repeats the last colour and entry n + 1 the first, for rings.
  void closeRing();
};

enum class Surface { Screen, Paper };

// Aspect line colour by family and shade 0..5; kind 0 (or shade 0 when asked) is neutral.
Colour CorAspecto(Surface surface, bool coloured, bool neutralAtShadeZero, int shade, int kind);
// Colour of an aspect glyph in a grid cell by kind and strength.
Colour CorTextoAspecto(Surface surface, int kind, int strength);
// Colour of a body glyph.
Colour CorCorpo(int body, Surface surface);
// Tint of a body's cell in printed tables (index 0 and 1 of the pair).
Colour bodyCellTint(int body, int index);

// The aspect family of a kind: 0 none, 1 neutral, 2 harmonious, 3 tense, 4 minor.
int aspectFamily(int kind);

}  // namespace velorin
