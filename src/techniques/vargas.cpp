#include "techniques/vargas.h"

#include <algorithm>

namespace velorin {

namespace {

constexpr int kAries = 0, kTaurus = 1, kGemini = 2, kCancer = 3, kLeo = 4, kVirgo = 5, kLibra = 6,
              kScorpio = 7, kSagittarius = 8, kCapricorn = 9, kAquarius = 10, kPisces = 11;

// Aries, Leo, Sagittarius... are odd signs (index even); quality 0 movable, 1 fixed, 2 dual;
// element 0 fire, 1 earth, 2 air, 3 water.
bool odd(int sign) { return sign % 2 == 0; }
int quality(int sign) { return sign % 3; }
int element(int sign) { return sign % 4; }

// The sign the first part of a sign starts from.
int firstPart(int division, int sign) {
  switch (division) {
    case 1: case 3: case 4: case 12: case 60: return sign;
    case 7: return odd(sign) ? sign : sign + 6;
    case 9: return std::array{kAries, kCapricorn, kLibra, kCancer}[static_cast<std::size_t>(element(sign))];
    case 10: return odd(sign) ? sign : sign + 8;
    case 16: case 45: return std::array{kAries, kLeo, kSagittarius}[static_cast<std::size_t>(quality(sign))];
    case 20: return std::array{kAries, kSagittarius, kLeo}[static_cast<std::size_t>(quality(sign))];
    case 24: return odd(sign) ? kLeo : kCancer;
    case 27: return std::array{kAries, kCancer, kLibra, kCapricorn}[static_cast<std::size_t>(element(sign))];
    case 40: return odd(sign) ? kAries : kLibra;
    default: return sign;
  }
}

// The step in signs from one part to the next: the drekkana goes by trines, the chaturthamsa
// by squares, the rest sign by sign.
int step(int division) { return division == 3 ? 4 : division == 4 ? 3 : 1; }

// The trimshamsa's unequal parts: Mars 5°, Saturn 5°, Jupiter 8°, Mercury 7°, Venus 5° in odd
// signs, read backward in even signs.
int trimshamsa(const SignPlace& p) {
  struct Part { int degrees, sign; };
  static constexpr Part oddParts[5] = {{5, kAries}, {5, kAquarius}, {8, kSagittarius}, {7, kGemini}, {5, kLibra}};
  static constexpr Part evenParts[5] = {{5, kTaurus}, {7, kVirgo}, {8, kPisces}, {5, kCapricorn}, {5, kScorpio}};
  const Part* parts = odd(p.sign) ? oddParts : evenParts;
  long long end = 0;
  for (int k = 0; k < 5; ++k) {
    end += parts[k].degrees * 3600LL * 1000;
    if (p.intoSign < end) return parts[k].sign;
  }
  return parts[4].sign;
}

}  // namespace

bool isVarga(int division) { return std::find(kVargas.begin(), kVargas.end(), division) != kVargas.end(); }

const char* vargaName(int division) {
  static const char* const names[kVargaCount] = {
      "Rasi",     "Hora",          "Drekkana",     "Chaturthamsa", "Saptamsa",    "Navamsa",
      "Dasamsa",  "Dwadasamsa",    "Shodasamsa",   "Vimsamsa",     "Chaturvimsamsa", "Saptavimsamsa",
      "Trimsamsa", "Khavedamsa",   "Akshavedamsa", "Shashtiamsa"};
  const auto it = std::find(kVargas.begin(), kVargas.end(), division);
  return it == kVargas.end() ? "" : names[it - kVargas.begin()];
}

int vargaSign(int division, double siderealLongitude) {
  if (!isVarga(division)) return 0;
  const SignPlace p = signPlaceOf(siderealLongitude);
  if (division == 30) return trimshamsa(p) + 1;
  if (division == 2) return (odd(p.sign) == (p.intoSign < kSignMas / 2) ? kLeo : kCancer) + 1;
  const int part = static_cast<int>(p.intoSign * division / kSignMas);  // 0..division-1
  return (firstPart(division, p.sign) + part * step(division)) % 12 + 1;
}

VargaTable vargaTable(const VedicPoints& points) {
  VargaTable t{};
  for (std::size_t i = 0; i < kVedicPoints; ++i)
    for (std::size_t v = 0; v < kVargaCount; ++v) t[i][v] = vargaSign(kVargas[v], points.longitude[i]);
  return t;
}

}  // namespace velorin
