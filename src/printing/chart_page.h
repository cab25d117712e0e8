#pragma once
// The printed chart page: the wheel in the upper two thirds of the sheet and under it a band of
// tables that sum the chart up — positions, the framing column, houses, sidereal time,
// coordinates, element and modality scores, the aspect grid and a dial. The symbolic directions
// print the same tables in their own form. The aspect grid and the dial are also drawn on the
// technique pages.
#include <array>
#include <vector>

#include "chart/chart_record.h"
#include "drawing/dial_strip.h"
#include "drawing/primitives.h"

namespace velorin {

struct PageContext;

// The chart page's boxes, printer pixels.
struct tPaginaMapa {
  bool colour = false;
  Box wheel, lower, headerRow, positions;
  Box positionColumn;
  std::array<int, 5> positionOffsets{};  // degrees, sign, minutes, seconds, motion marker
  Box declination;
  bool hasDeclination = true;
  Box house, otherHouse;
  bool hasOtherHouse = false;
  Box houses;
  int housesCentre = 0;
  std::array<int, 4> housesOffsets{};  // house number, degrees, sign, minutes
  Box framing, time, latitude, longitude, elements;
  int elementsHeaderBottom = 0, elementsLabelRight = 0, elementsValueRight = 0;
  Box aspectGrid;
  DialLayout dial;
};

// The layout of the chart page of `code` under the title band, and the page's footer box. The
// symbolic directions (53..56) take their own form of the tables.
tPaginaMapa layOutChartPage(PageContext& p, int code);

// The printed page kind of the chart page's wheel: 12, a bi-wheel, for returns, the partner's
// chart and the synodic, diurnal and Fatum charts in the display modes 1 and 2; 2 the harmonic
// chart; 1 every other chart, alone whatever the display mode.
int chartPageKind(int code, int displayMode);
// Whether the chart page's aspect grid shades its cells by strength: not for the harmonic chart
// (its strengths are the radix's) nor for the symbolic directions.
bool shadesAspectCells(int code);

// The whole chart page: wheel and tables.
void printChartPage(PageContext& p, int code);
// The tables of a laid-out page (everything but the wheel), from `chart`; the dial shows
// `dialChart`.
void printChartTables(PageContext& p, const tPaginaMapa& layout, int code, const ChartRecord& chart,
                      const ChartRecord& dialChart);

// The 13 x 13 aspect grid of bodies 1..12: glyphs above the diagonal (cells shaded by strength
// when `cells` and `colour`), orbs below it (not for codes 3 and 119).
void printAspectGrid(PageContext& p, const Box& box, bool colour, int code, const AspectTable& aspects,
                     bool cells);
// The dial of bodies 1..12 on paper: vertical with the ruler on the right (orientation 2, the
// chart page) or horizontal with the ruler on top (orientation 3, the transit and lunation pages).
void printDial(PageContext& p, const DialLayout& dial, bool colour, const ChartRecord& chart);

// The scale of the element bars: 85 % of the weights' total, or the whole total when a group's
// sum exceeds three quarters of it.
int elementScale(const std::array<int, 33>& weights, const std::array<int, 8>& sums);

}  // namespace velorin
