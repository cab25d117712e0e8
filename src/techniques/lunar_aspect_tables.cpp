#include "techniques/lunar_aspect_tables.h"

#include <cmath>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "techniques/longitude_search.h"

namespace velorin {

namespace {

bool squaresAndOpposition(int kind) { return kind == 1 || kind == 2; }

// The angle before the first one searched, from f = natal longitude - Moon at the start in
// (-180, 180]: the first advance gives the nearest aspect still ahead of the Moon.
double startAngle(int kind, double f) {
  if (squaresAndOpposition(kind)) {
    if (f == 180 || f <= -90) return 90;  // the Moon 90°..180° past the point: the opposition next
    if (f >= 90) return 180;
    return 270;
  }
  if (f >= 120) return 120;
  if (f >= 60) return 240;
  if (f >= -60) return 300;
  if (f >= -120) return 60;
  return 120;
}

// The next aspect angle after `a`: the squares and the opposition, or the sextiles and trines.
double nextAngle(int kind, double a) {
  const double step = squaresAndOpposition(kind) ? 90 : 60;
  for (;;) {
    a = std::fmod(a + step, 360.0);
    const int whole = static_cast<int>(std::lround(a));
    const bool aspect = whole == 60 || whole == 90 || whole == 120 || whole == 180 || whole == 240 ||
                        whole == 270 || whole == 300;
    if (aspect && !(whole == 180 && !squaresAndOpposition(kind))) return a;
  }
}

int aspectClassOf(double a) {
  switch (static_cast<int>(std::lround(a))) {
    case 60: case 300: return 1;
    case 90: case 270: return 2;
    case 120: case 240: return 3;
    default: return 4;
  }
}

int timeClassOf(double localHour) {
  if (localHour >= 8 && localHour <= 12) return 1;
  if (localHour > 12 && localHour <= 18) return 2;
  if (localHour > 18 && localHour <= 22) return 3;
  return 0;
}

// The moment after `t` at which the Moon reaches `target`, a step of the mean motion first and
// then steps of its true speed.
double moonAt(double target, double t, std::int32_t flags) {
  double h = target - longitude(t, flags, kMoon);
  if (h < -170) h += 360;
  t += h / 13.2;
  for (int i = 0; i < 50; ++i) {
    double lon = 0, speed = 0;
    longitudeAndSpeed(t, flags, kMoon, lon, speed);
    h = signedGap(target, lon);
    if (std::fabs(h) < 1e-5) break;
    t += h / (speed > 1 ? speed : 13.2);
  }
  return t;
}

}  // namespace

int lunarAspectKind(int tag) {
  switch (tag) {
    case kVenus: return 3;
    case kMars: return 4;
    case kJupiter: return 5;
    case kSaturn: return 2;
    case kPluto: return 1;
    default: return 0;
  }
}

const char* lunarAspectTitleKey(int tag) {
  switch (tag) {
    case kVenus: return "TabelaBeleza";
    case kJupiter: return "TabelaCrescimento";
    case kMars: return "TabelaForca";
    default: return "TabelaDepilacao";
  }
}

int aspectKindOfClass(int aspectClass) {
  static constexpr int kKinds[] = {0, kSextile, kSquare, kTrine, kOpposition};
  return aspectClass >= 1 && aspectClass <= 4 ? kKinds[aspectClass] : 0;
}

std::string tableTime(double jdUT, const PlaceClock& clock) {
  std::string time = clock.moment("h:n", jdUT);
  if (!time.empty()) time.back() = '0';
  return time;
}

std::vector<LunarAspect> lunarAspectTable(const ChartRecord& natal, int tag, std::int32_t flags,
                                          double start, const PlaceClock& clock) {
  std::vector<LunarAspect> table;
  const int kind = lunarAspectKind(tag);
  if (kind == 0) return table;
  flags &= ~kFlagSidereal;
  double natalLongitude = natal.longitude()[static_cast<std::size_t>(tag)];
  if (natal.zodiacMode != 0) natalLongitude = norm360(natalLongitude + natal.ayanamsa);
  const double end = start + kLunarAspectSpan;

  double angle = startAngle(kind, signedGap(natalLongitude, longitude(start, flags, kMoon)));
  double t = start;
  while (t < end && table.size() < kMaxLunarAspects) {
    angle = nextAngle(kind, angle);
    t = moonAt(norm360(natalLongitude + angle), t, flags);
    if (t > end) break;
    const double zone = zoneHours(clock.atInstant(t).text);  // hours west of Greenwich
    double hour = std::fmod((t - std::floor(t)) * 24 + 12 - zone, 24.0);
    if (hour < 0) hour += 24;
    table.push_back({t, timeClassOf(hour), aspectClassOf(angle), dayOfWeek(t - zone / 24)});
  }
  return table;
}

}  // namespace velorin
