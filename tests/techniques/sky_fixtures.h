#pragma once
// Small helpers of the tests of the sky's searches and the techniques: moments in UT from date
// texts, the signed difference of two longitudes, and the built-in settings in another zodiac.
#include <cmath>

#include "chart/chart_settings.h"
#include "foundations/calendar.h"

namespace velorin::testing {

inline double dayUT(const char* date, const char* time = "00:00:00") {
  return julianDayOf(date, time, "00.00 GMT");
}
// a - b folded into [-180, 180).
inline double longitudeGap(double a, double b) { return std::fmod(a - b + 540.0, 360.0) - 180.0; }

// The built-in settings with the western zodiac mode `zodiac` (0 tropical, 1 Fagan/Bradley, ...),
// and sidereal returns when asked for.
class ZodiacSettings : public DefaultChartSettings {
 public:
  explicit ZodiacSettings(int zodiac, bool siderealReturns = false)
      : zodiac_(zodiac), siderealReturns_(siderealReturns) {}
  TechniqueSettings technique() override {
    TechniqueSettings t = defaultTechniqueSettings();
    t.westernZodiac = zodiac_;
    t.siderealReturns = siderealReturns_;
    return t;
  }

 private:
  int zodiac_;
  bool siderealReturns_;
};

}  // namespace velorin::testing
