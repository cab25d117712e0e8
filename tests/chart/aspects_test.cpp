#include "chart/aspects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>

namespace velorin {
namespace {

struct Point {
  int body;
  double longitude;
  double speed = 0;
  std::optional<double> declination{};
};

// A chart holding only the given bodies; every other body is not computed. Bodies without a
// declination of their own stand 2.5 degrees apart per body index, so that no parallel forms.
ChartRecord chartWith(std::initializer_list<Point> points) {
  ChartRecord chart;
  for (const Point& p : points) {
    auto b = static_cast<std::size_t>(p.body);
    chart.positions.longitude[b] = p.longitude;
    chart.positions.speed[b] = p.speed;
    chart.positions.declination[b] = p.declination.value_or(2.5 * p.body);
    chart.positions.computed[b] = true;
  }
  return chart;
}

struct Cell {
  int kind, strength, orb;
  bool operator==(const Cell&) const = default;
};
Cell cell(const AspectTable& t, int r, int c) {
  auto ri = static_cast<std::size_t>(r), ci = static_cast<std::size_t>(c);
  return {t.kind[ri][ci], t.strength[ri][ci], t.orb[ri][ci]};
}
std::ostream& operator<<(std::ostream& os, const Cell& c) {
  return os << "{kind " << c.kind << ", strength " << c.strength << ", orb " << c.orb << "}";
}

// One pair of bodies in a chart under a context's defaults, without applying/separating.
TEST(Aspects, PairsUnderTheDefaultContexts) {
  struct Case {
    const char* what;
    int context;
    Point a, b;
    Cell want;
  } cases[] = {
      {"square 7 deg from exact, orb 6", 1, {kSun, 0}, {kMoon, 97}, {0, 0, 0}},
      {"square 5 deg from exact", 1, {kSun, 0}, {kMoon, 95}, {kSquare, 1, 5}},
      {"conjunction at the edge of its orb", 1, {kSun, 0}, {kMoon, 10}, {kConjunction, 0, 10}},
      {"trine 5 deg, Saturn-Pluto orb 5.6", 1, {kSaturn, 0}, {kPluto, 125}, {kTrine, 1, 5}},
      {"trine 6 deg, beyond 5.6", 1, {kSaturn, 0}, {kPluto, 114}, {0, 0, 0}},
      {"no body percentages in context 7", 7, {kSaturn, 0}, {kPluto, 114}, {kTrine, 1, 6}},
      {"across 0 Aries", 1, {kSun, 355}, {kMoon, 4}, {kConjunction, 1, 9}},
      {"conjunction and parallel",
       1,
       {kSun, 0, 0, 20},
       {kMoon, 3, 0, 20.5},
       {kConjunction + kParallel, 4, 3}},
      {"contraparallel alone", 1, {kSun, 0, 0, 20}, {kMoon, 40, 0, -20.9}, {kParallel, 0, 0}},
      {"declinations 1.1 apart", 1, {kSun, 0, 0, 20}, {kMoon, 40, 0, 21.1}, {0, 0, 0}},
      {"fixed stars: opposition within a degree", 14, {kSun, 0}, {kMoon, 179.5}, {kOpposition, 3, 1}},
      {"fixed stars: 1.5 degrees is too far", 14, {kSun, 0}, {kMoon, 178.5}, {0, 0, 0}},
      {"fixed stars: no square", 14, {kSun, 0}, {kMoon, 90}, {0, 0, 0}},
      {"fixed stars: no parallel", 14, {kSun, 0, 0, 20}, {kMoon, 40, 0, 20}, {0, 0, 0}},
  };
  const AspectSettings settings = defaultAspectSettings();
  for (const Case& c : cases) {
    ChartRecord chart = chartWith({c.a, c.b});
    chartAspects(c.context, false, 32, 32, chart, settings);
    EXPECT_EQ(cell(chart.aspects, c.a.body, c.b.body), c.want) << c.what;
    EXPECT_EQ(cell(chart.aspects, c.b.body, c.a.body), c.want) << c.what << " (mirrored)";
  }
}

// The orb value is positive while the pair closes in on exactness, negative when it has passed.
TEST(Aspects, ApplyingAndSeparating) {
  struct Case {
    double moon, moonSpeed;
    int want;
  } cases[] = {
      {90.3, 13, 0},   {89.7, 13, 0},     // under half a degree: 0 either way
      {90.6, 13, -1},  {89.4, 13, 1},     // the Moon outruns the Sun
      {90.6, -0.5, 1}, {89.4, -0.5, -1},  // retrograde Moon: the Sun's motion decides
      {269.4, 13, 1},  {270.6, 13, -1},   // the waning square
  };
  const AspectSettings settings = defaultAspectSettings();
  for (const Case& c : cases) {
    ChartRecord chart = chartWith({{kSun, 0, 1}, {kMoon, c.moon, c.moonSpeed}});
    chartAspects(kContextNatal, true, 32, 0, chart, settings);
    EXPECT_EQ(chart.aspects.kind[kSun][kMoon], kSquare) << c.moon;
    EXPECT_EQ(chart.aspects.orb[kSun][kMoon], c.want) << c.moon << " speed " << c.moonSpeed;
    EXPECT_EQ(chart.aspects.orb[kMoon][kSun], c.want) << c.moon << " speed " << c.moonSpeed;
  }
  // An angle carries the nominal speed 30 and so passes a slow body quickly.
  ChartRecord chart = chartWith({{kSaturn, 100.6, 0.1}, {kAscendant, 100, 30}});
  chartAspects(kContextNatal, true, 32, 32, chart, settings);
  EXPECT_EQ(chart.aspects.orb[kSaturn][kAscendant], 1);
  chart.positions.longitude[kAscendant] = 101.2;
  chartAspects(kContextNatal, true, 32, 32, chart, settings);
  EXPECT_EQ(chart.aspects.orb[kSaturn][kAscendant], -1);
}

// A parallel of declination is a contra-parallel when the pair stands nearer to opposite
// declinations than to equal ones, also where both lie close to the equator.
TEST(Aspects, ContraParallelsToldFromParallels) {
  struct Case {
    double a, b;
    bool contra;
  } cases[] = {{20, 20.5, false}, {20, -20.9, true}, {-15, -14.2, false}, {-15, 14.2, true},
               {0.3, 0.2, false}, {0.3, -0.2, true}, {0.2, -0.3, true}, {-0.3, -0.2, false}};
  for (const Case& c : cases) EXPECT_EQ(contraParallel(c.a, c.b), c.contra) << c.a << " " << c.b;
}

TEST(Aspects, CalcBitsChooseTheKindsAndTheParallel) {
  AspectContext record = defaultAspectSettings().contexts[kContextNatal];
  record.calc = 65535;
  AspectList all = buildAspectList(record);
  EXPECT_EQ(all.count, 15);
  EXPECT_TRUE(all.parallel);
  EXPECT_DOUBLE_EQ(all.parallelOrb, 1.0);
  EXPECT_TRUE(all.usePercentages);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(all.entries[static_cast<std::size_t>(i)].kind, i + 1);
    EXPECT_EQ(all.entries[static_cast<std::size_t>(i)].angle, aspectAngle(i + 1));
  }
  EXPECT_DOUBLE_EQ(all.entries[kSextile - 1].orb, 5.0);
  EXPECT_DOUBLE_EQ(all.entries[kBiquintile - 1].orb, 2.0);

  record.calc = 98335;  // 32799 + 65536: shifted right by 15 it is 3, not 1
  AspectList noParallel = buildAspectList(record);
  EXPECT_EQ(noParallel.count, 5);
  EXPECT_FALSE(noParallel.parallel);
  EXPECT_EQ(noParallel.entries[4].kind, kTrine);

  record.calc = (1 << (kQuintile - 1)) | (1 << (kSquare - 1));
  AspectList two = buildAspectList(record);
  ASSERT_EQ(two.count, 2);
  EXPECT_EQ(two.entries[0].kind, kSquare);
  EXPECT_EQ(two.entries[1].kind, kQuintile);
}

// The first kind whose orb covers the separation wins, even when a later kind is closer.
TEST(Aspects, FirstKindInOrderWins) {
  AspectSettings settings = defaultAspectSettings();
  AspectContext& natal = settings.contexts[kContextNatal];
  natal.calc = 65535;
  natal.orb[kConjunction] = 200;
  ChartRecord chart = chartWith({{kSun, 0}, {kMoon, 18}, {kVenus, 163}});
  chartAspects(kContextNatal, false, 32, 32, chart, settings);
  EXPECT_EQ(chart.aspects.kind[kSun][kMoon], kConjunction);   // an exact vigintile, too
  EXPECT_EQ(chart.aspects.kind[kMoon][kVenus], kBiquintile);  // 145: no earlier kind covers it
}

TEST(Aspects, DefaultSettings) {
  const AspectSettings s = defaultAspectSettings();
  EXPECT_EQ(aspectContextName(1), "Rad_Parceiro");
  EXPECT_EQ(aspectContextName(14), "Estrelas");
  EXPECT_EQ(aspectContextName(29), "LSpace");
  EXPECT_EQ(aspectContextName(0), "");
  EXPECT_EQ(aspectContextName(30), "");

  const std::array<int, 17> natalOrbs = {0,  100, 100, 50, 60, 70, 20, 20, 20,
                                         20, 20,  20,  20, 20, 20, 20, 10};
  EXPECT_EQ(s.contexts[1].orb, natalOrbs);
  EXPECT_EQ(s.contexts[1].calc, 32799);
  EXPECT_TRUE(s.contexts[1].percentAllowed && s.contexts[1].percentUsed);

  const AspectContext& stars = s.contexts[14];
  const std::array<int, 17> starOrbs = {0, 10, 10};  // a degree for conjunction and opposition
  EXPECT_EQ(stars.orb, starOrbs);
  EXPECT_EQ(stars.calc, 3);
  EXPECT_FALSE(stars.offered[kParallel]);
  EXPECT_TRUE(stars.offered[kSextile]);
  EXPECT_FALSE(stars.percentAllowed || stars.percentUsed);

  struct Row {
    int context, conjunction, quincunx, parallelOrb, calc;
    bool parallelOffered, percent;
  } rows[] = {
      {2, 100, 20, 0, 31, false, false},   {3, 50, 10, 0, 31, false, false},
      {6, 0, 0, 0, 31, false, false},      {11, 100, 20, 10, 31, false, false},
      {13, 50, 10, 5, 32799, true, false}, {16, 20, 0, 5, 32799, true, false},
      {25, 90, 20, 10, 32799, true, true}, {29, 80, 20, 0, 31, false, true},
  };
  for (const Row& r : rows) {
    const AspectContext& c = s.contexts[static_cast<std::size_t>(r.context)];
    EXPECT_EQ(c.orb[kConjunction], r.conjunction) << r.context;
    EXPECT_EQ(c.orb[kQuincunx], r.quincunx) << r.context;
    EXPECT_EQ(c.orb[kParallel], r.parallelOrb) << r.context;
    EXPECT_EQ(c.calc, r.calc) << r.context;
    EXPECT_EQ(c.offered[kParallel], r.parallelOffered) << r.context;
    EXPECT_EQ(c.percentAllowed, r.percent) << r.context;
  }

  const BodyPercentages plan = {0,   100, 100, 90, 90, 90, 90, 80, 80, 80, 80,
                                100, 100, 40,  40, 40, 40, 40, 40, 40, 40, 40,
                                40,  40,  40,  40, 40, 40, 40, 40, 40, 40, 40};
  EXPECT_EQ(s.bodyPercent, plan);
}

TEST(Aspects, BodyPercentagesOnlyWhereTheContextAllowsThemByDefault) {
  AspectSettings settings = defaultAspectSettings();
  settings.bodyPercent[kMoon] = 55;
  // A user who turns percentages on for synastry still gets 100 for every body there.
  settings.contexts[kContextSynastry].percentAllowed = true;
  settings.contexts[kContextSynastry].percentUsed = true;
  for (int n : {1, 4, 9, 10, 25, 29}) EXPECT_EQ(contextOf(settings, n).percent[kMoon], 55) << n;
  for (int n : {2, 3, 5, 7, 14, 26}) EXPECT_EQ(contextOf(settings, n).percent[kMoon], 100) << n;
  EXPECT_EQ(contextOf(settings, kContextSynastry).record.calc, 32799);
  EXPECT_EQ(contextOf(settings, 0).record.calc, 0);
  EXPECT_EQ(contextOf(settings, 30).record.calc, 0);

  // The user's switch: with "PorcentUser_" off the nominal orb holds.
  settings.contexts[kContextNatal].percentUsed = false;
  ChartRecord chart = chartWith({{kSaturn, 0}, {kPluto, 114}});
  chartAspects(kContextNatal, false, 32, 32, chart, settings);
  EXPECT_EQ(chart.aspects.kind[kSaturn][kPluto], kTrine);
}

// Percentages of 0 leave an exact aspect only, as a zero orb does, and a full strength.
TEST(Aspects, ZeroEffectiveOrbCountsOnlyExactAspects) {
  AspectSettings settings = defaultAspectSettings();
  settings.bodyPercent[kSun] = 0;
  settings.bodyPercent[kMoon] = 0;
  ChartRecord chart = chartWith({{kSun, 10}, {kMoon, 190}, {kMars, 10}});
  chartAspects(kContextNatal, false, 32, 32, chart, settings);
  EXPECT_EQ(cell(chart.aspects, kSun, kMoon), (Cell{kOpposition, 5, 0}));
  EXPECT_EQ(cell(chart.aspects, kSun, kMars), (Cell{kConjunction, 5, 0}));  // 45 %: orb 4.5

  chart.positions.longitude[kMoon] = 190.5;
  chartAspects(kContextNatal, false, 32, 32, chart, settings);
  EXPECT_EQ(cell(chart.aspects, kSun, kMoon), (Cell{0, 0, 0}));

  // A zero orb in the record itself.
  settings.contexts[kContextNatal].orb[kOpposition] = 0;
  settings.bodyPercent[kSun] = settings.bodyPercent[kMoon] = 100;
  chart.positions.longitude[kMoon] = 190;
  chartAspects(kContextNatal, false, 32, 32, chart, settings);
  EXPECT_EQ(cell(chart.aspects, kSun, kMoon), (Cell{kOpposition, 5, 0}));
}

// A body the ephemeris could not compute stands at 0 and must not aspect anything there.
TEST(Aspects, BodiesNotComputedTakePartInNoAspect) {
  const AspectSettings settings = defaultAspectSettings();
  ChartRecord chart = chartWith({{kSun, 0.5}, {kMoon, 90}, {kAscendant, 180}});
  chart.cusp[1] = 180;
  chart.cusp[4] = 270;
  chart.house[kSun] = 1;
  chart.house[kMoon] = 4;
  ASSERT_FALSE(chart.positions.computed[kChiron]);  // stands at longitude 0, house 0

  chartAspects(kContextNatal, false, 32, 32, chart, settings);
  mundaneAspects(kContextMundane, chart, settings);
  cuspAspects(kContextCusps, chart, settings);
  interAspects(kContextSynastry, false, 32, 32, chart, chart, settings);
  for (const AspectTable* t : {&chart.aspects, &chart.mundaneAspects, &chart.interAspects}) {
    for (int i = 1; i <= 32; ++i) {
      EXPECT_EQ(cell(*t, kChiron, i), (Cell{0, 0, 0})) << i;
      EXPECT_EQ(cell(*t, i, kChiron), (Cell{0, 0, 0})) << i;
    }
  }
  EXPECT_EQ(chart.aspects.kind[kSun][kAscendant], kOpposition);
  EXPECT_EQ(chart.mundaneAspects.kind[kSun][kMoon], kSquare);
  EXPECT_EQ(chart.interAspects.kind[kMoon][kSun], kSquare);
  EXPECT_EQ(chart.cuspAspects.kind[4][kSun], kSquare);  // 270 against 0.5
  EXPECT_EQ(chart.cuspAspects.kind[1][kSun], kOpposition);
  for (int cusp = 1; cusp <= 12; ++cusp)
    EXPECT_EQ(chart.cuspAspects.kind[static_cast<std::size_t>(cusp)][kMercury], 0) << cusp;
}

TEST(Aspects, MundaneAspectsByHousePosition) {
  const AspectSettings settings = defaultAspectSettings();
  // Ecliptic longitudes in conjunction, but in the middle of houses 1 and 4.
  ChartRecord chart = chartWith({{kSun, 10, 1, 20}, {kMoon, 12, 13, 20}});
  chart.house[kSun] = 1;
  chart.housePosition[kSun] = 0.5;
  chart.house[kMoon] = 4;
  chart.housePosition[kMoon] = 0.5;
  mundaneAspects(kContextMundane, chart, settings);
  EXPECT_EQ(cell(chart.mundaneAspects, kSun, kMoon), (Cell{kSquare, 5, 0}));

  chart.housePosition[kMoon] = 0.75;  // 112.5: 22.5 from the square
  mundaneAspects(kContextMundane, chart, settings);
  EXPECT_EQ(cell(chart.mundaneAspects, kSun, kMoon), (Cell{0, 0, 0}));
}

TEST(Aspects, CuspsAgainstTheFirstTwelveBodies) {
  const AspectSettings settings = defaultAspectSettings();
  ChartRecord chart =
      chartWith({{kSun, 100, 1}, {kMidheaven, 201, 30}, {kNorthNode, 100}, {kMars, 280, 0.5}});
  chart.cusp[1] = 100;
  chart.cusp[10] = 200;
  cuspAspects(kContextCusps, chart, settings);
  EXPECT_EQ(cell(chart.cuspAspects, 1, kSun), (Cell{kConjunction, 5, 0}));
  EXPECT_EQ(cell(chart.cuspAspects, 10, kMidheaven), (Cell{kConjunction, 4, 1}));
  EXPECT_EQ(cell(chart.cuspAspects, 1, kMars), (Cell{kOpposition, 5, 0}));
  EXPECT_EQ(chart.cuspAspects.kind[1][kNorthNode], 0);  // body 13: beyond the twelve columns
}

// Inter-aspects: the chart's bodies move, the natal ones are held still.
TEST(Aspects, InterAspectsHoldTheNatalChartStill) {
  const AspectSettings settings = defaultAspectSettings();
  const ChartRecord natal = chartWith({{kSun, 0, 5}});
  ChartRecord transit = chartWith({{kMoon, 89.4}, {kMars, 180.6, -0.3}});
  interAspects(kContextSynastry, true, 32, 32, natal, transit, settings);
  // With the natal Sun's own speed 5 this square would be separating.
  EXPECT_EQ(cell(transit.interAspects, kMoon, kSun), (Cell{kSquare, 5, 1}));
  EXPECT_EQ(cell(transit.interAspects, kMars, kSun), (Cell{kOpposition, 5, 1}));
  EXPECT_EQ(cell(transit.interAspects, kSun, kMoon), (Cell{0, 0, 0}));

  interAspects(kContextSynastry, true, 2, 32, natal, transit, settings);
  EXPECT_EQ(transit.interAspects.kind[kMars][kSun], 0);  // beyond the rows asked for
}

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

// The table of one set of points is judged once per pair and mirrored: it must equal the table
// judged cell by cell against a copy of the same points.
TEST(Aspects, OneSetJudgedOncePerPairEqualsEveryCellJudged) {
  PointSet points;
  for (std::size_t b = 1; b < kBodySlots; ++b) {
    points.longitude[b] = std::fmod(b * 47.3 + b * b * 3.1, 360.0);
    points.speed[b] = (b % 3 == 0 ? -0.7 : 1.3) * static_cast<double>(b % 5);
    points.declination[b] = std::fmod(b * 7.7, 46.0) - 23.0;
    points.computed[b] = b != 19;  // one body the library could not compute
  }
  const PointSet copy = points;
  const AspectSettings settings = defaultAspectSettings();
  for (int context : {kContextNatal, kContextMundane}) {
    const AspectList list = buildAspectList(settings.contexts[static_cast<std::size_t>(context)]);
    AspectTable once, everyCell;
    findAspects(true, 32, 32, once, points, points, list, settings.bodyPercent);
    findAspects(true, 32, 32, everyCell, points, copy, list, settings.bodyPercent);
    EXPECT_EQ(once.kind, everyCell.kind) << context;
    EXPECT_EQ(once.strength, everyCell.strength) << context;
    EXPECT_EQ(once.orb, everyCell.orb) << context;
  }
}

}  // namespace
}  // namespace velorin
