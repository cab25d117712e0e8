/*
 * Computes the six sensitive points of a prediction chart from the natal chart and the age at slot
 * 2's moment. Fatum and LifeTime come from closed formulas; ProLuna, the Age Point and its balance
 * and low points come from houseProgression walking the natal cusps of a chosen house system at a
 * fixed number of years per house. The points are aspected against natal bodies 1..12 and written
 * over a copy of the natal chart into slot 2, which becomes the current slot.
 */
#include "techniques/sensitive_points.h"

#include <algorithm>
#include <cmath>

#include "chart/aspects.h"
#include "chart/houses.h"
#include "chart/pipeline.h"
#include "foundations/angles.h"
#include "techniques/progressions.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr double kJulianYear = 365.25;
constexpr double kAgePointYears = 6, kProLunaYears = 7;

// The natal cusps in another house system, from the natal sidereal time and latitude.
std::array<double, 14> cuspsIn(const ChartRecord& natal, int houseSystem, const TechniqueSettings& t) {
  // The house system is changed on a copy, so the natal record's own cusps stay as they are.
  ChartRecord copy = natal;
  copy.houseSystem = houseSystem;
  computeHouses(copy, parseAngle(natal.birth.latitudeText), t);
  return copy.cusp;
}

}  // namespace

const char* sensitivePointKey(int point) {
  static const char* const keys[] = {"", "fatum", "lifeTime", "proLuna", "agePoint", "balancePoint", "lowPoint"};
  return point >= 1 && point <= 6 ? keys[point] : "";
}

HouseProgression houseProgression(double age, double natalJd, double yearsPerHouse,
                                  const std::array<double, 14>& cusps) {
  HouseProgression h;
  age = std::max(0.0, age);
  // n is the 1-based count of houses entered. With age 20 and 6 years a house, n = trunc(4.33) =
  // 4, f = (20 - 18) / 6 = 1/3, and the point lies a third of the way from cusp 4 to cusp 5.
  const double n = std::trunc(age / yearsPerHouse + 1);
  h.houseLength = yearsPerHouse * kJulianYear;
  h.houseStart = natalJd + (n - 1) * h.houseLength;
  const double f = (age - (n - 1) * yearsPerHouse) / yearsPerHouse;
  const int k = static_cast<int>(std::fmod(n, 12));
  h.house = k == 0 ? 12 : k;
  // norm360 keeps the width positive when the next cusp lies past 0°.
  const double lo = cusps[at(k)], width = norm360(cusps[at(k + 1)] - lo);
  h.longitude = norm360(lo + f * width);
  h.balance = norm360(lo + kBalanceFraction * width);
  h.low = norm360(lo + kLowFraction * width);
  h.balanceJd = h.houseStart + kBalanceFraction * h.houseLength;
  h.lowJd = h.houseStart + kLowFraction * h.houseLength;
  return h;
}

SensitivePoints computeSensitivePoints(ChartPipeline& pipeline) {
  Workspace& ws = pipeline.workspace();
  const ChartRecord& natal = ws.natal();
  ChartRecord& slot = ws.slot(2);
  const TechniqueSettings t = pipeline.settings().technique();
  SensitivePoints r;
  // Before the birth moment (the birth day's midnight in a zone east of Greenwich) the age is 0.
  const double days = std::max(0.0, slot.jdUT - natal.jdUT);
  const double tropicalYears = days / kTropicalYear;
  r.age = days / kJulianYear;

  r.longitude[kFatumPoint] = fatumMidheaven(natal.cusp[10], tropicalYears);
  // At age 0, log10(10) = 1, so the LifeTime point starts on the Ascendant and moves ever more
  // slowly as the age grows.
  r.longitude[kLifeTime] = norm360(120 * std::log10(r.age / 0.0767 + 10) - 120 + natal.cusp[1]);

  const bool hindu = ws.zodiacType == 2;
  // Zodiac type 2 forces house system 2 for both progressions, whatever the technique settings
  // say.
  r.proLunaHouseSystem = hindu ? 2 : t.proLunaHouseSystem;
  r.agePointHouseSystem = hindu ? 2 : t.agePointHouseSystem;
  const HouseProgression proLuna =
      houseProgression(r.age, natal.jdUT, kProLunaYears, cuspsIn(natal, r.proLunaHouseSystem, t));
  const std::array<double, 14> ageCusps = cuspsIn(natal, r.agePointHouseSystem, t);
  const HouseProgression age = houseProgression(r.age, natal.jdUT, kAgePointYears, ageCusps);
  r.longitude[kProLuna] = proLuna.longitude;
  r.longitude[kAgePoint] = age.longitude;
  r.longitude[kBalancePoint] = age.balance;
  r.longitude[kLowPoint] = age.low;
  r.balanceJd = age.balanceJd;
  r.lowJd = age.lowJd;
  r.houseCode[kFatumPoint] = houseByOrb(natal.cuspZone, r.longitude[kFatumPoint]);
  r.houseCode[kLifeTime] = houseByOrb(natal.cuspZone, r.longitude[kLifeTime]);
  // Progressed points lie in their house by construction, so their codes come from that house
  // rather than from an orb test.
  r.houseCode[kProLuna] = 2 * proLuna.house;
  for (int p : {kAgePoint, kBalancePoint, kLowPoint}) r.houseCode[at(p)] = 2 * age.house;

  // The Age Point's dates in the 72-year cycle of the age.
  const double cycle = std::trunc(r.age / (12 * kAgePointYears));
  // At age 80 the cycle is 1, so the dates listed start at age 72 and go six years a house.
  for (int house = 1; house <= 12; ++house) {
    const HouseProgression h = houseProgression((cycle * 12 + house - 1) * kAgePointYears, natal.jdUT,
                                                kAgePointYears, ageCusps);
    r.agePointDates.push_back({house, "cusp", h.houseStart});
    r.agePointDates.push_back({house, "balancePoint", h.balanceJd});
    r.agePointDates.push_back({house, "lowPoint", h.lowJd});
  }

  // Aspects to the natal points, without the parallel: the points have no declination.
  ContextInUse ctx = contextOf(pipeline.settings().aspects(), kContextSensitive);
  // The parallel is turned off both in the calculation mask and in the offered list.
  ctx.record.calc &= ~(1 << (kParallel - 1));
  ctx.record.offered[kParallel] = false;
  PointSet points;
  for (int p = 1; p <= 6; ++p) {
    points.longitude[at(p)] = r.longitude[at(p)];
    points.computed[at(p)] = true;
  }
  AspectTable table;
  findAspects(false, 6, 12, table, points, bodyPoints(natal), buildAspectList(ctx.record), ctx.percent);
  for (int p = 1; p <= 6; ++p)
    for (int c = 1; c <= 12; ++c) r.kind[at(p)][at(c)] = table.kind[at(p)][at(c)];

  // Slot 2: the prediction chart's birth data and header over the natal chart's computed part,
  // the six points as its bodies 1..6.
  ChartRecord chart = natal;
  // The header is copied from the slot before the slot itself is replaced by the new chart.
  copyHeader(slot, chart);
  for (int p = 1; p <= 6; ++p) {
    chart.positions.longitude[at(p)] = r.longitude[at(p)];
    chart.positions.signLongitude[at(p)] = norm30(r.longitude[at(p)]);
    chart.houseInOther[at(p)] = r.houseCode[at(p)];
    for (int c = 1; c <= 12; ++c) chart.interAspects.kind[at(p)][at(c)] = r.kind[at(p)][at(c)];
  }
  slot = chart;
  ws.setCurrentSlot(2);
  ws.techniqueCode = kSensitiveTechnique;
  return r;
}

}  // namespace velorin
