#include "techniques/timeline.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "foundations/angles.h"
#include "techniques/progressions.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// A crossing of a target's exact point (edge 0) or of an orb edge (-1 below it, +1 above it).
struct Crossing {
  double jd = 0;
  std::size_t target = 0;
  int edge = 0;
  bool retrograde = false;
};

// The crossings of the targets' points (and, with `edges`, of their orb edges) within one
// stretch of one direction of motion: exact moments to the second, orb edges to the minute.
void crossingsIn(const LongitudeSearch& search, const LongitudeSample& a, const LongitudeSample& b,
                 const std::vector<AspectTarget>& targets, bool edges, std::vector<Crossing>& out) {
  const bool retrograde = signedGap(b.lon, a.lon) < 0;
  for (std::size_t t = 0; t < targets.size(); ++t) {
    const AspectTarget& g = targets[t];
    for (int edge : {0, -1, 1}) {
      if (edge != 0 && (!edges || g.orb <= 0)) continue;
      const double point = norm360(g.longitude + edge * g.orb);
      if (passes(a, b, point))
        out.push_back({search.crossing(a, b, point, edge == 0 ? kOneSecond / 2 : kOneMinute), t, edge, retrograde});
    }
  }
}

// The periods of one moving point against its targets over the span. A period opens at the orb
// edge the mover crosses inward and closes at the one it crosses outward; the direction of
// motion tells which, so a station inside the orb keeps the period whole.
void periodsOfMover(TimelineTechnique technique, int body, const LongitudeSearch& search, double step,
                    const std::vector<AspectTarget>& targets, const TimelineRequest& r,
                    const SearchControl& control, std::vector<TimelinePeriod>& out) {
  struct Track {
    std::optional<TimelinePeriod> open;
    bool crossedEdge = false;
  };
  std::vector<Track> tracks(targets.size());
  auto begin = [&](std::size_t t, std::optional<double> entersOrb) {
    const AspectTarget& g = targets[t];
    TimelinePeriod p;
    p.technique = technique;
    p.body = body;
    p.natal = g.natal;
    p.kind = g.kind;
    p.aspect = g.angle;
    p.orb = g.orb;
    p.entersOrb = entersOrb;
    tracks[t].open = std::move(p);
  };
  auto close = [&](Track& k, std::optional<double> leavesOrb) {
    k.open->leavesOrb = leavesOrb;
    out.push_back(std::move(*k.open));
    k.open.reset();
  };
  std::vector<Crossing> crossings;
  ScanCursor cursor(search, r.from, r.to, step);
  while (!cursor.done() && !control.cancelled()) {
    crossings.clear();
    cursor.step([&](const LongitudeSample& a, const LongitudeSample& b) { crossingsIn(search, a, b, targets, true, crossings); });
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& x, const Crossing& y) { return x.jd < y.jd; });
    for (const Crossing& c : crossings) {
      Track& k = tracks[c.target];
      if (c.edge == 0) {
        // A pass before any edge crossing lies in a period that began before the span.
        if (!k.open) begin(c.target, k.crossedEdge ? std::optional<double>(c.jd) : std::nullopt);
        k.open->passes.push_back({c.jd, c.retrograde});
        continue;
      }
      const bool entering = (c.edge < 0) != c.retrograde;
      const bool first = !k.crossedEdge;
      k.crossedEdge = true;
      if (entering) {
        if (!k.open) begin(c.target, c.jd);
      } else {
        if (!k.open) begin(c.target, first ? std::nullopt : std::optional<double>(c.jd));
        close(k, c.jd);
      }
    }
    if (control.progress) control.progress(cursor.share());
  }
  // Periods still open run past the span; a target no edge of which was crossed stood in orb
  // the whole span or never.
  const LongitudeSample start = search.at(r.from);
  for (std::size_t t = 0; t < targets.size(); ++t) {
    Track& k = tracks[t];
    if (!k.open && !k.crossedEdge && std::fabs(signedGap(start.lon, targets[t].longitude)) < targets[t].orb)
      begin(t, std::nullopt);
    if (k.open) close(k, std::nullopt);
  }
}

struct Mover {
  TimelineTechnique technique;
  int body;
};

}  // namespace

const char* timelineTechniqueName(TimelineTechnique t) {
  switch (t) {
    case TimelineTechnique::Progressions: return "progressions";
    case TimelineTechnique::SolarArc: return "solar-arc";
    case TimelineTechnique::Transits: break;
  }
  return "transits";
}

std::vector<TimelinePeriod> findTimelinePeriods(const TimelineRequest& r, const SearchControl& control) {
  std::vector<TimelinePeriod> found;
  if (!r.natal || !(r.to > r.from)) return found;
  const ChartRecord& natal = *r.natal;
  const auto natalPoints = exactTransitRequest(natal, r.flags, r.aspects, r.from, r.to).natal;
  std::vector<Mover> movers;
  for (int t = 0; t < kTimelineTechniques; ++t) {
    if (!r.techniques[at(t)]) continue;
    const auto technique = static_cast<TimelineTechnique>(t);
    const int last = technique == TimelineTechnique::Transits ? kPluto : kMidheaven;
    for (int body = kSun; body <= last; ++body)
      if (technique == TimelineTechnique::Transits || natal.positions.computed[at(body)]) movers.push_back({technique, body});
  }
  for (std::size_t i = 0; i < movers.size() && !control.cancelled(); ++i) {
    const Mover& m = movers[i];
    // Each technique's aspect context: the transits', the progressed bodies', the directed
    // bodies' against the natal chart.
    const int context = m.technique == TimelineTechnique::Transits      ? transitContextFor(0)
                        : m.technique == TimelineTechnique::Progressions ? kProgressionContextBodies
                                                                         : kDirectionsContextNatal;
    const ContextInUse ctx = contextOf(r.aspects, context);
    std::vector<AspectTarget> targets = aspectTargets(natalPoints, ctx, buildAspectList(ctx.record), m.body);
    if (r.orb)
      for (AspectTarget& t : targets) t.orb = *r.orb;
    // Steps short enough that no point turns twice between samples: a progressed day is a year.
    const bool transit = m.technique == TimelineTechnique::Transits;
    const LongitudeSearch search(transit ? bodyMotion(m.body, r.flags)
                                 : m.technique == TimelineTechnique::Progressions
                                     ? progressedMotion(m.body, natal, r.flags)
                                     : directedMotion(kSolarArc, 1, m.body, natal, r.flags));
    const double step = transit ? scanStep(m.body) : m.technique == TimelineTechnique::Progressions ? 30 : 120;
    periodsOfMover(m.technique, m.body, search, step, targets, r,
                   control.part(static_cast<int>(i), static_cast<int>(movers.size())), found);
  }
  std::sort(found.begin(), found.end(), [&r](const TimelinePeriod& a, const TimelinePeriod& b) {
    return std::make_tuple(a.start(r.from), static_cast<int>(a.technique), a.body, a.natal, a.kind, a.aspect) <
           std::make_tuple(b.start(r.from), static_cast<int>(b.technique), b.body, b.natal, b.kind, b.aspect);
  });
  return found;
}

bool fastMover(const TimelinePeriod& p) { return p.technique == TimelineTechnique::Transits && p.body <= kMars; }

bool TimelineFilter::shows(const TimelinePeriod& p) const {
  auto in = [](const auto& set, int i) { return i >= 0 && static_cast<std::size_t>(i) < set.size() && set[at(i)]; };
  return in(techniques, static_cast<int>(p.technique)) && (fastMover(p) ? fast : slow) && in(bodies, p.body) &&
         in(natal, p.natal) && in(aspects, p.kind);
}

std::vector<TimelinePeriod> filteredPeriods(const std::vector<TimelinePeriod>& periods, const TimelineFilter& filter) {
  std::vector<TimelinePeriod> shown;
  std::copy_if(periods.begin(), periods.end(), std::back_inserter(shown),
               [&filter](const TimelinePeriod& p) { return filter.shows(p); });
  return shown;
}

// --- Shadows ---

namespace {

// The moments in [from, to] at which the body passes `longitude`, by time.
std::vector<double> passesOf(const LongitudeSearch& search, int body, double from, double to, double longitude) {
  std::vector<double> found;
  search.scan(from, to, scanStep(body), [&](const LongitudeSample& a, const LongitudeSample& b) {
    if (passes(a, b, longitude)) found.push_back(search.crossing(a, b, longitude, kOneSecond / 2));
  });
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

std::vector<RetrogradeShadow> findShadows(double from, double to, std::int32_t flags, const SearchControl& control) {
  std::vector<RetrogradeShadow> found;
  for (int body = kMercury; body <= kPluto && !control.cancelled(); ++body) {
    const LongitudeSearch search(bodyMotion(body, flags));
    // The scan splits each stretch at a station, so a stretch whose ends differ in direction
    // begins at one: the last sample of the old direction.
    std::vector<LongitudeSample> stations;
    search.scan(from, to, scanStep(body), [&](const LongitudeSample& a, const LongitudeSample& b) {
      if ((a.speed < 0) != (b.speed < 0) && a.jd > from) stations.push_back(a);
    }, {}, control.cancel);
    for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
      const LongitudeSample& r = stations[i];
      const LongitudeSample& d = stations[i + 1];
      if (r.speed < 0 || d.jd > to) continue;  // not a retrograde station followed by a direct one
      // The shadow's two ends lie about as far from the stations as the loop lasts.
      const double reach = 3 * (d.jd - r.jd) + 20;
      const std::vector<double> before = passesOf(search, body, r.jd - reach, r.jd, d.lon);
      const std::vector<double> after = passesOf(search, body, d.jd, d.jd + reach, r.lon);
      if (before.empty() || after.empty()) continue;
      found.push_back({body, before.back(), r.jd, d.jd, after.front()});
    }
    if (control.progress) control.progress(static_cast<double>(body - kMercury + 1) / (kPluto - kMercury + 1));
  }
  std::sort(found.begin(), found.end(),
            [](const RetrogradeShadow& a, const RetrogradeShadow& b) { return a.retrograde < b.retrograde; });
  return found;
}

// --- The next event ---

namespace {

// Every exact transit of the request's bodies in [from, to].
std::vector<ExactTransit> exactTransitsIn(const NextEventRequest& r, double from, double to) {
  std::vector<ExactTransit> found;
  const ContextInUse ctx = contextOf(r.aspects, transitContextFor(0));
  const AspectList list = buildAspectList(ctx.record);
  std::vector<Crossing> crossings;
  for (int body = r.firstBody; body <= r.lastBody; ++body) {
    const std::vector<AspectTarget> targets = aspectTargets(r.natal, ctx, list, body);
    const LongitudeSearch search(bodyMotion(body, r.flags));
    crossings.clear();
    search.scan(from, to, scanStep(body), [&](const LongitudeSample& a, const LongitudeSample& b) {
      crossingsIn(search, a, b, targets, false, crossings);
    });
    for (const Crossing& c : crossings) {
      const AspectTarget& g = targets[c.target];
      ExactTransit e;
      e.jdUT = c.jd;
      e.body = body;
      e.natal = g.natal;
      e.kind = g.kind;
      e.aspect = g.angle;
      e.retrograde = c.retrograde;
      found.push_back(e);
    }
  }
  return found;
}

std::vector<NextEvent> eventsIn(const NextEventRequest& r, double from, double to) {
  std::vector<NextEvent> found;
  if (r.kind == NextEventKind::Transits) {
    for (const ExactTransit& e : exactTransitsIn(r, from, to)) found.push_back({e, std::nullopt});
    return found;
  }
  const std::vector<SkyEvent> sky = r.kind == NextEventKind::Ingresses
                                        ? findIngresses(from, to, r.flags, r.firstBody, r.lastBody)
                                        : findStations(from, to, r.flags);
  for (const SkyEvent& e : sky)
    if (e.body >= r.firstBody && e.body <= r.lastBody) found.push_back({std::nullopt, e});
  return found;
}

}  // namespace

std::optional<NextEvent> findNextEvent(const NextEventRequest& r) {
  // Windows that double as they move away from the moment, until one holds an event. An event
  // within a second of the moment is the one the moment stands at, and is passed over.
  constexpr double kLimit = 36525;
  double near = 0, width = r.kind == NextEventKind::Transits ? 2 : 16;
  while (near < kLimit) {
    const double from = r.previous ? r.jdUT - near - width : r.jdUT + near;
    const double to = r.previous ? r.jdUT - near : r.jdUT + near + width;
    std::optional<NextEvent> best;
    for (const NextEvent& e : eventsIn(r, from, to)) {
      const double jd = e.jdUT();
      const bool beyond = r.previous ? jd < r.jdUT - kOneSecond : jd > r.jdUT + kOneSecond;
      if (beyond && (!best || (r.previous ? jd > best->jdUT() : jd < best->jdUT()))) best = e;
    }
    if (best) return best;
    near += width;
    width *= 2;
  }
  return std::nullopt;
}

// --- Graphic ephemeris ---

double foldLongitude(double longitude, double modulus) {
  if (!(modulus > 0)) return longitude;
  const double x = std::fmod(longitude, modulus);
  return x < 0 ? x + modulus : x;
}

GraphicEphemeris sampleGraphicEphemeris(double from, double to, int samples, std::int32_t flags, double modulus,
                                        bool declination, bool node) {
  GraphicEphemeris g;
  g.from = from;
  g.to = to;
  g.modulus = modulus;
  g.declination = declination;
  samples = std::max(samples, 2);
  for (int i = 0; i < samples; ++i) g.jdUT.push_back(from + (to - from) * i / (samples - 1));
  // A body that moves more than an eighth of the modulus between samples draws no readable curve
  // (the Moon over years): it is left out. Its fastest daily motion, in degrees.
  auto fastest = [](int body) {
    static constexpr std::array<double, 11> speed{0, 1.02, 15.4, 2.2, 1.26, 0.8, 0.25, 0.13, 0.07, 0.04, 0.04};
    return body >= kSun && body <= kPluto ? speed[at(body)] : 0.06;
  };
  const double step = (to - from) / (samples - 1);
  std::vector<int> bodies;
  for (int b = kSun; b <= kPluto; ++b) bodies.push_back(b);
  if (node) bodies.push_back(kNorthNode);
  for (int b : bodies) {
    if (!declination && fastest(b) * step > modulus / 8) continue;
    g.curves.push_back({b, {}});
    g.curves.back().value.reserve(g.jdUT.size());
  }
  // Moment by moment, every body in turn: the ephemeris keeps the Earth's segment of the file
  // for all of them, where body by body it would read it again at every sample.
  for (double jd : g.jdUT)
    for (EphemerisCurve& c : g.curves) {
      const BodyPosition p = calcBody(flags, c.body, jd);
      c.value.push_back(declination ? p.declination : foldLongitude(p.longitude, modulus));
    }
  if (declination)
    for (double jd : g.jdUT) g.obliquity.push_back(trueObliquity(jd));
  return g;
}

}  // namespace velorin
