#pragma once
// The tables of a chart in the Hindu zodiac: each body's nakshatra (the 27 lunar mansions of
// 13°20') and pada (its quarter of 3°20') with the nakshatra's lord, the houses that begin 15°
// before their cusps, and the planetary friendships — natural (fixed), temporal (by the signs
// the planets hold in this chart) and compound (their sum).
#include <array>

#include "chart/chart_record.h"

namespace velorin {

// The command line's natal chart in the Hindu zodiac with its tables.
inline constexpr int kHinduTechnique = 2;

// The zodiac (Lahiri's ayanamsa) that the tables of a tropical chart are read in.
inline constexpr int kLahiriZodiac = 8;

// The twelve planets of the friendship tables: Sun..Pluto, Rahu (the North Node, body 13) and
// Ketu (the South Node, body 32), entries 1..12.
inline constexpr std::array<int, 13> kHinduPlanets{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 32};
using FriendshipTable = std::array<std::array<int, 13>, 13>;  // [planet][other], 1..12

// The natural friendship of the classical texts: 1 friend, 0 neutral, -1 enemy.
const FriendshipTable& naturalFriendship();

struct Nakshatra {
  int nakshatra = 0;  // 1..27
  int pada = 0;       // 1..4
  int lord = 0;       // body index of the ruler of the nakshatra (the Vimshottari order)
};
// The nakshatra of a sidereal longitude, counted in whole milli-arcseconds so that a body exactly
// on a boundary of 3°20' opens the next pada.
Nakshatra nakshatraOf(double siderealLongitude);

// The tables are always read in a sidereal zodiac: the chart's own when it is sidereal, Lahiri's
// when it is tropical, so that the mansions never slide by the precession.
struct HinduTables {
  double shift = 0;                 // subtracted from the chart's longitudes: 0 for a sidereal chart
  BodyValues longitude{};           // the sidereal longitude of each body
  std::array<Nakshatra, kBodySlots> nakshatra{};  // of each body computed
  std::array<double, 14> cusps{};   // the chart's cusps, sidereal, 0 and 13 closing the ring
  std::array<double, 14> starts{};  // each house begins 15° before its cusp
  BodyInts house{};                 // the Hindu house of each body among the starts
  FriendshipTable temporal{}, compound{};
};
HinduTables hinduTables(const ChartRecord& chart);

}  // namespace velorin
