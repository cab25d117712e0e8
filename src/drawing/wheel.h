#pragma once
// The chart wheel: zodiac band with sign symbols, house cusps, body symbols spread apart where
// they crowd, position labels on paper, aspect lines, and the outer ring of a second chart.
// Every layer is one operation on a canvas with the wheel's geometry, the chart, the colour set
// and the reference longitude (the central chart's Ascendant rounded to whole degrees).
#include <QRect>
#include <array>
#include <vector>

#include "chart/chart_record.h"
#include "drawing/colour_schemes.h"
#include "drawing/primitives.h"
#include "drawing/symbol_layout.h"

namespace velorin {

// Twenty entries; radii are scales in ten-thousandths of the half box:
// 0 ring mode, 1-2 box size, 3-6 box, 7-10 copy of the box, 11 outer and 12 inner radius of the
// zodiac band, 13 outer radius of chart 1's body ring, 14 outer radius of chart 2's ring,
// 15 inner radius of chart 1's ring (the aspect circle), 16 inner radius of chart 2's ring,
// 17-18 the printed degree scale, 19 where aspect lines end.
struct GeometriaRoda {
  std::array<int, 20> e{};
  Box box() const { return {e[3], e[4], e[5], e[6]}; }
  int width() const { return e[1]; }
  int height() const { return e[2]; }
};

// Screen geometry for wheel type 1..8 on a box.
GeometriaRoda MontaGeometria(int wheelType, const Box& box);
// Paper geometry for printed page kind 1..15; the box is made square in physical units with
// the printer's aspect ratio (dpi x / dpi y).
GeometriaRoda MontaGeometriaImpressao(int pageKind, Box box, int labelParts, bool degreeScale,
                                      double aspect = 1.0);

// Glyph font height (negative: pixels) for a layer kind 1..5 and a factor.
int TamanhoFonte(const GeometriaRoda& g, int kind, double factor);
int shadowOffset(int fontHeight);

// What the wheel shows, from the display and print settings.
struct WheelOptions {
  std::array<bool, kBodySlots> shown{};  // bodies 1..32 ("PlShow")
  bool plutoAlternative = false;         // "SbPlu"
  bool aspectsToAngles = true;           // "AspAscMC"
  bool housesShown = true;
  bool thickLines = true;
  bool coloured = true;    // "Colorido"
  int labelParts = 0;      // "LgPlan" bits on paper: 1 degrees, 2 sign, 4 minutes, 8 mark
  bool degreeScale = false;  // "Milim"
  bool localSpace = false;
  static WheelOptions defaults();
};

// The start of the sign holding the rounded reference: the frame every layer draws in.
double signFrame(double reference);
// The reference of a chart: its Ascendant rounded to whole degrees.
double wheelReference(const ChartRecord& chart);

// One body of the display list: its row (0 outer, 1 inner), true and display longitudes.
struct DisplayEntry {
  int body = 0;
  int row = 0;
  double longitude = 0;
  double display = 0;
};
using ListaExibicao = std::vector<DisplayEntry>;
// The selected bodies the chart computed, in longitude order, each at its own degree in the
// outer row; where their symbols go is the arrangement's to decide (arrangedSymbols).
ListaExibicao DistribuiCorpos(const ChartRecord& chart, const std::array<bool, kBodySlots>& shown);

// The label layout of a wheel variant (1 central, 2 outer, 3 local space) and label rows.
struct TabelaRotulos {
  double row1Radius = 1, row2Radius = 1, symbolSize = 1, labelSize = 1;
  std::array<double, 4> row1{}, row2{};  // degrees, sign, minutes, mark (0: not a piece)
};
TabelaRotulos tabelaRotulos(int variant, int rows);
int labelRows(int labelParts);

// Where a symbol was drawn: the main window shows a hint when the mouse is over it.
struct CaixaSimbolo {
  QRect box;
  int item = 0;  // body 1..32, or 33..44 for house 1..12
};
using SymbolBoxes = std::vector<CaixaSimbolo>;

void DesenhaFaixaZodiacal(Canvas& c, const GeometriaRoda& g, const ColourSet& set, double reference,
                          bool signSymbols, bool fillBackground, bool localSpace = false);
void DesenhaDiscoAspectos(Canvas& c, const GeometriaRoda& g, const ColourSet& set,
                          bool localSpace = false);
// House lines across chart 1's ring (chart 1) or chart 2's ring (chart 2).
void DesenhaCuspides(Canvas& c, const GeometriaRoda& g, const ChartRecord& chart,
                     const ColourSet& set, double reference, int ring,
                     Colour firstCuspColour = kNoColour);
void DesenhaMarcasCuspides(Canvas& c, const GeometriaRoda& g, const ChartRecord& chart,
                           const ColourSet& set, double reference);
void DesenhaRotulosCasas(Canvas& c, const GeometriaRoda& g, const ChartRecord& chart,
                         const ColourSet& set, double reference, SymbolBoxes* boxes);
// Where the symbols of a display list go on ring 1 (the central chart) or 2 (the outer chart),
// with the sizes they are drawn at: spread along the ring, then over inner tiers, so that no
// two boxes touch; a symbol off its degree has a pointer to the rim at its true longitude.
std::vector<PlacedSymbol> arrangedSymbols(Canvas& c, const GeometriaRoda& g,
                                          const ListaExibicao& list, double reference, int ring,
                                          const TabelaRotulos& labels, const WheelOptions& options);
void DesenhaCorpos(Canvas& c, const GeometriaRoda& g, const ListaExibicao& list,
                   const ColourSet& set, double reference, int ring, const TabelaRotulos& labels,
                   const WheelOptions& options, SymbolBoxes* boxes);
// One piece of a body's position label: its text, the point its ink is centred on, its font
// ("VLPq") height and colour, and the box its ink covers.
struct PecaRotulo {
  int body = 0;
  int part = 0;  // the label part: 1 degrees, 2 sign, 4 minutes, 8 mark
  QString text;
  QPointF at;
  int height = 0;
  Colour colour = 0;
  QRectF ink;
};
// The pieces of the position labels, laid out along each body's ray in reading order (from the
// rim inwards on the left half of the wheel, from the centre outwards on the right half) and
// moved apart where their ink would touch. Empty off paper or without label parts.
std::vector<PecaRotulo> pecasRotulos(Canvas& c, const GeometriaRoda& g, const ListaExibicao& list,
                                     const ChartRecord& chart, const ColourSet& set,
                                     double reference, int ring, const TabelaRotulos& labels,
                                     const WheelOptions& options);
void DesenhaPosicoes(Canvas& c, const GeometriaRoda& g, const ListaExibicao& list,
                     const ChartRecord& chart, const ColourSet& set, double reference, int ring,
                     const TabelaRotulos& labels, const WheelOptions& options);
// Adds the boxes of a ring's symbols and, on paper, of their position labels to the boxes the
// canvas keeps clear, so that the house and aspect lines drawn afterwards stop short of them.
void keepSymbolsClear(Canvas& c, const GeometriaRoda& g, const ListaExibicao& list,
                      const ChartRecord& chart, const ColourSet& set, double reference, int ring,
                      const TabelaRotulos& labels, const WheelOptions& options);
void DesenhaAspectos(Canvas& c, const GeometriaRoda& g, const ChartRecord& chart,
                     const ColourSet& set, double reference, const WheelOptions& options);
void DesenhaEscalaGraus(Canvas& c, const GeometriaRoda& g, const ColourSet& set);
// The year's twelve new moons and twelve full moons in two rings of the outer ring; `key`
// (1..12) is the highlighted lunation. Their boxes are symbol boxes 1..24 of the outer chart.
void DesenhaMarcasLunacao(Canvas& c, const GeometriaRoda& g, const ColourSet& set,
                          double reference, const std::array<double, 12>& newMoons,
                          const std::array<double, 12>& fullMoons, int key, bool coloured,
                          SymbolBoxes* boxes);

// A natal wheel complete: band, aspect circle, cusps, ticks, house numbers, bodies and aspects.
SymbolBoxes drawNatalWheel(Canvas& c, const Box& box, const ChartRecord& chart,
                           const ColourSet& set, const WheelOptions& options);

}  // namespace velorin
