#include "chart/hindu_tables.h"

#include <cmath>

#include "chart/ephemeris.h"
#include "chart/houses.h"
#include "foundations/angles.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The classical natural relationships (Parashara), extended to the outer planets and the nodes.
// Rows and columns in the order of kHinduPlanets.
FriendshipTable makeNatural() {
  const int rows[12][12] = {
      // Sun Moon Mer Ven Mar Jup Sat Ura Nep Plu Rahu Ketu
      {0, 1, 0, -1, 1, 1, -1, -1, 1, 1, -1, -1},   // Sun
      {1, 0, 1, 0, 0, 0, 0, -1, 1, 1, -1, -1},     // Moon
      {1, -1, 0, 1, 0, 0, 0, 1, -1, 0, 1, 1},      // Mercury
      {-1, -1, 1, 0, 0, 0, 1, 1, -1, 0, 1, 1},     // Venus
      {1, 1, -1, 0, 0, 1, 0, -1, 1, 1, -1, -1},    // Mars
      {1, 1, -1, -1, 1, 0, 0, 0, 1, 1, -1, -1},    // Jupiter
      {-1, -1, 1, 1, -1, 0, 0, 1, 0, 0, 1, 1},     // Saturn
      {-1, -1, 1, 1, -1, 0, 1, 0, 0, 0, 1, 1},     // Uranus
      {1, 1, -1, -1, 1, 1, 0, 0, 0, 1, -1, -1},    // Neptune
      {1, 1, 0, 0, 1, 1, 0, 0, 1, 0, -1, -1},      // Pluto
      {-1, -1, 1, 1, 0, -1, 1, 1, -1, -1, 0, 0},   // Rahu
      {-1, -1, 1, 1, 0, -1, 1, 1, -1, -1, 0, 0}};  // Ketu
  FriendshipTable t{};
  for (int q = 1; q <= 12; ++q)
    for (int r = 1; r <= 12; ++r) t[at(q)][at(r)] = rows[q - 1][r - 1];
  return t;
}

// A longitude moved back by the ayanamsa, by the plain remainder so that a sidereal chart's own
// longitudes stay exactly as they are.
double sidereal(double longitude, double shift) {
  const double x = std::fmod(longitude - shift, 360.0);
  return x < 0 ? x + 360 : x;
}

// The lords of the nakshatras repeat every nine: Ketu, Venus, Sun, Moon, Mars, Rahu, Jupiter,
// Saturn, Mercury.
constexpr int kLords[9] = {32, 4, 1, 2, 5, 13, 6, 7, 3};

}  // namespace

const FriendshipTable& naturalFriendship() {
  static const FriendshipTable table = makeNatural();
  return table;
}

Nakshatra nakshatraOf(double siderealLongitude) {
  constexpr std::int64_t circle = 360LL * 3600 * 1000;
  // The plain remainder, not norm360, which snaps values a hair below a whole degree onto it.
  const double x = std::fmod(siderealLongitude, 360.0);
  std::int64_t mas = static_cast<std::int64_t>(std::floor((x < 0 ? x + 360 : x) * 3600 * 1000 + 1e-6));
  mas = ((mas % circle) + circle) % circle;
  const int padaIndex = static_cast<int>(108 * mas / circle);  // 0..107
  Nakshatra n;
  n.nakshatra = padaIndex / 4 + 1;
  n.pada = padaIndex % 4 + 1;
  n.lord = kLords[(n.nakshatra - 1) % 9];
  return n;
}

HinduTables hinduTables(const ChartRecord& chart) {
  HinduTables t;
  // A tropical chart's longitudes would put the Sun of the equinox in Ashwini: they are read
  // in Lahiri's zodiac at the chart's moment.
  t.shift = chart.zodiacMode == 0 ? ayanamsa(kLahiriZodiac, chart.jdUT) : 0;
  for (int b = 1; b < kBodySlots; ++b) {
    if (!chart.positions.computed[at(b)]) continue;
    t.longitude[at(b)] = sidereal(chart.positions.longitude[at(b)], t.shift);
    t.nakshatra[at(b)] = nakshatraOf(t.longitude[at(b)]);
  }
  for (int i = 0; i <= 13; ++i) t.cusps[at(i)] = sidereal(chart.cusp[at(i)], t.shift);
  for (int i = 1; i <= 12; ++i) t.starts[at(i)] = norm360(t.cusps[at(i)] - 15);
  t.starts[0] = t.starts[12];
  t.starts[13] = t.starts[1];
  for (int b = 1; b < kBodySlots; ++b)
    if (chart.positions.computed[at(b)]) t.house[at(b)] = houseOf(t.starts, t.longitude[at(b)]);
  std::array<int, 13> sign{};
  for (int q = 1; q <= 12; ++q) sign[at(q)] = signOf(t.longitude[at(kHinduPlanets[at(q)])]);
  const FriendshipTable& natural = naturalFriendship();
  for (int q = 1; q <= 12; ++q)
    for (int r = 1; r <= 12; ++r) {
      if (r == q) continue;
      // The 2nd, 3rd, 4th, 10th, 11th and 12th signs from a planet hold its temporal friends.
      const int distance = ((sign[at(r)] - sign[at(q)]) % 12 + 12) % 12 + 1;  // 1 the same sign
      const bool friendSign = distance == 2 || distance == 3 || distance == 4 || distance >= 10;
      t.temporal[at(q)][at(r)] = friendSign ? 1 : -1;
      t.compound[at(q)][at(r)] = natural[at(q)][at(r)] + t.temporal[at(q)][at(r)];
    }
  return t;
}

}  // namespace velorin
