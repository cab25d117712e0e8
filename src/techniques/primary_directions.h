#pragma once
// Mundane primary directions: every body among the Sun, Moon, planets, Ascendant and Midheaven
// placed in its own semi-arc system (Placidian proportions in right ascension); a direction is
// the arc of right ascension a promissor travels to reach the proportional place of a
// significator, or of one of its mundane aspects counted in whole houses. The arc becomes years
// by the key: Ptolemy's degree a year, Naibod's mean motion of the Sun, or the true solar arc.
#include <array>
#include <cstdint>
#include <vector>

#include "chart/chart_record.h"

namespace velorin {

inline constexpr int kPrimaryTechnique = 60;
inline constexpr int kPrimaryListCapacity = 50;

// The key that turns an arc into years ("ChavePrim" of "Técnica").
enum class PrimaryKey { Ptolemy = 0, Naibod = 1, SolarArc = 2 };
PrimaryKey primaryKeyOf(int setting);

// The values of one body in its own semi-arc system (the mirror).
struct MirrorRow {
  int body = 0;
  double longitude = 0, rightAscension = 0;
  int quadrant = 0;
  double meridianDistance = 0;
  double diurnalSemiArc = 0, nocturnalSemiArc = 0;
  double horaryArc = 0;     // |semi-arc - meridian distance|
  double cuspDistance = 0;  // from its own cusp of its mundane house
  int house = 0;            // mundane house 1..12 in its own system
  double ratio = 0;         // cusp distance / semi-arc ("Log Prop")
  double position = 0;      // proportional place in its house, in thirds of its semi-arc
  std::array<double, 14> cusps{};  // own mundane cusps 1..12 in right ascension
  // Never rises or sets at the birth latitude: its semi-arcs mean nothing and it is left out of
  // the directions.
  bool circumpolar = false;
};

struct PrimaryDirection {
  double arc = 0;        // degrees of right ascension, with the whole cycles of 360
  double age = 0;        // years at which it is exact, by the key
  double jdUT = 0;       // the moment it is exact
  int significator = 0;  // body 1..12
  int promissor = 0;     // body 1..12
  int aspect = 0;        // 1 conjunction, 2 opposition, 3 sextile, 4 square, 5 trine
  int house = 0;         // mundane house of the aspect point
  bool direct = true;    // false: converse
  int timing = 0;        // 1..5, its place within the three-year window
  int list = 1;          // 1 the luminaries and angles, 2 the planets among themselves
};

struct PrimaryDirections {
  std::array<MirrorRow, 13> mirror{};  // bodies 1..12
  // List 1 "Sol-Lua-Asc-MC", list 2 "Mercurio a Plutao", each by arc, at most 50.
  std::array<std::vector<PrimaryDirection>, 2> lists;
  double age = 0;  // at the prediction date, in years
};

// The mirror of the natal chart: the semi-arcs at its latitude, the own cusps and places.
std::array<MirrorRow, 13> primaryMirror(const ChartRecord& natal);

// The directions exact within a year and a half either side of the age at `predictionJd`.
// `flags`: the ephemeris flags of the chart, for the solar-arc key.
PrimaryDirections computePrimaryDirections(const ChartRecord& natal, double predictionJd,
                                           PrimaryKey key, std::int32_t flags);

// Every direction exact from `fromJd` to `toJd`, of any length, by date (no list limit).
std::vector<PrimaryDirection> primaryDirectionsBetween(const ChartRecord& natal, double fromJd,
                                                       double toJd, PrimaryKey key,
                                                       std::int32_t flags);

}  // namespace velorin
