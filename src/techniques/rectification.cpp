/*
 * Records dated life events ("facts") and uses them to search for the birth time. Each fact is
 * analysed against a tropical copy of the natal chart: the Sun and the progressed Ascendant and
 * Midheaven, forwards and backwards at the fact's years of life, are aspected to natal Sun..Pluto.
 * The user then selects some of those aspects and weights them, and the selections are stored as a
 * digit string. scoreHistogram buckets the selected aspects by signed orb. searchBirthTime moves
 * the birth time minute by minute, recomputing the progressed angles and natal places to score how
 * close the chosen aspects come, and computeTestChart builds the chart of a chosen minute into
 * slot 3.
 */
#include "techniques/rectification.h"

#include <algorithm>
#include <cmath>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/houses.h"
#include "chart/pipeline.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "techniques/progressions.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr double kTwoPi = 2 * 3.14159265358979323846;
// Used to turn a shift in solar time into a shift in sidereal time: one minute moves the RAMC by
// 360 × 1.00273790935 / 1440 ≈ 0.2507°.
constexpr double kSiderealRate = 1.00273790935;  // sidereal days per solar day
// Replaces zero or non-positive orbs so that the score's division by the orb never divides by
// zero.
constexpr double kSmallestOrb = 0.0000001;
constexpr double kMinutesPerDay = 1440.0;

// The natal chart in the tropical zodiac: a sidereal chart's places, cusps and cusp zones turned
// back with its ayanamsa.
ChartRecord tropicalCopy(const ChartRecord& natal) {
  ChartRecord copy = natal;
  // A tropical chart is returned unchanged.
  if (natal.zodiacMode == 0) return copy;
  // Adding the ayanamsa turns sidereal places back to tropical ones: a sidereal 10° with an
  // ayanamsa of 24° becomes 34°.
  const double shift = natal.ayanamsa;
  for (std::size_t b = 1; b < kBodySlots; ++b)
    if (copy.positions.computed[b]) copy.positions.longitude[b] = norm360(copy.positions.longitude[b] + shift);
  for (std::size_t i = 0; i < copy.cusp.size(); ++i) {
    copy.cusp[i] = norm360(copy.cusp[i] + shift);
    copy.cuspZone[i].outer = norm360(copy.cuspZone[i].outer + shift);
    copy.cuspZone[i].inner = norm360(copy.cuspZone[i].inner + shift);
  }
  // The copy is marked tropical, to match the cleared sidereal flag that callers pair it with
  // through tropicalFlags.
  copy.zodiacMode = 0;
  copy.ayanamsa = 0;
  return copy;
}

// Clearing the sidereal bit makes calcBody return tropical longitudes, consistent with
// tropicalCopy.
std::int32_t tropicalFlags(std::int32_t flags) { return flags & ~kFlagSidereal; }

// Natal Sun..Pluto held still as the columns of the fact aspects.
PointSet natalColumns(const ChartRecord& chart) {
  PointSet set;
  for (int c = 1; c <= kFactBodies; ++c) {
    set.longitude[at(c)] = chart.positions.longitude[at(c)];
    set.declination[at(c)] = chart.positions.declination[at(c)];
    set.computed[at(c)] = chart.positions.computed[at(c)];
  }
  return set;
}

// The progressed angles of one fact for a birth moment: Asc Pr, Asc PN, MC Pr, MC PN (1..4).
std::array<double, kAnglePoints + 1> progressedAngles(const ChartRecord& birth, double years,
                                                      double latitude) {
  std::array<double, kAnglePoints + 1> angle{};
  for (int half = 0; half < 2; ++half) {
    // Half 0 goes forward and half 1 backward, by one day per year of life, from the chart's own
    // moment. Because the RAMC is derived from the chart passed in, a trial chart's shifted moment
    // and RAMC move the angles.
    const double t = birth.jdUT + (half == 0 ? years : -years);
    const AscMc a = angleFromRamc(t, progressedRamc(birth, t), latitude);
    angle[at(1 + half)] = a.ascendant;
    angle[at(3 + half)] = a.midheaven;
  }
  return angle;
}

// The body index whose orb percentage an angle point 1..4 takes: the Ascendant or Midheaven.
int angleBody(int s) { return s <= 2 ? kAscendant : kMidheaven; }

// How far from exact a pair may be for one aspect of the list: the nominal orb, narrowed by the
// bodies' percentages when the list applies them.
double allowedOrb(const AspectList& list, const AspectList::Entry& aspect,
                  const BodyPercentages& percent, int r, int c) {
  // Example: orb 6 with percentages 100 and 50 gives 6 × 150 × 0.5 / 100 = 4.5. Percentages of 150
  // and 150 would give 9, which is capped back to 6.
  const double orb = aspect.orb == 0 ? kSmallestOrb : aspect.orb;
  if (!list.usePercentages) return orb;
  double effective = orb * (percent[at(r)] + percent[at(c)]) * 0.5 / 100;
  if (effective <= 0) effective = kSmallestOrb;
  return std::min(orb, effective);
}

}  // namespace

const char* factPointKey(int point) {
  static const char* const kKeys[kFactPoints + 1] = {"", "Sol Pr", "Sol PN", "Asc Pr", "Asc PN", "MC Pr", "MC PN"};
  // Points outside 1..6 return the key at index 0 rather than reading past the table.
  return point >= 1 && point <= kFactPoints ? kKeys[point] : "";
}

Fact::Fact() {
  // Every cell's weight starts at 1, the same default that decodeSelections restores.
  for (FactBodyInts& row : weight) row.fill(1);
}

bool Fact::isSelected(int s, int c) const {
  return std::find(selected.begin(), selected.end(), selectionCode(s, c)) != selected.end();
}

int Fact::mask(int s) const {
  // Bit c−1 is set for each selected body c of point s. For example, bodies 1 and 3 give 0b101 =
  // 5.
  int m = 0;
  for (int code : selected)
    if (selectionPoint(code) == s) m |= 1 << (selectionBody(code) - 1);
  return m;
}

double factJulianDay(const ChartRecord& natal, const std::string& dateText) {
  // The fact is taken at the natal clock time and zone, so its years of life run from birth to the
  // same time of day on the fact's date.
  return julianDayOf(dateText, natal.birth.timeText, natal.birth.zoneText);
}

FactAnalysis analyseFact(const ChartRecord& natal, double factJd, std::int32_t flags,
                         const AspectSettings& aspects) {
  FactAnalysis out;
  // All of the analysis works in the tropical zodiac, whatever the chart's mode.
  const ChartRecord birth = tropicalCopy(natal);
  flags = tropicalFlags(flags);
  const double years = progressionYears(factJd, natal.jdUT);
  const double latitude = parseAngle(natal.birth.latitudeText);
  const PointSet columns = natalColumns(birth);

  // Points 1, 2: the Sun forwards and backwards.
  const ContextInUse sunContext = contextOf(aspects, kRectificationContextSun);
  const AspectList sunList = buildAspectList(sunContext.record);
  for (int half = 0; half < 2; ++half) {
    const int point = 1 + half;
    PointSet sun;
    // The Sun at birth plus or minus the years as days gives the progressed and pre-natal Sun.
    sun.longitude[kSun] = calcBody(flags, kSun, birth.jdUT + (half == 0 ? years : -years)).longitude;
    sun.speed[kSun] = kAngleNominalSpeed;
    sun.computed[kSun] = true;
    AspectTable table;
    findAspects(true, kSun, kFactBodies, table, sun, columns, sunList, sunContext.percent);
    out.longitude[at(point)] = sun.longitude[kSun];
    for (int c = 1; c <= kFactBodies; ++c) out.kind[at(point)][at(c)] = table.kind[kSun][at(c)];
  }

  // Points 3..6: the angles, with their signed orbs.
  const std::array<double, kAnglePoints + 1> angle = progressedAngles(birth, years, latitude);
  const ContextInUse angleContext = contextOf(aspects, kRectificationContextAngles);
  const AspectList angleList = buildAspectList(angleContext.record);
  for (int s = 1; s <= kAnglePoints; ++s) {
    const int row = angleBody(s);
    PointSet point;
    point.longitude[at(row)] = angle[at(s)];
    point.speed[at(row)] = kAngleNominalSpeed;
    point.computed[at(row)] = true;
    AspectTable table;
    findAspects(true, row, kFactBodies, table, point, columns, angleList, angleContext.percent);
    // kind and longitude are indexed by fact point p (3..6), while orb is indexed by angle point s
    // (1..4). The other functions read them the same way: the kind through factPointOfAngle(s),
    // the orb through s.
    const int p = factPointOfAngle(s);
    out.longitude[at(p)] = angle[at(s)];
    for (int c = 1; c <= kFactBodies; ++c) {
      out.kind[at(p)][at(c)] = table.kind[at(row)][at(c)];
      out.orb[at(s)][at(c)] = table.orb[at(row)][at(c)];
    }
  }
  // Houses are looked up for all six points, in the tropical copy's cusp zones.
  for (int p = 1; p <= kFactPoints; ++p) out.house[at(p)] = houseByOrb(birth.cuspZone, out.longitude[at(p)]);
  return out;
}

FactRefusal addFact(std::vector<Fact>& facts, const ChartRecord& natal, std::string description,
                    const std::string& dateText, std::int32_t flags, const AspectSettings& aspects) {
  // The description is cut before the duplicate check, so descriptions that differ only beyond the
  // capacity count as equal.
  description = cutText(description, kFactDescriptionCapacity);
  const auto date = parseDate(1, dateText);
  const double jd = factJulianDay(natal, dateText);
  // Refusals are checked in order: bad date, then a full list, then a duplicate.
  if (!date || !isCalendarDate(date->day, date->month, date->year) || !withinEphemeris(jd))
    return FactRefusal::BadDate;
  if (static_cast<int>(facts.size()) >= kMaxFacts) return FactRefusal::Full;
  // Two equal facts would be one stored row: the same description on the same day.
  const int day = factDayNumber(dateText);
  for (const Fact& f : facts)
    if (f.description == description && factDayNumber(f.dateText) == day) return FactRefusal::Duplicate;
  Fact fact;
  fact.description = description;
  // The stored date is re-rendered from the day number, so one day typed in different forms is
  // stored alike.
  fact.dateText = factDateText(day);
  fact.analysis = analyseFact(natal, jd, flags, aspects);
  facts.push_back(std::move(fact));
  return FactRefusal::None;
}

void analyseFacts(std::vector<Fact>& facts, const ChartRecord& natal, std::int32_t flags,
                  const AspectSettings& aspects) {
  // Only the analyses are recomputed. Selections and weights stay as they were, so a selection may
  // now point at an empty cell, which scoreHistogram skips.
  for (Fact& f : facts) f.analysis = analyseFact(natal, factJulianDay(natal, f.dateText), flags, aspects);
}

bool selectAspect(Fact& fact, int s, int c) {
  if (s < 1 || s > kAnglePoints || c < 1 || c > kFactBodies) return false;
  // A cell is refused when the list is full, when it is already selected, or, on the next lines,
  // when it holds no aspect.
  if (static_cast<int>(fact.selected.size()) >= kMaxSelections || fact.isSelected(s, c)) return false;
  const int kind = fact.analysis.kind[at(factPointOfAngle(s))][at(c)];
  if (kind < 1 || kind > 15) return false;  // an empty cell (or a parallel alone) times nothing
  fact.selected.push_back(selectionCode(s, c));
  return true;
}

bool unselectAspect(Fact& fact, int s, int c) {
  // Only the first matching code is removed. The cell's weight is left as it was.
  auto it = std::find(fact.selected.begin(), fact.selected.end(), selectionCode(s, c));
  if (it == fact.selected.end()) return false;
  fact.selected.erase(it);
  return true;
}

std::string encodeSelections(const Fact& fact) {
  // One character per cell, ordered by point and then by body, at index (s−1)·kFactBodies + c−1.
  // '0' means unselected, and '1'..'4' means selected with weight 0..3.
  std::string text(kAnglePoints * kFactBodies, '0');
  for (int code : fact.selected) {
    const int s = selectionPoint(code), c = selectionBody(code);
    if (s < 1 || s > kAnglePoints || c < 1 || c > kFactBodies) continue;
    // Clamping keeps the character within '1'..'4', so decodeSelections reads it back.
    const int w = std::clamp(fact.weight[at(s)][at(c)], 0, 3);
    text[at((s - 1) * kFactBodies + c - 1)] = static_cast<char>('1' + w);
  }
  return text;
}

void decodeSelections(const std::string& text, Fact& fact) {
  fact.selected.clear();
  for (FactBodyInts& row : fact.weight) row.fill(1);
  // A string of the wrong length leaves nothing selected and every weight at 1.
  if (text.size() != static_cast<std::size_t>(kAnglePoints * kFactBodies)) return;
  for (int s = 1; s <= kAnglePoints; ++s)
    for (int c = 1; c <= kFactBodies; ++c) {
      const char ch = text[at((s - 1) * kFactBodies + c - 1)];
      if (ch < '1' || ch > '4') continue;
      // Cells past kMaxSelections are dropped, in point-then-body order.
      if (static_cast<int>(fact.selected.size()) >= kMaxSelections) return;
      fact.weight[at(s)][at(c)] = ch - '1';
      fact.selected.push_back(selectionCode(s, c));
    }
}

int clampImportance(int importance) { return std::clamp(importance, 0, 3); }

int factDayNumber(const std::string& dateText) {
  // The Julian day at noon is whole, so rounding yields the day's number. An unreadable date gives
  // a non-finite value and maps to 0.
  const double jd = julianDayOf(dateText, "12:00:00", "00.00 GMT");
  return std::isfinite(jd) ? static_cast<int>(std::lround(jd)) : 0;
}

std::string factDateText(int dayNumber) { return formatMoment("+d.m.a", "00.00 GMT", dayNumber); }

int RectificationHistogram::peak() const {
  int index = -1, count = 0;
  for (std::size_t k = 0; k < bucket.size(); ++k)
    if (bucket[k] == largest) {
      index = static_cast<int>(k);
      ++count;
    }
  // The index of the largest bucket is returned only when it is unique. A tie gives -1.
  return count == 1 ? index : -1;
}

RectificationHistogram scoreHistogram(const std::vector<Fact>& facts) {
  RectificationHistogram h;
  for (const Fact& f : facts)
    for (int code : f.selected) {
      const int s = selectionPoint(code), c = selectionBody(code);
      if (s < 1 || s > kAnglePoints || c < 1 || c > kFactBodies) continue;
      const int kind = f.analysis.kind[at(factPointOfAngle(s))][at(c)];
      if (kind < 1 || kind > 15) continue;
      // The orb is stored as an integer. With a span of 10, an orb of −3 lands in bucket 7.
      const int o = f.analysis.orb[at(s)][at(c)];
      if (o < -kScoreSpanDegrees || o > kScoreSpanDegrees) continue;  // beyond the graph
      int& b = h.bucket[at(o + kScoreSpanDegrees)];
      // The contribution is weight × importance, so a weight or importance of 0 adds nothing.
      b += f.weight[at(s)][at(c)] * f.importance;
      h.largest = std::max(h.largest, b);
    }
  return h;
}

RectificationSearch searchBirthTime(const ChartRecord& natal, const std::vector<Fact>& facts,
                                    std::int32_t flags, const AspectSettings& aspects,
                                    const TrialProgress& progress, const std::atomic<bool>* cancel,
                                    int spanMinutes) {
  RectificationSearch out;
  // A negative span becomes 0, which gives a single trial at the stated time.
  spanMinutes = std::max(0, spanMinutes);
  const ChartRecord base = tropicalCopy(natal);
  flags = tropicalFlags(flags);
  const double latitude = parseAngle(natal.birth.latitudeText);
  const ContextInUse context = contextOf(aspects, kRectificationContextAngles);
  const AspectList list = buildAspectList(context.record);

  // Each fact's years of life stay as they are: its moment moves with the birth time.
  std::vector<double> years;
  years.reserve(facts.size());
  for (const Fact& f : facts) years.push_back(progressionYears(factJulianDay(natal, f.dateText), natal.jdUT));

  // A span of 60 gives 121 trials, for minutes −60..60.
  const int total = 2 * spanMinutes + 1;
  ChartRecord trial = base;
  for (int i = 0; i < total; ++i) {
    if (cancel && cancel->load()) {
      out.cancelled = true;
      break;
    }
    const int minutes = i - spanMinutes;
    const double shift = minutes / kMinutesPerDay;
    trial.jdUT = base.jdUT + shift;
    // Adding 4π keeps the argument of fmod positive for backward shifts of up to about 1.99 days.
    trial.ramc = std::fmod(base.ramc + shift * kSiderealRate * kTwoPi + 2 * kTwoPi, kTwoPi);
    std::array<double, kFactBodies + 1> body{};
    // The natal Sun..Pluto are recomputed at each trial moment, so the columns move as well as the
    // angles.
    for (int c = 1; c <= kFactBodies; ++c) body[at(c)] = calcBody(flags, c, trial.jdUT).longitude;

    double score = 0;
    for (std::size_t f = 0; f < facts.size(); ++f) {
      const Fact& fact = facts[f];
      // Facts with no selection, zero importance or a non-finite age add nothing.
      if (fact.selected.empty() || fact.importance == 0 || !std::isfinite(years[f])) continue;
      const std::array<double, kAnglePoints + 1> angle = progressedAngles(trial, years[f], latitude);
      for (int code : fact.selected) {
        const int s = selectionPoint(code), c = selectionBody(code);
        if (s < 1 || s > kAnglePoints || c < 1 || c > kFactBodies) continue;
        // The aspect the user chose keeps its kind at every trial time.
        const int kind = fact.analysis.kind[at(factPointOfAngle(s))][at(c)];
        const AspectList::Entry* aspect = nullptr;
        for (int e = 0; e < list.count; ++e)
          if (list.entries[at(e)].kind == kind) aspect = &list.entries[at(e)];
        // A kind missing from the current list, or a natal body that was not computed, scores
        // nothing. When several entries share the kind, the last one is used.
        if (!aspect || !base.positions.computed[at(c)]) continue;
        const double orb = allowedOrb(list, *aspect, context.percent, angleBody(s), c);
        const double distance =
            std::fabs(separation(std::fmod(angle[at(s)] - body[at(c)], 360.0)) - aspect->angle);
        if (distance > orb) continue;
        // Example: weight 2, importance 3, allowed orb 4 and distance 1 give 6 × 0.75 = 4.5. An
        // exact aspect gives the full 6, and one at the orb's edge gives 0.
        score += fact.weight[at(s)][at(c)] * fact.importance * (1 - distance / orb);
      }
    }
    out.trials.push_back({minutes, natal.jdUT + shift, score});
    // Reports the number of trials done and the total after each one.
    if (progress) progress(i + 1, total);
  }

  for (std::size_t i = 0; i < out.trials.size(); ++i) {
    if (out.best < 0) {
      out.best = static_cast<int>(i);
      continue;
    }
    const Trial& t = out.trials[i];
    const Trial& b = out.trials[at(out.best)];
    // The highest score wins, and a tie goes to the trial nearer the stated time. If the search
    // was cancelled before the first trial, best is left unset.
    if (t.score > b.score || (t.score == b.score && std::abs(t.minutes) < std::abs(b.minutes)))
      out.best = static_cast<int>(i);
  }
  return out;
}

BirthData trialBirthData(const ChartRecord& natal, int minutes) {
  BirthData b = natal.birth;
  const double jd = natal.jdUT + minutes / kMinutesPerDay;
  // The date and time are written in the chart's own zone for the shifted moment.
  b.dateText = formatMoment("+d.m.a", b.zoneText, jd);
  b.timeText = formatMoment("h:n:s", b.zoneText, jd);
  b.chartId = -1;  // the chart under test is not the stored one
  return b;
}

void computeTestChart(ChartPipeline& pipeline, int minutes) {
  Workspace& ws = pipeline.workspace();
  // Slots 4 and 3 both receive the natal chart, and slot 3 is then turned into the test chart.
  ws.copySlot(1, 4);
  ws.copySlot(1, 3);
  ChartRecord& test = ws.slot(3);
  test.birth = trialBirthData(ws.natal(), minutes);
  test.jdUT = ws.natal().jdUT + minutes / kMinutesPerDay;
  // The RAMC comes from the shifted moment and the birth longitude. The ayanamsa is set before the
  // chart is computed.
  test.ramc = calcRamc(test.jdUT, parseAngle(test.birth.longitudeText));
  pipeline.prepareChart(kRectificationTechnique, 3);
  pipeline.setAyanamsa(3);
  pipeline.computeChart(kRectificationTechnique, 3);
}

std::vector<FactRow> factRows(const std::vector<Fact>& facts) {
  std::vector<FactRow> rows;
  rows.reserve(facts.size());
  for (const Fact& f : facts) {
    FactRow row;
    row.description = f.description;
    row.dateText = f.dateText;
    row.importance = f.importance;
    for (int code : f.selected) {
      const int s = selectionPoint(code), c = selectionBody(code);
      if (s < 1 || s > kAnglePoints || c < 1 || c > kFactBodies) continue;
      // Each selected cell becomes an entry under its angle point, holding its kind, its body, its
      // signed integer orb and its weight.
      row.aspects[at(s)].push_back({f.analysis.kind[at(factPointOfAngle(s))][at(c)], c,
                                    f.analysis.orb[at(s)][at(c)], f.weight[at(s)][at(c)]});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace velorin
