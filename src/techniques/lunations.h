#pragma once
// Lunations, Moon phases and ingresses: the exact moment of a Moon phase and of a body's entry
// into a sign (the moment searches of the phase and ingress charts), and the annual lunation
// table — the twelve new and twelve full Moons from a date — against the natal chart.
#include <array>
#include <cstdint>
#include <string>

#include "chart/chart_record.h"
#include "chart/chart_settings.h"

namespace velorin {

inline constexpr double kSynodicMonth = 29.53059;  // mean, days
inline constexpr int kLunationTechnique = 66;
inline constexpr int kPhaseTechnique = 100;
inline constexpr int kIngressTechnique = 101;

// The moment nearest `start` at which the Moon stands phase × 90° ahead of the Sun (0 new,
// 1 first quarter, 2 full, 3 last quarter).
double phaseSearch(int phase, double start, std::int32_t flags);
// The moment nearest `start` at which `body` reaches 0° of `sign` (1..12).
double ingressSearch(int body, int sign, double start, std::int32_t flags);

// The pipeline's moment searches of the phase chart (code 100, phase in the chart's technique
// parameter) and of the ingress chart (code 101, body and sign in its two parameters).
class ChartPipeline;
void registerLunationSearches(ChartPipeline& pipeline);

struct Lunation {
  double jdUT = 0;
  double longitude = 0;
  double latitude = 0;  // of the Moon, signed (north positive)
  std::array<int, 13> kind{}, strength{};  // against natal points 1..12
  int house = 0;                           // natal house-by-orb code, 1..24
  std::string eclipse;  // "" or the type of the eclipse at this lunation ("total", ...)
};
// Half 0 the new Moons, half 1 the full Moons, each twelve consecutive ones from `start`.
using LunationTable = std::array<std::array<Lunation, 12>, 2>;

// The annual lunation table from `start` against the natal chart (aspect context 24).
LunationTable annualLunations(double start, std::int32_t flags, const ChartRecord& natal,
                              const AspectSettings& aspects);

}  // namespace velorin
