#include "techniques/sky_events.h"

#include <algorithm>
#include <cmath>

#include "chart/ephemeris.h"
#include "techniques/longitude_search.h"

namespace velorin {

namespace {

bool byTime(const SkyEvent& a, const SkyEvent& b) {
  return a.jdUT != b.jdUT ? a.jdUT < b.jdUT : a.body < b.body;
}

// Each moment in [from, to) at which the motion passes one of the targets, with the stretch's
// direction: (moment, target index, retrograde).
struct Pass {
  double jd;
  int target;
  bool retrograde;
};
std::vector<Pass> passesOf(const LongitudeSearch& search, double from, double to, double step,
                           const std::vector<double>& targets, const SearchControl& control = {}) {
  std::vector<Pass> found;
  search.scan(from, to, step, [&](const LongitudeSample& a, const LongitudeSample& b) {
    for (std::size_t t = 0; t < targets.size(); ++t)
      if (passes(a, b, targets[t])) {
        const double jd = search.crossing(a, b, targets[t], kOneSecond / 2);
        if (jd >= from && jd < to) found.push_back({jd, static_cast<int>(t), a.speed + b.speed < 0});
      }
  }, control.progress, control.cancel);
  std::sort(found.begin(), found.end(), [](const Pass& a, const Pass& b) { return a.jd < b.jd; });
  return found;
}

const std::vector<double> kSignCusps = {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};

// Days between samples of a sign-ingress scan. The Sun and the Moon never stand still, so a
// stretch only has to stay under half a circle (each stretch checks every cusp it passes);
// the others keep the scan step that lets no station hide.
double ingressStep(int body) {
  if (body == kSun) return 60;
  if (body == kMoon) return 5;
  return scanStep(body);
}

}  // namespace

std::vector<SkyEvent> findMoonPhases(double from, double to, std::int32_t flags,
                                     const SearchControl& control) {
  // The angle from the Sun to the Moon always grows, under 15° a day: five-day stretches stay
  // under half a circle, and each finds every quarter it passes.
  const LongitudeSearch search(angleMotion(kMoon, kSun, flags));
  std::vector<SkyEvent> out;
  for (const Pass& p : passesOf(search, from, to, 5.0, {0, 90, 180, 270}, control)) {
    SkyEvent e;
    e.kind = "phase";
    e.jdUT = p.jd;
    e.body = kMoon;
    e.phase = p.target;
    e.longitude = longitude(p.jd, flags, kMoon);
    out.push_back(e);
  }
  return out;
}

std::vector<SkyEvent> findIngresses(double from, double to, std::int32_t flags, int first, int last,
                                    const SearchControl& control) {
  std::vector<SkyEvent> out;
  for (int body = first; body <= last && !control.cancelled(); ++body) {
    const LongitudeSearch search(bodyMotion(body, flags));
    const SearchControl part = control.part(body - first, last - first + 1);
    for (const Pass& p : passesOf(search, from, to, ingressStep(body), kSignCusps, part)) {
      SkyEvent e;
      e.kind = "ingress";
      e.jdUT = p.jd;
      e.body = body;
      e.retrograde = p.retrograde;
      // Forward over cusp k the body enters sign k + 1; backward, the sign before it.
      e.sign = p.retrograde ? (p.target + 11) % 12 + 1 : p.target + 1;
      e.longitude = kSignCusps[static_cast<std::size_t>(p.target)];
      out.push_back(e);
    }
  }
  std::sort(out.begin(), out.end(), byTime);
  return out;
}

std::vector<SkyEvent> findStations(double from, double to, std::int32_t flags,
                                   const SearchControl& control) {
  std::vector<SkyEvent> out;
  for (int body = kMercury; body <= kPluto && !control.cancelled(); ++body) {
    const SearchControl part = control.part(body - kMercury, kPluto - kMercury + 1);
    const LongitudeSearch search(bodyMotion(body, flags));
    // The scan splits its stretches at the stations: where the direction of one stretch differs
    // from the one before, the station is the stretch's start.
    int direction = 0;
    search.scan(from, to, scanStep(body), [&](const LongitudeSample& a, const LongitudeSample& b) {
      const int now = a.speed + b.speed < 0 ? -1 : 1;
      if (direction != 0 && now != direction && a.jd >= from && a.jd < to) {
        SkyEvent e;
        e.kind = "station";
        e.jdUT = a.jd;
        e.body = body;
        e.retrograde = now < 0;
        e.longitude = a.lon;
        out.push_back(e);
      }
      direction = now;
    }, part.progress, part.cancel);
  }
  std::sort(out.begin(), out.end(), byTime);
  return out;
}

std::vector<SkyEvent> findEclipses(double from, double to, const SearchControl& control) {
  std::vector<SkyEvent> out;
  for (bool solar : {true, false}) {
    for (double jd = from; !control.cancelled();) {
      if (control.progress) control.progress(((solar ? 0 : 1) + (jd - from) / (to - from)) / 2);
      const Eclipse found = nextEclipse(solar, jd);
      if (found.jdUT <= jd || found.jdUT >= to) break;
      SkyEvent e;
      e.kind = "eclipse";
      e.jdUT = found.jdUT;
      e.body = solar ? kSun : kMoon;
      e.eclipseType = found.type;
      out.push_back(e);
      jd = found.jdUT + 1;  // the next one is at least a fortnight on
    }
  }
  std::sort(out.begin(), out.end(), byTime);
  return out;
}

std::vector<SkyEvent> findVoidMoons(double from, double to, std::int32_t flags, bool toPluto,
                                    const SearchControl& control) {
  // The Moon's sign entries around the span: each void ends at one of them and begins after
  // the one before.
  const std::vector<SkyEvent> entries = findIngresses(from - 3, to + 3, flags, kMoon, kMoon);
  const int lastBody = toPluto ? kPluto : kSaturn;
  const std::vector<double> aspects = {0, 60, 90, 120, 180, 240, 270, 300};
  std::vector<SkyEvent> out;
  for (std::size_t i = 1; i < entries.size() && !control.cancelled(); ++i) {
    if (control.progress) control.progress(static_cast<double>(i) / static_cast<double>(entries.size()));
    const double start = entries[i - 1].jdUT, end = entries[i].jdUT;
    if (end <= from || start >= to) continue;  // (the void itself is checked once found)
    SkyEvent e;
    e.kind = "void-moon";
    e.body = kMoon;
    e.jdUT = start;  // no aspect in the whole sign: void from its entry
    e.end = end;
    e.sign = entries[i].sign;
    for (int body = kSun; body <= lastBody; ++body) {
      // The Moon outruns every other body: the angle between them only grows.
      const LongitudeSearch search(angleMotion(kMoon, body, flags));
      for (const Pass& p : passesOf(search, start, end, 0.5, aspects)) {
        if (e.lastAspectBody != 0 && p.jd <= e.jdUT) continue;
        e.jdUT = p.jd;
        e.lastAspectBody = body;
        const double angle = aspects[static_cast<std::size_t>(p.target)];
        e.lastAspect = angle > 180 ? 360 - angle : angle;
      }
    }
    if (e.jdUT < to && e.end > from) out.push_back(e);
  }
  return out;
}

}  // namespace velorin
