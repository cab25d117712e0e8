#pragma once
// The time lords of the Hellenistic and Persian traditions: annual and monthly profections, the
// firdaria and zodiacal releasing from the Lots of Fortune and Spirit. Each is a table of
// periods (moments in jdUT) with the sign or planet that rules it. Signs are whole signs,
// rulers the traditional ones (Saturn for Aquarius, Jupiter for Pisces, Mars for Scorpio).
#include <string>
#include <vector>

#include "chart/chart_record.h"
#include "chart/chart_settings.h"

namespace velorin {

inline constexpr int kProfectionsTechnique = 201;
inline constexpr int kFirdariaTechnique = 202;
inline constexpr int kReleasingTechnique = 203;

// The traditional ruler (body index, Sun..Saturn) of sign 1..12.
int traditionalRuler(int sign);
// "sun" .. "saturn", "north-node", "south-node": the English lower-case name of a lord.
std::string lordKey(int body);
// The sign `steps` signs after `sign` (1..12), counting on round the zodiac.
int signAfter(int sign, int steps);

// What the time lords read from a natal chart: the birth moment, the angles, the lights (in the
// chart's own zodiac), the Sun's tropical longitude (the one its returns come back to), the sect.
struct TimeLordChart {
  double jdUT = 0;
  double ascendant = 0, midheaven = 0, sun = 0, moon = 0;
  double tropicalSun = 0;
  bool diurnal = true;
  double fortune() const;  // Ascendant + Moon − Sun by day, + Sun − Moon by night
  double spirit() const;   // the reverse
};
// Diurnal when the Sun stands on the Midheaven's side of the Ascendant–Descendant axis.
bool isDiurnal(double sun, double ascendant, double midheaven);
TimeLordChart timeLordChart(const ChartRecord& natal);

// ---- Profections ---------------------------------------------------------------------------

// The points a profection starts from, by the chart's point numbers.
inline constexpr int kProfectionPoints[] = {kAscendant, kSun, kMoon, kMidheaven, kFortune};
bool isProfectionPoint(int point);
double profectionPointLongitude(const TimeLordChart& chart, int point);

struct ProfectionYear {
  int age = 0;
  double start = 0, end = 0;  // solar return to solar return; age 0 from birth
  int sign = 1, house = 1;    // house counted from the Ascendant's sign
  int lord = kSun;
};
struct ProfectionMonth {
  int month = 0;  // 0..11
  double start = 0, end = 0;
  int sign = 1;
  int lord = kSun;
};
enum class MonthlyProfection { Equal, Solar };

// The moment after `near` − 200 days nearest `near` when the tropical Sun stands at `longitude`.
double solarReturnNear(double longitude, double near);
// The profection years of ages 0..lastAge from the point given.
std::vector<ProfectionYear> profectionYears(const TimeLordChart& chart, int point, int lastAge);
// The twelve months of a profection year.
std::vector<ProfectionMonth> profectionMonths(const TimeLordChart& chart, const ProfectionYear& year,
                                              MonthlyProfection variant);
// The age whose profection year holds `jd` (0 before the first return).
int profectionAgeAt(const TimeLordChart& chart, double jd);

// ---- Firdaria --------------------------------------------------------------------------------

enum class FirdariaVariant { Standard, Bonatti };
inline constexpr double kFirdariaCycleYears = 75;

struct FirdariaPeriod {
  int level = 1;  // 1 the major period, 2 a sub-period
  int lord = kSun;
  double start = 0, end = 0;
};
// One cycle of 75 years from birth: each major period followed by its seven sub-periods.
std::vector<FirdariaPeriod> firdaria(const TimeLordChart& chart, FirdariaVariant variant, double yearDays);

// ---- Zodiacal releasing ----------------------------------------------------------------------

enum class ReleasingLot { Fortune, Spirit };
inline constexpr int kReleasingLevels = 4;

struct ReleasingPeriod {
  ReleasingLot lot = ReleasingLot::Fortune;
  int level = 1;  // 1..4
  int sign = 1;
  double start = 0, end = 0;
  int angle = 0;         // 1, 4, 7 or 10 counted from Fortune's sign; 0 for the others
  bool loosing = false;  // the period that begins a loosing of the bond
  bool peak() const { return angle == 10; }
};
// The years of a sign's period (Aries 15 .. Pisces 12).
int releasingYears(int sign);
// Level 1 from the lot's sign, the periods that begin before `span` days from birth.
std::vector<ReleasingPeriod> releasingLevelOne(const TimeLordChart& chart, ReleasingLot lot, double yearDays,
                                               double span);
// The periods one level below `parent` (level 1..3), tiling it exactly.
std::vector<ReleasingPeriod> releasingSubPeriods(const ReleasingPeriod& parent, int fortuneSign, double yearDays);
// The angle of a sign counted from Fortune's sign: 1, 4, 7, 10 or 0.
int releasingAngle(int sign, int fortuneSign);
// The language keys of a period's marks: "Pico" (the peak) or "Angular", "Soltura do vinculo".
std::vector<const char*> releasingMarkKeys(const ReleasingPeriod& period);

// The period of a table in force at `jd` (of the level given, for tables with levels), or nullptr.
template <class Period>
const Period* periodAt(const std::vector<Period>& periods, double jd, int level = 1) {
  for (const Period& p : periods) {
    if constexpr (requires { p.level; })
      if (p.level != level) continue;
    if (p.start <= jd && jd < p.end) return &p;
  }
  return nullptr;
}

// ---- The tables of a life -------------------------------------------------------------------

// The choices the tables are computed with: the profection's point, and the variants and year
// lengths of the settings.
struct TimeLordOptions {
  int point = kAscendant;
  MonthlyProfection months = MonthlyProfection::Equal;
  FirdariaVariant firdaria = FirdariaVariant::Standard;
  double firdariaYear = 365.25;
  double releasingYear = 360;
};
TimeLordOptions timeLordOptions(const TechniqueSettings& settings, int point = kAscendant);
bool isTimeLordTechnique(int code);

inline constexpr double kReleasingLifeDays = 120 * 365.25;

struct TimeLordTables {
  TimeLordChart chart;
  TimeLordOptions options;
  double at = 0;  // the prediction date
  std::vector<ProfectionYear> profections;  // ages 0 .. the age at `at` + 1 (or the last age asked)
  std::vector<ProfectionMonth> months;      // of the profection year holding `at`
  std::vector<FirdariaPeriod> firdaria;
  // Both lots, each as a tree in time order: levels 1 and 2 for 120 years from birth, levels 3
  // and 4 inside the level-2 periods in force at `at`.
  std::vector<ReleasingPeriod> releasing;
};
// `lastAge` below 0: the age at `at` + 1.
TimeLordTables timeLordTables(const TimeLordChart& chart, const TimeLordOptions& options, double at, int lastAge = -1);

}  // namespace velorin
