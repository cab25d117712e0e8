#include "techniques/aspect_patterns.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "chart/aspects.h"

namespace velorin {

std::ostream& operator<<(std::ostream& os, const AspectPattern& p) {
  os << patternName(p.kind) << " [";
  for (int b : p.bodies) os << " " << b;
  return os << " ] apex " << p.apex;
}

namespace {

struct Point {
  int body;
  double longitude;
  std::optional<double> declination{};
};

// A chart holding only the given bodies, its aspects computed under the natal defaults with the
// nominal orbs (no body percentages), the quincunx only when asked for. Bodies without a
// declination of their own stand 2.5 degrees apart per body index, so that no parallel forms.
ChartRecord chartWith(const std::vector<Point>& points, bool quincunx) {
  ChartRecord chart;
  for (const Point& p : points) {
    auto b = static_cast<std::size_t>(p.body);
    chart.positions.longitude[b] = p.longitude;
    chart.positions.declination[b] = p.declination.value_or(2.5 * p.body);
    chart.positions.computed[b] = true;
  }
  AspectSettings settings = defaultAspectSettings();
  AspectContext& natal = settings.contexts[kContextNatal];
  natal.percentAllowed = natal.percentUsed = false;
  if (quincunx) natal.calc |= 1 << (kQuincunx - 1);
  chartAspects(kContextNatal, false, 32, 32, chart, settings);
  return chart;
}

using P = PatternKind;

// Each pattern on a chart built to hold it within its orbs, and on the same chart with one body
// moved a degree beyond an orb. Nominal orbs: opposition 10, trine 7, square 6, sextile 5,
// quincunx 2.
TEST(AspectPatterns, EachPatternHeldAndMissed) {
  struct Case {
    const char* what;
    std::vector<Point> points;
    bool quincunx;
    std::vector<AspectPattern> want;
  } cases[] = {
      {"grand trine, Mercury 5 from exact", {{kSun, 0}, {kMoon, 120}, {kMercury, 245}}, false,
       {{P::GrandTrine, {1, 2, 3}, 0}}},
      {"grand trine missed: Mercury 8 from exact", {{kSun, 0}, {kMoon, 120}, {kMercury, 248}}, false, {}},
      {"grand trine whose trines also hold in declination",
       {{kSun, 0, 10}, {kMoon, 120, 10}, {kMercury, 245, 10}}, false, {{P::GrandTrine, {1, 2, 3}, 0}}},
      {"T-square, Mercury the apex", {{kSun, 0}, {kMoon, 180}, {kMercury, 95}}, false,
       {{P::TSquare, {1, 2, 3}, kMercury}}},
      {"T-square missed: squares 7 from exact", {{kSun, 0}, {kMoon, 180}, {kMercury, 97}}, false, {}},
      {"grand cross, listed without its four T-squares",
       {{kSun, 0}, {kMoon, 180}, {kMercury, 90}, {kVenus, 275}}, false, {{P::GrandCross, {1, 2, 3, 4}, 0}}},
      {"grand cross missed: Venus 7 from its squares, one T-square left",
       {{kSun, 0}, {kMoon, 180}, {kMercury, 90}, {kVenus, 277}}, false, {{P::TSquare, {1, 2, 3}, kMercury}}},
      {"yod, Mercury the apex", {{kSun, 0}, {kMoon, 60}, {kMercury, 211.5}}, true, {{P::Yod, {1, 2, 3}, kMercury}}},
      {"yod missed: quincunxes 3 from exact", {{kSun, 0}, {kMoon, 60}, {kMercury, 213}}, true, {}},
      {"no yod where the settings do not compute the quincunx",
       {{kSun, 0}, {kMoon, 60}, {kMercury, 211.5}}, false, {}},
      {"kite, listed without its grand trine",
       {{kSun, 0}, {kMoon, 120}, {kMercury, 240}, {kVenus, 180}}, false, {{P::Kite, {1, 2, 3, 4}, kVenus}}},
      {"kite missed: Venus 6 from its sextiles, the grand trine left",
       {{kSun, 0}, {kMoon, 120}, {kMercury, 240}, {kVenus, 186}}, false, {{P::GrandTrine, {1, 2, 3}, 0}}},
      {"mystic rectangle", {{kSun, 0}, {kMoon, 180}, {kMercury, 60}, {kVenus, 244}}, false,
       {{P::MysticRectangle, {1, 2, 3, 4}, 0}}},
      {"mystic rectangle missed: Moon-Venus 6 from a sextile",
       {{kSun, 0}, {kMoon, 180}, {kMercury, 60}, {kVenus, 246}}, false, {}},
      {"stellium of four in Aries; the Ascendant is no member",
       {{kSun, 1}, {kMoon, 5}, {kMercury, 10}, {kVenus, 29.9}, {kAscendant, 15}}, false,
       {{P::Stellium, {1, 2, 3, 4}, 0}}},
      {"stellium missed: Venus in Taurus",
       {{kSun, 1}, {kMoon, 5}, {kMercury, 10}, {kVenus, 30.1}, {kAscendant, 15}}, false, {}},
      {"two stellia, one row per sign",
       {{kSun, 1}, {kMoon, 5}, {kMercury, 10}, {kVenus, 15}, {kMars, 20},
        {kJupiter, 181}, {kSaturn, 185}, {kUranus, 190}, {kNeptune, 195}}, false,
       {{P::Stellium, {1, 2, 3, 4, 5}, 0}, {P::Stellium, {6, 7, 8, 9}, 0}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(aspectPatterns(chartWith(c.points, c.quincunx)), c.want) << c.what;
}

// Two kites on one grand trine: both kites and no trine; their two oppositions, joined by trines
// and sextiles, also make a mystic rectangle.
TEST(AspectPatterns, FiguresSharingBodies) {
  const ChartRecord twoKites =
      chartWith({{kSun, 0}, {kMoon, 120}, {kMercury, 240}, {kVenus, 180}, {kMars, 300}}, false);
  EXPECT_EQ(aspectPatterns(twoKites),
            (std::vector<AspectPattern>{{P::Kite, {1, 2, 3, 4}, kVenus},
                                        {P::Kite, {1, 2, 3, 5}, kMars},
                                        {P::MysticRectangle, {1, 2, 4, 5}, 0}}));
}

// Out of bounds only beyond the obliquity of the chart's moment by more than a second of arc.
TEST(AspectPatterns, OutOfBoundsAtTheObliquitysEdge) {
  const double jd = 2451545.0;
  const double obliquity = trueObliquity(jd);
  const double second = 1.0 / 3600;
  struct Case {
    double declination;
    bool want;
  } cases[] = {{obliquity, false},           {obliquity + 0.9 * second, false}, {obliquity + 1.1 * second, true},
               {-obliquity - 0.9 * second, false}, {-obliquity - 1.1 * second, true}, {0, false}};
  ChartRecord chart;
  chart.jdUT = jd;
  for (const Case& c : cases) {
    chart.positions.declination[kMoon] = c.declination;
    chart.positions.computed[kMoon] = true;
    EXPECT_EQ(outOfBoundsBodies(chart)[kMoon], c.want) << (c.declination - obliquity) * 3600 << "\" beyond";
  }
  // A body not computed is never out of bounds, whatever its array holds.
  chart.positions.declination[kMars] = 30;
  EXPECT_FALSE(outOfBoundsBodies(chart)[kMars]);
}

}  // namespace
}  // namespace velorin
