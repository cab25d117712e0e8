#include "techniques/electional.h"

#include <cmath>

#include "chart/ephemeris.h"
#include "chart/houses.h"
#include "chart/pipeline.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/text.h"
#include "techniques/longitude_search.h"

namespace velorin {

namespace {

constexpr double kMidheavenSpeed = 360.721443;  // degrees a day
constexpr double kTolerance = 0.002;            // days
constexpr int kMaxSteps = 100;

// Mean motion in degrees a day of the Sun .. Pluto, and of the Midheaven.
double meanSpeed(int body) {
  static constexpr double kDaysPerRevolution[] = {0,     365.2422,  27.321582,  365.0,      365.0,
                                                  686.9951, 4332.6795, 10759.4322, 30687.9398,
                                                  60191.0085, 90467.3115};
  if (body == kMidheaven) return kMidheavenSpeed;
  return 360 / kDaysPerRevolution[body];
}

}  // namespace

bool electableBody(int body) { return (body >= kSun && body <= kPluto) || body == kMidheaven; }

double electionalLongitude(int body, double jdUT, const CalcSettings& calc) {
  if (body != kMidheaven) return longitude(jdUT, calcFlags(calc), body);
  // The Midheaven of the place, taken in the chart's zodiac as the chart's houses are.
  const double mc = midheavenAt(jdUT, calc.latitude, calc.longitudeWest);
  return calc.zodiacMode != 0 ? norm360(mc - ayanamsa(calc.zodiacMode, jdUT)) : mc;
}

double electionalMoment(int body, double start, double target, const CalcSettings& calc) {
  if (!electableBody(body)) return start;
  const std::int32_t flags = calcFlags(calc);  // also sets the library's sidereal mode
  const double mean = meanSpeed(body);
  // The signed gaps go the short way round, also across 0° Aries.
  double t = start + signedGap(target, electionalLongitude(body, start, calc)) / mean;
  for (int step = 0; step < kMaxSteps; ++step) {
    double lon = 0, speed = mean;
    if (body == kMidheaven) lon = electionalLongitude(body, t, calc);
    else longitudeAndSpeed(t, flags, body, lon, speed);
    const double e = signedGap(lon, target);
    double correction = 0;
    if (body == kMidheaven) {
      correction = e / kMidheavenSpeed;
    } else if (body == kSun || body == kMoon) {
      correction = e / speed;
    } else {
      // The planets' true speed pulled towards the mean by the size of the gap, so that a
      // planet near its station does not throw the estimate far away.
      double pulled = std::fabs(speed + std::fabs(e) / 180 * (mean - std::fabs(speed)));
      if (pulled < mean * 1e-3) pulled = mean;
      correction = e / pulled;
    }
    if (!std::isfinite(correction)) break;
    t -= correction;
    if (std::fabs(correction) <= kTolerance) break;
  }
  return t;
}

bool moveNatalTo(ChartPipeline& pipeline, double jdUT) {
  if (!std::isfinite(jdUT) || !withinEphemeris(jdUT)) return false;
  Workspace& workspace = pipeline.workspace();
  ChartRecord& natal = workspace.natal();
  const std::string moment = formatMoment("dHM", natal.birth.zoneText, jdUT);
  natal.jdUT = jdUT;
  natal.birth.dateText = fieldN(moment, 1, '|');
  natal.birth.timeText = fieldN(moment, 2, '|');
  natal.birth.month = static_cast<int>(parseInt(fieldN(moment, 3, '|')));
  natal.ramc = calcRamc(jdUT, parseAngle(natal.birth.longitudeText));
  natal.techniqueParam = 0;
  pipeline.setAyanamsa(1);
  pipeline.computeChart(1, 1);
  for (int s = 2; s <= 4; ++s) workspace.copyBirthData(1, s);
  return true;
}

void ElectionStack::reset(double start) {
  entries_.fill(0);
  entries_[0] = start;
  position_ = size_ = 0;
}

void ElectionStack::push(double jdUT) {
  if (position_ == kTop) {
    // The oldest drop gives way; entry 0, the starting moment, stays.
    for (int i = 1; i < kTop; ++i) entries_[static_cast<std::size_t>(i)] = entries_[static_cast<std::size_t>(i + 1)];
  } else {
    ++position_;
  }
  entries_[static_cast<std::size_t>(position_)] = jdUT;
  size_ = position_;
}

double ElectionStack::undo() {
  if (canUndo()) --position_;
  return current();
}

double ElectionStack::redo() {
  if (canRedo()) ++position_;
  return current();
}

}  // namespace velorin
