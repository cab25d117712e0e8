#include "chart/zodiac_tables.h"

#include <algorithm>
#include <cmath>

#include "foundations/angles.h"

namespace velorin {

namespace {
std::size_t at(int i) { return static_cast<std::size_t>(i); }
int oppositeSign(int s) { return s + 6 > 12 ? s - 6 : s + 6; }
}  // namespace

int elementOf(double x) { return static_cast<int>(std::floor(normMod(x, 120))) / 30 + 1; }
int modalityOf(double x) { return static_cast<int>(std::floor(normMod(x, 90))) / 30 + 1; }

SignRulers signRulers(const TechniqueSettings& s) {
  SignRulers r;
  for (int k = 10; k >= 1; --k) {  // downwards, so the first body in order wins
    int d1 = s.domicile1[at(k)], d2 = s.domicile2[at(k)];
    if (d1 >= 1 && d1 <= 12) r.ruler[at(d1)] = k;
    if (d2 >= 1 && d2 <= 12) r.coRuler[at(d2)] = k;
  }
  // Every sign, Aquarius and Pisces included, falls back on its second ruler.
  for (int sign = 1; sign <= 12; ++sign)
    if (r.ruler[at(sign)] == 0) r.ruler[at(sign)] = r.coRuler[at(sign)];
  return r;
}

void computeElementSums(ChartRecord& chart, const TechniqueSettings& s) {
  chart.elementSums = {};
  for (int b = 1; b <= 12; ++b) {
    if (!chart.positions.computed[at(b)]) continue;
    double lon = chart.positions.longitude[at(b)];
    int w = s.elementWeight[at(b)];
    chart.elementSums[at(elementOf(lon))] += w;
    chart.elementSums[at(4 + modalityOf(lon))] += w;
  }
}

void computeDignityMarks(ChartRecord& chart, const TechniqueSettings& s) {
  chart.dignityMarks = {};
  for (int b = 1; b <= 10; ++b) {
    if (!chart.positions.computed[at(b)]) continue;
    int sign = signOf(chart.positions.longitude[at(b)]);
    int opposite = oppositeSign(sign);
    int d1 = s.domicile1[at(b)], d2 = s.domicile2[at(b)], ex = s.exaltation[at(b)];
    int mark = 0;
    if (sign == d1 || sign == d2) mark = kDomicile;
    if (sign == ex) mark = kExaltation;
    if (opposite == d1 || opposite == d2) mark += kDetriment;
    if (opposite == ex) mark += kFall;
    chart.dignityMarks[at(b)] = mark;
  }
}

void computeDispositors(ChartRecord& chart, const SignRulers& r) {
  chart.dispositor = {};
  chart.coDispositor = {};
  for (int b = 1; b < kBodySlots; ++b) {
    if (!chart.positions.computed[at(b)]) continue;
    int sign = signOf(chart.positions.longitude[at(b)]);
    chart.dispositor[at(b)] = r.ruler[at(sign)];
    int co = r.coRuler[at(sign)];
    chart.coDispositor[at(b)] = co == r.ruler[at(sign)] ? 0 : co;
  }
}

void computeHouseRulers(ChartRecord& chart, const SignRulers& r) {
  for (int i = 1; i <= 12; ++i) {
    int sign = signOf(chart.cusp[at(i)]);
    chart.houseRuler[at(i)] = r.ruler[at(sign)];
    int co = r.coRuler[at(sign)];
    chart.houseCoRuler[at(i)] = co == r.ruler[at(sign)] ? 0 : co;
  }
}

void computeHouseWeights(ChartRecord& chart, const TechniqueSettings& s) {
  chart.houseWeights = {};
  for (int b = 1; b <= 10; ++b) {
    int c = chart.houseByOrb[at(b)];
    int w = s.houseWeight[at(b)];
    if (c < 1 || c > 24) continue;  // no house: a body not computed
    if (c % 2 == 0) {
      chart.houseWeights[at(c / 2)] += w;
    } else {
      // Straddling cusp h = (c + 1) / 2: half to house h, half to the house before it.
      int h = (c + 1) / 2;
      chart.houseWeights[at(h)] += w / 2;
      chart.houseWeights[at(h == 1 ? 12 : h - 1)] += w / 2;
    }
  }
}

void computeDerivedTables(ChartRecord& chart, const TechniqueSettings& s) {
  computeElementSums(chart, s);
  computeDignityMarks(chart, s);
  SignRulers rulers = signRulers(s);
  computeDispositors(chart, rulers);
  computeHouseRulers(chart, rulers);
  computeHouseWeights(chart, s);
}

BodyInts longitudeOrder(const PositionBlock& positions) {
  BodyInts order{};
  for (int b = 1; b < kBodySlots; ++b) order[at(b)] = b;
  std::stable_sort(order.begin() + 1, order.end(), [&](int a, int b) {
    return positions.longitude[at(a)] < positions.longitude[at(b)];
  });
  order[0] = 32;
  return order;
}

std::vector<DialEntry> dialPositions(const ChartRecord& chart, double modulus) {
  std::vector<DialEntry> dial;
  for (int b = 1; b <= 12; ++b)
    dial.push_back({b, normMod(chart.positions.longitude[at(b)], modulus)});
  std::stable_sort(dial.begin(), dial.end(),
                   [](const DialEntry& a, const DialEntry& b) { return a.position < b.position; });
  return dial;
}

}  // namespace velorin
