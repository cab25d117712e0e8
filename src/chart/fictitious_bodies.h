#pragma once
// The eight Uranian bodies and Isis, computed from their Keplerian elements.
//
// The ephemeris library reads and parses its elements file ("seorbel.txt") on every call for
// these bodies, twice when speeds are asked: for a chart that is two thirds of all the time the
// library takes. Here the elements are read once per thread, and the library gives only what
// it keeps in memory: the Earth and the Sun at the chart's moment, and the Sun and the Moon in
// both frames, from which the rotation from the J2000 frame to the true ecliptic of date and
// its rate follow. Light-time, deflection by the Sun and aberration are applied as the library
// applies them, so that positions agree with the library's to a thousandth of an arc-second.
//
// Each body's orbit is checked against the library when it is first used (three moments on
// the orbit); a body whose elements are not a plain fixed orbit, a missing or unusual file, a
// Sun-grazing body and any failure of the library leave the body to the library itself.
#include <array>
#include <optional>
#include <string>

#include "chart/ephemeris.h"

namespace velorin {

inline constexpr int kFirstFictitious = 40;  // the library's Cupido
inline constexpr int kFictitiousCount = 9;   // Cupido .. Poseidon, Isis

// Apparent geocentric tropical position of the library's body 40..48 at `jdUT`, with speed and
// equatorial coordinates, as the library gives it with the speed flag alone; empty when the
// library must compute it. The folder is the one the thread's library reads.
std::optional<BodyPosition> fictitiousBody(int libraryBody, double jdUT);

// The folder whose elements file the thread's computation uses; set with the library's path.
void setFictitiousElementsFolder(const std::string& folder);

}  // namespace velorin
