// Draws the logos of the printed pages' footer into the images folder: "LOGOAZ.BMP" in colour
// (a ring of the twelve signs' colours and the name in navy) and "LOGOPR.BMP" in black; or the
// program's icon, from its SVG, as PNG files of the desktop's icon sizes ("16x16/velorin.png"...).
//   velorin_make_logos FOLDER
//   velorin_make_logos --icons SVG FOLDER
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

namespace {

QImage logo(bool colour) {
  QImage image(960, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF ring(20, 20, 160, 160);
  for (int sign = 0; sign < 12; ++sign) {
    const QColor c = colour ? QColor::fromHsv(sign * 30, 150, 230) : QColor(sign % 2 ? 90 : 160, sign % 2 ? 90 : 160, sign % 2 ? 90 : 160);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPie(ring, (180 - sign * 30) * 16, -30 * 16);
  }
  p.setBrush(Qt::white);
  p.setPen(QPen(colour ? QColor(0, 0, 128) : Qt::black, 4));
  p.drawEllipse(ring.adjusted(30, 30, -30, -30));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(ring);
  QFont font("DejaVu Serif");
  font.setPixelSize(110);
  font.setItalic(true);
  p.setFont(font);
  p.setPen(colour ? QColor(0, 0, 128) : Qt::black);
  p.drawText(QRectF(210, 0, 740, 200), Qt::AlignLeft | Qt::AlignVCenter, "Velorin");
  return image;
}

}  // namespace

// The icon at each size of the desktop's hicolor theme.
int drawIcons(const QString& svg, const QString& folder) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "velorin_make_logos: cannot read %s\n", qPrintable(svg));
    return 1;
  }
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p);
    p.end();
    const QString dir = QStringLiteral("%1/%2x%2").arg(folder).arg(size);
    if (!QDir().mkpath(dir) || !image.save(dir + "/velorin.png", "PNG")) {
      std::fprintf(stderr, "velorin_make_logos: cannot write into %s\n", qPrintable(dir));
      return 1;
    }
  }
  return 0;
}

int main(int argc, char** argv) {
  const bool icons = argc == 4 && QByteArray(argv[1]) == "--icons";
  if (argc != 2 && !icons) {
    std::fprintf(stderr, "usage: velorin_make_logos FOLDER | --icons SVG FOLDER\n");
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  if (icons) return drawIcons(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  if (!logo(true).save(folder + "/LOGOAZ.BMP", "BMP") || !logo(false).save(folder + "/LOGOPR.BMP", "BMP")) {
    std::fprintf(stderr, "velorin_make_logos: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
