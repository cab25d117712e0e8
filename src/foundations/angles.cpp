#include "foundations/angles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundations/domain_texts.h"
#include "foundations/text.h"

namespace velorin {

namespace {

double fractionOf(double x) { return x - std::trunc(x); }

// Equality within a relative tolerance of 1e-12 (with the same absolute floor).
bool sameValue(double a, double b) {
  double eps = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
  return std::fabs(a - b) <= eps;
}

// Characters from..to (1-based, inclusive) of a text, clipped to its bounds.
std::string_view slice(std::string_view text, long from, long to) {
  from = std::max(from, 1L);
  to = std::min(to, static_cast<long>(text.size()));
  if (to < from) return {};
  return text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

bool digitsOrBlanks(std::string_view field) {
  return std::all_of(field.begin(), field.end(),
                     [](char c) { return c == ' ' || (c >= '0' && c <= '9'); });
}

}  // namespace

double normMod(double x, double m) {
  if (!std::isfinite(x) || !(m > 0)) return 0;
  if (x >= 0 && fractionOf(x) > 0.99999) x = std::round(x);
  if (x < 0 || x >= m) {
    double k = x < 0 ? 1 : 0;
    double f = fractionOf(x / m);
    if (f > 0.9999999) f = 0;
    x = m * (k + f);
  }
  if (sameValue(x, m)) x = 0;
  return x;
}

double separation(double x) {
  if (std::isnan(x)) return 0;
  if (x < 0) x += 360;
  if (x > 180) x = 360 - x;
  return x;
}

double reduce180(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 180) x -= 360;
  if (!(x > -180)) x += 360;
  return x;
}

double midpoint(double a, double b) {
  double c = (a + b) / 2;
  if (std::fabs(a - b) > 180) c += c >= 180 ? -180 : 180;
  return norm360(c);
}

int signOf(double x) { return static_cast<int>(std::floor(norm360(x))) / 30 + 1; }

double signStart(double x) { return (signOf(x) - 1) * 30.0; }

double sinDeg(double x) { return std::sin(x * kDegToRad); }
double cosDeg(double x) { return std::cos(x * kDegToRad); }

std::int64_t roundHalfAway(double x) {
  if (!std::isfinite(x)) return 0;
  constexpr double kLimit = 9.0e18;
  x = std::clamp(x, -kLimit, kLimit);
  return static_cast<std::int64_t>(x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5));
}

std::int64_t modInt(std::int64_t a, std::int64_t b) {
  if (b == 0) return a;
  if (a >= 0) return a < b ? a : a % b;
  return static_cast<std::int64_t>(normMod(static_cast<double>(a), static_cast<double>(b)));
}

int wrap12(int n) {
  if (n < 0) return n + 12;
  if (n <= 12) return n;
  return n - 12;
}

std::int64_t modKeep(std::int64_t a, std::int64_t b) {
  if (a == 0 || b == 0) return 0;
  std::int64_t r = a % b;
  return r == 0 ? b : r;
}

std::int64_t groupOf(std::int64_t a, std::int64_t b) {
  if (a == 0 || b == 0) return 0;
  return (a - 1) / b;
}

int clampPercent(int n) { return std::clamp(n, 0, 100); }

bool inRange(double lo, double hi, double x) {
  if (lo > hi) std::swap(lo, hi);
  return lo <= x && x <= hi;
}

std::string roman(int n) {
  static constexpr std::array<std::pair<int, const char*>, 13> kTable = {{{1000, "M"},
                                                                         {900, "CM"},
                                                                         {500, "D"},
                                                                         {400, "CD"},
                                                                         {100, "C"},
                                                                         {90, "XC"},
                                                                         {50, "L"},
                                                                         {40, "XL"},
                                                                         {10, "X"},
                                                                         {9, "IX"},
                                                                         {5, "V"},
                                                                         {4, "IV"},
                                                                         {1, "I"}}};
  std::string s;
  if (n <= 0 || n > 100000) return s;
  for (auto [value, letters] : kTable)
    while (n >= value) {
      s += letters;
      n -= value;
    }
  return s;
}

double parseAngle(std::string_view input) {
  std::string text = upperAscii(input);
  double sign = !text.empty() && text.front() == '-' ? -1 : 1;
  std::string tail = trim(text.size() >= 2 ? std::string_view(text).substr(text.size() - 2)
                                           : std::string_view(text));
  if (tail == "S" || tail == "E" || tail == "N" || tail == "W") {
    sign = (tail == "S" || tail == "E") ? -1 : 1;
    text.erase(text.size() >= 2 ? text.size() - 2 : 0);
  }
  long len = static_cast<long>(text.size());
  double degrees = std::fabs(static_cast<double>(parseInt(slice(text, 1, len - 6))));
  double minutes = static_cast<double>(parseInt(slice(text, len - 4, len - 3)));
  double seconds = static_cast<double>(parseInt(slice(text, len - 1, len)));
  return (degrees + minutes / 60 + seconds / 3600) * sign;
}

bool validCoordinate(CoordinateKind kind, std::string_view input) {
  std::string text = upperAscii(input);
  bool longitude = kind == CoordinateKind::Longitude;
  std::size_t n = longitude ? 3 : 2;
  if (text.size() < n + 6) return false;
  std::string_view degreeField = std::string_view(text).substr(0, n);
  std::string_view rest = std::string_view(text).substr(n + 1);
  std::string_view minuteField = slice(rest, 1, 2), secondField = slice(rest, 4, 5);
  char letter = rest.size() >= 7 ? rest[6] : '\0';
  if (!digitsOrBlanks(degreeField) || !digitsOrBlanks(minuteField) ||
      !digitsOrBlanks(secondField))
    return false;
  double degrees = static_cast<double>(parseInt(degreeField));
  double minutes = static_cast<double>(parseInt(minuteField));
  double seconds = static_cast<double>(parseInt(secondField));
  if (minutes >= 60 || seconds >= 60) return false;
  // The whole value, not only the degree field, stays within the pole or the antimeridian.
  double value = degrees + minutes / 60 + seconds / 3600;
  if (longitude) return value <= 180 && (letter == 'E' || letter == 'W');
  return value <= 90 && (letter == 'N' || letter == 'S');
}

bool validCoordinate(std::string_view kind, std::string_view text) {
  std::string k = upperAscii(kind);
  if (k == "LG") return validCoordinate(CoordinateKind::Longitude, text);
  if (k == "LT") return validCoordinate(CoordinateKind::Latitude, text);
  return false;
}

// Pattern letters: "G" three-digit degrees and "g", "h", "i" two-digit degrees (or hours);
// "m" minutes; "s" seconds; "S" the sign's abbreviation and "P" its glyph letter (both make
// the degrees count within the sign); "X" W/E and "Y" N/S by the value's sign; "r" the motion
// marker ("R" retrograde, "St" stationary); "+" a sign before the degrees. Anything else is
// copied. Values round to the nearest arc-second, carrying into minutes, degrees and sign.
std::string formatAngle(std::string_view pattern, double x, double speed) {
  auto has = [&](char c) { return pattern.find(c) != std::string_view::npos; };
  bool signMode = has('S') || has('P');
  bool withSeconds = has('s');
  if (!std::isfinite(x) || std::fabs(x) > 1e12) x = 0;

  int s = x < 0 ? -1 : 1;
  double c = std::fabs(x) + 0.000138611111;
  double whole = std::floor(c);
  int sign = signOf(whole);
  double degrees = signMode ? std::fmod(whole, 30.0) : whole;
  double f = c - whole;
  double minutes = std::floor(f * 60);
  double seconds = withSeconds ? std::floor((f * 60 - minutes) * 60) : 0;

  auto digits = [](double v, int width) {
    return formatNumber(width, 0, '0', v);
  };
  std::string degreeText = digits(degrees, has('G') ? 3 : 2);
  std::string minuteText = digits(minutes, 2), secondText = digits(seconds, 2);

  std::string marker;
  if (has('r')) {
    marker = speed < 0 ? "R" : "";
    if (std::fabs(speed) < 0.0005) marker = "St";
  } else if (has('X')) {
    marker = s > 0 ? "W" : "E";
  } else if (has('Y')) {
    marker = s > 0 ? "N" : "S";
  }
  if (has('+')) degreeText.insert(degreeText.begin(), s > 0 ? '+' : '-');

  std::string out;
  for (char ch : pattern) {
    switch (ch) {
      case 'G': case 'g': case 'h': case 'i': out += degreeText; break;
      case 'm': out += minuteText; break;
      case 's': out += secondText; break;
      case 'S': out += domainTexts().signAbbreviation(sign); break;
      case 'P': out += static_cast<char>('A' + sign - 1); break;
      case 'X': case 'Y': case 'r': out += marker; break;
      case '+': break;
      default: out += ch;
    }
  }
  return trim(out);
}

}  // namespace velorin
