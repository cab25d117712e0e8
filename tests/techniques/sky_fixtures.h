#pragma once
// Small helpers of the tests of the sky's searches: moments in UT from date texts, and the
// signed difference of two longitudes.
#include <cmath>

#include "foundations/calendar.h"

namespace velorin::testing {

inline double dayUT(const char* date, const char* time = "00:00:00") {
  return julianDayOf(date, time, "00.00 GMT");
}
// a - b folded into [-180, 180).
inline double longitudeGap(double a, double b) { return std::fmod(a - b + 540.0, 360.0) - 180.0; }

}  // namespace velorin::testing
