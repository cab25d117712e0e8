#pragma once
// Arabic parts of the chart in the current slot: each part is A + B - C, its three terms chosen
// from 51 values of the chart (the bodies, the Part of Fortune, the dispositors of the bodies,
// the house cusps, the rulers of the cusps, and two fixed degrees), with its house and its
// aspects to the natal points. The definitions (names and written formulas in one language,
// term numbers) come from the parts table.
#include <array>
#include <string>
#include <vector>

#include "chart/chart_record.h"
#include "chart/chart_settings.h"

namespace velorin {

inline constexpr int kArabicPartsTechnique = 11;
inline constexpr int kContextArabicParts = 15;  // "PtArab"
inline constexpr int kArabicPartCount = 105;    // the rows of the shipped table
inline constexpr int kArabicTerms = 51;

// One row of the parts table, in the language it was read in.
struct ArabicPartDefinition {
  int code = 0;              // "CodPt"
  std::string name;          // up to 30 characters
  std::string formula;       // written out, up to 40
  std::string formulaShort;  // abbreviated, up to 20
  std::array<int, 3> terms{};  // A, B, C of A + B - C, each 1..51
  bool reversesByNight = false;  // A + C - B in a night chart, when reversal is chosen
};

// The term values 1..51 (entry 0 unused), longitudes in degrees:
//   1..12 bodies 1..12 (Sun .. Pluto, Ascendant, Midheaven); 13 the Part of Fortune;
//   14..25 the dispositor (first domicile ruler) of the sign of body 1..12;
//   26..37 cusps 1..12; 38..49 the ruler of the sign on cusp 1..12; 50 19° Aries; 51 15° Cancer.
// With `nightFortune` term 13 is the Fortune of a night chart, Ascendant + Sun - Moon.
using ArabicTerms = std::array<double, kArabicTerms + 1>;
ArabicTerms arabicTerms(const ChartRecord& chart, bool nightFortune = false);

// A night chart: the Sun below the horizon, in the half of the zodiac from the Ascendant
// onwards to the Descendant (houses 1..6).
bool isNightChart(const ChartRecord& chart);

struct ArabicPartOptions {
  int sort = 0;                  // "SortPtArab": 0 alphabetical, 1 zodiacal
  bool reverseByNight = false;   // "PtArabNoite"
};

// One computed part: the row the tab, the printed page and the command line show.
struct ArabicPart {
  int number = 0;  // 1.. in the alphabetical order of the names
  int code = 0;
  std::string name, formula, formulaShort;
  std::array<int, 3> terms{};
  bool reversed = false;  // computed as A + C - B (a night chart, reversal chosen)
  double longitude = 0;
  int house = 0;                  // house-by-orb code among the chart's cusps
  std::array<int, 13> kind{};     // aspect kind (1..15) against natal points 1..12; 0 none
};

// The parts of `chart` from the table's rows, with their aspects to the points 1..12 of
// `natal` under aspect context 15 (longitude only, first aspect of the list whose orb covers).
// A row whose terms lie outside 1..51 is left out. Sorted by name (accents with their base
// letter) or, with sort 1, by longitude from 0° Aries, names breaking ties.
std::vector<ArabicPart> computeArabicParts(const ChartRecord& chart, const ChartRecord& natal,
                                           const std::vector<ArabicPartDefinition>& table,
                                           const AspectSettings& aspects,
                                           const ArabicPartOptions& options = {});

}  // namespace velorin
