// The dial strip's framing list and the spreading of crowded dial symbols.
#include "drawing/dial_strip.h"

#include <gtest/gtest.h>

#include "chart/zodiac_tables.h"

namespace velorin {
namespace {

TEST(FramingList, MainBodiesByLongitudeFromAriesWithoutTheEastPointAndVertex) {
  ChartRecord chart;
  for (int b = 1; b <= 18; ++b) {
    chart.positions.computed[static_cast<std::size_t>(b)] = true;
    chart.positions.longitude[static_cast<std::size_t>(b)] = 10.0 * b;
  }
  chart.positions.longitude[5] = 359.99;  // Mars at the very end of Pisces
  chart.positions.longitude[9] = 0.0;     // Neptune on 0° Aries
  chart.order = longitudeOrder(chart.positions);
  const std::vector<int> list = framingList(chart);
  ASSERT_EQ(list.size(), 16u);  // 1..15 and Chiron: no East point (16), no Vertex (17)
  EXPECT_EQ(list.front(), 9);
  EXPECT_EQ(list.back(), 5);
  EXPECT_EQ(std::count(list.begin(), list.end(), 16), 0);
  EXPECT_EQ(std::count(list.begin(), list.end(), 17), 0);
  EXPECT_EQ(std::count(list.begin(), list.end(), 18), 1);
  // A body the chart could not compute is left out.
  chart.positions.computed[18] = false;
  EXPECT_EQ(framingList(chart).size(), 15u);
}

TEST(DialSymbols, CrowdedSymbolsSpreadAndStayInsideTheScale) {
  // Twelve symbols 10 long crowded at the end of a scale ending at 100: pushed back from it.
  const std::vector<int> at = spreadDialSymbols(std::vector<int>(12, 95), std::vector<int>(12, 10), 100);
  EXPECT_EQ(at.back(), 100);
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 10);
  // A Sun at 10° Aries and a Mars at 10° Cancer share a place on a 30° dial: the second symbol
  // follows one step after the first.
  EXPECT_EQ(spreadDialSymbols({40, 40}, {12, 12}, 300), (std::vector<int>{40, 52}));
  // Symbols with room stay where they are, and the push stops at the first with room.
  EXPECT_EQ(spreadDialSymbols({0, 50, 90}, {10, 10, 10}, 100), (std::vector<int>{0, 50, 90}));
  EXPECT_EQ(spreadDialSymbols({0, 50, 95, 98}, {10, 10, 10, 10}, 100), (std::vector<int>{0, 50, 90, 100}));
}

}  // namespace
}  // namespace velorin
