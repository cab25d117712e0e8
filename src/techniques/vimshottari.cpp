#include "techniques/vimshottari.h"

#include <algorithm>
#include <cmath>

#include "chart/hindu_tables.h"
#include "foundations/domain_texts.h"

namespace velorin {

namespace {

constexpr double kNakshatraDegrees = 40.0 / 3;  // 13°20'

bool runsAt(const DashaPeriod& p, double jd) { return p.start <= jd && jd < p.end; }

}  // namespace

const char* dashaLordKey(int lord) {
  static const char* const keys[kDashaLords] = {"ketu", "venus", "sun",     "moon",   "mars",
                                                "rahu", "jupiter", "saturn", "mercury"};
  return lord >= 0 && lord < kDashaLords ? keys[lord] : "";
}

int dashaLordBody(int lord) {
  static const int bodies[kDashaLords] = {32, 4, 1, 2, 5, 13, 6, 7, 3};
  return lord >= 0 && lord < kDashaLords ? bodies[lord] : 0;
}

std::string dashaLordName(int lord) {
  const int body = dashaLordBody(lord);
  if (body == 13) return "Rahu";
  if (body == 32) return "Ketu";
  return domainTexts().bodyName(body);
}

double dashaYearDays(int choice) { return choice == 1 ? 365.2422 : choice == 2 ? 360.0 : 365.25; }

DashaBalance dashaBalance(double moonLongitude) {
  double x = std::fmod(moonLongitude, 360.0);
  if (x < 0) x += 360;
  // The nakshatra as the nakshatra table counts it, so that a Moon on a boundary opens the next.
  const int nakshatra = nakshatraOf(x).nakshatra - 1;  // 0..26
  const double ahead = 1 - (x - nakshatra * kNakshatraDegrees) / kNakshatraDegrees;
  DashaBalance b;
  b.lord = nakshatra % kDashaLords;
  b.years = kDashaYears[static_cast<std::size_t>(b.lord)] * std::clamp(ahead, 0.0, 1.0);
  return b;
}

Vimshottari vimshottari(double moonLongitude, double birthJd, double yearDays) {
  Vimshottari v;
  v.balance = dashaBalance(moonLongitude);
  v.birth = birthJd;
  v.yearDays = yearDays;
  // The first mahadasha began the part of its years already crossed before birth.
  const double firstYears = kDashaYears[static_cast<std::size_t>(v.balance.lord)];
  double start = birthJd - (firstYears - v.balance.years) * yearDays;
  const double last = birthJd + kDashaCycleYears * yearDays;
  for (int k = 0; start <= last; ++k) {
    const int lord = (v.balance.lord + k) % kDashaLords;
    const double end = start + kDashaYears[static_cast<std::size_t>(lord)] * yearDays;
    v.mahadashas.push_back({1, lord, start, end});
    start = end;
  }
  return v;
}

std::array<DashaPeriod, kDashaLords> subPeriods(const DashaPeriod& period) {
  std::array<DashaPeriod, kDashaLords> parts{};
  const double length = period.end - period.start;
  double start = period.start;
  for (int k = 0; k < kDashaLords; ++k) {
    const int lord = (period.lord + k) % kDashaLords;
    // The last ends where its period ends, free of the rounding of the sum.
    const double end = k + 1 == kDashaLords
                           ? period.end
                           : start + length * kDashaYears[static_cast<std::size_t>(lord)] / kDashaCycleYears;
    parts[static_cast<std::size_t>(k)] = {period.level + 1, lord, start, end};
    start = end;
  }
  return parts;
}

std::array<DashaPeriod, 3> dashasAt(const Vimshottari& v, double jd) {
  std::array<DashaPeriod, 3> found{};
  for (const DashaPeriod& md : v.mahadashas)
    if (runsAt(md, jd)) {
      found[0] = md;
      for (const DashaPeriod& ad : subPeriods(md))
        if (runsAt(ad, jd)) {
          found[1] = ad;
          for (const DashaPeriod& pd : subPeriods(ad))
            if (runsAt(pd, jd)) found[2] = pd;
        }
    }
  for (DashaPeriod& p : found)
    if (p.end == 0) p.level = 0;
  return found;
}

std::vector<DashaPeriod> dashaRows(const Vimshottari& v, double at) {
  std::vector<DashaPeriod> rows;
  const double last = v.birth + kDashaCycleYears * v.yearDays;
  for (const DashaPeriod& md : v.mahadashas) {
    rows.push_back(md);
    for (const DashaPeriod& ad : subPeriods(md)) {
      if (ad.end <= v.birth || ad.start > last) continue;
      rows.push_back(ad);
      if (runsAt(ad, at))
        for (const DashaPeriod& pd : subPeriods(ad)) rows.push_back(pd);
    }
  }
  return rows;
}

}  // namespace velorin
