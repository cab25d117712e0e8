#include "drawing/local_space_map.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cmath>

#include "drawing/glyphs.h"

namespace velorin {

namespace {

constexpr double kDeg = 0.017453292519943295769;

// A point of the map for a longitude east and a latitude.
QPointF mapPoint(const QRect& box, double longitude, double latitude) {
  return {box.left() + (longitude + 180) / 360 * box.width(), box.top() + (90 - latitude) / 180 * box.height()};
}

// A land ring with continuous longitudes (a ring across the date line runs on past ±180, and is
// drawn once more a turn away); a ring around a pole is closed over the pole.
std::vector<QPointF> continuousRing(const std::vector<QPointF>& ring) {
  std::vector<QPointF> out{ring.front()};
  for (std::size_t i = 1; i < ring.size(); ++i)
    out.emplace_back(out.back().x() + std::remainder(ring[i].x() - ring[i - 1].x(), 360.0), ring[i].y());
  const double turn = out.back().x() - out.front().x();
  if (std::fabs(turn) > 180) {
    const double pole = out.front().y() < 0 ? -90 : 90;
    out.emplace_back(out.back().x(), pole);
    out.emplace_back(out.front().x(), pole);
  }
  return out;
}

// A line colour per body that reads on the light map.
QColor lineColour(int body) {
  static const QColor colours[11] = {Qt::black,          QColor(0xE0, 0x80, 0x00), QColor(0x50, 0x70, 0xA0),
                                     QColor(0x20, 0x90, 0x40), QColor(0xD0, 0x40, 0x90), QColor(0xD0, 0x10, 0x10),
                                     QColor(0x70, 0x30, 0xB0), QColor(0x80, 0x50, 0x20), QColor(0x00, 0x90, 0xA0),
                                     QColor(0x10, 0x30, 0xC0), QColor(0x60, 0x10, 0x30)};
  return body >= 1 && body <= 10 ? colours[body] : QColor(Qt::black);
}

}  // namespace

LandRings readCoastlines(const QString& file) {
  LandRings rings;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return rings;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QStringList numbers = line.split(' ', Qt::SkipEmptyParts);
    std::vector<QPointF> ring;
    for (int i = 0; i + 1 < numbers.size(); i += 2) ring.emplace_back(numbers[i].toDouble(), numbers[i + 1].toDouble());
    if (ring.size() >= 3) rings.push_back(std::move(ring));
  }
  return rings;
}

std::vector<QPointF> greatCircle(double latitude, double longitudeEast, double bearing, double distance) {
  std::vector<QPointF> points;
  const double p1 = latitude * kDeg, l1 = longitudeEast * kDeg, t = bearing * kDeg;
  for (double d = 0; d <= distance + 1e-9; d += 1) {
    const double a = d * kDeg;
    const double p2 = std::asin(std::sin(p1) * std::cos(a) + std::cos(p1) * std::sin(a) * std::cos(t));
    const double l2 = l1 + std::atan2(std::sin(t) * std::sin(a) * std::cos(p1), std::cos(a) - std::sin(p1) * std::sin(p2));
    points.emplace_back(std::remainder(l2 / kDeg, 360.0), p2 / kDeg);
  }
  return points;
}

void drawLocalSpaceMap(Canvas& c, const QRect& box, const LandRings& land, double latitude,
                       double longitudeEast, const std::vector<LocalSpaceLine>& lines) {
  QPainter& p = c.painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setClipRect(box);
  p.fillRect(box, QColor(0xD6, 0xE6, 0xF2));  // the sea
  // The graticule every 30°.
  p.setPen(QPen(QColor(0xB4, 0xC8, 0xDA), 1));
  for (int lon = -150; lon <= 150; lon += 30) p.drawLine(mapPoint(box, lon, 90), mapPoint(box, lon, -90));
  for (int lat = -60; lat <= 60; lat += 30) p.drawLine(mapPoint(box, -180, lat), mapPoint(box, 180, lat));
  // The land.
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  for (const auto& raw : land) {
    const std::vector<QPointF> ring = continuousRing(raw);
    for (double shift : {-360.0, 0.0, 360.0}) {
      path.moveTo(mapPoint(box, ring.front().x() + shift, ring.front().y()));
      for (std::size_t i = 1; i < ring.size(); ++i) path.lineTo(mapPoint(box, ring[i].x() + shift, ring[i].y()));
      path.closeSubpath();
    }
  }
  p.setPen(QPen(QColor(0x9C, 0x8C, 0x6C), 0.8));
  p.setBrush(QColor(0xEE, 0xE6, 0xCF));
  p.drawPath(path);

  // Each line the half circle from the birth place towards the body, cut where it crosses the
  // date line; the glyphs at staggered distances along their lines, so that lines setting out
  // close together keep their labels apart.
  QFont glyphFont(glyphFontFamilies().value(0), std::max(9, box.height() / 30));
  int order = 0;
  for (const LocalSpaceLine& line : lines) {
    const QColor colour = lineColour(line.body);
    p.setPen(QPen(colour, std::max(1.0, box.width() / 900.0)));
    const std::vector<QPointF> points = greatCircle(latitude, longitudeEast, line.bearing, 180);
    for (std::size_t i = 1; i < points.size(); ++i) {
      if (std::fabs(points[i].x() - points[i - 1].x()) > 180) continue;
      p.drawLine(mapPoint(box, points[i - 1].x(), points[i - 1].y()), mapPoint(box, points[i].x(), points[i].y()));
    }
    const std::size_t along = 24 + 9 * static_cast<std::size_t>(order++ % 10);
    const QPointF label = mapPoint(box, points[along].x(), points[along].y());
    p.setFont(glyphFont);
    const QRectF r(label.x() - glyphFont.pointSizeF(), label.y() - glyphFont.pointSizeF(), 2 * glyphFont.pointSizeF(), 2 * glyphFont.pointSizeF());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(r.adjusted(2, 2, -2, -2));
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, QString(bodyGlyph(line.body)));
  }
  // The birth place.
  const QPointF home = mapPoint(box, longitudeEast, latitude);
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(QColor(0xC0, 0x20, 0x20));
  p.drawEllipse(home, 4, 4);
  p.setClipping(false);
  p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(box.adjusted(0, 0, -1, -1));
  p.restore();
}

}  // namespace velorin
