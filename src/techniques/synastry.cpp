#include "techniques/synastry.h"

#include <cmath>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/houses.h"
#include "chart/pipeline.h"
#include "chart/zodiac_tables.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/text.h"
#include "techniques/longitude_search.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The chart's date, time and month texts for its Julian day in its zone.
void setMomentTexts(BirthData& birth, double jdUT) {
  const std::string moment = formatMoment("dHM", birth.zoneText, jdUT);
  birth.dateText = fieldN(moment, 1, '|');
  birth.timeText = fieldN(moment, 2, '|');
  birth.month = static_cast<int>(parseInt(fieldN(moment, 3, '|')));
}

}  // namespace

MeanMomentAndPlace meanMomentAndPlace(const ChartRecord& first, const ChartRecord& second) {
  MeanMomentAndPlace m;
  m.jdUT = (first.jdUT + second.jdUT) / 2;
  m.zoneText = zoneTextOfHours((zoneHours(first.birth.zoneText) + zoneHours(second.birth.zoneText)) / 2);
  m.latitudeText = latitudeText(
      (parseAngle(first.birth.latitudeText) + parseAngle(second.birth.latitudeText)) / 2);
  // Longitudes meet on the shorter arc: a plain mean of 170° E and 170° W would be Greenwich.
  const double a = parseAngle(first.birth.longitudeText), b = parseAngle(second.birth.longitudeText);
  double mean = signedGap(a + signedGap(b, a) / 2, 0);
  if (mean == -180) mean = 180;
  m.longitudeText = longitudeText(mean);
  return m;
}

HouseOverlays houseOverlays(const ChartRecord& first, const ChartRecord& second) {
  HouseOverlays o;
  for (int b = 1; b < kBodySlots; ++b) {
    if (first.positions.computed[at(b)])
      o.firstInSecond[at(b)] = houseByOrb(second.cuspZone, first.longitude()[at(b)]);
    if (second.positions.computed[at(b)])
      o.secondInFirst[at(b)] = houseByOrb(first.cuspZone, second.longitude()[at(b)]);
  }
  return o;
}

int overlayHouse(int code) { return code <= 0 ? 0 : (code + 1) / 2; }

void computeComposite(ChartPipeline& pipeline, int slot, const ChartRecord& first,
                      const ChartRecord& second) {
  ChartRecord& chart = pipeline.workspace().slot(slot);
  const TechniqueSettings t = pipeline.settings().technique();
  const AspectSettings aspects = pipeline.settings().aspects();

  // Everything computed is cleared; the birth data and header stay.
  ChartRecord composite;
  copyHeader(chart, composite);
  composite.ayanamsa = (first.ayanamsa + second.ayanamsa) / 2;

  // The places: midpoints on the shorter arc (an exact opposition takes the plain mean), with
  // their equatorial coordinates at the mean moment, as for any point of the ecliptic.
  PositionBlock& p = composite.positions;
  const double obliquity = trueObliquity(composite.jdUT);
  const double shift = composite.zodiacMode != 0 ? composite.ayanamsa : 0;
  auto place = [&](int b, double lon) {
    p.longitude[at(b)] = norm360(lon);
    p.signLongitude[at(b)] = norm30(lon);
    p.speed[at(b)] = 1.0;
    const Equatorial eq = eclipticToEquatorialAt(norm360(lon + shift), 0, obliquity);
    p.declination[at(b)] = eq.declination;
    p.rightAscension[at(b)] = eq.rightAscension;
  };
  for (int b = 1; b < kBodySlots; ++b) {
    p.computed[at(b)] = first.positions.computed[at(b)] && second.positions.computed[at(b)];
    if (p.computed[at(b)]) place(b, midpoint(first.longitude()[at(b)], second.longitude()[at(b)]));
  }
  // The south node stays opposite the composite north node.
  if (p.computed[kNorthNode]) place(kSouthNode, p.longitude[kNorthNode] + 180);

  // The composite Midheaven culminates at the mean moment: the sidereal time is its right
  // ascension, of the tropical place (a sidereal Midheaven gets its ayanamsa back first).
  composite.ramc = rightAscensionOfPoint(composite.jdUT, norm360(p.longitude[kMidheaven] + shift));
  computeHouses(composite, parseAngle(composite.birth.latitudeText), t);
  composite.order = longitudeOrder(p);
  chartAspects(kContextComposite, true, 32, 32, composite, aspects);
  mundaneAspects(kContextMundane, composite, aspects);
  cuspAspects(kContextCusps, composite, aspects);
  computeDerivedTables(composite, t);
  chart = composite;
  if (pipeline.resultReset) pipeline.resultReset(kCompositeTechnique);
}

HouseOverlays computeSynastry(ChartPipeline& pipeline) {
  Workspace& ws = pipeline.workspace();

  // 1. The partner's chart, with its inter-aspects and houses in person 1's chart.
  ws.techniqueCode = kSynastryTechnique;
  pipeline.prepareChart(kSynastryTechnique, 2);
  pipeline.setAyanamsa(2);
  pipeline.computeChart(kSynastryTechnique, 2);
  const ChartRecord& first = ws.natal();
  const ChartRecord& second = ws.slot(2);

  // 2. The mean moment and place, the head of both derived charts.
  const MeanMomentAndPlace mean = meanMomentAndPlace(first, second);
  BirthData head = second.birth;
  head.zoneText = mean.zoneText;
  head.latitudeText = mean.latitudeText;
  head.longitudeText = mean.longitudeText;
  setMomentTexts(head, mean.jdUT);
  for (int slot : {3, 4}) {
    ws.slot(slot).birth = head;
    ws.slot(slot).jdUT = mean.jdUT;
  }

  // 3. The composite chart.
  ws.techniqueCode = kCompositeTechnique;
  pipeline.prepareChart(kCompositeTechnique, 3);
  computeComposite(pipeline, 3, first, second);

  // 4. The relationship chart: a chart of the mean moment at the mean place, with the zodiac's
  // shift of that moment.
  ChartRecord& relationship = ws.slot(4);
  ws.techniqueCode = kRelationshipTechnique;
  pipeline.prepareChart(kRelationshipTechnique, 4);
  relationship.ramc = calcRamc(relationship.jdUT, parseAngle(relationship.birth.longitudeText));
  pipeline.setAyanamsa(4);
  pipeline.computeChart(kRelationshipTechnique, 4);

  ws.setCurrentSlot(2);
  ws.techniqueCode = kSynastryTechnique;
  return houseOverlays(first, second);
}

}  // namespace velorin
