#pragma once
// The local-space map: a world map in the plate carrée (longitude and latitude as they are) with
// the local-space lines of a chart — from the birth place along the great circle at each body's
// compass bearing, labelled by its glyph — the picture astrologers use to choose places to live.
#include <QPointF>
#include <QString>
#include <vector>

#include "drawing/primitives.h"

namespace velorin {

// Rings of land outlines, each a list of (longitude east, latitude) points, read from the
// coastline file of the program's files folder; empty when it cannot be read.
using LandRings = std::vector<std::vector<QPointF>>;
LandRings readCoastlines(const QString& file);

struct LocalSpaceLine {
  int body = 0;
  double bearing = 0;  // compass bearing, North 0°, East 90°
};

// Points of the great circle from (latitude, longitude east) setting out at `bearing`, every
// degree up to `distance` degrees of arc, as (longitude east in -180..180, latitude).
std::vector<QPointF> greatCircle(double latitude, double longitudeEast, double bearing, double distance);

// The map in `box` (twice as wide as high) with the lines from the birth place.
void drawLocalSpaceMap(Canvas& c, const QRect& box, const LandRings& land, double latitude,
                       double longitudeEast, const std::vector<LocalSpaceLine>& lines);

}  // namespace velorin
