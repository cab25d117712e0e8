// The shipped Arabic parts table: its 105 rows in the seven languages, read through the data
// module, and every part recomputed from its term numbers for a known chart.
#include "data/arabic_parts_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "chart/ephemeris.h"
#include "chart/houses.h"
#include "chart/pipeline.h"
#include "foundations/angles.h"

namespace velorin {
namespace {

const QString kFolder = VELORIN_BUILD_PROGRAM_DIR "_PTA";

std::size_t at(int i) { return static_cast<std::size_t>(i); }

TEST(ArabicPartsTable, HoldsTheRowsInEveryLanguageWithFormulasThatFollowTheirTerms) {
  TaqPTA table;
  ASSERT_TRUE(table.open(kFolder)) << table.lastError().toStdString();
  for (int language = 0; language <= 6; ++language) {
    const std::vector<ArabicPartDefinition> parts = table.parts(language);
    ASSERT_EQ(parts.size(), static_cast<std::size_t>(kArabicPartCount)) << language;
    std::set<std::string> names;
    // One written formula per set of terms and one set of terms per written formula: a slip in
    // a formula text, or in a term number, breaks the pairing.
    std::map<std::array<int, 3>, std::pair<std::string, std::string>> byTerms;
    std::map<std::string, std::array<int, 3>> byText;
    for (const ArabicPartDefinition& p : parts) {
      EXPECT_FALSE(p.name.empty()) << language << " " << p.code;
      EXPECT_TRUE(names.insert(p.name).second) << language << " twice: " << p.name;
      for (int t : p.terms) EXPECT_TRUE(t >= 1 && t <= kArabicTerms) << p.code;
      auto [it, added] = byTerms.try_emplace(p.terms, p.formula, p.formulaShort);
      EXPECT_EQ(it->second, std::make_pair(p.formula, p.formulaShort)) << language << " " << p.code;
      auto [text, fresh] = byText.try_emplace(p.formula, p.terms);
      EXPECT_EQ(text->second, p.terms) << language << " " << p.formula;
    }
  }
  // German reads German, not the English fallback.
  EXPECT_EQ(table.parts(6).front().name, "Glückspunkt");
  EXPECT_EQ(table.parts(6).front().formula, "Aszendent + Mond - Sonne");
  EXPECT_EQ(table.parts(1).front().name, "Fortune");
}

// The ruler of each sign in the first domicile table of the shipped settings.
constexpr int kRuler[13] = {0,      kMars,   kVenus,  kMercury, kMoon,   kSun,    kMercury,
                            kVenus, kPluto, kJupiter, kSaturn,  kUranus, kNeptune};

TEST(ArabicPartsTable, EveryShippedPartRecomputedFromTheChartsOwnValues) {
  setEphemerisPath(VELORIN_EPHE_DIR);
  Workspace ws;
  DefaultChartSettings settings;
  ChartPipeline pipeline(ws, settings);
  ASSERT_EQ(pipeline.computeNatal({"", "", "15.03.1985", false, true, "14:30:00", "03.00 W", false,
                                   "23.33.00 S", "046.38.00 W"}),
            EntryRefusal::None);
  const ChartRecord& c = ws.natal();
  const BodyValues& lon = c.positions.longitude;

  // The terms as the astrologer reads them off the chart.
  std::array<double, 52> v{};
  for (int b = 1; b <= 12; ++b) {
    v[at(b)] = lon[at(b)];
    v[at(13 + b)] = lon[at(kRuler[signOf(lon[at(b)])])];
    v[at(25 + b)] = c.cusp[at(b)];
    v[at(37 + b)] = lon[at(kRuler[signOf(c.cusp[at(b)])])];
  }
  v[13] = norm360(lon[kAscendant] + lon[kMoon] - lon[kSun]);
  v[50] = 19;   // 19° Aries
  v[51] = 105;  // 15° Cancer

  TaqPTA table;
  ASSERT_TRUE(table.open(kFolder));
  const std::vector<ArabicPartDefinition> rows = table.parts(1);
  const std::vector<ArabicPart> parts = computeArabicParts(c, c, rows, settings.aspects());
  ASSERT_EQ(parts.size(), rows.size());
  for (const ArabicPart& p : parts) {
    const double expected = norm360(v[at(p.terms[0])] + v[at(p.terms[1])] - v[at(p.terms[2])]);
    EXPECT_NEAR(std::remainder(p.longitude - expected, 360.0), 0, 1e-9) << p.code << " " << p.name;
    EXPECT_EQ(p.house, houseByOrb(c.cuspZone, p.longitude)) << p.name;
  }
  closeEphemeris();
}

}  // namespace
}  // namespace velorin
