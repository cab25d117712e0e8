#pragma once
// Angle arithmetic in degrees and the text forms of angles, coordinates and hours.
// Longitudes live in [0, 360); geographic longitude is West-positive, latitude North-positive.
#include <cstdint>
#include <string>
#include <string_view>

namespace velorin {

inline constexpr double kDegToRad = 0.017453292519943295769;

// The one tolerant normalisation: a fraction above 0.99999 rounds up first, so 29.999995
// becomes 30 and a longitude of 359.999995 becomes 0.
double normMod(double x, double m);
inline double norm360(double x) { return normMod(x, 360.0); }
inline double norm30(double x) { return normMod(x, 30.0); }

// Unsigned angular distance 0..180 of a difference.
double separation(double x);
// Signed difference in (-180, 180].
double reduce180(double x);
// The nearer midpoint of a and b on the circle.
double midpoint(double a, double b);
inline double average(double a, double b) { return (a + b) / 2; }
// Arc from a forward to b, and a + b, both normalised.
inline double difference(double a, double b) { return norm360(b - a); }
inline double sum(double a, double b) { return norm360(b + a); }

// Sign 1 (Aries) .. 12 (Pisces) of a longitude, and the longitude where it starts.
int signOf(double x);
double signStart(double x);

double sinDeg(double x);
double cosDeg(double x);

std::int64_t roundHalfAway(double x);
std::int64_t modInt(std::int64_t a, std::int64_t b);
// House and sign arithmetic on 1..12.
int wrap12(int n);
std::int64_t modKeep(std::int64_t a, std::int64_t b);
std::int64_t groupOf(std::int64_t a, std::int64_t b);
int clampPercent(int n);
inline double percentOf(double a, double b) { return a * b / 100; }
inline std::int64_t percentOfInt(std::int64_t a, std::int64_t b) {
  return roundHalfAway(static_cast<double>(a) * static_cast<double>(b) / 100);
}
// lo and hi in either order.
bool inRange(double lo, double hi, double x);
inline bool isEven(std::int64_t n) { return n % 2 == 0; }
inline bool isOdd(std::int64_t n) { return n % 2 != 0; }
inline bool isNegative(double n) { return n < 0; }
inline double inchesToMillimetres(double x) { return x * 25.4; }

std::string roman(int n);

// Reads "046.38.00 W", "23.33.00 S", "12:30:00", "+03.00.00" as signed degrees or hours.
// S and E (or a leading "-") make the value negative.
double parseAngle(std::string_view text);

enum class CoordinateKind { Latitude, Longitude };
// Checks a coordinate text: "dd.mm.ss N|S" or "ddd.mm.ss W|E", within the pole or antimeridian.
bool validCoordinate(CoordinateKind kind, std::string_view text);
// The same with the kind as its two-letter code, "LT" or "LG" (any other kind is invalid).
bool validCoordinate(std::string_view kind, std::string_view text);

// Formats an angle through a small pattern language (see angles.cpp for the letters).
std::string formatAngle(std::string_view pattern, double x, double speed = 0);
inline std::string latitudeText(double x) { return formatAngle("g.m.s Y", x); }
inline std::string longitudeText(double x) { return formatAngle("G.m.s X", x); }

}  // namespace velorin
