#include "chart/zodiac_tables.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

// One body at a longitude in an otherwise empty chart.
ChartRecord withBody(int body, double longitude) {
  ChartRecord chart;
  chart.positions.longitude[static_cast<std::size_t>(body)] = longitude;
  chart.positions.computed[static_cast<std::size_t>(body)] = true;
  return chart;
}

TEST(ZodiacTables, ElementsAndModalities) {
  const std::tuple<double, int, int> cases[] = {
      {0, 1, 1}, {35, 2, 2}, {65, 3, 3}, {95, 4, 1}, {125, 1, 2}, {359.9, 4, 3}};
  for (auto [x, element, modality] : cases) {
    EXPECT_EQ(elementOf(x), element) << x;
    EXPECT_EQ(modalityOf(x), modality) << x;
  }
  TechniqueSettings t = defaultTechniqueSettings();
  ChartRecord chart = withBody(kSun, 125);
  computeElementSums(chart, t);
  EXPECT_EQ(chart.elementSums, (std::array<int, 8>{0, 2, 0, 0, 0, 0, 2, 0}));
}

TEST(ZodiacTables, DignityMarks) {
  TechniqueSettings t = defaultTechniqueSettings();
  const std::tuple<int, double, int> cases[] = {
      {kSun, 125, kDomicile},      {kMars, 220, kDomicile},   {kMars, 35, kDetriment},
      {kMars, 100, kFall},         {kVenus, 345, kExaltation}, {kVenus, 165, kFall},
      {kSun, 5, kExaltation},      {kSun, 185, kFall},         {kSaturn, 305, kDomicile},
      {kSaturn, 125, kDetriment},  {kPluto, 50, kDetriment},   {kMercury, 170, kDomicile}};
  for (auto [body, x, want] : cases) {
    ChartRecord chart = withBody(body, x);
    computeDignityMarks(chart, t);
    EXPECT_EQ(chart.dignityMarks[static_cast<std::size_t>(body)], want) << body << " at " << x;
  }
}

TEST(ZodiacTables, RulersDispositorsAndBackFill) {
  TechniqueSettings t = defaultTechniqueSettings();
  SignRulers r = signRulers(t);
  EXPECT_EQ(r.ruler, (std::array<int, 13>{0, 5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9}));
  EXPECT_EQ(r.coRuler, (std::array<int, 13>{0, 0, 4, 0, 2, 1, 3, 0, 5, 0, 0, 7, 6}));

  ChartRecord scorpio = withBody(kMoon, 215);
  computeDispositors(scorpio, r);
  EXPECT_EQ(scorpio.dispositor[kMoon], kPluto);
  EXPECT_EQ(scorpio.coDispositor[kMoon], kMars);
  ChartRecord leo = withBody(kMoon, 125);
  computeDispositors(leo, r);
  EXPECT_EQ(leo.dispositor[kMoon], kSun);
  EXPECT_EQ(leo.coDispositor[kMoon], 0);

  // Edited tables: no first ruler of Aquarius or Pisces; the second ruler stands in for both.
  t.domicile1[8] = 1;  // Uranus no longer rules Aquarius first
  t.domicile1[9] = 1;  // nor Neptune Pisces
  SignRulers edited = signRulers(t);
  EXPECT_EQ(edited.ruler[11], kSaturn);
  EXPECT_EQ(edited.ruler[12], kJupiter);
  EXPECT_EQ(edited.ruler[1], kMars);

  ChartRecord houses;
  for (std::size_t i = 1; i <= 12; ++i) houses.cusp[i] = 30.0 * static_cast<double>(i - 1) + 1;
  computeHouseRulers(houses, r);
  EXPECT_EQ(houses.houseRuler[8], kPluto);
  EXPECT_EQ(houses.houseCoRuler[8], kMars);
  EXPECT_EQ(houses.houseCoRuler[5], 0);
}

TEST(ZodiacTables, HouseWeightsSplitAcrossACusp) {
  TechniqueSettings t = defaultTechniqueSettings();
  ChartRecord chart;
  chart.houseByOrb[kMoon] = 23;    // straddling cusp 12: half to 11, half to 12
  chart.houseByOrb[kSun] = 1;      // straddling cusp 1: half to 12, half to 1
  chart.houseByOrb[kMercury] = 8;  // in house 4
  chart.houseByOrb[kVenus] = 0;    // no house: a body the library could not compute
  computeHouseWeights(chart, t);
  EXPECT_EQ(chart.houseWeights[11], 2);
  EXPECT_EQ(chart.houseWeights[12], 4);
  EXPECT_EQ(chart.houseWeights[1], 2);
  EXPECT_EQ(chart.houseWeights[4], 2);
  EXPECT_EQ(chart.houseWeights[0], 0);
}

TEST(ZodiacTables, OrderListsUncomputedBodiesFirst) {
  PositionBlock p;
  for (int b = 1; b < kBodySlots; ++b) {
    p.longitude[static_cast<std::size_t>(b)] = 360.0 - b;
    p.computed[static_cast<std::size_t>(b)] = true;
  }
  p.longitude[kChiron] = 0;  // not computed, left at zero
  p.computed[kChiron] = false;
  BodyInts order = longitudeOrder(p);
  EXPECT_EQ(order[0], 32);
  EXPECT_EQ(order[1], kChiron);
  EXPECT_EQ(order[2], kSouthNode);
  EXPECT_EQ(order[32], kSun);

  ChartRecord chart;
  chart.positions = p;
  auto dial = dialPositions(chart, 30);
  ASSERT_EQ(dial.size(), 12u);
  for (std::size_t i = 1; i < dial.size(); ++i) EXPECT_LE(dial[i - 1].position, dial[i].position);
}

}  // namespace
}  // namespace velorin
