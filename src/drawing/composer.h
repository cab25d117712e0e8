#pragma once
// The display composer: for the technique being shown, which image receives the picture, how
// large the wheel is, single wheel or bi-wheel, which layers are drawn in which order, and the
// title, legend and header lines that go with it. It never computes positions.
#include <QString>
#include <optional>
#include <vector>

#include "chart/chart_record.h"
#include "config/ini_store.h"
#include "config/settings.h"
#include "drawing/chart_panels.h"
#include "drawing/colour_schemes.h"
#include "drawing/wheel.h"
#include "techniques/lunations.h"
#include "techniques/transits.h"

namespace velorin {

// The wheel options of the settings: bodies shown, Pluto's glyph, aspects to the angles and the
// printed label parts.
WheelOptions wheelOptionsOf(const IniVelo& settings);

// The main window's images that receive a wheel.
enum class WheelImage { IMMapaG, IMMapa, IMComparacao, IMPrim, IMSecundarias, IMRetif, IMLocalSpace };
const char* wheelImageName(WheelImage image);

// The wheel type of a technique code in a display mode (0 technique chart alone, 1 natal
// inside, 2 natal outside, 3 lunations and daily transits, 4 fast and slow transits,
// 5 comparison): 1 single, 2..5 bi-wheels, 6 local space, 7 a panel's own wheel.
int wheelTypeFor(int techniqueCode, int displayMode);
int displayModeFor(int techniqueCode, int chosenMode);
WheelImage imageFor(int techniqueCode, int wheelType);
// The key of the wheel's size in the form layout's "MDL" section.
const char* wheelSizeKey(int techniqueCode);
// The side of a technique's square wheel box: the width of its "MDL" entry (its height when the
// width is 0). A layout without the entry, with the entry off or with a side outside 64..4000
// pixels gives the side of the shipped layout for that key.
int defaultWheelSide(int techniqueCode);
int wheelSide(const IniStore& layout, int techniqueCode);
// The element bars beside the wheel from section "QdElementos": "C001" the box (left, top,
// height), "C002" the width of one bar, of the "TotC" entries. What the file lacks, is off or
// is not a positive size comes from the shipped layout (ElementBarLayout's defaults).
ElementBarLayout elementBarLayout(const IniStore& layout);

// The layers of a drawing, in order. On paper, Bodies includes their position labels.
enum class Layer {
  Background, CuspTicks, HouseLabels, OuterRing, LunationMarkers, TransitBodies, TransitPaths,
  OuterHouseLines, OuterBodies, ZodiacBand, AspectDisc, DegreeScale, HouseLines, Bodies,
  AspectLines, HeaderLines, ElementBars, Legend, TransitLegend, OuterCircle, Frame
};
std::vector<Layer> screenLayers(int techniqueCode, int wheelType, bool housesShown);
// Printed page kinds: 1 single chart, 2 harmonic chart, 3 small natal wheel on a technique page,
// 4 and 5 the single wheels and the bi-wheel of the comparison, 7 daily transits, 8 fast and
// slow transits, 9 lunations, 12 bi-wheel chart, 14 local space.
bool isBiWheelPage(int pageKind);
std::vector<Layer> paperLayers(int techniqueCode, int pageKind, bool housesShown, bool degreeScale);

// Legend keys (inner, outer) of a bi-wheel.
std::pair<const char*, const char*> legendKeys(int techniqueCode, int displayMode);

// The main window's caption for a drawing, with the technique's title.
QString composeCaption(int techniqueCode, const QString& title, const ChartRecord& chart1,
                       const ChartRecord& current, int timeFormat = 1);

struct ScreenDrawing {
  int techniqueCode = 1;
  int displayMode = 0;
  int wheelType = 1;
  Box box;  // the wheel's square on the image
  const ChartRecord* central = nullptr;
  const ChartRecord* outer = nullptr;
  // Charts A and B of the header lines (codes 20, 31, 32): the natal chart and slot 2; when not
  // given, the central and the outer chart.
  const ChartRecord* headerA = nullptr;
  const ChartRecord* headerB = nullptr;
  ColourSet set;
  WheelOptions options;
  ElementBarLayout elementBars;
  QString title;  // the technique title, for the caption
  const TransitTable* transits = nullptr;  // the path rings of the fast and slow transits
  const LunationTable* lunations = nullptr;  // the lunations on the natal wheel
  int lunationKey = 1;                       // the highlighted lunation, 1..12
};
struct ScreenResult {
  WheelImage image = WheelImage::IMMapaG;
  QString caption;
  SymbolBoxes centralBoxes, outerBoxes;
  QRect elementBox;
  // The comparison view's boxes of the second person's elements and of both house weights.
  QRect outerElementBox, houseWeightBox, outerHouseWeightBox;
};
// Draws the picture of a technique on a screen image.
ScreenResult drawScreen(Canvas& c, const ScreenDrawing& d);

struct PaperDrawing {
  int techniqueCode = 1;
  int pageKind = 1;
  int displayMode = 0;  // for the legend keys of a bi-wheel
  Box box;              // the wheel's box on the page, printer pixels
  const ChartRecord* central = nullptr;
  const ChartRecord* outer = nullptr;
  ColourSet paperSet;     // the scheme's paper set; the drawing works on its own copy
  WheelOptions options;   // options.coloured: the print setting "Colorido" in memory
  double aspect = 1.0;    // the printer's dpi x / dpi y, so that circles print round
  const TransitTable* transits = nullptr;  // the path rings of the fast and slow transits
  const LunationTable* lunations = nullptr;  // the lunations on the natal wheel
  int lunationKey = 1;
};
struct PaperResult {
  bool monochrome = false;
  Box wheel;  // the square the wheel was drawn in
  SymbolBoxes centralBoxes, outerBoxes;
};
// Draws the picture of a technique on a printed page. The drawing is monochrome when
// "Colorido" is off or the paper set has no colours; the scheme itself is never changed.
PaperResult drawPaper(Canvas& c, const PaperDrawing& d);

}  // namespace velorin
