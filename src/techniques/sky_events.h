#pragma once
// The dated events of the sky over a span, each found by search on the ephemeris to the second:
// the Moon's phases, the bodies' entries into the signs (retrograde re-entries included), the
// stations of Mercury to Pluto, the eclipses, and the void-of-course Moon.
#include <cstdint>
#include <string>
#include <vector>

#include "techniques/longitude_search.h"

namespace velorin {

struct SkyEvent {
  std::string kind;  // "phase", "ingress", "station", "eclipse", "void-moon"
  double jdUT = 0;   // the moment (for a void Moon its start)
  int body = 0;      // body index; the Moon for phases and void Moons, the Sun for solar eclipses
  double longitude = 0;     // where the body (for phases the Moon) stands then
  int phase = -1;           // phase: 0 new, 1 first quarter, 2 full, 3 last quarter
  int sign = 0;             // ingress: the sign entered (1..12); void Moon: the sign it enters at the end
  bool retrograde = false;  // ingress: entered in retrograde motion; station: turning retrograde
  std::string eclipseType;  // eclipse: "total", "annular", "hybrid", "partial", "penumbral"
  double end = 0;           // void Moon: when it enters the next sign
  int lastAspectBody = 0;   // void Moon: the body of its last Ptolemaic aspect (0 none in the sign)
  double lastAspect = 0;    // void Moon: that aspect's angle in degrees
};

// Each search takes a control for its progress and its cancel flag.
std::vector<SkyEvent> findMoonPhases(double from, double to, std::int32_t flags,
                                     const SearchControl& control = {});
// Entries of bodies `first`..`last` (Sun..Pluto by default) into the signs.
std::vector<SkyEvent> findIngresses(double from, double to, std::int32_t flags, int first = 1,
                                    int last = 10, const SearchControl& control = {});
std::vector<SkyEvent> findStations(double from, double to, std::int32_t flags,
                                   const SearchControl& control = {});
std::vector<SkyEvent> findEclipses(double from, double to, const SearchControl& control = {});
// Void Moons that overlap the span: from the Moon's last exact Ptolemaic aspect (conjunction,
// sextile, square, trine, opposition) to the Sun..Saturn, or to Sun..Pluto with `toPluto`,
// until it enters the next sign.
std::vector<SkyEvent> findVoidMoons(double from, double to, std::int32_t flags, bool toPluto = false,
                                    const SearchControl& control = {});

}  // namespace velorin
