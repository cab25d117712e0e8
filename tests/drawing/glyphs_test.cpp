#include "drawing/glyphs.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <string>

namespace velorin {
namespace {

// ---- The character table -------------------------------------------------------------------

TEST(GlyphTable, CodesOfBodiesSignsAspectsAndMarks) {
  struct Case {
    const char* what;
    QChar got;
    char16_t want;
  };
  const Case cases[] = {
      {"Sun", bodyGlyph(1), u'a'},
      {"Pluto", bodyGlyph(10), u'j'},
      {"Pluto, second form", bodyGlyph(10, true), 0xE081},
      {"Mars, Pluto form asked", bodyGlyph(5, true), u'e'},
      {"Ceres after the South Node's 's'", bodyGlyph(19), u't'},
      {"Vulkanus", bodyGlyph(29), u'~'},
      {"Poseidon (code 0x7F)", bodyGlyph(30), 0xE07F},
      {"Isis (code 0x84)", bodyGlyph(31), 0xE084},
      {"South Node", bodyGlyph(32), u's'},
      {"no body 0", bodyGlyph(0), u' '},
      {"no body 33", bodyGlyph(33), u' '},
      {"Aries", signGlyph(1), u'A'},
      {"Pisces", signGlyph(12), u'L'},
      {"sign 13", signGlyph(13), u' '},
      {"conjunction", aspectGlyph(1), u'P'},
      {"sesquiquadrate", aspectGlyph(9), u'X'},
      {"vigintile has no symbol", aspectGlyph(10), u' '},
      {"biquintile has no symbol", aspectGlyph(15), u' '},
      {"parallel", aspectGlyph(16), u'Y'},
      {"conjunction and parallel", aspectGlyph(17), u'P'},
      {"square and parallel", aspectGlyph(20), u'S'},
      {"kind 32", aspectGlyph(32), u'Y'},
      {"no aspect", aspectGlyph(0), u' '},
      {"kind 33", aspectGlyph(33), u' '},
      {"Hindu neutral", hinduRelationGlyph(0, true), 161},
      {"Hindu friend, compound", hinduRelationGlyph(1, true), 163},
      {"Hindu enemy, compound", hinduRelationGlyph(-1, true), 163},
      {"Hindu friend, temporal", hinduRelationGlyph(1, false), 165},
      {"Hindu great enemy", hinduRelationGlyph(-2, true), 165},
      {"transit ring marker (0x88)", transitRingMarker(), 0xE088},
      {"code 0x9F", glyphCode(0x9F), 0xE09F},
      {"code 0xA0 stays", glyphCode(0xA0), 0xA0},
      {"code 0x7E stays", glyphCode(0x7E), u'~'},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got.unicode(), c.want) << c.what;
}

TEST(GlyphTable, StringsIndexAsTheGridsDo) {
  const QString bodies = bodyGlyphString();
  ASSERT_EQ(bodies.size(), 32);
  EXPECT_EQ(QSet<QChar>(bodies.begin(), bodies.end()).size(), 32) << "two bodies share a glyph";
  EXPECT_FALSE(bodies.contains(u' '));
  EXPECT_EQ(bodyGlyphString(true)[9], bodyGlyph(10, true));
  EXPECT_EQ(signGlyphString().size(), 12);

  const QString aspects = aspectGlyphString();
  ASSERT_EQ(aspects.size(), 32);
  EXPECT_EQ(aspects.left(16), aspects.mid(16));  // kinds 17..32 repeat 1..16
  EXPECT_EQ(aspects[15], QChar(u'Y'));           // the 16th character is the parallel
}

TEST(GlyphTable, ShortBodyNames) {
  EXPECT_EQ(bodyShortName(1), "Sol");
  EXPECT_EQ(bodyShortName(9), "Net");
  EXPECT_EQ(bodyShortName(12), "MC");
  EXPECT_EQ(bodyShortName(31), "Isi");
  EXPECT_EQ(bodyShortName(32), "NoS");
  EXPECT_TRUE(bodyShortName(0).isEmpty());
  EXPECT_TRUE(bodyShortName(33).isEmpty());
  QSet<QString> names;
  for (int b = 1; b <= 32; ++b) names.insert(bodyShortName(b));
  EXPECT_EQ(names.size(), 32);
}

// ---- The fonts -----------------------------------------------------------------------------

// Every character a font must hold.
QString symbolCharacters() {
  QString s = bodyGlyphString() + bodyGlyph(10, true) + signGlyphString();
  for (int k = 1; k <= 16; ++k)
    if (aspectGlyph(k) != u' ') s += aspectGlyph(k);
  return s + kNewMoonMarker + kFullMoonMarker + transitRingMarker() + kEarthGlyph +
         QStringLiteral("0123456789");
}

QString labelCharacters() {
  return bodyGlyphString() + bodyGlyph(10, true) + signGlyphString() + kDegreeMark + kMinuteMark +
         kRetrogradeMark + kStationaryMark + kEarthGlyph + hinduRelationGlyph(0, true) +
         hinduRelationGlyph(1, true) + hinduRelationGlyph(2, true) + QStringLiteral("0123456789");
}

QString textCharacters() {
  QString s;
  for (int c = 0x21; c <= 0x7E; ++c) s += QChar(c);
  for (int c = 0xA1; c <= 0xFF; ++c)
    if (c != 0xAD) s += QChar(c);  // the soft hyphen is invisible by design
  return s + QStringLiteral("–—‘’“”…€");
}

struct FontCase {
  const char* family;
  QString characters;
};

std::vector<FontCase> fontCases() {
  return {{kFontSymbols, symbolCharacters()},
          {kFontLargeSymbols, symbolCharacters()},
          {kFontLabels, labelCharacters()},
          {kFontText, textCharacters()}};
}

constexpr int kPixelSize = 64;

QString describe(const char* family, QChar ch) {
  return QStringLiteral("%1 U+%2").arg(family).arg(ch.unicode(), 4, 16, QChar(u'0'));
}

// The ink of an image: how many pixels are not white, and their bounding box.
struct Ink {
  int pixels = 0;
  QRect box;
};

Ink inkOf(const QImage& image) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(line[x]) < 224) {
        ++ink.pixels;
        ink.box |= QRect(x, y, 1, 1);
      }
    }
  }
  return ink;
}

QImage blankImage() {
  QImage image(4 * kPixelSize, 3 * kPixelSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

const QPointF kOrigin(kPixelSize, 2 * kPixelSize);  // pen position of the baseline

QImage renderGlyph(const QRawFont& raw, quint32 glyph) {
  QImage image = blankImage();
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes({glyph});
  run.setPositions({QPointF(0, 0)});
  QPainter p(&image);
  p.setPen(Qt::black);
  p.drawGlyphRun(kOrigin, run);
  return image;
}

QImage renderText(const QFont& font, const QString& text) {
  QImage image = blankImage();
  QPainter p(&image);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(kOrigin, text);
  return image;
}

QFont glyphFont(const char* family) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(kPixelSize);
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

class GlyphFonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A folder without the files fails, unless something already registered the faces.
    alreadyKnown_ = QFontDatabase::families().contains(kFontSymbols);
    QTemporaryDir empty;
    emptyFolderRegisters_ = registerGlyphFonts(empty.path());
    registered_ = registerGlyphFonts(QStringLiteral(VELORIN_GLYPH_FONT_DIR));
  }
  static inline bool alreadyKnown_ = false;
  static inline bool emptyFolderRegisters_ = false;
  static inline bool registered_ = false;
};

TEST_F(GlyphFonts, RegisterFromTheBuildFilesFolder) {
  EXPECT_TRUE(registered_);
  if (!alreadyKnown_) {
    EXPECT_FALSE(emptyFolderRegisters_);
  }
  const QStringList families = QFontDatabase::families();
  for (const QString& family : glyphFontFamilies())
    EXPECT_TRUE(families.contains(family)) << family.toStdString();
  EXPECT_TRUE(
      registerGlyphFonts(QStringLiteral(VELORIN_GLYPH_FONT_DIR)));  // a second call is harmless
}

// Each character is in the font itself (not borrowed from another font), is not the
// missing-glyph box, and paints ink that stays inside its advance and line box.
TEST_F(GlyphFonts, EveryCharacterDrawsItsOwnInkInsideItsBox) {
  ASSERT_TRUE(registered_);
  for (const FontCase& fc : fontCases()) {
    const QFont font = glyphFont(fc.family);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_EQ(raw.familyName(), QString::fromLatin1(fc.family));
    const QFontMetrics metrics(font);
    const QImage missing = renderGlyph(raw, 0);
    const QImage unmapped = renderText(font, QString(QChar(0xE0FE)));
    // Text faces may let a letter overhang its advance a little (j, f); symbols may not.
    const bool textFace = fc.family == std::string(kFontText);
    const double slack = textFace ? 0.12 * kPixelSize : 2;
    for (QChar ch : fc.characters) {
      SCOPED_TRACE(describe(fc.family, ch).toStdString());
      ASSERT_TRUE(raw.supportsCharacter(ch));
      EXPECT_TRUE(metrics.inFont(ch));
      const QList<quint32> glyphs = raw.glyphIndexesForString(QString(ch));
      ASSERT_EQ(glyphs.size(), 1);
      ASSERT_NE(glyphs[0], 0u);

      const QImage image = renderGlyph(raw, glyphs[0]);
      EXPECT_NE(image, missing);
      EXPECT_NE(renderText(font, QString(ch)), unmapped);
      const Ink ink = inkOf(image);
      EXPECT_GE(ink.pixels, 12);
      const double advance = raw.advancesForGlyphIndexes({glyphs[0]})[0].x();
      const QRectF box(kOrigin.x(), kOrigin.y() - raw.ascent(), advance,
                       raw.ascent() + raw.descent());
      EXPECT_TRUE(box.adjusted(-slack, -2, slack, 2).contains(QRectF(ink.box)))
          << "ink " << ink.box.x() << "," << ink.box.y() << " " << ink.box.width() << "x"
          << ink.box.height() << " outside box " << box.x() << "," << box.y() << " " << box.width()
          << "x" << box.height();
    }
  }
}

// The wheel centres symbols on their points by the line box: the ink of every body, sign and
// aspect symbol is centred on the middle of the line box, and no symbol dwarfs another.
TEST_F(GlyphFonts, SymbolsAreCentredAndAlikeInSize) {
  ASSERT_TRUE(registered_);
  QString symbols = bodyGlyphString() + bodyGlyph(10, true) + signGlyphString();
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 16}) symbols += aspectGlyph(k);
  for (const char* family : {kFontSymbols, kFontLabels, kFontLargeSymbols}) {
    const QRawFont raw = QRawFont::fromFont(glyphFont(family));
    const double middle = kOrigin.y() - (raw.ascent() - raw.descent()) / 2;
    for (QChar ch : symbols) {
      if (family == std::string(kFontLabels) && ch >= u'P' && ch <= u'Y') continue;
      SCOPED_TRACE(describe(family, ch).toStdString());
      const Ink ink = inkOf(renderGlyph(raw, raw.glyphIndexesForString(QString(ch))[0]));
      EXPECT_NEAR(ink.box.center().y() + 0.5, middle, 0.05 * kPixelSize);
      const int extent = std::max(ink.box.width(), ink.box.height());
      EXPECT_GE(extent, 0.40 * kPixelSize);
      EXPECT_LE(extent, 0.80 * kPixelSize);
    }
  }
}

// Not a check: with VELORIN_GLYPH_SHEET=file.png, writes every glyph of every font in cells of
// VELORIN_GLYPH_SHEET_CELL pixels (96 unless set), for a look by eye.
TEST_F(GlyphFonts, Sheet) {
  const QString path = qEnvironmentVariable("VELORIN_GLYPH_SHEET");
  if (path.isEmpty()) GTEST_SKIP() << "set VELORIN_GLYPH_SHEET to write the sheet";
  const int cell = qEnvironmentVariableIntValue("VELORIN_GLYPH_SHEET_CELL") > 0
                       ? qEnvironmentVariableIntValue("VELORIN_GLYPH_SHEET_CELL")
                       : 96;
  const int columns = 16;
  const std::vector<FontCase> cases = fontCases();
  int rows = 0;
  for (const FontCase& fc : cases) rows += 1 + (fc.characters.size() + columns - 1) / columns;
  QImage sheet(columns * cell, rows * cell, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  int row = 0;
  for (const FontCase& fc : cases) {
    p.setPen(Qt::darkBlue);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    p.drawText(QRect(0, row * cell, columns * cell, cell), Qt::AlignLeft | Qt::AlignBottom,
               QString::fromLatin1(fc.family) + QStringLiteral(": the line box middle in red, "
                                                               "baseline in green"));
    ++row;
    QFont font = glyphFont(fc.family);
    font.setPixelSize(cell * 2 / 3);
    p.setFont(font);
    const QFontMetrics m(font);
    for (int i = 0; i < fc.characters.size(); ++i) {
      const QRect r((i % columns) * cell, (row + i / columns) * cell, cell, cell);
      p.setPen(QColor(220, 220, 220));
      p.drawRect(r.adjusted(0, 0, -1, -1));
      p.setPen(QColor(255, 160, 160));
      p.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
      const int baseline = r.center().y() + (m.ascent() - m.descent()) / 2;
      p.setPen(QColor(140, 220, 140));
      p.drawLine(r.left(), baseline, r.right(), baseline);
      p.setPen(Qt::black);
      p.drawText(r, Qt::AlignCenter, QString(fc.characters[i]));
    }
    row += (fc.characters.size() + columns - 1) / columns;
  }
  p.end();
  ASSERT_TRUE(sheet.save(path));
}

}  // namespace
}  // namespace velorin
