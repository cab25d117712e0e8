/*
 * Checks colour helpers, drawing primitives, colour-scheme rules and contrast. Colours are
 * integers with red in the low byte, and Qt colours are reached only through toQColor. The
 * primitives draw through a Canvas that pairs a QPainter with a Surface; the tests read the result
 * back from a white QImage.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "drawing/colour_schemes.h"
#include "drawing/colours.h"
#include "drawing/primitives.h"

namespace velorin {
namespace {

// The colour depends on surface, colour on or off, neutral-at-zero, shade and aspect kind. Shades
// above 5 count as 5. Kind 0 gives each surface's neutral, and colour off gives one grey whatever
// the kind.
TEST(Colours, AspectColoursByFamilyShadeAndSurface) {
  struct Case {
    Surface surface;
    bool coloured, neutralAtZero;
    int shade, kind;
    Colour want;
  };
  const Case cases[] = {
      {Surface::Screen, true, false, 0, 5, 0xFFFF80},   // trine
      {Surface::Screen, true, false, 0, 20, 0x0000FF},  // square + parallel counts as square
      {Surface::Screen, true, false, 3, 1, 0x4DEA6A},
      {Surface::Screen, true, false, 9, 13, 0xCC0099},  // shade above 5 counts as 5
      {Surface::Screen, true, false, 2, 0, 0xC0C0C0},   // no aspect
      {Surface::Paper, true, false, 2, 0, 0xFFFFFF},
      {Surface::Screen, true, true, 0, 4, 0xC0C0C0},    // neutral at shade 0 when asked
      {Surface::Paper, true, false, 0, 3, 0xF0E000},
      {Surface::Screen, false, false, 4, 4, 0x808080},  // grey when colour is off
  };
  for (const Case& c : cases)
    EXPECT_EQ(CorAspecto(c.surface, c.coloured, c.neutralAtZero, c.shade, c.kind), c.want)
        << c.kind << " shade " << c.shade;
  EXPECT_EQ(CorTextoAspecto(Surface::Screen, 1, 5), 0xE0F5E0);
  EXPECT_EQ(CorTextoAspecto(Surface::Paper, 3, 4), 0xFFFFB7);
  // Shade 0 gives black text.
  EXPECT_EQ(CorTextoAspecto(Surface::Screen, 0, 4), 0x000000);
  EXPECT_EQ(CorCorpo(1, Surface::Screen), 0x008BFD);
  EXPECT_EQ(CorCorpo(7, Surface::Paper), 0x000000);
}

TEST(Colours, ChannelsStepsAndShades) {
  // Channels go in as red, green, blue, and red lands in the low byte.
  EXPECT_EQ(makeColour(255, 0, 0), 0x0000FF);  // red in the low byte
  Rgb blue = splitColour(0xFF0000);
  EXPECT_EQ(blue.b, 255);
  EXPECT_EQ(blue.r, 0);
  EXPECT_EQ(toQColor(0x0000FF), QColor(255, 0, 0));
  // Each channel is averaged: 0x00 and 0xFE give 0x7F.
  EXPECT_EQ(meanColour(0x000000, 0xFEFEFE), 0x7F7F7F);
  // Splits the change into 4 steps. Step 2 lands halfway, red 128, and step 4 reaches the target
  // exactly.
  ColourStep step = colourStep(0x000000, 0x0000FF, 4);
  EXPECT_EQ(colourAtStep(0x000000, step, 4), 0x0000FF);  // the last step reaches the colour
  EXPECT_EQ(colourAtStep(0x000000, step, 2), makeColour(128, 0, 0));
  EXPECT_EQ(brighten(0x000000, 0), 0x000000);
  // A 100 amount saturates every channel, to white when brightening and black when darkening.
  EXPECT_EQ(brighten(0x123456, 100), 0xFFFFFF);
  EXPECT_EQ(darken(0x123456, 100), 0x000000);
  // Red clamps at 255 while the zero channels rise to 26.
  EXPECT_EQ(brighten(makeColour(250, 0, 0), 10), makeColour(255, 26, 26));  // at least 8 a step
}

TEST(Primitives, BoxesPointsAndScreenAngles) {
  Box box{0, 0, 200, 100};
  // A scale of 10000 is the whole box, and 5000 halves it about its centre: 200 by 100 becomes x
  // 50..150, y 25..75. A scale of 0 also means the whole box.
  Box half = scaledBox(box, 5000);
  EXPECT_EQ(half.x1, 50);
  EXPECT_EQ(half.x2, 150);
  EXPECT_EQ(half.y1, 25);
  EXPECT_EQ(half.y2, 75);
  Box whole = scaledBox(box, 0);
  EXPECT_EQ(whole.x2, 200);
  // Angle 90 gives the top centre and 180 the left middle: angles run counter-clockwise from the
  // right with y growing downward. A scale of 20000 is held to the box edge.
  EXPECT_EQ(PontoNaElipse(10000, box, 90), QPoint(100, 0));
  EXPECT_EQ(PontoNaElipse(10000, box, 180), QPoint(0, 50));
  EXPECT_EQ(PontoNaElipse(20000, box, 0), QPoint(200, 50));  // scale beyond the box is clipped
  // The sign of the reference starts at 165 degrees, the zodiac counter-clockwise.
  EXPECT_DOUBLE_EQ(AngulodeTela(30, 29.0 + 40.0 / 60), 29.0 + 40.0 / 60 - 30 + 165);
  // The screen angle is longitude minus reference plus 165: 100 - 90 + 165 = 175.
  EXPECT_DOUBLE_EQ(AngulodeTela(90, 100), 175);
  EXPECT_DOUBLE_EQ(AngulodeTela(90, 120), 195);
  // 200 - 0 + 165 = 365, which wraps to 5.
  EXPECT_NEAR(AngulodeTela(0, 200), 5, 1e-9);
}

// The 3-pixel line covers rows 4 to 6 below its y, and both end columns 5 and 10. The pixels
// outside that band stay white.
TEST(Primitives, LinesFillAndTransparentBrush) {
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    Canvas c{painter, Surface::Screen};
    Linha(c, 10, 4, 5, 4, 3, 0x000000);  // width 3 from x = 10 back to 5: rows 4..6, x 5..10
    Elipse(c, 10000, {0, 12, 8, 19}, 1, kNoColour, kNoColour);  // no brush, no pen: nothing
  }
  for (int y = 4; y <= 6; ++y)
    for (int x = 5; x <= 10; ++x) EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
  EXPECT_EQ(image.pixelColor(4, 5), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(11, 5), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(5, 7), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(4, 15), QColor(Qt::white));
}

// A black-to-white band over x 0..100: near black at the left, near white at the right, about
// mid-grey in the middle. The red channel never falls from left to right.
TEST(Primitives, GradientBandsRunBetweenTheStops) {
  QImage image(101, 10, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    Canvas c{painter, Surface::Screen};
    Degrade2(c, 0, {0, 0, 100, 9}, 0x000000, 0xFFFFFF);
  }
  EXPECT_LT(image.pixelColor(0, 5).red(), 10);
  EXPECT_GT(image.pixelColor(100, 5).red(), 245);
  EXPECT_NEAR(image.pixelColor(50, 5).red(), 128, 8);
  for (int x = 1; x <= 100; ++x) EXPECT_GE(image.pixelColor(x, 5).red(), image.pixelColor(x - 1, 5).red());
}

// The painter is ended before the pixels are read. The first ink must fall within 4 pixels of the
// box's left edge at x 20.
TEST(Primitives, TextInABoxFallsBackWhenTooNarrow) {
  QImage image(200, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  Canvas c{painter, Surface::Screen};
  DefineFonte(c, "DejaVu Sans", -14, 0, 0);
  // A box narrower than the text: centred text starts at the box's left edge instead.
  TextoNaCaixa(c, 0, {20, 10, 30, 50}, "Saturno");
  painter.end();
  int leftmostInk = 200;
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 60; ++y)
      if (image.pixelColor(x, y).red() < 128) leftmostInk = std::min(leftmostInk, x);
  EXPECT_GE(leftmostInk, 20);
  EXPECT_LE(leftmostInk, 24);
}

// Band type 1 caps the count at 4, types 6 and 7 force 2, and band type 2 with 13 colours resets
// to type 0 with one colour.
TEST(ColourSchemes, CountRuleAndSignColours) {
  ColourSet s;
  s.bandType = 1;
  s.colourCount = 6;
  normaliseColourCount(s);
  EXPECT_EQ(s.colourCount, 4);
  s.bandType = 6;
  s.colourCount = 5;
  normaliseColourCount(s);
  EXPECT_EQ(s.colourCount, 2);
  s.bandType = 7;
  s.colourCount = 3;
  normaliseColourCount(s);
  EXPECT_EQ(s.colourCount, 2);
  s.bandType = 2;
  s.colourCount = 13;
  normaliseColourCount(s);
  EXPECT_EQ(s.bandType, 0);
  EXPECT_EQ(s.colourCount, 1);

  // With two colours the signs alternate: odd signs take colour 1, even signs colour 2. Entries 0
  // and 13 repeat signs 12 and 1 so neighbours wrap around.
  ColourSet two;
  two.bandType = 1;
  two.colourCount = 2;
  two.stops.colour[1] = 0x111111;
  two.stops.colour[2] = 0x222222;
  ColourStops signs = signColours(two);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(signs.colour[static_cast<std::size_t>(i)], i % 2 ? 0x111111 : 0x222222) << i;
  EXPECT_EQ(signs.colour[0], signs.colour[12]);
  EXPECT_EQ(signs.colour[13], signs.colour[1]);
}

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

// Black on white gives the maximum ratio of 21. readableOn returns an ink that reaches the ratio
// on the given grounds, and keeps the ink unchanged when it already passes.
TEST(Contrast, RatiosAndLegibleInks) {
  EXPECT_NEAR(contrastRatio(0x000000, 0xFFFFFF), 21, 1e-9);
  EXPECT_NEAR(contrastRatio(0x777777, 0xFFFFFF), 4.48, 0.01);
  // Inks that fail on their grounds, as the grids had them: the Moon's cyan on light grey,
  // black on dark blue (colours are 0xBBGGRR); and one that passes and stays.
  struct Case {
    Colour ink, ground;
    double ratio;
  };
  const Case cases[] = {{CorCorpo(2, Surface::Screen), 0xC0C0C0, kGlyphContrast},
                        {0x000000, 0x800000, kGlyphContrast},
                        {0xFFFF00, 0xC0C0C0, kTextContrast},
                        {0x000000, 0xFFFFFF, kTextContrast}};
  for (const Case& c : cases) {
    const Colour ink = readableOn(c.ink, {c.ground}, c.ratio);
    EXPECT_GE(contrastRatio(ink, c.ground), c.ratio) << std::hex << c.ink << " on " << c.ground;
    if (contrastRatio(c.ink, c.ground) >= c.ratio) {
      EXPECT_EQ(ink, c.ink);
    }
  }
}

}  // namespace
}  // namespace velorin
