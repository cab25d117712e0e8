#include "techniques/conjunctions.h"

#include <algorithm>
#include <cmath>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "techniques/lunations.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

bool slowBody(int body) { return body >= kMars && body <= kPluto; }

// A moment rounded to the whole second, so that the table holds the same value on every machine
// that finds it to within a fraction of a second.
double toSecond(double jd) { return std::round(jd * 86400.0) / 86400.0; }

}  // namespace

bool validPairKey(int key) {
  const int first = key / 16, second = key % 16;
  return slowBody(first) && slowBody(second) && first < second;
}

char motionMark(const Conjunction& c) {
  if (c.firstRetrograde == c.secondRetrograde) return c.firstRetrograde ? 'R' : 'D';
  return c.firstRetrograde ? '1' : '2';
}

const char* motionOfBodies(const Conjunction& c) {
  static const char* const kinds[] = {"DD", "DR", "RD", "RR"};
  return kinds[(c.firstRetrograde ? 2 : 0) + (c.secondRetrograde ? 1 : 0)];
}

std::int32_t conjunctionFlags() { return calcFlags(CalcSettings{}); }

namespace {

// The most a body moves in longitude in a day, seen from the Earth, with a margin: two bodies
// can close a gap no faster than the sum of theirs.
double maxSpeed(int body) {
  switch (body) {
    case kMars: return 1.0;
    case kJupiter: return 0.3;
    case kSaturn: return 0.15;
    case kUranus: return 0.08;
    default: return 0.06;  // Neptune, Pluto
  }
}

// The conjunctions of the pairs over [from, to). The bodies are sampled once on a coarse grid
// shared by all pairs; a stretch of the grid whose gap keeps one side and is too wide to close
// and open again at the pair's greatest relative speed holds no conjunction. Only the other
// stretches are searched closely, by the scan that splits the pair's loops at their stations.
std::vector<Conjunction> searchPairs(double from, double to, const std::vector<BodyPair>& pairs,
                                     std::int32_t flags, const SearchControl& control) {
  std::vector<Conjunction> out;
  if (pairs.empty() || !(to > from)) return out;
  bool mars = false;
  std::array<bool, kPluto + 1> needed{};
  for (const BodyPair& p : pairs) {
    mars = mars || p.first == kMars;
    needed[at(p.first)] = needed[at(p.second)] = true;
  }
  const double grid = mars ? 8 : 16;
  // The grid starts a step early: a conjunction exactly at `from` belongs to the stretch that
  // ends there. It is taken in chunks, so that memory stays small over thousands of years.
  const double begin = from - grid;
  const int steps = static_cast<int>(std::ceil((to - begin) / grid));
  constexpr int kChunk = 4096;
  std::array<LongitudeSample, kPluto + 1> previous{};
  for (int chunkStart = 0; chunkStart < steps && !control.cancelled(); chunkStart += kChunk) {
    const int chunkEnd = std::min(steps, chunkStart + kChunk);
    std::vector<std::array<LongitudeSample, kPluto + 1>> samples;
    samples.reserve(static_cast<std::size_t>(chunkEnd - chunkStart + 1));
    for (int k = chunkStart; k <= chunkEnd; ++k) {
      const double jd = std::min(begin + k * grid, to);
      std::array<LongitudeSample, kPluto + 1> row{};
      if (k == chunkStart && k > 0) {
        row = previous;
      } else {
        for (int b = kMars; b <= kPluto; ++b) {
          row[at(b)].jd = jd;
          if (!needed[at(b)]) continue;
          longitudeAndSpeed(jd, flags, b, row[at(b)].lon, row[at(b)].speed);
        }
      }
      samples.push_back(row);
    }
    previous = samples.back();
    for (const BodyPair& p : pairs) {
      const double reach = (maxSpeed(p.first) + maxSpeed(p.second)) * grid;
      const LongitudeSearch search(angleMotion(p.first, p.second, flags));
      for (std::size_t k = 0; k + 1 < samples.size(); ++k) {
        const auto& a = samples[k];
        const auto& b = samples[k + 1];
        const double g0 = signedGap(a[at(p.first)].lon, a[at(p.second)].lon);
        const double g1 = signedGap(b[at(p.first)].lon, b[at(p.second)].lon);
        const bool crosses = (g0 <= 0) != (g1 <= 0) || g0 == 0 || g1 == 0;
        if (!crosses && std::fabs(g0) + std::fabs(g1) > reach) continue;
        search.scan(a[at(p.first)].jd, b[at(p.first)].jd, scanStep(p.first),
                    [&](const LongitudeSample& x, const LongitudeSample& y) {
          if (!passes(x, y, 0)) return;
          const double jd = toSecond(search.crossing(x, y, 0, kOneSecond / 10));
          if (jd < from || jd >= to) return;
          Conjunction c;
          c.jdUT = jd;
          c.first = p.first;
          c.second = p.second;
          double lon = 0, speed = 0, other = 0, otherSpeed = 0;
          longitudeAndSpeed(jd, flags, p.first, lon, speed);
          longitudeAndSpeed(jd, flags, p.second, other, otherSpeed);
          c.longitude = lon;
          c.firstRetrograde = speed < 0;
          c.secondRetrograde = otherSpeed < 0;
          out.push_back(c);
        });
      }
    }
    if (control.progress) control.progress(static_cast<double>(chunkEnd) / steps);
  }
  // Time order; pairs met at the same second in the order they were asked for.
  std::stable_sort(out.begin(), out.end(),
                   [](const Conjunction& a, const Conjunction& b) { return a.jdUT < b.jdUT; });
  // A conjunction on the boundary of two stretches is found from both sides: keep one.
  out.erase(std::unique(out.begin(), out.end(),
                        [](const Conjunction& a, const Conjunction& b) {
                          return a.jdUT == b.jdUT && a.first == b.first && a.second == b.second;
                        }),
            out.end());
  return out;
}

}  // namespace

std::vector<Conjunction> findConjunctionsOfPairs(double from, double to,
                                                 const std::vector<BodyPair>& pairs,
                                                 std::int32_t flags, const SearchControl& control) {
  std::vector<BodyPair> valid;
  for (const BodyPair& p : pairs)
    if (slowBody(p.first) && slowBody(p.second) && p.first != p.second)
      valid.push_back({std::min(p.first, p.second), std::max(p.first, p.second)});
  return searchPairs(from, to, valid, flags, control);
}

std::vector<Conjunction> findConjunctions(double from, double to, int first, int second,
                                          std::int32_t flags, const SearchControl& control) {
  return findConjunctionsOfPairs(from, to, {{first, second}}, flags, control);
}

std::vector<Conjunction> findAllConjunctions(double from, double to, std::int32_t flags,
                                             const SearchControl& control) {
  std::vector<BodyPair> pairs;
  for (int first = kMars; first < kPluto; ++first)
    for (int second = first + 1; second <= kPluto; ++second) pairs.push_back({first, second});
  return searchPairs(from, to, pairs, flags, control);
}

double chooseStoredConjunction(const std::vector<double>& stored, double jdUT, int direction) {
  if (stored.empty()) return NAN;
  const double target = jdUT + kStoredMomentOffset;
  // The first stored moment at or after the whole day of the target; past the last one, the last.
  auto after = std::lower_bound(stored.begin(), stored.end(), std::trunc(target));
  if (after == stored.end()) --after;
  const auto before = after == stored.begin() ? after : after - 1;
  double chosen = *after;
  if (direction == 1) chosen = *before;
  else if (direction != 2 && std::fabs(target - *before) <= std::fabs(*after - target))
    chosen = *before;
  return chosen - kStoredMomentOffset;
}

void registerConjunctionSearch(ChartPipeline& pipeline, StoredMoments storedMoments) {
  pipeline.setMomentSearch(kConjunctionTechnique,
                           [storedMoments](const ChartPipeline::SearchRequest& r) -> double {
                             const int key = r.chart.techniqueParam;
                             if (!validPairKey(key) || !storedMoments) return NAN;
                             return chooseStoredConjunction(storedMoments(key), r.chart.jdUT,
                                                            r.chart.techniqueParam2);
                           });
}

// ---- Development ----

const std::array<BodyPair, kDevelopmentPairs>& developmentPairs() {
  static const std::array<BodyPair, kDevelopmentPairs> pairs = [] {
    std::array<BodyPair, kDevelopmentPairs> p{};
    // Slowest first: for each first body from Neptune down to Mars, its partners from Pluto down.
    std::size_t n = 0;
    for (int first = kNeptune; first >= kMars; --first)
      for (int second = kPluto; second > first; --second) p[n++] = {first, second};
    return p;
  }();
  return pairs;
}

int developmentInterval(int stored) {
  return stored == 3 || stored == 7 || stored == 30 ? stored : 1;
}

double developmentStep(int interval) {
  const int i = developmentInterval(interval);
  return i == 30 ? 30.5 : i;
}

DevelopmentTable conjunctionDevelopment(double start, int interval, std::int32_t flags,
                                        const AspectSettings& aspects) {
  DevelopmentTable table;
  table.start = start;
  table.interval = developmentInterval(interval);
  table.step = developmentStep(table.interval);
  const ContextInUse ctx = contextOf(aspects, 11);
  const AspectList list = buildAspectList(ctx.record);
  for (int r = 0; r < kDevelopmentDates; ++r) {
    DevelopmentRow& row = table.rows[at(r)];
    row.jdUT = start + r * table.step;
    // The six bodies alone, without declinations: the aspects are those of longitude.
    PointSet points;
    for (int b = kMars; b <= kPluto; ++b) {
      double lon = 0, speed = 0;
      longitudeAndSpeed(row.jdUT, flags, b, lon, speed);
      row.longitude[at(b - kMars)] = lon;
      row.speed[at(b - kMars)] = speed;
      points.longitude[at(b)] = lon;
      points.speed[at(b)] = speed;
      points.computed[at(b)] = true;
    }
    AspectTable found;
    findAspects(false, 12, 12, found, points, points, list, ctx.percent);
    for (std::size_t p = 0; p < kDevelopmentPairs; ++p) {
      const BodyPair pair = developmentPairs()[p];
      row.kind[p] = found.kind[at(pair.first)][at(pair.second)];
      row.strength[p] = found.strength[at(pair.first)][at(pair.second)];
    }
  }
  if (table.interval == 1) {
    const auto phases = developmentPhases(start, flags);
    for (std::size_t r = 0; r < kDevelopmentDates; ++r) table.rows[r].phase = phases[r];
  }
  return table;
}

std::array<int, kDevelopmentDates> developmentPhases(double start, std::int32_t flags) {
  std::array<int, kDevelopmentDates> codes{};
  const double end = start + kDevelopmentDates;
  // The new Moon nearest the start, or the one before it when the nearest lies over a week on.
  double moment = phaseSearch(0, start, flags);
  if (moment > start + 7) moment = phaseSearch(0, moment - 29.65, flags);
  for (int k = 0; k < 10 && moment <= end; ++k) {
    if (k > 0) moment = phaseSearch(k % 4, moment + 7.4, flags);
    if (moment > end) break;
    // Each day [t, t + 1): a phase exactly at midnight belongs to the day it opens.
    const double day = std::floor(moment - start);
    if (day >= 0 && day < kDevelopmentDates) codes[at(static_cast<int>(day))] = k % 4 + 1;
  }
  return codes;
}

}  // namespace velorin
