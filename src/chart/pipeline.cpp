#include "chart/pipeline.h"

#include <cmath>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/houses.h"
#include "chart/zodiac_tables.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/text.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

bool isReturnLike(int code) { return code == 20 || code == 30 || (code >= 67 && code <= 69); }

}  // namespace

int aspectContextFor(int code) {
  switch (code) {
    case 20: return kContextReturn;
    case 31: return kContextComposite;
    case 32: return kContextRelationship;
    case 67: case 68: case 69: return kContextDirections;
    case 100: case 101: case 103: return kContextWorld;
    default: return kContextNatal;
  }
}

int interAspectContextFor(int code) {
  switch (code) {
    case 20: return kContextReturnNatal;
    case 30: return kContextSynastry;
    case 67: case 68: case 69: return kContextDirectionsX;
    default: return 0;
  }
}

ChartPipeline::ChartPipeline(Workspace& workspace, ChartSettingsSource& settings)
    : workspace_(workspace), settings_(settings) {}

void setEntryDate(BirthEntry& e, std::string date) {
  date = trim(date);
  e.beforeChrist = !date.empty() && date.front() == '-';
  if (!date.empty() && (date.front() == '-' || date.front() == '+')) date.erase(0, 1);
  e.date = date;
}

BirthEntry entryOf(const BirthData& b) {
  BirthEntry e;
  e.name = b.name;
  e.place = b.place;
  e.gregorian = b.calendar != kJulianCalendar;  // stored dates are Gregorian
  setEntryDate(e, e.gregorian ? b.dateText
                              : calendarConvert(kGregorianCalendar, kJulianCalendar, b.dateText));
  e.time = b.timeText;
  e.zone = b.zoneText;
  e.daylightSaving = b.daylightSaving;
  e.latitude = b.latitudeText;
  e.longitude = b.longitudeText;
  return e;
}

EntryRefusal ChartPipeline::enterBirthData(int slot, const BirthEntry& e, int dateOrder,
                                           int timeFormat) {
  // Date: the sign of the before-Christ box, the typed date in internal order, checked in the
  // calendar it was typed in, then stored in the Gregorian calendar.
  std::string date = dateToInternal(dateOrder, (e.beforeChrist ? "-" : "+") + e.date);
  int calendar = e.gregorian ? kGregorianCalendar : kJulianCalendar;
  const ChartRecord& natal = workspace_.natal();
  NatalAnchor anchor{natal.jdUT, natal.birth.dateText};
  std::string checked = date;
  if (!dateCheck(workspace_.techniqueCode, anchor, checked, calendar)) return EntryRefusal::Date;
  if (!e.gregorian) date = calendarConvert(kJulianCalendar, kGregorianCalendar, date);

  auto time = parseTime(timeFormat, e.time);
  if (!time || !validTime(time->hours, time->minutes, time->seconds)) return EntryRefusal::Time;
  if (!validCoordinate(CoordinateKind::Latitude, e.latitude)) return EntryRefusal::Latitude;
  if (!validCoordinate(CoordinateKind::Longitude, e.longitude)) return EntryRefusal::Longitude;
  std::string latitude = upperAscii(e.latitude), longitude = upperAscii(e.longitude);
  std::string zone = e.zone.empty() ? localMeanZone(longitude) : upperAscii(e.zone);
  // Local mean time may round to 60 minutes: such a text still reads as the right hours.
  if (!e.zone.empty() && !validZoneText(zone)) return EntryRefusal::Zone;

  ChartRecord& chart = workspace_.slot(slot);
  BirthData& b = chart.birth;
  b.name = cutText(e.name, kNameCapacity);
  b.place = cutText(e.place, kPlaceCapacity);
  b.dateText = date;
  b.timeText = clockText(*time);
  b.month = static_cast<int>(parseInt(date.substr(4, 2)));
  b.calendar = calendar;
  b.zoneText = zone;
  b.daylightSaving = e.daylightSaving;
  b.latitudeText = cutText(latitude, kLatitudeCapacity);
  b.longitudeText = cutText(longitude, kLongitudeCapacity);
  b.chartId = -1;
  chart.jdUT = julianDayOf(b.dateText, b.timeText, b.zoneText);
  chart.ramc = calcRamc(chart.jdUT, parseAngle(b.longitudeText));
  return EntryRefusal::None;
}

void ChartPipeline::prepareChart(int code, int slot) {
  TechniqueSettings t = settings_.technique();
  ChartRecord& chart = workspace_.slot(slot);
  bool hindu = workspace_.zodiacType == 2;
  chart.zodiacMode = hindu ? t.hinduZodiac : t.westernZodiac;
  chart.houseSystem = code == 20   ? t.returnHouseSystem
                      : code == 69 ? t.fatumHouseSystem
                                   : t.chartHouseSystem;
  if (hindu) chart.houseSystem = 2;  // equal houses in the Hindu zodiac, whatever the settings
  chart.techniqueParam = workspace_.techniqueParam;
  chart.techniqueParam2 = workspace_.techniqueParam2;
  chart.direction = code >= 53 && code <= 56 ? workspace_.direction : 1;
}

void ChartPipeline::setAyanamsa(int slot) {
  ChartRecord& chart = workspace_.slot(slot);
  chart.ayanamsa = chart.zodiacMode != 0 ? ayanamsa(chart.zodiacMode, chart.jdUT) : 0;
}

void ChartPipeline::applyMoment(ChartRecord& chart, double jdUT) {
  if (placeClocks)
    if (const PlaceClock clock = placeClocks(chart.birth); clock.followsHistory()) {
      const ClockZone zone = clock.atInstant(jdUT);
      chart.birth.zoneText = zone.text;
      chart.birth.daylightSaving = zone.daylight;
    }
  chart.jdUT = jdUT;
  std::string moment = formatMoment("dHM", chart.birth.zoneText, jdUT);
  chart.birth.dateText = fieldN(moment, 1, '|');
  chart.birth.timeText = fieldN(moment, 2, '|');
  chart.birth.month = static_cast<int>(parseInt(fieldN(moment, 3, '|')));
  chart.ramc = calcRamc(jdUT, parseAngle(chart.birth.longitudeText));
  // The zodiac's shift at the moment found, not at the date the search started from.
  chart.ayanamsa = chart.zodiacMode != 0 ? ayanamsa(chart.zodiacMode, jdUT) : 0;
}

CalcSettings ChartPipeline::calcSettingsOf(int slot) {
  const ChartRecord& chart = workspace_.slot(slot);
  const TechniqueSettings t = settings_.technique();
  return {t.helio, t.truePositions, t.topocentric, chart.zodiacMode,
          parseAngle(chart.birth.latitudeText), parseAngle(chart.birth.longitudeText)};
}

std::int32_t ChartPipeline::calcFlagsOf(int slot) { return calcFlags(calcSettingsOf(slot)); }

void ChartPipeline::computeChart(int code, int slot) {
  ChartRecord& chart = workspace_.slot(slot);
  // C. Settings are read afresh for every chart; the flags set the library's sidereal mode and
  // topocentric place for this computation.
  TechniqueSettings t = settings_.technique();
  AspectSettings aspects = settings_.aspects();
  double latitude = parseAngle(chart.birth.latitudeText);
  CalcSettings calc{t.helio, t.truePositions, t.topocentric, chart.zodiacMode, latitude,
                    parseAngle(chart.birth.longitudeText)};
  std::int32_t flags = calcFlags(calc);

  // D. The technique's moment search, where it has one.
  if (auto search = searches_.find(code); search != searches_.end() && search->second) {
    double jd = search->second({chart, workspace_.natal(), flags, t});
    if (std::isfinite(jd)) applyMoment(chart, jd);
    flags = calcFlags(calc);  // the search may have changed the library's state
  }

  // E. Positions.
  chart.positions = calcBodies(flags, standardBodyList(t.meanNode), chart.jdUT);
  chart.order = {};
  chart.house = chart.houseByOrb = chart.houseInOther = {};
  chart.housePosition = {};
  chart.aspects = chart.interAspects = chart.cuspAspects = chart.mundaneAspects = {};
  chart.dignityMarks = {};
  chart.elementSums = {};
  chart.dispositor = chart.coDispositor = {};

  // F. Houses, angles and derived points, house placement.
  computeHouses(chart, latitude, t);

  // G. Order and the aspect tables.
  chart.order = longitudeOrder(chart.positions);
  chartAspects(aspectContextFor(code), true, 32, 32, chart, aspects);
  mundaneAspects(kContextMundane, chart, aspects);
  cuspAspects(kContextCusps, chart, aspects);
  if (isReturnLike(code)) {
    // Synastry reads person 1's bodies as rows against the partner's, as its grids, the
    // comparison view and the printed page show them; the other techniques their own chart's.
    const bool firstPersonRows = code == 30;
    interAspectTable(interAspectContextFor(code), false, 32, 32,
                     firstPersonRows ? workspace_.natal() : chart,
                     firstPersonRows ? chart : workspace_.natal(), chart.interAspects, aspects);
    const ChartRecord& other = workspace_.other();
    for (int b = 1; b < kBodySlots; ++b)
      chart.houseInOther[at(b)] = chart.positions.computed[at(b)]
                                      ? houseByOrb(other.cuspZone, chart.positions.longitude[at(b)])
                                      : 0;
  }

  // H. Derived tables.
  computeDerivedTables(chart, t);
  if (resultReset) resultReset(code);
}

void ChartPipeline::computeHarmonicChart(int h) {
  workspace_.copySlot(workspace_.currentSlot(), 0);
  ChartRecord& chart = workspace_.slot(0);
  chart.techniqueParam = h;  // its title and printed page name the harmonic
  TechniqueSettings t = settings_.technique();
  AspectSettings aspects = settings_.aspects();
  PositionBlock& p = chart.positions;
  for (int b = 1; b < kBodySlots; ++b) {
    auto k = at(b);
    p.declination[k] = p.longitude[k];  // the radix longitude stays at hand here
    p.longitude[k] = norm360(h * p.longitude[k]);
    p.signLongitude[k] = norm30(p.longitude[k]);
    p.speed[k] = 1.0;
  }
  for (int i = 1; i <= 12; ++i)
    chart.cusp[at(i)] = norm360((i - 1) * 30 + p.longitude[kAscendant]);
  chart.cusp[0] = chart.cusp[12];
  chart.cusp[13] = chart.cusp[1];
  chart.order = longitudeOrder(p);
  computeCuspZones(chart, t.cuspInnerPercent, t.cuspOrbPercent);
  for (int b = 1; b < kBodySlots; ++b)
    chart.houseByOrb[at(b)] = p.computed[at(b)] ? houseByOrb(chart.cuspZone, p.longitude[at(b)]) : 0;
  // The harmonic chart's own aspects, kinds, strengths and orbs alike: the fills and line widths
  // of its wheel and page follow them.
  chartAspects(kContextHarmonic, false, 32, 32, chart, aspects);
  computeDerivedTables(chart, t);
  if (resultReset) resultReset(3);
}

EntryRefusal ChartPipeline::computeNatal(const BirthEntry& entry, int dateOrder, int timeFormat) {
  workspace_.techniqueCode = 1;
  EntryRefusal refusal = enterBirthData(1, entry, dateOrder, timeFormat);
  if (refusal != EntryRefusal::None) return refusal;
  prepareChart(1, 1);
  setAyanamsa(1);
  computeChart(1, 1);
  for (int s = 2; s <= 4; ++s) workspace_.copyBirthData(1, s);
  return EntryRefusal::None;
}

void ChartPipeline::setMomentSearch(int code, MomentSearch search) {
  searches_[code] = std::move(search);
}

}  // namespace velorin
