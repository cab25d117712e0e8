#include "techniques/time_lords.h"

#include <algorithm>
#include <cmath>

#include "chart/ephemeris.h"
#include "foundations/angles.h"
#include "techniques/longitude_search.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr double kTropicalYear = 365.2422;
// Shorter than any period of the tables: a boundary met within it is met.
constexpr double kSameMoment = 1e-9;

// The seven planets in the order of the diurnal firdaria, which the sub-periods follow round.
constexpr int kFirdariaPlanets[] = {kSun, kVenus, kMercury, kMoon, kSaturn, kJupiter, kMars};

int firdariaYears(int lord) {
  switch (lord) {
    case kSun: return 10;
    case kVenus: return 8;
    case kMercury: return 13;
    case kMoon: return 9;
    case kSaturn: return 11;
    case kJupiter: return 12;
    case kMars: return 7;
    case kNorthNode: return 3;
    default: return 2;  // the South Node
  }
}

std::vector<int> firdariaOrder(bool diurnal, FirdariaVariant variant) {
  if (diurnal) return {kSun, kVenus, kMercury, kMoon, kSaturn, kJupiter, kMars, kNorthNode, kSouthNode};
  if (variant == FirdariaVariant::Bonatti)
    return {kMoon, kSaturn, kJupiter, kMars, kNorthNode, kSouthNode, kSun, kVenus, kMercury};
  return {kMoon, kSaturn, kJupiter, kMars, kSun, kVenus, kMercury, kNorthNode, kSouthNode};
}

// The moment of the return that begins profection year `age` (the birth for age 0).
double profectionStart(const TimeLordChart& chart, int age) {
  return age == 0 ? chart.jdUT : solarReturnNear(chart.tropicalSun, chart.jdUT + age * kTropicalYear);
}

// Consecutive periods of signs in zodiacal order from `firstSign`, each its years × `unit` days,
// from `start` until `end` (the last cut there when `cut`, else run whole). After twelve signs
// the bond is loosed: the next period begins in the sign opposite the one the round began in.
std::vector<ReleasingPeriod> releasingChain(ReleasingPeriod model, double start, double end, double unit, bool cut,
                                            int fortuneSign) {
  std::vector<ReleasingPeriod> chain;
  int sign = model.sign, roundStart = model.sign, inRound = 0;
  bool loosing = false;
  while (start < end - kSameMoment) {
    ReleasingPeriod p = model;
    p.sign = sign;
    p.start = start;
    p.end = start + releasingYears(sign) * unit;
    if (cut) p.end = std::min(p.end, end);
    p.angle = releasingAngle(sign, fortuneSign);
    p.loosing = loosing;
    chain.push_back(p);
    start = p.end;
    loosing = false;
    sign = signAfter(sign, 1);
    if (++inRound == 12) {
      sign = roundStart = signAfter(roundStart, 6);
      inRound = 0;
      loosing = true;
    }
  }
  if (cut && !chain.empty()) chain.back().end = end;  // the parent's end, to the last bit
  return chain;
}

}  // namespace

int traditionalRuler(int sign) {
  static constexpr int kRulers[13] = {0,     kMars,    kVenus, kMercury, kMoon,   kSun,   kMercury,
                                      kVenus, kMars, kJupiter, kSaturn, kSaturn, kJupiter};
  return kRulers[at(wrap12(sign))];
}

std::string lordKey(int body) {
  switch (body) {
    case kSun: return "sun";
    case kMoon: return "moon";
    case kMercury: return "mercury";
    case kVenus: return "venus";
    case kMars: return "mars";
    case kJupiter: return "jupiter";
    case kSaturn: return "saturn";
    case kNorthNode: return "north-node";
    case kSouthNode: return "south-node";
    default: return {};
  }
}

int signAfter(int sign, int steps) { return (sign - 1 + steps % 12 + 12) % 12 + 1; }

bool isDiurnal(double sun, double ascendant, double midheaven) {
  // Above the horizon is the half from the Descendant back to the Ascendant through the
  // Midheaven; the Midheaven tells which half that is, even where it falls below the horizon.
  const bool sunEast = norm360(sun - ascendant) < 180, midheavenEast = norm360(midheaven - ascendant) < 180;
  return sunEast == midheavenEast;
}

double TimeLordChart::fortune() const { return diurnal ? norm360(ascendant + moon - sun) : norm360(ascendant + sun - moon); }
double TimeLordChart::spirit() const { return diurnal ? norm360(ascendant + sun - moon) : norm360(ascendant + moon - sun); }

TimeLordChart timeLordChart(const ChartRecord& natal) {
  const BodyValues& lon = natal.positions.longitude;
  TimeLordChart c;
  c.jdUT = natal.jdUT;
  c.ascendant = lon[kAscendant];
  c.midheaven = lon[kMidheaven];
  c.sun = lon[kSun];
  c.moon = lon[kMoon];
  c.tropicalSun = longitude(natal.jdUT, kFlagSpeed, kSun);
  c.diurnal = isDiurnal(c.sun, c.ascendant, c.midheaven);
  return c;
}

// ---- Profections ---------------------------------------------------------------------------

bool isProfectionPoint(int point) {
  return std::find(std::begin(kProfectionPoints), std::end(kProfectionPoints), point) != std::end(kProfectionPoints);
}

double profectionPointLongitude(const TimeLordChart& chart, int point) {
  switch (point) {
    case kSun: return chart.sun;
    case kMoon: return chart.moon;
    case kMidheaven: return chart.midheaven;
    case kFortune: return chart.fortune();
    default: return chart.ascendant;
  }
}

double solarReturnNear(double longitude, double near) {
  // The Sun never stands still: Newton's steps on its longitude meet the moment in a few. Its
  // speed changes by under 0.0003° a day each day, so that a step from within 0.02° lands within
  // 1e-7° (well under a second): no sample is taken to confirm it.
  double jd = near;
  for (int i = 0; i < 12; ++i) {
    double lon = 0, speed = 0;
    longitudeAndSpeed(jd, kFlagSpeed, kSun, lon, speed);
    const double gap = signedGap(longitude, lon);
    jd += gap / speed;
    if (std::abs(gap) < 0.02) break;
  }
  return jd;
}

std::vector<ProfectionYear> profectionYears(const TimeLordChart& chart, int point, int lastAge) {
  const int first = signOf(profectionPointLongitude(chart, point)), ascendantSign = signOf(chart.ascendant);
  std::vector<ProfectionYear> years;
  double start = chart.jdUT;
  for (int age = 0; age <= lastAge; ++age) {
    ProfectionYear y;
    y.age = age;
    y.start = start;
    // Each return found from the one before, a tropical year on: a guess within minutes.
    y.end = start = solarReturnNear(chart.tropicalSun, start + kTropicalYear);
    y.sign = signAfter(first, age);
    y.house = signAfter(1, y.sign - ascendantSign);
    y.lord = traditionalRuler(y.sign);
    years.push_back(y);
  }
  return years;
}

std::vector<ProfectionMonth> profectionMonths(const TimeLordChart& chart, const ProfectionYear& year,
                                              MonthlyProfection variant) {
  std::vector<ProfectionMonth> months;
  double start = year.start;
  for (int m = 0; m < 12; ++m) {
    ProfectionMonth month;
    month.month = m;
    month.start = start;
    if (m == 11) month.end = year.end;
    else if (variant == MonthlyProfection::Equal) month.end = year.start + (year.end - year.start) * (m + 1) / 12;
    else month.end = solarReturnNear(norm360(chart.tropicalSun + 30.0 * (m + 1)), start + 30.44);
    month.sign = signAfter(year.sign, m);
    month.lord = traditionalRuler(month.sign);
    start = month.end;
    months.push_back(month);
  }
  return months;
}

int profectionAgeAt(const TimeLordChart& chart, double jd) {
  int age = std::max(0, static_cast<int>(std::floor((jd - chart.jdUT) / kTropicalYear)));
  while (age > 0 && profectionStart(chart, age) > jd) --age;
  while (profectionStart(chart, age + 1) <= jd) ++age;
  return age;
}

// ---- Firdaria --------------------------------------------------------------------------------

std::vector<FirdariaPeriod> firdaria(const TimeLordChart& chart, FirdariaVariant variant, double yearDays) {
  std::vector<FirdariaPeriod> periods;
  double start = chart.jdUT;
  for (int lord : firdariaOrder(chart.diurnal, variant)) {
    const double length = firdariaYears(lord) * yearDays;
    periods.push_back({1, lord, start, start + length});
    const auto* own = std::find(std::begin(kFirdariaPlanets), std::end(kFirdariaPlanets), lord);
    if (own != std::end(kFirdariaPlanets)) {
      // Seven equal parts: the planet's own, then the next planets of the seven, round.
      const int first = static_cast<int>(own - std::begin(kFirdariaPlanets));
      for (int k = 0; k < 7; ++k)
        periods.push_back({2, kFirdariaPlanets[at((first + k) % 7)], start + length * k / 7,
                           k == 6 ? start + length : start + length * (k + 1) / 7});
    }
    start += length;
  }
  return periods;
}

// ---- Zodiacal releasing ----------------------------------------------------------------------

int releasingYears(int sign) {
  static constexpr int kYears[13] = {0, 15, 8, 20, 25, 19, 20, 8, 15, 12, 27, 30, 12};
  return kYears[at(wrap12(sign))];
}

int releasingAngle(int sign, int fortuneSign) {
  const int counted = signAfter(1, sign - fortuneSign);
  return counted % 3 == 1 ? counted : 0;
}

std::vector<const char*> releasingMarkKeys(const ReleasingPeriod& period) {
  std::vector<const char*> keys;
  if (period.peak()) keys.push_back("Pico");
  else if (period.angle) keys.push_back("Angular");
  if (period.loosing) keys.push_back("Soltura do vinculo");
  return keys;
}

std::vector<ReleasingPeriod> releasingLevelOne(const TimeLordChart& chart, ReleasingLot lot, double yearDays,
                                               double span) {
  ReleasingPeriod model;
  model.lot = lot;
  model.level = 1;
  model.sign = signOf(lot == ReleasingLot::Fortune ? chart.fortune() : chart.spirit());
  return releasingChain(model, chart.jdUT, chart.jdUT + span, yearDays, false, signOf(chart.fortune()));
}

std::vector<ReleasingPeriod> releasingSubPeriods(const ReleasingPeriod& parent, int fortuneSign, double yearDays) {
  if (parent.level >= kReleasingLevels) return {};
  ReleasingPeriod model = parent;
  model.level = parent.level + 1;
  const double unit = yearDays / std::pow(12.0, parent.level);
  return releasingChain(model, parent.start, parent.end, unit, true, fortuneSign);
}

// ---- The tables of a life -------------------------------------------------------------------

TimeLordOptions timeLordOptions(const TechniqueSettings& settings, int point) {
  TimeLordOptions o;
  o.point = isProfectionPoint(point) ? point : kAscendant;
  o.months = settings.monthlyProfections == "solar" ? MonthlyProfection::Solar : MonthlyProfection::Equal;
  o.firdaria = settings.firdariaVariant == "bonatti" ? FirdariaVariant::Bonatti : FirdariaVariant::Standard;
  o.firdariaYear = settings.firdariaYear == "365.2422" ? 365.2422 : 365.25;
  o.releasingYear = settings.releasingYear == "365.25" ? 365.25 : 360;
  return o;
}

bool isTimeLordTechnique(int code) { return code >= kProfectionsTechnique && code <= kReleasingTechnique; }

TimeLordTables timeLordTables(const TimeLordChart& chart, const TimeLordOptions& options, double when, int lastAge) {
  TimeLordTables t;
  t.chart = chart;
  t.options = options;
  t.at = when;
  const int age = profectionAgeAt(chart, when);
  t.profections = profectionYears(chart, options.point, lastAge < 0 ? age + 1 : std::max(lastAge, age));
  t.months = profectionMonths(chart, t.profections[at(age)], options.months);
  t.firdaria = firdaria(chart, options.firdaria, options.firdariaYear);
  const int fortuneSign = signOf(chart.fortune());
  for (ReleasingLot lot : {ReleasingLot::Fortune, ReleasingLot::Spirit})
    for (const ReleasingPeriod& one : releasingLevelOne(chart, lot, options.releasingYear, kReleasingLifeDays)) {
      t.releasing.push_back(one);
      for (const ReleasingPeriod& two : releasingSubPeriods(one, fortuneSign, options.releasingYear)) {
        t.releasing.push_back(two);
        if (!(two.start <= when && when < two.end)) continue;
        for (const ReleasingPeriod& three : releasingSubPeriods(two, fortuneSign, options.releasingYear)) {
          t.releasing.push_back(three);
          const auto four = releasingSubPeriods(three, fortuneSign, options.releasingYear);
          t.releasing.insert(t.releasing.end(), four.begin(), four.end());
        }
      }
    }
  return t;
}

}  // namespace velorin
