#pragma once
// Dates of the technique tables as the chart they belong to reads them: in its zone and in its
// calendar (a chart entered in the Julian calendar shows Julian dates).
#include <string>

#include "chart/chart_record.h"
#include "foundations/calendar.h"
#include "foundations/text.h"

namespace velorin {

// The local date text ("+dd.mm.yyyy") of a moment in the zone and calendar of a chart's birth
// data.
inline std::string chartLocalDate(const BirthData& birth, double jd) {
  std::string date = formatMoment("+d.m.a", birth.zoneText, jd);
  return birth.calendar == kJulianCalendar
             ? calendarConvert(kGregorianCalendar, kJulianCalendar, date)
             : date;
}

// The month 1..12 of that date.
inline int chartLocalMonth(const BirthData& birth, double jd) {
  const std::string date = chartLocalDate(birth, jd);
  return date.size() >= 6 ? static_cast<int>(parseInt(date.substr(4, 2))) : 0;
}

}  // namespace velorin
