/*
 * Shows the start-up window. Its picture is loaded from a file, scaled to the fixed size, or drawn
 * by drawSplashPicture when no file loads. TfSplash paints the picture with the version line and
 * the wait text laid over it, and image() redraws that overlay on a copy each time. showCentred
 * places the window on the primary screen and paints it at once, so it is visible before the
 * caller goes on with the start-up work.
 */
#include "ui/splash.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <cmath>
#include <numbers>

#include "data/program_paths.h"
#include "drawing/glyphs.h"

namespace velorin {

namespace {

const QColor kGold(217, 180, 90);
const QColor kSkyTop(12, 24, 58);
const QColor kSkyBottom(44, 20, 82);

// The element colours of the signs, Aries (fire) onwards: fire, earth, air, water.
const QColor kElements[4] = {QColor(200, 70, 50), QColor(90, 150, 80), QColor(220, 200, 90),
                             QColor(70, 120, 210)};

// Pixel coordinates in the fixed-size picture: the signs sit in the band between radii 72 and 94,
// and the aspect figure sits inside radius 44.
const QPointF kWheelCentre(318, 120);
constexpr double kOuterRadius = 94, kBandRadius = 72, kInnerRadius = 44;

// Angle 0 points left of the centre, and 90 points straight down, because screen y grows downward.
// For example, onCircle(94, 0) is (224, 120) and onCircle(94, 90) is (318, 214).
QPointF onCircle(double radius, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  // Aries rises on the left, the signs follow counter-clockwise, as on a chart.
  return kWheelCentre + QPointF(-radius * std::cos(a), radius * std::sin(a));
}

// Sizes are set in pixels, so the text fits the fixed-pixel picture whatever the screen's DPI is.
QFont pixelFont(const QString& family, int pixels, int weight = QFont::Normal) {
  QFont f(family);
  f.setPixelSize(pixels);
  f.setWeight(static_cast<QFont::Weight>(weight));
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

void drawStars(QPainter& p) {
  // A fixed sky: the same stars at every start.
  unsigned seed = 20260611u;
  // A linear congruential step that wraps modulo 2^32 through unsigned overflow. Its top 24 bits
  // divided by 2^24 give a value in [0, 1).
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / double(1u << 24);
  };
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 90; ++i) {
    const QPointF at(next() * TfSplash::kWidth, next() * TfSplash::kHeight);
    // Radii run from 0.4 to 1.5; multiplying two draws makes small stars far more common. Alpha
    // runs from 60 to 209.
    const double size = 0.4 + 1.1 * next() * next();
    p.setBrush(QColor(255, 255, 255, 60 + static_cast<int>(150 * next())));
    p.drawEllipse(at, size, size);
  }
}

void drawWheel(QPainter& p) {
  // A halo that reaches 26 pixels beyond the outer circle and fades to transparent.
  QRadialGradient glow(kWheelCentre, kOuterRadius + 26);
  glow.setColorAt(0, QColor(120, 110, 200, 90));
  glow.setColorAt(1, QColor(120, 110, 200, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(kWheelCentre, kOuterRadius + 26, kOuterRadius + 26);

  // The sign band: twelve sectors tinted by element.
  for (int sign = 0; sign < 12; ++sign) {
    QPainterPath sector;
    const QRectF outer(kWheelCentre - QPointF(kOuterRadius, kOuterRadius),
                       QSizeF(2 * kOuterRadius, 2 * kOuterRadius));
    const QRectF band(kWheelCentre - QPointF(kBandRadius, kBandRadius),
                      QSizeF(2 * kBandRadius, 2 * kBandRadius));
    // Qt's angles run counter-clockwise from three o'clock; ours from nine o'clock.
    const double start = 180 + sign * 30;
    // The outer arc runs forward 30 degrees, the band arc comes back 30 degrees, and closing the
    // path makes a ring segment. Sign 3 starts at Qt angle 270, which is six o'clock.
    sector.arcMoveTo(outer, start);
    sector.arcTo(outer, start, 30);
    sector.arcTo(band, start + 30, -30);
    sector.closeSubpath();
    QColor tint = kElements[sign % 4];
    tint.setAlpha(70);
    p.setBrush(tint);
    p.drawPath(sector);
  }

  QPen gold(kGold, 1.2);
  p.setBrush(Qt::NoBrush);
  p.setPen(gold);
  for (double r : {kOuterRadius, kBandRadius, kInnerRadius}) p.drawEllipse(kWheelCentre, r, r);
  QPen fine(kGold, 0.8);
  p.setPen(fine);
  // The sign boundaries, every 30 degrees across the band.
  for (int sign = 0; sign < 12; ++sign)
    p.drawLine(onCircle(kBandRadius, sign * 30), onCircle(kOuterRadius, sign * 30));
  // Degree ticks on the inside of the band, every five degrees.
  QColor tick = kGold;
  tick.setAlpha(150);
  p.setPen(QPen(tick, 0.6));
  for (int d = 0; d < 360; d += 5)
    p.drawLine(onCircle(kBandRadius - (d % 10 == 0 ? 4 : 2.5), d), onCircle(kBandRadius, d));

  // The sign symbols: the glyph font when it is registered, else the Unicode signs.
  const bool glyphFont = QFontDatabase::families().contains(kFontSymbols);
  const QFont font = glyphFont ? pixelFont(kFontSymbols, 15) : pixelFont("DejaVu Sans", 14);
  p.setFont(font);
  p.setPen(QColor(245, 235, 210));
  for (int sign = 0; sign < 12; ++sign) {
    const QString symbol =
        glyphFont ? QString(signGlyph(sign + 1)) : QString(QChar(0x2648 + sign)) + QChar(0xFE0E);
    // Each symbol is centred at the band's middle radius (83) and in the middle of its sign (sign
    // start + 15 degrees).
    const QPointF at = onCircle((kOuterRadius + kBandRadius) / 2, sign * 30 + 15);
    p.drawText(QRectF(at - QPointF(12, 12), QSizeF(24, 24)), Qt::AlignCenter, symbol);
  }

  // Inside: a grand trine and a square, as aspect lines are drawn on a chart.
  const double trine[] = {20, 140, 260};
  const double square[] = {65, 155, 245, 335};
  p.setPen(QPen(QColor(90, 150, 240, 200), 1.0));
  // Joining point i to point (i + 1) mod n closes the triangle and the four-sided figure.
  for (int i = 0; i < 3; ++i)
    p.drawLine(onCircle(kInnerRadius, trine[i]), onCircle(kInnerRadius, trine[(i + 1) % 3]));
  p.setPen(QPen(QColor(220, 80, 70, 190), 1.0));
  for (int i = 0; i < 4; ++i)
    p.drawLine(onCircle(kInnerRadius, square[i]), onCircle(kInnerRadius, square[(i + 1) % 4]));
  p.setPen(Qt::NoPen);
  p.setBrush(kGold);
  for (double d : trine) p.drawEllipse(onCircle(kInnerRadius, d), 2.2, 2.2);
  for (double d : square) p.drawEllipse(onCircle(kInnerRadius, d), 2.2, 2.2);
}

void drawName(QPainter& p) {
  p.setPen(QColor(250, 248, 240));
  p.setFont(pixelFont("DejaVu Serif", 42));
  p.drawText(QPointF(26, 96), "Velorin");
  QFont edition = pixelFont("DejaVu Sans", 12, QFont::DemiBold);
  edition.setLetterSpacing(QFont::AbsoluteSpacing, 5);
  p.setFont(edition);
  p.setPen(kGold);
  p.drawText(QPointF(30, 122), QString::fromLatin1(kEditionWord).toUpper());
  // The horizontal gold rule fades to transparent between x = 26 and x = 196.
  QLinearGradient rule(26, 0, 196, 0);
  rule.setColorAt(0, kGold);
  rule.setColorAt(1, QColor(217, 180, 90, 0));
  p.setPen(QPen(QBrush(rule), 1));
  p.drawLine(QPointF(28, 134), QPointF(196, 134));
  // The ten planets, Sun to Pluto, in a row under the name.
  const bool glyphFont = QFontDatabase::families().contains(kFontSymbols);
  const char16_t planets[] = {0x2609, 0x263D, 0x263F, 0x2640, 0x2642,
                              0x2643, 0x2644, 0x2645, 0x2646, 0x2647};
  p.setFont(glyphFont ? pixelFont(kFontSymbols, 14) : pixelFont("DejaVu Sans", 13));
  p.setPen(QColor(200, 205, 225));
  for (int body = 1; body <= 10; ++body) {
    const QString symbol =
        glyphFont ? QString(bodyGlyph(body)) : QString(QChar(planets[body - 1])) + QChar(0xFE0E);
    // Ten cells, each 17 pixels wide, starting at x = 24; the fallback symbol is read from
    // planets[body - 1].
    p.drawText(QRectF(24 + (body - 1) * 17, 142, 17, 20), Qt::AlignCenter, symbol);
  }
}

}  // namespace

// Later layers are painted over earlier ones: sky, then stars, wheel and name. The half-pixel
// inset puts the 1-pixel frame exactly on the edge pixels.
QImage drawSplashPicture() {
  QImage image(TfSplash::kWidth, TfSplash::kHeight, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient sky(0, 0, TfSplash::kWidth, TfSplash::kHeight);
  sky.setColorAt(0, kSkyTop);
  sky.setColorAt(1, kSkyBottom);
  p.fillRect(image.rect(), sky);
  drawStars(p);
  drawWheel(p);
  drawName(p);
  p.setPen(QPen(QColor(217, 180, 90, 160), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, TfSplash::kWidth - 1, TfSplash::kHeight - 1));
  return image;
}

TfSplash::TfSplash(const StartUpScreenTexts& texts, const QString& pictureFile, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      versionLine_(QString::fromStdString(texts.versionLine)),
      waitText_(QString::fromStdString(texts.waitText)) {
  setObjectName("TfSplash");
  setFixedSize(kWidth, kHeight);
  // Falls back to the drawn picture when the file name is empty or the file does not load. A
  // loaded file is stretched to the exact size, ignoring its aspect ratio.
  if (!pictureFile.isEmpty()) picture_.load(pictureFile);
  if (picture_.isNull())
    picture_ = drawSplashPicture();
  else
    picture_ = picture_.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage TfSplash::image() const {
  // The overlay is drawn on a converted copy, so picture_ stays free of text and the painter can
  // draw whatever format the file had.
  QImage image = picture_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(QColor(200, 205, 225));
  p.setFont(pixelFont("DejaVu Sans", 11));
  p.drawText(QRectF(28, 196, 200, 16), Qt::AlignLeft | Qt::AlignVCenter, versionLine_);
  QFont wait = pixelFont("DejaVu Sans", 12);
  wait.setItalic(true);
  p.setFont(wait);
  p.setPen(QColor(250, 248, 240));
  p.drawText(QRectF(28, 216, 220, 18), Qt::AlignLeft | Qt::AlignVCenter, waitText_);
  return image;
}

void TfSplash::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image());
}

// With no primary screen the window is not moved. repaint and processEvents make it show before
// the caller goes back to blocking work.
void TfSplash::showCentred() {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  show();
  repaint();
  QApplication::processEvents();
}

}  // namespace velorin
