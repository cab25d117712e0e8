/*
 * Turns a chart's stored fact rows into analysed Facts and writes Facts back as rows. Day numbers
 * are converted to and from date texts, and selections to and from their encoded string.
 */
#include "data/rectification_facts.h"

namespace velorin {

std::vector<Fact> loadFacts(const TaqMPP& charts, const ChartRecord& natal, std::int32_t flags,
                            const AspectSettings& aspects) {
  std::vector<Fact> facts;
  const int id = natal.birth.chartId;
  const auto row = id > 0 ? charts.chart(id) : std::nullopt;
  if (!row || !row->hasFacts) return facts;
  for (const StoredFact& stored : charts.facts(id)) {
    if (static_cast<int>(facts.size()) >= kMaxFacts) break;
    Fact f;
    f.description = cutText(stored.description.toStdString(), kFactDescriptionCapacity);
    f.dateText = factDateText(stored.dayNumber);
    // Repeats are compared after the description is cut to capacity, so rows that differ only past
    // it count as one.
    bool repeated = false;
    for (const Fact& g : facts) repeated = repeated || (g.description == f.description && g.dateText == f.dateText);
    if (repeated) continue;
    f.importance = clampImportance(stored.importance);
    decodeSelections(stored.aspects.toStdString(), f);
    facts.push_back(std::move(f));
  }
  // The analysis runs once over the whole kept list.
  analyseFacts(facts, natal, flags, aspects);
  return facts;
}

bool saveFacts(TaqMPP& charts, int chartId, const std::vector<Fact>& facts) {
  if (chartId <= 0 || !charts.chart(chartId)) return false;
  std::vector<StoredFact> rows;
  rows.reserve(facts.size());
  for (const Fact& f : facts)
    rows.push_back({QString::fromStdString(f.description), factDayNumber(f.dateText), f.importance,
                    QString::fromStdString(encodeSelections(f))});
  return charts.saveFacts(chartId, rows);
}

}  // namespace velorin
