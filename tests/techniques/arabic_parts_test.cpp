#include "techniques/arabic_parts.h"

#include <gtest/gtest.h>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "foundations/angles.h"
#include "foundations/sort_key.h"

namespace velorin {
namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

ArabicPartDefinition row(int code, const char* name, std::array<int, 3> terms, bool reverses = false) {
  return {code, name, "", "", terms, reverses};
}

const ArabicPart& named(const std::vector<ArabicPart>& parts, const std::string& name) {
  for (const ArabicPart& p : parts)
    if (p.name == name) return p;
  ADD_FAILURE() << "no part " << name;
  return parts.front();
}

class SectCharts : public ::testing::Test {
 protected:
  Workspace ws;
  DefaultChartSettings settings;
  ChartPipeline pipeline{ws, settings};
  // São Paulo, 15 March 1985, at a clock time.
  const ChartRecord& natalAt(const char* time) {
    EXPECT_EQ(pipeline.computeNatal({"", "", "15.03.1985", false, true, time, "03.00 W", false,
                                     "23.33.00 S", "046.38.00 W"}),
              EntryRefusal::None);
    return ws.natal();
  }
  const std::vector<ArabicPartDefinition> table{
      row(1, "Fortune", {11, 2, 1}, true), row(2, "Eros", {4, 2, 1}),
      row(3, "Necessity", {11, 13, 3}, true)};
};

TEST_F(SectCharts, FortuneByDayAndReversedByNight) {
  const ChartRecord noon = natalAt("12:00:00");
  const ChartRecord midnight = natalAt("00:00:00");
  const BodyValues& d = noon.positions.longitude;
  const BodyValues& n = midnight.positions.longitude;
  // The Sun above the horizon at noon (houses 7..12), below it at midnight (houses 1..6).
  ASSERT_GE(noon.house[kSun], 7);
  ASSERT_LE(midnight.house[kSun], 6);
  EXPECT_FALSE(isNightChart(noon));
  EXPECT_TRUE(isNightChart(midnight));

  // By day, with or without the reversal: Ascendant + Moon - Sun, the chart's own Fortune.
  for (bool reverse : {false, true}) {
    const auto parts = computeArabicParts(noon, noon, table, settings.aspects(), {0, reverse});
    EXPECT_NEAR(named(parts, "Fortune").longitude, d[kFortune], 1e-9);
    EXPECT_NEAR(named(parts, "Fortune").longitude, norm360(d[kAscendant] + d[kMoon] - d[kSun]), 1e-9);
    EXPECT_FALSE(named(parts, "Fortune").reversed);
  }
  // By night the reversal is off by default: the day formula still.
  auto parts = computeArabicParts(midnight, midnight, table, settings.aspects());
  EXPECT_NEAR(named(parts, "Fortune").longitude, n[kFortune], 1e-9);

  // With the reversal: Ascendant + Sun - Moon; a part of Fortune takes the night Fortune; a part
  // that does not reverse stays.
  parts = computeArabicParts(midnight, midnight, table, settings.aspects(), {0, true});
  const double nightFortune = norm360(n[kAscendant] + n[kSun] - n[kMoon]);
  EXPECT_NEAR(named(parts, "Fortune").longitude, nightFortune, 1e-9);
  EXPECT_TRUE(named(parts, "Fortune").reversed);
  EXPECT_NEAR(named(parts, "Necessity").longitude, norm360(n[kAscendant] + n[kMercury] - nightFortune), 1e-9);
  EXPECT_NEAR(named(parts, "Eros").longitude, norm360(n[kVenus] + n[kMoon] - n[kSun]), 1e-9);
  EXPECT_FALSE(named(parts, "Eros").reversed);
}

// A chart of bare places: bodies by index.
ChartRecord placed(std::initializer_list<std::pair<int, double>> bodies) {
  ChartRecord c;
  for (auto [b, lon] : bodies) {
    c.positions.longitude[at(b)] = lon;
    c.positions.computed[at(b)] = true;
  }
  return c;
}

TEST(ArabicParts, WrapRoundTheZodiacAndAPartAtExactlyZero) {
  const ChartRecord c = placed({{kSun, 350}, {kMoon, 20}, {kMercury, 0}, {kVenus, 35}, {kMars, 10},
                                {kJupiter, 359.5}});
  const std::vector<ArabicPartDefinition> table{row(1, "370", {1, 2, 3}), row(2, "-15", {3, 2, 4}),
                                                row(3, "360", {1, 2, 5}), row(4, "fixed", {51, 50, 11})};
  const auto parts = computeArabicParts(c, c, table, defaultAspectSettings(), {1, false});
  EXPECT_NEAR(named(parts, "370").longitude, 10, 1e-9);
  EXPECT_NEAR(named(parts, "-15").longitude, 345, 1e-9);
  EXPECT_NEAR(named(parts, "fixed").longitude, 105 + 19, 1e-9);  // 15° Cancer + 19° Aries - 0
  // Exactly 0°, not 360°: first in the zodiacal order, conjunct Mercury at 0° and Jupiter across
  // the end of Pisces.
  const ArabicPart& zero = named(parts, "360");
  EXPECT_EQ(zero.longitude, 0.0);
  EXPECT_EQ(&parts.front(), &zero);
  EXPECT_EQ(zero.kind[kMercury], kConjunction);
  EXPECT_EQ(zero.kind[kJupiter], kConjunction);

  // A row naming a term outside 1..51 is left out.
  const std::vector<ArabicPartDefinition> broken{row(1, "a", {0, 2, 1}), row(2, "b", {1, 2, 52}),
                                                 row(3, "c", {1, 2, 3})};
  EXPECT_EQ(computeArabicParts(c, c, broken, defaultAspectSettings()).size(), 1u);
}

// The kind of the aspect, not its place in the list of the aspects the context computes: with the
// conjunction, sextile and square switched off, the opposition is still kind 2, the trine kind 5.
TEST(ArabicParts, AspectsKeepTheirKindWhicheverAspectsTheContextComputes) {
  const ChartRecord c = placed({{kSun, 40}, {kMoon, 220}, {kVenus, 160}});
  AspectSettings aspects = defaultAspectSettings();
  aspects.contexts[kContextArabicParts].calc = (1 << (kOpposition - 1)) | (1 << (kTrine - 1));
  const std::vector<ArabicPartDefinition> table{row(1, "on the Moon", {2, 50, 50}),
                                                row(2, "on Venus", {4, 51, 51})};
  const auto parts = computeArabicParts(c, c, table, aspects);
  EXPECT_EQ(named(parts, "on the Moon").kind[kSun], kOpposition);
  EXPECT_EQ(named(parts, "on the Moon").kind[kMoon], 0);  // the conjunction is not computed
  EXPECT_EQ(named(parts, "on the Moon").kind[kVenus], 0);  // 60°: the sextile is off
  EXPECT_EQ(named(parts, "on Venus").kind[kSun], kTrine);
}

TEST(ArabicParts, NamesSortWithTheirAccentsAmongTheirBaseLetters) {
  struct Case {
    std::vector<const char*> shuffled, sorted;
  };
  const Case cases[] = {
      {{"Événements insolites", "Exaltation", "Éros", "Esprit", "Ennemis cachés", "enfants"},
       {"enfants", "Ennemis cachés", "Éros", "Esprit", "Événements insolites", "Exaltation"}},
      {{"Tragödie", "Tod", "Töchter", "Großeltern", "Gross"},
       {"Gross", "Großeltern", "Töchter", "Tod", "Tragödie"}},
      {{"Vitória", "Vênus", "Viagens", "Óleo", "Oeste"}, {"Oeste", "Óleo", "Vênus", "Viagens", "Vitória"}},
      {{"Œuvre", "Odio", "Ñandú", "Nuez"}, {"Ñandú", "Nuez", "Odio", "Œuvre"}},
  };
  const ChartRecord c = placed({{kSun, 10}, {kMoon, 20}});
  for (const Case& k : cases) {
    std::vector<ArabicPartDefinition> table;
    for (const char* name : k.shuffled) table.push_back(row(static_cast<int>(table.size()) + 1, name, {1, 2, 1}));
    const auto parts = computeArabicParts(c, c, table, defaultAspectSettings());
    ASSERT_EQ(parts.size(), k.sorted.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(parts[i].name, k.sorted[i]) << i;
      EXPECT_EQ(parts[i].number, static_cast<int>(i) + 1);
    }
  }
  EXPECT_EQ(alphabeticalKey("Großeltern Œuvre Ærø"), "grosseltern oeuvre aero");
}

}  // namespace
}  // namespace velorin
