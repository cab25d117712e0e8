// Random and malformed texts through every parser and formatter: each answers by its result,
// never by a crash, a read out of bounds (the sanitizer build watches) or an exception.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/text.h"

namespace velorin {
namespace {

std::string randomText(std::mt19937& rng) {
  static const std::string kAlphabet = "0123456789.:+- NSEWAPMGTnsewapmgtXYrhi|\xC3\xA9\xff\t,;/";
  std::uniform_int_distribution<int> length(0, 14);
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string s;
  for (int i = length(rng); i > 0; --i) s += kAlphabet[pick(rng)];
  return s;
}

// Texts of the right shape with one character changed: they reach deeper than pure noise.
std::string mutated(std::mt19937& rng, std::string s) {
  std::uniform_int_distribution<std::size_t> at(0, s.size());
  std::uniform_int_distribution<int> byte(0, 255), op(0, 2);
  std::size_t i = at(rng);
  switch (op(rng)) {
    case 0: if (i < s.size()) s[i] = static_cast<char>(byte(rng)); break;
    case 1: s.insert(i, 1, static_cast<char>(byte(rng))); break;
    default: if (i < s.size()) s.erase(i, 1);
  }
  return s;
}

TEST(ParserFuzz, NoInputCrashesAParser) {
  std::mt19937 rng(20261211);
  const std::string shapes[] = {"+15.03.2000", "23.33.00 S", "046.38.00 W", "12:15:00 PM",
                                "03.00 W",     "2000.03.15", "00.00 GMT",  "12:30 AM"};
  NatalAnchor natal{2451545.0, "+01.01.2000"};
  for (int i = 0; i < 20000; ++i) {
    std::string t = i % 2 ? randomText(rng) : mutated(rng, shapes[i % std::size(shapes)]);
    int k = i % 7;
    (void)parseAngle(t);
    (void)validCoordinate("LT", t);
    (void)validCoordinate("LG", t);
    (void)formatAngle(t, (i - 10000) * 0.037, (i % 3) - 1.0);
    (void)parseDate(k, t);
    (void)validDateText(t, k);
    (void)validTimeText(t, k % 5);
    (void)validZoneText(t);
    (void)zoneHours(t);
    (void)zoneFromSigned(t);
    (void)localMeanZone(t);
    (void)julianDayOf(t, t, t);
    (void)dateToInternal(k, t);
    (void)dateFromInternal(k, t);
    (void)displayDate(t, t, i % 2);
    (void)shortMonthDate(t);
    (void)timeToInternal(k % 5, t);
    (void)timeFromInternal(k % 5, t);
    (void)calendarConvert(0, 1, t);
    (void)fieldN(t, k, '.');
    (void)tagValue(t, t.substr(0, 1), '.');
    (void)parseInt(t);
    (void)parseReal(t);
    std::string copy = t;
    (void)dateCheck(i % 2 ? 1 : 72, natal, copy, i % 2);
  }
  SUCCEED();
}

TEST(ParserFuzz, ExtremeNumbersFormatSafely) {
  const double values[] = {0, -0.0, 1e-300, -1e-300, 1e15, -1e15, 1e300, 4e18, -9.9e18,
                           std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (double v : values) {
    (void)formatAngle("G.m.s X", v, v);
    (void)formatAngle("gPm'sr", v, v);
    (void)formatNumber(12, 3, '0', v);
    (void)formatMoment("DHM", "03.00 W", v);
    (void)roundHalfAway(v);
    (void)norm360(v);
    (void)signOf(v);
    (void)dayOfWeek(v);
  }
  SUCCEED();
}

}  // namespace
}  // namespace velorin
