#pragma once
// Vimshottari dasha: the 120-year cycle of the nine lords of the nakshatras, entered at birth
// by the Moon's nakshatra, divided into antardashas and those into pratyantardashas in the
// same order, each starting from its own lord.
#include <array>
#include <string>
#include <vector>

namespace velorin {

// The lords in the order of the cycle, 0..8: Ketu, Venus, Sun, Moon, Mars, Rahu, Jupiter,
// Saturn, Mercury, with their years (120 in all).
inline constexpr int kDashaLords = 9;
inline constexpr std::array<int, kDashaLords> kDashaYears{7, 20, 6, 10, 7, 18, 16, 19, 17};
inline constexpr double kDashaCycleYears = 120;
// Their keys ("ketu" .. "mercury") and body indices (Ketu 32, Rahu 13).
const char* dashaLordKey(int lord);
int dashaLordBody(int lord);
// The lord's name for the user: the planet's name in the interface language, the nodes by their
// Jyotish names Rahu and Ketu, the same in every language.
std::string dashaLordName(int lord);

// The lengths of the dasha year the settings offer: 0 365.25 days, 1 365.2422, 2 360.
double dashaYearDays(int choice);

struct DashaPeriod {
  int level = 1;  // 1 mahadasha, 2 antardasha, 3 pratyantardasha
  int lord = 0;   // 0..8
  double start = 0, end = 0;  // jdUT
};

struct DashaBalance {
  int lord = 0;       // the lord of the Moon's nakshatra
  double years = 0;   // years of its mahadasha still to run at birth
};
// The balance at birth of a Moon at this sidereal longitude.
DashaBalance dashaBalance(double moonLongitude);

struct Vimshottari {
  DashaBalance balance;
  double birth = 0;     // jdUT
  double yearDays = 365.25;
  // The mahadashas from the one running at birth (begun before it) through the one in force
  // 120 years after birth.
  std::vector<DashaPeriod> mahadashas;
};
Vimshottari vimshottari(double moonLongitude, double birthJd, double yearDays);

// The nine sub-periods of a period, from its own lord on, each lord's share
// length × years(lord) / 120.
std::array<DashaPeriod, kDashaLords> subPeriods(const DashaPeriod& period);

// The mahadasha, antardasha and pratyantardasha in force at a moment (level 0 for none: a
// moment outside the listed mahadashas).
std::array<DashaPeriod, 3> dashasAt(const Vimshottari& v, double jd);

// The rows of the dasha table: every mahadasha and antardasha that runs in the 120 years from
// birth, each mahadasha followed by its antardashas, with the pratyantardashas of the
// antardasha in force at `at` after it.
std::vector<DashaPeriod> dashaRows(const Vimshottari& v, double at);

}  // namespace velorin
