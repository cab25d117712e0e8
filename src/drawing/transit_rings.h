#pragma once
// The transit path rings of the fast and slow transit wheels: one ring per body outside the
// natal chart, showing the stretch of the zodiac the body travels over the table's rows and,
// shifted back by each aspect angle, the stretches it aspects in that time; and their legend.
#include "drawing/primitives.h"
#include "drawing/wheel.h"
#include "techniques/transits.h"

namespace velorin {

// The bodies that have a ring for code 73 (Sun, Mercury, Venus, Mars) or 74 (Jupiter to Pluto),
// ring 1 innermost.
std::vector<int> transitRingBodies(int techniqueCode);

// The rings on the wheel's geometry, with the reference longitude of the central chart.
// `monochrome` applies to paper only.
void drawTransitRings(Canvas& c, const GeometriaRoda& g, int techniqueCode,
                      const TransitTable& table, double reference, bool monochrome);
// The screen legend on the wheel image: a marker per ring with the body's symbol, drawn in the
// coordinates of a 440-pixel image; and the box it covers there.
void drawTransitRingLegend(Canvas& c, int techniqueCode);
QRectF transitRingLegendBounds(int techniqueCode);

}  // namespace velorin
