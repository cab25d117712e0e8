#include "techniques/local_space.h"

#include <cmath>

#include "chart/aspects.h"
#include "chart/pipeline.h"
#include "chart/zodiac_tables.h"
#include "foundations/angles.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr double kRadToDeg = 57.295779513082320876;

}  // namespace

double compassBearing(double direction) { return norm360(90 - direction); }

LocalSpaceRecord localSpace(const ChartRecord& natal, const AspectSettings& aspects) {
  LocalSpaceRecord r;
  const double latitude = parseAngle(natal.birth.latitudeText);
  const double c = (latitude >= 0 ? latitude - 90 : latitude + 90) * kDegToRad;
  // The right ascension 90° east of the meridian.
  const double r0 = natal.ramc / kDegToRad + 90;
  const PositionBlock& p = natal.positions;
  for (int i = 1; i < kBodySlots; ++i) {
    const double d = p.declination[at(i)] * kDegToRad;
    const double h = (p.rightAscension[at(i)] - r0) * kDegToRad;
    const double g = std::cos(d) * std::sin(h) * std::cos(c) - std::sin(d) * std::sin(c);
    // The angle of the point (cos δ cos H, g), which holds on the meridian too.
    const double a = norm360(std::atan2(g, std::cos(d) * std::cos(h)) * kRadToDeg);
    const double alt = std::asin(std::sin(h) * std::cos(d) * std::sin(c) + std::sin(d) * std::cos(c)) * kRadToDeg;
    // The two hemisphere rules bring both to the common meaning: from East through North, and
    // the true altitude.
    r.direction[at(i)] = latitude >= 0 ? a : norm360(360 - a);
    r.altitude[at(i)] = latitude >= 0 ? alt : -alt;
  }
  // Aspects between the directions. They have no declinations, so the parallel would join every
  // pair: it is left out whatever the settings say.
  ContextInUse ctx = contextOf(aspects, kContextLocalSpace);
  ctx.record.calc &= ~(1 << (kParallel - 1));
  ctx.record.offered[kParallel] = false;
  PointSet points;
  for (int i = 1; i < kBodySlots; ++i) {
    points.longitude[at(i)] = r.direction[at(i)];
    points.speed[at(i)] = 1.0;
    points.computed[at(i)] = p.computed[at(i)];
  }
  findAspects(false, 32, 32, r.aspects, points, points, buildAspectList(ctx.record), ctx.percent);
  return r;
}

void computeLocalSpace(ChartPipeline& pipeline, LocalSpaceRecord& record) {
  Workspace& ws = pipeline.workspace();
  const ChartRecord& natal = ws.natal();
  record = localSpace(natal, pipeline.settings().aspects());
  // Slot 4 is the natal chart's, whatever chart it held before: its birth data and header, the
  // bodies at their directions, and no houses.
  ChartRecord chart;
  copyHeader(natal, chart);
  for (int i = 1; i < kBodySlots; ++i) {
    chart.positions.longitude[at(i)] = record.direction[at(i)];
    chart.positions.signLongitude[at(i)] = norm30(record.direction[at(i)]);
    chart.positions.speed[at(i)] = 1.0;
    chart.positions.computed[at(i)] = natal.positions.computed[at(i)];
  }
  chart.order = longitudeOrder(chart.positions);
  chart.aspects = record.aspects;
  ws.slot(4) = chart;
  ws.setCurrentSlot(4);
  ws.techniqueCode = kLocalSpaceTechnique;
  if (pipeline.resultReset) pipeline.resultReset(kLocalSpaceTechnique);
}

}  // namespace velorin
