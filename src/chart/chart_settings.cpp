#include "chart/chart_settings.h"

namespace velorin {

TechniqueSettings defaultTechniqueSettings() {
  TechniqueSettings s;
  s.cuspOrbPercent = {0, 40, 16, 16, 33, 16, 16, 33, 16, 16, 40, 16, 16};
  // Sun and Moon weigh 2 in the elements and 4 in the houses, the planets 1 and 2, the angles 2
  // in the elements; every other point nothing.
  for (int b = 1; b <= 10; ++b) {
    s.elementWeight[static_cast<std::size_t>(b)] = b <= 2 ? 2 : 1;
    s.houseWeight[static_cast<std::size_t>(b)] = b <= 2 ? 4 : 2;
  }
  s.elementWeight[11] = 2;
  s.elementWeight[12] = 2;
  s.domicile1 = {0, 5, 4, 3, 7, 1, 9, 10, 11, 12, 8};
  s.domicile2 = {0, 5, 4, 6, 2, 8, 12, 11, 11, 12, 8};
  s.exaltation = {0, 1, 2, 11, 12, 10, 4, 7, 8, 4, 0};
  return s;
}

}  // namespace velorin
