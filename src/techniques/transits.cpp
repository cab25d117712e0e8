#include "techniques/transits.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <queue>
#include <tuple>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/houses.h"
#include "chart/zodiac_tables.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/text.h"
#include "techniques/longitude_search.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Aspects, strengths and natal houses of the record's rows, held in `rows` as points 1..n.
void judgeRows(const TransitInputs& in, int context, const PointSet& rows, TransitRecord& r) {
  const ContextInUse ctx = contextOf(in.aspects, context);
  AspectTable table;
  findAspects(false, r.rows, kTransitNatalPoints, table, rows, bodyPoints(in.natal),
              buildAspectList(ctx.record), ctx.percent);
  for (int row = 1; row <= r.rows; ++row) {
    for (int c = 1; c <= kTransitNatalPoints; ++c) {
      r.kind[at(row)][at(c)] = table.kind[at(row)][at(c)];
      r.strength[at(row)][at(c)] = table.strength[at(row)][at(c)];
    }
    r.houseByOrb[at(row)] = rows.computed[at(row)]
                                ? houseByOrb(in.natal.cuspZone, r.longitude[at(row)])
                                : 0;
  }
}

}  // namespace

int transitCodeFor(int selectedBody) {
  if (selectedBody <= 0) return kDailyTransits;
  return selectedBody <= kMars ? kFastTransits : kSlowTransits;
}

int transitContextFor(int selectedBody) {
  if (selectedBody <= 0) return 20;
  if (selectedBody <= kMoon) return 21;
  return selectedBody <= kMars ? 22 : 23;
}

TransitSteps transitStepsFor(int body) {
  if (body == kMoon) return {15, 1.0};
  if (body >= kSun && body <= kMars) return {15, 2.0};
  return {13, 30.5};
}

double transitRowTime(double jd0, int body, int row) {
  return jd0 + (row - 1) * transitStepsFor(body).step;
}

TransitRowDay transitRowDay(const ChartRecord& prediction, double jdUT) {
  std::string date = formatMoment("+d.m.a", prediction.birth.zoneText, jdUT);
  if (prediction.birth.calendar == kJulianCalendar)
    date = calendarConvert(kGregorianCalendar, kJulianCalendar, date);
  if (date.size() < 11) return {};
  return {static_cast<int>(parseInt(date.substr(1, 2))), static_cast<int>(parseInt(date.substr(4, 2)))};
}

TransitMotion transitMotionOf(double speed) {
  if (std::fabs(speed) < 0.0005) return TransitMotion::Stationary;
  return speed >= 0 ? TransitMotion::Direct : TransitMotion::Retrograde;
}

std::pair<double, double> transitLongitudeRange(const TransitRecord& r) {
  if (r.rows < 1) return {0, 0};
  std::array<double, kTransitRowCapacity + 1> lon = r.longitude;
  double lowest = lon[1], highest = lon[1];
  for (int row = 2; row <= r.rows; ++row) {
    if (std::fabs(lon[at(row) - 1] - lon[at(row)]) > 180) {
      // Across 0° Aries: the longitudes before 180 come after 360 from here on.
      for (int k = 1; k <= r.rows; ++k)
        if (lon[at(k)] < 180) lon[at(k)] += 360;
      if (lowest < 180) lowest += 360;
      if (highest < 180) highest += 360;
    }
    lowest = std::min(lowest, lon[at(row)]);
    highest = std::max(highest, lon[at(row)]);
  }
  return {lowest, highest};
}

namespace {

// Row `row` of the record: a body's position at a moment, also as point `row` of the aspect
// search (the rows take the place of the bodies there).
void storeRow(TransitRecord& r, PointSet& rows, int row, double jdUT, const BodyPosition& p) {
  r.time[at(row)] = jdUT;
  r.longitude[at(row)] = rows.longitude[at(row)] = p.longitude;
  r.declination[at(row)] = rows.declination[at(row)] = p.declination;
  r.speed[at(row)] = rows.speed[at(row)] = p.speed;
  rows.computed[at(row)] = p.computed;
}

}  // namespace

void computeDailyTransits(const TransitInputs& in, double jdUT, TransitRecord& r) {
  r = TransitRecord{};
  r.rows = kPluto;
  PointSet rows;
  for (int b = kSun; b <= kPluto; ++b) storeRow(r, rows, b, jdUT, calcBody(in.flags, b, jdUT));
  judgeRows(in, transitContextFor(0), rows, r);
}

void computeSteppedTransits(const TransitInputs& in, int body, double jd0, TransitRecord& r) {
  r = TransitRecord{};
  r.rows = transitStepsFor(body).rows;
  PointSet rows;
  for (int row = 1; row <= r.rows; ++row) {
    const double jd = transitRowTime(jd0, body, row);
    storeRow(r, rows, row, jd, calcBody(in.flags, body, jd));
  }
  judgeRows(in, transitContextFor(body), rows, r);
  std::tie(r.lowest, r.highest) = transitLongitudeRange(r);
}

void computeTransits(const TransitInputs& in, int selectedBody, ChartRecord& prediction,
                     TransitTable& table) {
  table = TransitTable{};
  const double jd0 = prediction.jdUT;
  const int code = transitCodeFor(selectedBody);
  if (code == kDailyTransits) {
    TransitRecord& daily = table[0];
    computeDailyTransits(in, jd0, daily);
    // The outer ring of the wheel shows the transits: the prediction chart takes them over.
    PositionBlock& p = prediction.positions;
    for (int b = kSun; b <= kPluto; ++b) {
      p.longitude[at(b)] = daily.longitude[at(b)];
      p.signLongitude[at(b)] = norm30(daily.longitude[at(b)]);
      p.declination[at(b)] = daily.declination[at(b)];
      p.speed[at(b)] = daily.speed[at(b)];
      prediction.houseByOrb[at(b)] = daily.houseByOrb[at(b)];
      for (int c = 1; c <= kTransitNatalPoints; ++c) {
        prediction.interAspects.kind[at(b)][at(c)] = daily.kind[at(b)][at(c)];
        prediction.interAspects.strength[at(b)][at(c)] = daily.strength[at(b)][at(c)];
      }
    }
    prediction.order = longitudeOrder(p);
    return;
  }
  const int first = code == kFastTransits ? kSun : kJupiter;
  for (int b = first; b < first + 5; ++b) computeSteppedTransits(in, b, jd0, table[at(b)]);
}

// --- Exact transits ---

namespace {

// How far before and after the span the search looks for the orb entry and exit of a pass at
// its edges: about the longest stretch the body stays within a wide orb.
double orbMargin(int body) {
  switch (body) {
    case kMoon: return 3;
    case kSun: return 15;
    case kMercury: case kVenus: return 90;
    case kMars: return 200;
    case kJupiter: return 500;
    case kSaturn: return 800;
    default: return 1500;
  }
}

using Target = AspectTarget;

struct Crossing {
  double jd = 0;
  int target = 0;
  int edge = 0;  // 0 the exact point, -1 the orb's near edge, +1 its far edge
  bool retrograde = false;
};

}  // namespace

std::vector<AspectTarget> aspectTargets(const std::array<double, kTransitNatalPoints + 1>& natalLongitudes,
                                        const ContextInUse& ctx, const AspectList& list, int body) {
  std::vector<AspectTarget> targets;
  for (int k = 1; k <= kTransitNatalPoints; ++k) {
    const double natal = natalLongitudes[at(k)];
    if (!std::isfinite(natal)) continue;
    for (int i = 0; i < list.count; ++i) {
      const AspectList::Entry& e = list.entries[at(i)];
      double orb = e.orb;
      if (list.usePercentages) orb *= (ctx.percent[at(body)] + ctx.percent[at(k)]) / 200.0;
      for (double side : {1.0, -1.0}) {
        targets.push_back({norm360(natal + side * e.angle), k, e.kind, e.angle, orb});
        if (e.angle == 0 || e.angle == 180) break;  // one point only
      }
    }
  }
  return targets;
}

ExactTransitRequest exactTransitRequest(const ChartRecord& natal, std::int32_t flags,
                                        const AspectSettings& aspects, double from, double to) {
  ExactTransitRequest r;
  r.from = from;
  r.to = to;
  r.flags = flags;
  r.aspects = aspects;
  for (int k = 1; k <= kTransitNatalPoints; ++k)
    r.natal[at(k)] = natal.positions.computed[at(k)] ? natal.positions.longitude[at(k)] : NAN;
  return r;
}

namespace {

// What the search keeps of one target between steps: the last orb edge crossed, and the passes
// whose in-orb stretch has not yet been seen to end.
struct TargetState {
  std::optional<double> lastEdge;
  std::vector<ExactTransit> open;
};

// The search of one transiting body: its targets, its scan and what each target has seen.
struct BodySearch {
  int body = 0;
  std::vector<Target> targets;
  std::vector<TargetState> state;
  LongitudeSearch scanner;
  ScanCursor cursor;
  double earliestOpen = INFINITY;  // the earliest pass still open
  BodySearch(int b, std::vector<Target> t, const ExactTransitRequest& r)
      : body(b), targets(std::move(t)), state(targets.size()), scanner(bodyMotion(b, r.flags)),
        cursor(scanner, r.from - orbMargin(b), r.to + orbMargin(b), scanStep(b)) {}
};

// The order rows are given in: by time, then by body, natal point and aspect.
bool earlier(const ExactTransit& a, const ExactTransit& b) {
  return std::tie(a.jdUT, a.body, a.natal, a.kind, a.aspect) < std::tie(b.jdUT, b.body, b.natal, b.kind, b.aspect);
}

}  // namespace

void forEachExactTransit(const ExactTransitRequest& request, const std::function<void(const ExactTransit&)>& sink,
                         const std::function<void(double)>& progress, const std::atomic<bool>* cancel) {
  const ContextInUse ctx = contextOf(request.aspects, transitContextFor(0));
  const AspectList list = buildAspectList(ctx.record);
  // Each cursor refers to its own search's scanner: the vector is reserved whole, never moved.
  std::vector<BodySearch> searches;
  searches.reserve(static_cast<std::size_t>(std::max(0, request.lastBody - request.firstBody + 1)));
  for (int body = request.firstBody; body <= request.lastBody; ++body)
    searches.emplace_back(body, aspectTargets(request.natal, ctx, list, body), request);

  // Passes whose stretch is known, waiting until no earlier pass can still be found.
  auto later = [](const ExactTransit& a, const ExactTransit& b) { return earlier(b, a); };
  std::priority_queue<ExactTransit, std::vector<ExactTransit>, decltype(later)> ready(later);
  std::vector<Crossing> crossings;
  double shown = -1;

  // The bodies' scans advance side by side, the one behind first; every stretch between two
  // samples, or between a sample and a station, has one direction of motion, so each crossing
  // of a target or an orb edge shows as a change of side.
  for (;;) {
    if (cancel && cancel->load()) break;
    BodySearch* behind = nullptr;
    for (BodySearch& s : searches)
      if (!s.cursor.done() && (!behind || s.cursor.reached() < behind->cursor.reached())) behind = &s;
    if (behind) {
      BodySearch& s = *behind;
      crossings.clear();
      s.cursor.step([&](const LongitudeSample& a, const LongitudeSample& b) {
        const bool retrograde = (a.speed + b.speed) < 0;
        for (std::size_t t = 0; t < s.targets.size(); ++t) {
          const Target& g = s.targets[t];
          for (int edge : {0, -1, 1}) {
            // The orb's edges lie on either side of the target; which is "near" depends on the
            // direction of motion, so any edge crossed opens or closes the stretch.
            if (edge != 0 && g.orb <= 0) continue;
            const double point = norm360(g.longitude + edge * g.orb);
            // Exact moments to the second; the orb's edges to the minute.
            if (passes(a, b, point))
              crossings.push_back({s.scanner.crossing(a, b, point, edge == 0 ? kOneSecond / 2 : kOneMinute),
                                   static_cast<int>(t), edge, retrograde});
          }
        }
      });
      // Per target, in time order: an in-orb stretch runs from an edge crossing to the next
      // edge crossing (an edge crossed twice in a row, as at a station within the orb, leaves
      // the stretch open on that side); each exact crossing in it is a pass.
      std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) {
        return a.target != b.target ? a.target < b.target : a.jd < b.jd;
      });
      for (const Crossing& c : crossings) {
        TargetState& state = s.state[at(c.target)];
        if (c.edge != 0) {
          for (ExactTransit& e : state.open) {
            e.leavesOrb = c.jd;
            ready.push(e);
          }
          state.open.clear();
          state.lastEdge = c.jd;
        } else if (c.jd >= request.from && c.jd <= request.to) {
          const Target& g = s.targets[at(c.target)];
          ExactTransit e;
          e.jdUT = c.jd;
          e.body = s.body;
          e.natal = g.natal;
          e.kind = g.kind;
          e.aspect = g.angle;
          e.retrograde = c.retrograde;
          e.entersOrb = state.lastEdge;
          state.open.push_back(e);
        }
      }
      // At the end of its scan a body's open stretches stay open.
      s.earliestOpen = INFINITY;
      for (TargetState& state : s.state) {
        for (const ExactTransit& e : state.open) {
          if (s.cursor.done()) ready.push(e);
          else s.earliestOpen = std::min(s.earliestOpen, e.jdUT);
        }
        if (s.cursor.done()) state.open.clear();
      }
    }

    // Nothing earlier than the least advanced scan or the earliest open pass can still come.
    double settled = INFINITY, share = 0;
    for (const BodySearch& s : searches) {
      if (!s.cursor.done()) settled = std::min({settled, s.cursor.reached(), s.earliestOpen});
      share += s.cursor.share() / static_cast<double>(searches.size());
    }
    while (!ready.empty() && ready.top().jdUT < settled) {
      sink(ready.top());
      ready.pop();
    }
    if (progress && share >= shown + 0.001) progress(shown = share);
    if (!behind) return;
  }
  // Cancelled: what was found so far, in order.
  for (; !ready.empty(); ready.pop()) sink(ready.top());
}

std::vector<ExactTransit> findExactTransits(const ExactTransitRequest& request,
                                            const std::function<void(double)>& progress,
                                            const std::atomic<bool>* cancel) {
  std::vector<ExactTransit> found;
  forEachExactTransit(request, [&](const ExactTransit& e) { found.push_back(e); }, progress, cancel);
  return found;
}

}  // namespace velorin
