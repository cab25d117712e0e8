/*
 * Tests the timeline of transiting, progressed and directed periods, Mercury's retrograde shadows,
 * the next and previous event search and the graphic ephemeris. Each result is checked against an
 * independent measure from the same ephemeris. A fixture computes one natal chart through the
 * pipeline in SetUp and builds TimelineRequest values that point at the workspace's natal chart,
 * so a test may overwrite natal longitudes after building a request. expectScanAgrees checks one
 * body's periods against a fixed-step sampling of its separation from every aspect target; other
 * tests check against findExactTransits, findStations, findIngresses and direct longitude calls.
 */
#include "techniques/timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "foundations/angles.h"
#include "techniques/predictive_charts.h"
#include "techniques/prediction_date.h"
#include "techniques/progressions.h"
#include "techniques/returns.h"
#include "techniques/sky_events.h"
#include "techniques/sky_fixtures.h"

namespace velorin {
namespace {

using velorin::testing::dayUT;
using velorin::testing::longitudeGap;

// A natal chart of the pipeline, and a timeline request over it.
class Timeline : public ::testing::Test {
 protected:
  // Holds the natal chart that requests point into and slot 2, which the progression test rebuilds
  // and recomputes.
  Workspace ws;
  DefaultChartSettings defaults;
  std::unique_ptr<ChartPipeline> pipeline;
  // Output filled by computePredictiveChart in the progressions test; the test reads the chart
  // from the workspace slot instead.
  PredictiveResults results;

  void SetUp() override {
    pipeline = std::make_unique<ChartPipeline>(ws, defaults);
    // Return searches are registered before the natal chart is computed, since the pipeline is
    // used for predictive charts later.
    registerReturnSearches(*pipeline);
    // A refused birth entry fails SetUp fatally, so gtest skips the test body.
    ASSERT_EQ(pipeline->computeNatal({"", "", "15.03.1985", false, true, "14:30:00", "03.00 W", false,
                                      "23.33.00 S", "046.38.00 W"}),
              EntryRefusal::None);
  }
  // Without an orb the periods take each aspect's context orb, which the
  // ContextOrbsWithoutTheOrbOption test relies on; expectScanAgrees dereferences r.orb, so its
  // callers must pass one.
  TimelineRequest request(double from, double to, std::optional<double> orb = std::nullopt) {
    TimelineRequest r;
    r.from = from;
    r.to = to;
    r.natal = &ws.natal();
    r.flags = kFlagSpeed;
    r.aspects = defaultAspectSettings();
    r.orb = orb;
    return r;
  }
};

// The periods of one transiting body against a fine scan of its separation from every target:
// at each sample the body is in orb of a target exactly when a period of that natal point and
// aspect covers the moment, and each change of side of an exact point is one pass of them.
void expectScanAgrees(const std::vector<TimelinePeriod>& periods, const TimelineRequest& r, int body, double step) {
  // Targets come from the same transit context and natal array the search uses, so the scan
  // measures against identical points and aspect angles.
  const ContextInUse ctx = contextOf(r.aspects, transitContextFor(0));
  std::vector<AspectTarget> targets = aspectTargets(
      exactTransitRequest(*r.natal, r.flags, r.aspects, r.from, r.to).natal, ctx, buildAspectList(ctx.record), body);
  // Counted up by sign changes in the scan, then counted down by each period's passes; every key
  // must end at zero.
  std::map<std::pair<int, double>, int> passes;  // (natal, aspect) -> passes counted by the scan
  // NAN marks "no previous sample", and the isfinite test below skips the first sample of each
  // target.
  std::vector<double> previousGap(targets.size(), NAN);
  // Samples sit at step midpoints, e.g. with step 1 the first is r.from + 0.5.
  for (double jd = r.from + step / 2; jd < r.to; jd += step) {
    const double lon = longitude(jd, r.flags, body);
    std::map<std::pair<int, double>, bool> inOrb;
    for (std::size_t t = 0; t < targets.size(); ++t) {
      const AspectTarget& g = targets[t];
      const double gap = longitudeGap(lon, g.longitude);
      // The 0.01° margin keeps samples right at the orb's edge from having to fall inside a period
      // whose boundary is found by search.
      if (std::fabs(gap) < *r.orb - 0.01) inOrb[{g.natal, g.angle}] = true;
      // A sign change with |gap| < 90 is a crossing of the exact point; the limit drops the wrap
      // of longitudeGap at ±180, e.g. 179.9 to -179.9.
      if (std::isfinite(previousGap[t]) && (gap < 0) != (previousGap[t] < 0) && std::fabs(gap) < 90)
        ++passes[{g.natal, g.angle}];
      previousGap[t] = gap;
    }
    for (const auto& [key, in] : inOrb) {
      if (!in) continue;
      bool covered = false;
      // An open end counts as reaching the request's bound, so a period still in orb at r.from
      // covers samples from the start.
      for (const TimelinePeriod& p : periods)
        covered |= p.body == body && p.natal == key.first && p.aspect == key.second &&
                   p.entersOrb.value_or(r.from) <= jd && jd <= p.leavesOrb.value_or(r.to);
      EXPECT_TRUE(covered) << "body " << body << " natal " << key.first << " aspect " << key.second << " at " << jd;
    }
  }
  for (const TimelinePeriod& p : periods) {
    if (p.body != body) continue;
    // With the orb option set, every period of the body carries that orb instead of the context
    // orb.
    EXPECT_DOUBLE_EQ(p.orb, *r.orb);
    for (const TimelinePass& pass : p.passes) {
      EXPECT_GE(pass.jdUT, p.entersOrb.value_or(r.from));
      EXPECT_LE(pass.jdUT, p.leavesOrb.value_or(r.to));
    }
    passes[{p.natal, p.aspect}] -= static_cast<int>(p.passes.size());
  }
  for (const auto& [key, left] : passes) EXPECT_EQ(left, 0) << "passes of natal " << key.first << " aspect " << key.second;
}

TEST_F(Timeline, SaturnsTriplePassIsOnePeriodAndEveryBodyAgreesWithAFineScan) {
  // Saturn's loop of 2025 (retrograde at 1°56' Aries, direct at 25°09' Pisces) over a natal Sun
  // at 28° Pisces: one period of three passes, direct, retrograde, direct.
  ws.natal().positions.longitude[kSun] = 358;
  const TimelineRequest r = request(dayUT("+01.01.2025"), dayUT("+01.01.2027"), 5.0);
  const std::vector<TimelinePeriod> periods = findTimelinePeriods(r);
  std::vector<const TimelinePeriod*> saturn;
  for (const TimelinePeriod& p : periods)
    if (p.body == kSaturn && p.natal == kSun && p.aspect == 0) saturn.push_back(&p);
  ASSERT_EQ(saturn.size(), 1u);
  ASSERT_TRUE(saturn[0]->entersOrb && saturn[0]->leavesOrb);
  ASSERT_EQ(saturn[0]->passes.size(), 3u);
  EXPECT_FALSE(saturn[0]->passes[0].retrograde);
  EXPECT_TRUE(saturn[0]->passes[1].retrograde);
  EXPECT_FALSE(saturn[0]->passes[2].retrograde);
  for (const TimelinePass& pass : saturn[0]->passes)
    EXPECT_NEAR(longitudeGap(longitude(pass.jdUT, kFlagSpeed, kSaturn), 358), 0, 1e-4);
  for (double jd : {*saturn[0]->entersOrb, *saturn[0]->leavesOrb})
    EXPECT_NEAR(std::fabs(longitudeGap(longitude(jd, kFlagSpeed, kSaturn), 358)), 5, 1e-3);
  expectScanAgrees(periods, r, kSaturn, 1.0);
  // Mars gets a finer step because it moves faster than Saturn.
  expectScanAgrees(periods, r, kMars, 0.25);
}

TEST_F(Timeline, MoonPeriodsOfADayAndAPeriodOpenAtBothEnds) {
  // Three days of Moon: each period about a day long (a 4° orb at 13° a day) with one pass.
  TimelineRequest r = request(dayUT("+10.06.2026"), dayUT("+13.06.2026"), 4.0);
  // Pluto's place at the span's middle plus 2°: in orb all the month, never exact.
  const double mid = (r.from + r.to) / 2;
  // Pluto moves far less than 2° in three days, so against this point it stays inside the 4° orb
  // and never reaches exactness.
  ws.natal().positions.longitude[kMoon] = norm360(longitude(mid, kFlagSpeed, kPluto) + 2);
  const std::vector<TimelinePeriod> periods = findTimelinePeriods(r);
  int closed = 0;
  for (const TimelinePeriod& p : periods) {
    if (p.body != kMoon || !p.entersOrb || !p.leavesOrb) continue;
    ++closed;
    // Across a 4° orb each side the Moon covers 8° at about 13° a day, about 0.62 days, hence
    // bounds of 0.5 and 0.8.
    EXPECT_GT(*p.leavesOrb - *p.entersOrb, 0.5);
    EXPECT_LT(*p.leavesOrb - *p.entersOrb, 0.8);
    EXPECT_EQ(p.passes.size(), 1u);
  }
  // Every natal point and aspect gives the Moon its own periods, so three days yield more than ten
  // closed ones.
  EXPECT_GT(closed, 10);
  // A step of 0.01 day is about 0.13° of lunar motion, well inside the scan's 0.01° margin per
  // side over time.
  expectScanAgrees(periods, r, kMoon, 0.01);
  int open = 0;
  for (const TimelinePeriod& p : periods)
    if (p.body == kPluto && p.natal == kMoon && p.aspect == 0) {
      ++open;
      EXPECT_FALSE(p.entersOrb);
      EXPECT_FALSE(p.leavesOrb);
      // An open period with no exact moment has no passes.
      EXPECT_TRUE(p.passes.empty());
    }
  EXPECT_EQ(open, 1);
}

TEST_F(Timeline, ContextOrbsWithoutTheOrbOption) {
  const TimelineRequest r = request(dayUT("+01.01.2026"), dayUT("+01.02.2026"));
  const std::vector<TimelinePeriod> periods = findTimelinePeriods(r);
  ASSERT_FALSE(periods.empty());
  const ContextInUse ctx = contextOf(r.aspects, transitContextFor(0));
  const AspectList list = buildAspectList(ctx.record);
  for (const TimelinePeriod& p : periods) {
    double nominal = 0;
    for (int i = 0; i < list.count; ++i) {
      // The last list entry with this angle gives the nominal orb.
      if (list.entries[static_cast<std::size_t>(i)].angle == p.aspect) nominal = list.entries[static_cast<std::size_t>(i)].orb;
    }
    // With percentage orbs the orb depends on the pair, so only fixed orbs are compared.
    if (!list.usePercentages) {
      EXPECT_DOUBLE_EQ(p.orb, nominal);
    }
    EXPECT_GE(p.start(r.from), r.from);
  }
}

TEST_F(Timeline, ProgressedAndDirectedPassesStandExactInThePipelinesCharts) {
  TimelineRequest r = request(dayUT("+01.01.2020"), dayUT("+01.01.2030"));
  // Transits are switched off and only progressions and solar arc run, which the ASSERT below
  // checks.
  r.techniques = {false, true, true};
  const std::vector<TimelinePeriod> periods = findTimelinePeriods(r);
  int checked = 0;
  std::array<int, 2> angles{};
  for (const TimelinePeriod& p : periods) {
    ASSERT_NE(p.technique, TimelineTechnique::Transits);
    if (p.passes.empty()) continue;
    const int code = p.technique == TimelineTechnique::Progressions ? kProgressionsTechnique : kSolarArc;
    ws.techniqueCode = code;
    ws.direction = 1;
    PredictionState state;
    // The slot is rebuilt for the period's technique and then moved to the moment of its first
    // pass before the chart is recomputed.
    pipeline->prepareChart(code, 2);
    rebuildTechniqueChart(ws.slot(2), ws.natal(), code, state, "+01.01.2025");
    ws.slot(2).jdUT = p.passes.front().jdUT;
    computePredictiveChart(*pipeline, code, true, results);
    const double sep = std::fabs(longitudeGap(ws.slot(2).longitude()[static_cast<std::size_t>(p.body)],
                                              ws.natal().longitude()[static_cast<std::size_t>(p.natal)]));
    // The Ascendant and Midheaven of the tab to a hundredth of a degree, the bodies closer.
    EXPECT_NEAR(sep, p.aspect, p.body >= kAscendant ? 1e-2 : 1e-4)
        << timelineTechniqueName(p.technique) << " body " << p.body << " natal " << p.natal;
    // Bodies numbered from kAscendant are counted separately for progressions (index 0) and solar
    // arc (index 1).
    if (p.body >= kAscendant) ++angles[static_cast<std::size_t>(p.technique == TimelineTechnique::SolarArc)];
    ++checked;
  }
  EXPECT_GT(checked, 10);
  EXPECT_GT(angles[0], 0);
  EXPECT_GT(angles[1], 0);
}

TEST(Shadows, MercuryLoopsAgainstTheirStations) {
  const double from = dayUT("+01.01.2026"), to = dayUT("+01.01.2027");
  const std::vector<RetrogradeShadow> shadows = findShadows(from, to, kFlagSpeed);
  std::vector<SkyEvent> stations;
  // The station search reaches a day past the span so stations of loops at its edges are found.
  for (const SkyEvent& e : findStations(from - 1, to + 1, kFlagSpeed))
    if (e.body == kMercury) stations.push_back(e);
  int mercury = 0;
  for (const RetrogradeShadow& s : shadows) {
    EXPECT_LT(s.shadowBegins, s.retrograde);
    EXPECT_LT(s.retrograde, s.direct);
    EXPECT_LT(s.direct, s.shadowEnds);
    EXPECT_GE(s.retrograde, from);
    EXPECT_LE(s.direct, to);
    // The shadow's ends stand at the other station's longitude.
    EXPECT_NEAR(longitudeGap(longitude(s.shadowBegins, kFlagSpeed, s.body), longitude(s.direct, kFlagSpeed, s.body)), 0, 1e-4);
    EXPECT_NEAR(longitudeGap(longitude(s.shadowEnds, kFlagSpeed, s.body), longitude(s.retrograde, kFlagSpeed, s.body)), 0, 1e-4);
    if (s.body != kMercury) continue;
    ++mercury;
    int matched = 0;
    for (const SkyEvent& e : stations)
      matched += std::fabs(e.jdUT - (e.retrograde ? s.retrograde : s.direct)) < 2.0 / 1440;
    EXPECT_EQ(matched, 2) << s.retrograde;
  }
  EXPECT_EQ(mercury, 3);  // three Mercury loops a year, all within 2026
}

TEST_F(Timeline, NextAndPreviousEventAcrossTheYearsEnd) {
  const double at = dayUT("+31.12.2025", "23:30:00");
  NextEventRequest r;
  r.jdUT = at;
  // A zero-length request is built only for its natal point array.
  r.natal = exactTransitRequest(ws.natal(), kFlagSpeed, defaultAspectSettings(), 0, 0).natal;
  r.flags = kFlagSpeed;
  r.aspects = defaultAspectSettings();
  // Transits: the neighbours of the moment in the exact-transit search.
  ExactTransitRequest around = exactTransitRequest(ws.natal(), kFlagSpeed, r.aspects, at - 5, at + 5);
  double after = INFINITY, before = -INFINITY;
  for (const ExactTransit& e : findExactTransits(around)) {
    // An event exactly at the moment counts as the previous one.
    if (e.jdUT > at) after = std::min(after, e.jdUT);
    else before = std::max(before, e.jdUT);
  }
  struct Case {
    NextEventKind kind;
    bool previous;
  };
  // Stations are searched over ±400 days and ingresses over ±40, wide enough to hold the nearest
  // one each way.
  std::vector<SkyEvent> sky = findStations(at - 400, at + 400, kFlagSpeed);
  const std::vector<SkyEvent> ingresses = findIngresses(at - 40, at + 40, kFlagSpeed);
  for (const Case c : {Case{NextEventKind::Transits, false}, Case{NextEventKind::Transits, true},
                       Case{NextEventKind::Stations, false}, Case{NextEventKind::Stations, true},
                       Case{NextEventKind::Ingresses, false}, Case{NextEventKind::Ingresses, true}}) {
    r.kind = c.kind;
    r.previous = c.previous;
    const std::optional<NextEvent> found = findNextEvent(r);
    ASSERT_TRUE(found);
    double expected = c.previous ? -INFINITY : INFINITY;
    if (c.kind == NextEventKind::Transits) {
      expected = c.previous ? before : after;
    } else {
      for (const SkyEvent& e : c.kind == NextEventKind::Stations ? sky : ingresses)
        expected = c.previous ? (e.jdUT < at ? std::max(expected, e.jdUT) : expected)
                              : (e.jdUT > at ? std::min(expected, e.jdUT) : expected);
    }
    EXPECT_NEAR(found->jdUT(), expected, 1.0 / 86400) << static_cast<int>(c.kind) << " " << c.previous;
    // From the event's own moment the next search moves on to another.
    r.jdUT = found->jdUT();
    const std::optional<NextEvent> further = findNextEvent(r);
    ASSERT_TRUE(further);
    EXPECT_GT(std::fabs(further->jdUT() - found->jdUT()), 1.0 / 86400);
    // Each case starts from the same moment.
    r.jdUT = at;
  }
}

TEST(GraphicEphemeris, FoldsToTheModulusAndBandsTheDeclination) {
  const double from = dayUT("+01.01.2026"), to = dayUT("+01.01.2036");
  for (double modulus : kEphemerisModuli) {
    // Samples nine days apart: Jupiter..Pluto and the node keep their curves, the Moon none.
    const GraphicEphemeris g = sampleGraphicEphemeris(from, to, 400, kFlagSpeed, modulus, false, true);
    ASSERT_GE(g.curves.size(), 6u);
    EXPECT_EQ(g.curves.back().body, kNorthNode);
    for (const EphemerisCurve& c : g.curves) {
      EXPECT_NE(c.body, kMoon);
      ASSERT_EQ(c.value.size(), 400u);
      for (std::size_t i = 0; i < c.value.size(); ++i) {
        EXPECT_GE(c.value[i], 0);
        EXPECT_LT(c.value[i], modulus);
        // Adding 3600 keeps fmod's argument positive, so a value equal to the longitude modulo the
        // modulus gives 0.
        EXPECT_NEAR(std::fmod(longitude(g.jdUT[i], kFlagSpeed, c.body) - c.value[i] + 3600, modulus), 0, 1e-9);
      }
    }
  }
  // With hourly samples over 30 days the Moon keeps its curve, giving all ten.
  EXPECT_EQ(sampleGraphicEphemeris(from, from + 30, 720, kFlagSpeed, 360, false, false).curves.size(), 10u);
  const GraphicEphemeris d = sampleGraphicEphemeris(from, to, 20, kFlagSpeed, 360, true, false);
  ASSERT_EQ(d.curves.size(), 10u);
  ASSERT_EQ(d.obliquity.size(), 20u);
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_NEAR(d.obliquity[i], 23.44, 0.01);
    // The Sun's declination never exceeds the obliquity, so its curve stays within the band.
    EXPECT_LE(std::fabs(d.curves[0].value[i]), d.obliquity[i] + 1e-6);  // the Sun never out of bounds
  }
  EXPECT_DOUBLE_EQ(foldLongitude(-10, 30), 20);
  // 367.5 minus sixteen times 22.5 (360) leaves 7.5.
  EXPECT_DOUBLE_EQ(foldLongitude(367.5, 22.5), 7.5);
}

}  // namespace
}  // namespace velorin
