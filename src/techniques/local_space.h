#pragma once
// Local space: where the natal bodies stood on the horizon of the birth place. Each body gets its
// direction on the horizon (counted from East through North: East 0°, North 90°, West 180°,
// South 270°) and its altitude; the local-space chart places the bodies at those directions.
#include "chart/chart_record.h"
#include "chart/chart_settings.h"

namespace velorin {

class ChartPipeline;

inline constexpr int kLocalSpaceTechnique = 119;
inline constexpr int kContextLocalSpace = 29;  // "LSpace"

struct LocalSpaceRecord {
  BodyValues direction{};  // by body index, 0 <= x < 360, from East through North
  BodyValues altitude{};   // degrees above the horizon, negative below
  AspectTable aspects;     // between the directions, without parallels
};

// The bearing a compass shows for a local-space direction: North 0°, East 90°.
double compassBearing(double direction);

// The directions and altitudes of the natal bodies, and the aspects between the directions.
LocalSpaceRecord localSpace(const ChartRecord& natal, const AspectSettings& aspects);

// The local-space chart of slot 1 into slot 4 (slot 1's birth data and header, no houses, the
// bodies at their directions, all speeds 1) and the record; the current slot becomes 4 and the
// technique code 119.
void computeLocalSpace(ChartPipeline& pipeline, LocalSpaceRecord& record);

}  // namespace velorin
