#include "techniques/progressions.h"

#include <algorithm>
#include <cmath>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/houses.h"
#include "chart/pipeline.h"
#include "chart/zodiac_tables.h"
#include "foundations/angles.h"
#include "foundations/text.h"
#include "techniques/longitude_search.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr double kTwoPi = 2 * 3.14159265358979323846;

// A progressed chart for moment `jd` computed in `slot`, with the head of slot 2.
void progressedChart(ChartPipeline& pipeline, int slot, double jd) {
  Workspace& ws = pipeline.workspace();
  ChartRecord& chart = ws.slot(slot);
  if (slot != 2) copyHeader(ws.slot(2), chart);
  chart.jdUT = jd;
  chart.ramc = progressedRamc(ws.natal(), jd);
  pipeline.setAyanamsa(slot);
  pipeline.computeChart(kProgressionsTechnique, slot);
}

// The places of the progressed moment `jd` one day from a shown chart: Sun..Pluto and the
// angles, which is all the rows take from it.
ChartRecord neighbourPlaces(ChartPipeline& pipeline, double jd) {
  Workspace& ws = pipeline.workspace();
  ChartRecord chart;
  copyHeader(ws.slot(2), chart);
  chart.jdUT = jd;
  chart.ramc = progressedRamc(ws.natal(), jd);
  chart.ayanamsa = chart.zodiacMode != 0 ? ayanamsa(chart.zodiacMode, jd) : 0;
  const std::int32_t flags = pipeline.calcFlagsOf(2);
  for (int b = kSun; b <= kPluto; ++b) chart.positions.set(b, calcBody(flags, b, jd));
  computeHouses(chart, parseAngle(chart.birth.latitudeText), pipeline.settings().technique());
  return chart;
}

// The rows of one half from its chart `x` and the chart one progressed day on (`x1`).
void fillHalf(ProgressionHalf& half, bool prenatal, const ChartRecord& x, const ChartRecord& x1,
              const ChartRecord& natal, bool midpoint, const AspectSettings& aspects) {
  half = {};
  const PointSet natalPoints = bodyPoints(natal);
  const PositionBlock& p = x.positions;
  const PositionBlock& p1 = x1.positions;

  // Body rows: Sun, Ascendant, Midheaven, Mercury..Pluto.
  PointSet rows;
  for (int r = 1; r <= kProgressedBodies; ++r) {
    const int b = kProgressedBodyOrder[at(r)];
    ProgressedBodyRow& row = half.bodies[at(r)];
    row.body = b;
    row.longitude = midpoint ? velorin::midpoint(p.longitude[at(b)], p1.longitude[at(b)]) : p.longitude[at(b)];
    row.declination = midpoint ? (p.declination[at(b)] + p1.declination[at(b)]) / 2 : p.declination[at(b)];
    row.speed = b == kSun || b == kAscendant || b == kMidheaven ? 1.0 : p.speed[at(b)];
    rows.longitude[at(r)] = row.longitude;
    rows.declination[at(r)] = row.declination;
    rows.speed[at(r)] = row.speed;
    rows.computed[at(r)] = p.computed[at(b)];
  }
  AspectTable table;
  ContextInUse bodies = contextOf(aspects, kProgressionContextBodies);
  findAspects(false, kProgressedBodies, 12, table, rows, natalPoints, buildAspectList(bodies.record),
              bodies.percent);
  for (int r = 1; r <= kProgressedBodies; ++r) {
    ProgressedBodyRow& row = half.bodies[at(r)];
    for (int c = 1; c <= 12; ++c) {
      row.kind[at(c)] = table.kind[at(r)][at(c)];
      row.strength[at(c)] = table.strength[at(r)][at(c)];
      row.motion[at(c)] = progressionMotion(row.kind[at(c)], row.strength[at(c)],
                                            natal.longitude()[at(c)], row.longitude, row.speed, prenatal);
    }
    row.house = houseByOrb(natal.cuspZone, row.longitude);
  }

  // The Moon month by month: the difference over the progressed day unwrapped across 0° Aries,
  // so that the twelve monthly steps keep one sign.
  const double a = p.longitude[kMoon], b = p1.longitude[kMoon];
  const double da = p.declination[kMoon], db = p1.declination[kMoon];
  half.moonStartLongitude = a;
  half.moonStartDeclination = da;
  half.moonEndLongitude = b;
  half.moonEndDeclination = db;
  double e = b - a;
  if (!prenatal && e < -180) e += 360;
  if (prenatal && e > 180) e -= 360;
  const double f = e / 12, g = (db - da) / 12;
  PointSet moon;
  for (int k = 1; k <= kMoonRows; ++k) {
    ProgressedMoonRow& row = half.moon[at(k)];
    if (k <= 12) {
      row.longitude = norm360(a + f * (k - 1));
      row.declination = da + g * (k - 1);
    } else if (k == 13) {
      row.longitude = b;
      row.declination = db;
    } else {
      row.longitude = norm360(b + f);
      row.declination = db + g;
    }
    moon.longitude[at(k)] = row.longitude;
    moon.declination[at(k)] = row.declination;
    moon.computed[at(k)] = p.computed[kMoon];
    row.house = houseByOrb(natal.cuspZone, row.longitude);
  }
  ContextInUse months = contextOf(aspects, kProgressionContextMoon);
  findAspects(false, kMoonRows, 12, table, moon, natalPoints, buildAspectList(months.record), months.percent);
  for (int k = 1; k <= kMoonRows; ++k)
    for (int c = 1; c <= 12; ++c) {
      half.moon[at(k)].kind[at(c)] = table.kind[at(k)][at(c)];
      half.moon[at(k)].strength[at(c)] = table.strength[at(k)][at(c)];
    }

  // The natal points the Moon aspects in the year, each from the first month it does.
  for (int c = 1; c <= 12 && static_cast<int>(half.moonAspects.size()) < kMoonListCapacity; ++c) {
    auto counts = [&](int k) {
      const int kind = half.moon[at(k)].kind[at(c)];
      return kind == kParallel || (kind > 0 && half.moon[at(k)].strength[at(c)] > 0);
    };
    int first = 0;
    for (int k = 1; k <= kMoonRows && first == 0; ++k)
      if (counts(k)) first = k;
    if (first == 0) continue;
    MoonAspectEntry entry;
    entry.natal = c;
    for (int k = first; k <= kMoonRows; ++k) {
      const int kind = half.moon[at(k)].kind[at(c)];
      if (kind <= 0) continue;
      entry.kind[at(k)] = kind > kParallel ? kind - kParallel : kind;
      entry.strength[at(k)] = half.moon[at(k)].strength[at(c)];
    }
    half.moonAspects.push_back(entry);
  }
}

// The moment in the stretch from a to b (one direction of motion) at which the place reaches
// `target`, on the cubic through both samples' places and speeds. Over a quarter of a
// progressed day it follows the ephemeris to a small fraction of a second of arc — seconds of
// real time — without another call to it.
double interpolatedCrossing(const LongitudeSample& a, const LongitudeSample& b, double target) {
  const double h = b.jd - a.jd;
  const double d = signedGap(b.lon, a.lon);
  const double goal = signedGap(target, a.lon);
  auto place = [&](double u) {
    const double u2 = u * u, u3 = u2 * u;
    return (u3 - 2 * u2 + u) * h * a.speed + (3 * u2 - 2 * u3) * d + (u3 - u2) * h * b.speed;
  };
  double lo = 0, hi = 1;
  const bool rising = d >= 0;
  for (int i = 0; i < 48; ++i) {
    const double mid = (lo + hi) / 2;
    if ((place(mid) < goal) == rising) lo = mid;
    else hi = mid;
  }
  return a.jd + (lo + hi) / 2 * h;
}

}  // namespace

double progressionYears(double jd, double natalJd) { return (jd - natalJd) / kTropicalYear; }

double progressedRamc(const ChartRecord& natal, double jd) {
  // The formula counts from 0h of the birth day; only its advance over the days is taken, so that
  // a progressed chart of the birth day keeps the natal Midheaven.
  const double day0 = std::floor(natal.jdUT - 0.5) + 0.5;
  const double advance = calcRamc1900(day0 + (jd - natal.jdUT), 0, 0) - calcRamc1900(day0, 0, 0);
  double ramc = std::fmod(natal.ramc + advance, kTwoPi);
  if (ramc < 0) ramc += kTwoPi;
  return ramc == 0 ? 0.00001 : ramc;
}

Motion progressedMotion(int body, const ChartRecord& natal, std::int32_t flags,
                        std::array<KnownPlaces, 2> known) {
  const double latitude = parseAngle(natal.birth.latitudeText);
  auto progressedDay = [&natal](double jd) { return natal.jdUT + (jd - natal.jdUT) / kTropicalYear; };
  if (body == kAscendant || body == kMidheaven) {
    // The angles of the progressed sidereal time, in the chart's zodiac.
    auto angle = [&natal, body, latitude](double pj) {
      AscMc a = angleFromRamc(pj, progressedRamc(natal, pj), latitude);
      const double shift = natal.zodiacMode != 0 ? ayanamsa(natal.zodiacMode, pj) : 0;
      return norm360((body == kAscendant ? a.ascendant : a.midheaven) - shift);
    };
    return [=](double jd) {
      const double pj = progressedDay(jd);
      const double lon = angle(pj);
      const double step = 0.01;  // a progressed hundredth of a day
      return LongitudeSample{jd, lon, signedGap(angle(pj + step), lon) / step / kTropicalYear};
    };
  }
  return [=](double jd) {
    for (const KnownPlaces& k : known)
      if (k.places && std::fabs(jd - k.jd) < 1e-9)
        return LongitudeSample{jd, k.places->longitude[at(body)], k.places->speed[at(body)] / kTropicalYear};
    double lon = 0, speed = 0;
    longitudeAndSpeed(progressedDay(jd), flags, body, lon, speed);
    return LongitudeSample{jd, lon, speed / kTropicalYear};
  };
}

Motion directedMotion(int code, int sign, int body, const ChartRecord& natal, std::int32_t flags) {
  const double start = natal.longitude()[at(body)];
  if (code == kSolarArc) {
    const double sun0 = longitude(natal.jdUT, flags, kSun);
    return [=, &natal](double jd) {
      double sun = 0, speed = 0;
      longitudeAndSpeed(natal.jdUT + (jd - natal.jdUT) / kTropicalYear, flags, kSun, sun, speed);
      return LongitudeSample{jd, norm360(start + sign * (sun - sun0)), sign * speed / kTropicalYear};
    };
  }
  const double rate = code == kSunStep ? natal.positions.speed[kSun] : code == kNaibod ? kNaibodRate : 1.0;
  return [=, &natal](double jd) {
    const double years = progressionYears(jd, natal.jdUT);
    return LongitudeSample{jd, norm360(start + sign * years * rate), sign * rate / kTropicalYear};
  };
}

double moonRowDate(double predictionJd, int row) {
  return predictionJd + (row - 1) * kTropicalYear / 12;
}

int progressionMotion(int kind, int strength, double natal, double lon, double speed,
                      bool prenatal) {
  const int k = kind > kParallel ? kind - kParallel : kind;
  if (k < 1 || k > 15) return 0;
  if (strength == 5) return 5;
  const double d = prenatal ? signedGap(lon, natal) : signedGap(natal, lon);
  const double angle = aspectAngle(k);
  const double s = d >= 0 ? signedGap(d - angle, 0) : signedGap(d + angle, 0);
  bool applying = s >= 0;
  if (speed < 0) applying = !applying;
  return (applying ? 0 : 2) + (strength > 2 ? 1 : 2);
}

void computeProgressions(ChartPipeline& pipeline, bool midpoint, ProgressionTable& table,
                         bool prenatalChart) {
  Workspace& ws = pipeline.workspace();
  const ChartRecord& natal = ws.natal();
  const double predictionJd = ws.slot(2).jdUT;
  const double years = progressionYears(predictionJd, natal.jdUT);
  const double p = natal.jdUT + years, c = natal.jdUT - years;
  table = {};
  table.years = years;

  // The two charts, and the places one progressed day on from each; each neighbour right after
  // its chart, while the library still holds the ephemeris of those days.
  if (prenatalChart) progressedChart(pipeline, 3, c);
  const ChartRecord prenatal = prenatalChart ? ws.slot(3) : neighbourPlaces(pipeline, c);
  const ChartRecord c1 = neighbourPlaces(pipeline, c - 1);
  progressedChart(pipeline, 2, p);
  const ChartRecord p1 = neighbourPlaces(pipeline, p + 1);
  ws.slot(2).jdUT = predictionJd;  // the progressed chart is shown under the prediction date

  const AspectSettings aspects = pipeline.settings().aspects();
  table.yearEnd = p1.positions;
  fillHalf(table.half[0], false, ws.slot(2), p1, natal, midpoint, aspects);
  fillHalf(table.half[1], true, prenatal, c1, natal, midpoint, aspects);
}

void computePrenatalChart(ChartPipeline& pipeline, const ProgressionTable& table) {
  const ChartRecord& natal = pipeline.workspace().natal();
  progressedChart(pipeline, 3, natal.jdUT - table.years);
}

double SymbolicArcs::of(int code) const {
  switch (code) {
    case kSunStep: return sunStep;
    case kSolarArc: return solarArc;
    case kNaibod: return naibod;
    default: return degreePerYear;
  }
}

SymbolicArcs symbolicArcs(double natalJd, double years, std::int32_t flags) {
  double sun0 = 0, speed0 = 0;
  longitudeAndSpeed(natalJd, flags, kSun, sun0, speed0);
  SymbolicArcs arcs;
  arcs.degreePerYear = years;
  arcs.sunStep = years * speed0;
  arcs.solarArc = norm360(longitude(natalJd + years, flags, kSun) - sun0);
  arcs.naibod = years * kNaibodRate;
  return arcs;
}

SymbolicArcs computeSymbolicDirections(ChartPipeline& pipeline, int code) {
  Workspace& ws = pipeline.workspace();
  const ChartRecord& natal = ws.natal();
  ChartRecord& slot = ws.slot(2);
  if (!isSymbolicDirection(code)) code = kDegreePerYear;
  const int sign = slot.direction < 0 ? -1 : 1;
  const SymbolicArcs arcs =
      symbolicArcs(natal.jdUT, progressionYears(slot.jdUT, natal.jdUT), pipeline.calcFlagsOf(2));
  const double arc = sign * arcs.of(code);

  // The natal chart's computed part under the prediction chart's birth data and header.
  ChartRecord directed = natal;
  copyHeader(slot, directed);
  PositionBlock& p = directed.positions;
  for (int b = 1; b < kBodySlots; ++b) {
    p.speed[at(b)] = 1.0;  // every directed place counts as direct
    if (!p.computed[at(b)]) continue;
    p.longitude[at(b)] = norm360(p.longitude[at(b)] + arc);
    p.signLongitude[at(b)] = norm30(p.longitude[at(b)]);
  }
  for (std::size_t h = 0; h < directed.cusp.size(); ++h) {
    directed.cusp[h] = norm360(directed.cusp[h] + arc);
    directed.cuspZone[h].outer = norm360(directed.cuspZone[h].outer + arc);
    directed.cuspZone[h].inner = norm360(directed.cuspZone[h].inner + arc);
  }

  const AspectSettings aspects = pipeline.settings().aspects();
  directed.order = longitudeOrder(p);
  chartAspects(kDirectionsContextOwn, true, 32, 32, directed, aspects);
  mundaneAspects(kContextMundane, directed, aspects);
  cuspAspects(kContextCusps, directed, aspects);
  // The directed bodies as rows against the natal chart, as every technique's grids read them.
  interAspects(kDirectionsContextNatal, false, 32, 32, natal, directed, aspects);
  for (int b = 1; b < kBodySlots; ++b)
    directed.houseInOther[at(b)] =
        p.computed[at(b)] ? houseByOrb(natal.cuspZone, p.longitude[at(b)]) : 0;
  computeDerivedTables(directed, pipeline.settings().technique());
  slot = directed;
  if (pipeline.resultReset) pipeline.resultReset(code);
  return arcs;
}

double fatumMidheaven(double natalMidheaven, double years) {
  return norm360(natalMidheaven - norm360(273.18 * std::log(4 * years + 3) - 300));
}

void computeFatum(ChartPipeline& pipeline) {
  Workspace& ws = pipeline.workspace();
  ChartRecord& chart = ws.slot(2);
  const BirthData birth = chart.birth;
  const double jd = chart.jdUT, ramc = chart.ramc;
  double mc = fatumMidheaven(ws.natal().cusp[10], progressionYears(jd, ws.natal().jdUT));
  // The right ascension belongs to the tropical place: a sidereal Midheaven gets its ayanamsa
  // back first, or the chart's Midheaven would come out lower by it.
  if (chart.zodiacMode != 0) mc = norm360(mc + chart.ayanamsa);
  const double r = rightAscensionOfPoint(jd, mc);
  double delta = std::fmod(r - ramc, kTwoPi);
  if (delta < 0) delta += kTwoPi;
  chart.jdUT = jd + (delta / kDegToRad / 15 * 0.99726445) / 24;
  chart.ramc = r;
  pipeline.setAyanamsa(2);
  pipeline.computeChart(kFatumTechnique, 2);
  chart.birth = birth;
  chart.jdUT = jd;
  chart.ramc = ramc;
}

void computeSynodic(ChartPipeline& pipeline) {
  // The search moves the moment, and with it the date texts; the chart is shown under the
  // prediction date.
  ChartRecord& chart = pipeline.workspace().slot(2);
  const BirthData birth = chart.birth;
  const double jd = chart.jdUT, ramc = chart.ramc;
  pipeline.computeChart(67, 2);
  chart.birth.dateText = birth.dateText;
  chart.birth.timeText = birth.timeText;
  chart.birth.month = birth.month;
  chart.jdUT = jd;
  chart.ramc = ramc;
}

std::vector<Perfection> findPerfections(int code, int sign, const ChartRecord& natal,
                                        std::int32_t flags, const AspectSettings& aspects,
                                        double from, const PositionBlock* yearStart,
                                        const PositionBlock* yearEnd) {
  std::vector<Perfection> found;
  const bool progressed = code == kProgressionsTechnique;
  if (!progressed && !isSymbolicDirection(code)) return found;
  const AspectList list = buildAspectList(
      contextOf(aspects, progressed ? kProgressionContextBodies : kDirectionsContextNatal).record);
  const double to = from + kTropicalYear;
  // A year of real time is a day of progression: no place turns twice in it, and over half of it
  // the cubic through the samples follows the progressed Moon to seconds of real time.
  constexpr double kStep = kTropicalYear / 2;
  for (int body = 1; body <= 12; ++body) {
    if (!natal.positions.computed[at(body)]) continue;
    LongitudeSearch search(progressed ? progressedMotion(body, natal, flags, {{{from, yearStart}, {to, yearEnd}}})
                                      : directedMotion(code, sign, body, natal, flags));
    search.scan(from, to, kStep, [&](const LongitudeSample& a, const LongitudeSample& b) {
      for (int c = 1; c <= 12; ++c) {
        if (!natal.positions.computed[at(c)]) continue;
        for (int i = 0; i < list.count; ++i) {
          const AspectList::Entry& e = list.entries[at(i)];
          const int sides = e.angle == 0 || e.angle == 180 ? 1 : 2;
          for (int side = 0; side < sides; ++side) {
            const double target = norm360(natal.longitude()[at(c)] + (side == 0 ? e.angle : -e.angle));
            if (passes(a, b, target))
              found.push_back({interpolatedCrossing(a, b, target), body, c, e.kind, e.angle});
          }
        }
      }
    });
  }
  std::sort(found.begin(), found.end(),
            [](const Perfection& x, const Perfection& y) { return x.jdUT < y.jdUT; });
  return found;
}

}  // namespace velorin
