#pragma once
// Synastry: two people compared. Person 1 is the natal chart in slot 1, person 2 (the partner)
// the chart in slot 2. From the two come the composite chart (the midpoints of their places) in
// slot 3, the relationship chart (a real chart for the mean moment and the mean place of the two
// births) in slot 4, and the house overlays: each person's bodies in the other's houses.
#include <string>

#include "chart/chart_record.h"

namespace velorin {

class ChartPipeline;

inline constexpr int kSynastryTechnique = 30;     // the partner's chart
inline constexpr int kCompositeTechnique = 31;
inline constexpr int kRelationshipTechnique = 32;
inline constexpr int kComparisonTechnique = 33;   // both charts side by side
inline constexpr int kFirstPersonTechnique = 35;  // person 1's chart within the synastry view

// The houses of the comparison view that speak of relationships.
inline constexpr int kRelationshipHouses[4] = {5, 7, 8, 11};

// The mean moment and place of two births: the mean Julian day, the mean zone (to a thousandth
// of an hour), the mean latitude, and the mean longitude on the shorter arc (two births at
// 170° E and 170° W meet at 180°, not at Greenwich).
struct MeanMomentAndPlace {
  double jdUT = 0;
  std::string zoneText, latitudeText, longitudeText;
};
MeanMomentAndPlace meanMomentAndPlace(const ChartRecord& first, const ChartRecord& second);

// Each person's bodies 1..32 in the other's houses, as house-by-orb codes (even 2h: house h; odd
// 2h - 1: in the orb of cusp h, before it); 0 for a body not computed.
struct HouseOverlays {
  BodyInts firstInSecond{};  // person 1's bodies among person 2's cusps
  BodyInts secondInFirst{};  // person 2's bodies among person 1's cusps
};
HouseOverlays houseOverlays(const ChartRecord& first, const ChartRecord& second);
// The house 1..12 of a house-by-orb code: half the code, halves rounded up.
int overlayHouse(int houseByOrbCode);

// The synastry computation, once the partner's birth data are entered in slot 2: the partner's
// chart (its inter-aspects with person 1's bodies as rows, its bodies' houses among person 1's
// cusps), the composite chart in slot 3, the relationship chart in slot 4, and the overlays.
// The current slot is 2 afterwards, the technique code 30.
HouseOverlays computeSynastry(ChartPipeline& pipeline);

// The composite chart of two charts into `composite`, whose birth data and header (zodiac mode,
// house system) are set: midpoints on the shorter arc, the south node opposite the composite
// north node, the Midheaven on the meridian at the mean moment, houses at the mean latitude.
void computeComposite(ChartPipeline& pipeline, int slot, const ChartRecord& first,
                      const ChartRecord& second);

}  // namespace velorin
