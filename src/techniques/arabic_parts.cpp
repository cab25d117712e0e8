/*
 * Turns the rows of a parts table into the computed Arabic parts of one chart. The 51 term values
 * are gathered once. Each valid row is evaluated as A + B - C, or as A + C - B when reversed by
 * night, and placed in a house. The parts are then ordered by name and numbered, and their aspects
 * to the natal points are filled in batches. A zodiacal order is applied last when it is chosen.
 */
#include "techniques/arabic_parts.h"

#include <algorithm>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/houses.h"
#include "foundations/angles.h"
#include "foundations/sort_key.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

bool validTerms(const std::array<int, 3>& terms) {
  return std::all_of(terms.begin(), terms.end(), [](int t) { return t >= 1 && t <= kArabicTerms; });
}

// The aspect kinds of the parts against the natal points 1..12, 32 parts at a time (the rows
// an aspect table holds). Only the longitude counts: a part has no declination.
void aspectsToNatal(std::vector<ArabicPart>& parts, const ChartRecord& natal, const AspectSettings& aspects) {
  const ContextInUse ctx = contextOf(aspects, kContextArabicParts);
  AspectList list = buildAspectList(ctx.record);
  list.parallel = false;
  list.usePercentages = false;  // the parts are no bodies: the plain orb of the context
  const PointSet natalPoints = bodyPoints(natal);
  AspectTable table;
  // The parts go in batches of 32 at point slots 1..count, so 105 parts make batches of 32, 32, 32
  // and 9. Only rows 1..count of the shared table are read back for each batch.
  for (std::size_t first = 0; first < parts.size(); first += 32) {
    const std::size_t count = std::min<std::size_t>(32, parts.size() - first);
    PointSet points;
    for (std::size_t k = 0; k < count; ++k) {
      points.longitude[k + 1] = parts[first + k].longitude;
      points.computed[k + 1] = true;
    }
    findAspects(false, static_cast<int>(count), 12, table, points, natalPoints, list, ctx.percent);
    for (std::size_t k = 0; k < count; ++k)
      for (int c = 1; c <= 12; ++c) parts[first + k].kind[at(c)] = table.kind[k + 1][at(c)];
  }
}

}  // namespace

ArabicTerms arabicTerms(const ChartRecord& chart, bool nightFortune) {
  const BodyValues& lon = chart.positions.longitude;
  ArabicTerms v{};
  // For body b the four groups sit at b, 13 + b, 25 + b and 37 + b, so b = 3 fills entries 3, 16,
  // 28 and 40.
  for (int b = 1; b <= 12; ++b) {
    v[at(b)] = lon[at(b)];
    // A body without a dispositor (not computed) lends the term nothing.
    const int dispositor = chart.dispositor[at(b)];
    v[at(13 + b)] = dispositor > 0 ? lon[at(dispositor)] : 0;
    v[at(25 + b)] = chart.cusp[at(b)];
    const int ruler = chart.houseRuler[at(b)];
    // A cusp whose sign has no ruler gives 0 as well.
    v[at(37 + b)] = ruler > 0 ? lon[at(ruler)] : 0;
  }
  // Term 13 is the only term that the night flag changes.
  v[13] = nightFortune ? norm360(lon[kAscendant] + lon[kSun] - lon[kMoon]) : lon[kFortune];
  v[50] = 19.0;
  v[51] = 105.0;
  return v;
}

bool isNightChart(const ChartRecord& chart) {
  const BodyValues& lon = chart.positions.longitude;
  // Sun minus Ascendant, normalised: with the Ascendant at 100° and the Sun at 150° this gives
  // 50°, below 180, so the chart is a night chart.
  return norm360(lon[kSun] - lon[kAscendant]) < 180;
}

std::vector<ArabicPart> computeArabicParts(const ChartRecord& chart, const ChartRecord& natal,
                                           const std::vector<ArabicPartDefinition>& table,
                                           const AspectSettings& aspects,
                                           const ArabicPartOptions& options) {
  // Reversal needs both the option and a night chart, and the same flag gives term 13 its night
  // formula.
  const bool night = options.reverseByNight && isNightChart(chart);
  const ArabicTerms v = arabicTerms(chart, night);
  std::vector<ArabicPart> parts;
  parts.reserve(table.size());
  for (const ArabicPartDefinition& d : table) {
    if (!validTerms(d.terms)) continue;
    ArabicPart p;
    p.code = d.code;
    p.name = cutText(d.name, 30);
    p.formula = cutText(d.formula, 40);
    p.formulaShort = cutText(d.formulaShort, 20);
    p.terms = d.terms;
    p.reversed = night && d.reversesByNight;
    const double a = v[at(d.terms[0])], b = v[at(d.terms[1])], c = v[at(d.terms[2])];
    // With A 100°, B 50° and C 300° the part is 100 + 50 - 300 = -150, normalised to 210°.
    // Reversed, it is 100 + 300 - 50 = 350°.
    p.longitude = p.reversed ? norm360(a + c - b) : norm360(a + b - c);
    p.house = houseByOrb(chart.cuspZone, p.longitude);
    parts.push_back(std::move(p));
  }
  std::vector<std::string> names;
  names.reserve(parts.size());
  for (const ArabicPart& p : parts) names.push_back(p.name);
  std::vector<ArabicPart> sorted;
  sorted.reserve(parts.size());
  for (std::size_t i : alphabeticalOrder(names)) {
    sorted.push_back(std::move(parts[i]));
    // The number is the alphabetical rank. It is set before the zodiacal sort, so it keeps that
    // rank after the parts are reordered.
    sorted.back().number = static_cast<int>(sorted.size());
  }
  parts = std::move(sorted);
  aspectsToNatal(parts, natal, aspects);
  // The stable sort keeps the alphabetical order among parts of equal longitude.
  if (options.sort == 1)
    std::stable_sort(parts.begin(), parts.end(),
                     [](const ArabicPart& x, const ArabicPart& y) { return x.longitude < y.longitude; });
  return parts;
}

}  // namespace velorin
