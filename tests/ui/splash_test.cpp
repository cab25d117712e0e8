/*
 * Checks the start-up splash screen. It is a frameless 422x246 window whose version and wait texts
 * follow the chosen language. Between two languages its drawn picture differs only in the corner
 * that holds the texts. A picture file that loads replaces the drawing, and a missing file falls
 * back to it.
 */
#include "ui/splash.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

namespace velorin {
namespace {

// Counts the distinct colours inside an inclusive rectangle. A count above 500 tells a drawn
// picture apart from a flat fill.
int distinctColours(const QImage& image, const QRect& area) {
  QSet<QRgb> colours;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) colours.insert(image.pixel(x, y));
  return colours.size();
}

TEST(Splash, ABorderlessScreenOfItsOwnSizeWithTheTextsOfTheLanguage) {
  TfSplash portuguese(startUpScreenTexts(9, "0.1.0"));
  EXPECT_EQ(portuguese.size(), QSize(422, 246));
  EXPECT_TRUE(portuguese.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(portuguese.versionLine(), "Versão 0.1.0");
  EXPECT_EQ(portuguese.waitText(), "Por favor, aguarde... ");

  TfSplash german(startUpScreenTexts(kGerman, "0.1.0"));
  EXPECT_EQ(german.waitText(), "Bitte warten... ");

  // The picture is drawn (a sky, a wheel, the name), and the texts show in their corner.
  const QImage pt = portuguese.image(), de = german.image();
  ASSERT_EQ(pt.size(), QSize(422, 246));
  EXPECT_GT(distinctColours(pt, pt.rect()), 500);
  const QRect texts(20, 190, 230, 50), wheel(220, 20, 200, 200);
  EXPECT_NE(pt.copy(texts), de.copy(texts));
  // The wheel area is the same in both languages, so only the text corner depends on the language.
  EXPECT_EQ(pt.copy(wheel), de.copy(wheel));
}

TEST(Splash, APictureFileTakesThePlaceOfTheDrawnOne) {
  QImage plain(100, 60, QImage::Format_RGB32);
  plain.fill(QColor(10, 120, 30));
  QTemporaryDir dir;
  const QString file = dir.filePath("SPLASH.BMP");
  ASSERT_TRUE(plain.save(file, "BMP"));
  TfSplash splash(startUpScreenTexts(0, "1"), file);
  const QImage image = splash.image();
  EXPECT_EQ(image.size(), QSize(422, 246));
  // The point (300, 40) lies beyond the file's 100x60 size yet shows its colour, so the file's
  // picture covers the whole screen.
  EXPECT_EQ(QColor(image.pixel(300, 40)), QColor(10, 120, 30));

  TfSplash missing(startUpScreenTexts(0, "1"), "/no/such/SPLASH.BMP");
  // A file that cannot be read leaves the drawn picture, as its many colours show.
  EXPECT_GT(distinctColours(missing.image(), QRect(0, 0, 422, 246)), 500);
}

}  // namespace
}  // namespace velorin
