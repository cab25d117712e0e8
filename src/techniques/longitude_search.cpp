/*
 * Builds the moving longitudes a search follows and walks them. bodyMotion and angleMotion wrap
 * ephemeris calls into a Motion. ScanCursor samples that Motion at fixed steps and hands each
 * stretch to a callback, first splitting a stretch where the speed changes sign at a station found
 * by bisection. crossing then narrows a stretch that passes a target with guarded secant steps.
 * scan drives one cursor to its end, checking the cancel flag before each step; the cursor holds a
 * reference to its search, which must outlive it.
 */
#include "techniques/longitude_search.h"

#include <algorithm>
#include <cmath>

#include "chart/ephemeris.h"

namespace velorin {

Motion bodyMotion(int body, std::int32_t flags) {
  return [body, flags](double jd) {
    LongitudeSample s{jd, 0, 0};
    longitudeAndSpeed(jd, flags, body, s.lon, s.speed);
    return s;
  };
}

Motion angleMotion(int a, int b, std::int32_t flags) {
  return [a, b, flags](double jd) {
    double la = 0, sa = 0, lb = 0, sb = 0;
    longitudeAndSpeed(jd, flags, a, la, sa);
    longitudeAndSpeed(jd, flags, b, lb, sb);
    // fmod keeps the sign of la - lb, so 10 minus 350 gives -340, which is raised to 20.
    double angle = std::fmod(la - lb, 360.0);
    if (angle < 0) angle += 360;
    return LongitudeSample{jd, angle, sa - sb};
  };
}

SearchControl SearchControl::part(int index, int count) const {
  SearchControl c;
  c.cancel = cancel;
  if (progress && count > 0)
    c.progress = [p = progress, index, count](double done) { p((index + done) / count); };
  return c;
}

double signedGap(double a, double b) {
  // Worked values: a 10, b 350 gives -340, folded to 20; a 350, b 10 gives 340, folded to -20; a
  // gap of -180 becomes 180.
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

double scanStep(int body) {
  switch (body) {
    case kMoon: return 0.5;
    case kSun: case kMercury: case kVenus: return 1.0;
    case kMars: return 2.0;
    default: return 4.0;
  }
}

LongitudeSample LongitudeSearch::station(LongitudeSample a, LongitudeSample b) const {
  // Bisection on the sign of the speed, so each moment used has one ephemeris call; a always keeps
  // the speed sign it started with.
  while (b.jd - a.jd > kOneSecond) {
    LongitudeSample m = at((a.jd + b.jd) / 2);
    if ((m.speed < 0) == (a.speed < 0)) a = m;
    else b = m;
  }
  return a;
}

double LongitudeSearch::crossing(LongitudeSample a, LongitudeSample b, double target,
                                 double tolerance) const {
  double fa = signedGap(a.lon, target), fb = signedGap(b.lon, target);
  for (int i = 0; i < 60 && b.jd - a.jd > tolerance; ++i) {
    // False position on the line through both gaps: fa -2 and fb 3 over one day give t = a.jd +
    // 0.4.
    double t = fa != fb ? a.jd + (b.jd - a.jd) * fa / (fa - fb) : (a.jd + b.jd) / 2;
    // Keep the new point well inside the bracket so that it shrinks from both sides.
    const double lo = a.jd + (b.jd - a.jd) * 0.02, hi = b.jd - (b.jd - a.jd) * 0.02;
    // The negated test also catches a NaN t.
    if (!(t > lo && t < hi)) t = (a.jd + b.jd) / 2;
    LongitudeSample m = at(t);
    double fm = signedGap(m.lon, target);
    // Near enough when the gap left is covered within the tolerance at the current speed
    // (a product, never a quotient: at a station the speed is nought).
    if (std::fabs(fm) <= tolerance * std::fabs(m.speed) || fm == 0) return m.jd;
    // The end whose gap has the same sign as fm is replaced, so the target stays bracketed.
    if ((fm < 0) == (fa < 0)) {
      a = m;
      fa = fm;
    } else {
      b = m;
      fb = fm;
    }
  }
  // Out of steps or bracket: the end with the smaller gap.
  return std::fabs(fa) < std::fabs(fb) ? a.jd : b.jd;
}

ScanCursor::ScanCursor(const LongitudeSearch& search, double from, double to, double step)
    : search_(search), from_(from), to_(to), step_(step), next_(from + step), previous_(search.at(from)) {}

bool ScanCursor::step(const Stretch& stretch) {
  if (done_) return false;
  // The last sample is clamped to `to`, so the final stretch may be shorter than a step.
  const LongitudeSample next = search_.at(std::min(next_, to_));
  next_ += step_;
  if ((previous_.speed < 0) != (next.speed < 0)) {
    // A station: split the stretch there, so that no pass of a loop is lost.
    const LongitudeSample s = search_.station(previous_, next);
    stretch(previous_, s);
    stretch(s, next);
  } else {
    stretch(previous_, next);
  }
  previous_ = next;
  // The cursor is done once a sample reaches `to`.
  done_ = next.jd >= to_;
  return !done_;
}

void LongitudeSearch::scan(double from, double to, double step, const Stretch& stretch,
                           const std::function<void(double)>& progress,
                           const std::atomic<bool>* cancel) const {
  ScanCursor cursor(*this, from, to, step);
  // A set flag stops the scan before the next step, with no last progress report.
  while (!(cancel && cancel->load())) {
    const bool more = cursor.step(stretch);
    if (progress && to > from) progress(cursor.share());
    if (!more) return;
  }
}

bool passes(const LongitudeSample& a, const LongitudeSample& b, double target) {
  const double ga = signedGap(a.lon, target), gb = signedGap(b.lon, target);
  // A gap of nought at a means the previous stretch already counted this target.
  if (ga == 0) return false;
  if (gb == 0) return true;
  // The 180° limit rejects a sign change that is really the gap wrapping past the opposite point,
  // such as 179 to -179.
  return (ga < 0) != (gb < 0) && std::fabs(ga - gb) < 180;
}

}  // namespace velorin
