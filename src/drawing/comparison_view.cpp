#include "drawing/comparison_view.h"

#include <optional>

#include <QFontMetrics>
#include <algorithm>
#include <functional>

#include "drawing/chart_panels.h"
#include "drawing/glyphs.h"
#include "drawing/table_pictures.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

const char* const kUiFont = "DejaVu Sans";
constexpr Colour kTitleColour = 0x303030;
constexpr Colour kHeaderText = 0xE6E6E6;
constexpr int kTitleLine = 18;
// The analysis table: one header column (house) and widths 33, 37, 90, 90; one header row of
// 19 pixels and the four relationship houses of 18.
constexpr int kAnalysisWidth = 33 + 37 + 90 + 90;
constexpr int kAnalysisHeight = 19 + 4 * 18;
constexpr int kElementsWidth = 70, kHousesWidth = 52, kBoxGap = 4;
constexpr int kBoxesHeight = kTitleLine + kAnalysisHeight;

// A text in a box, its face made smaller until it fits the box's width (down to 7 pixels).
void fittedText(Canvas& c, int alignment, const QRect& r, const QString& text, int pixels,
                int style, Colour colour) {
  for (;; --pixels) {
    DefineFonte(c, kUiFont, -pixels, style, colour);
    if (pixels <= 7 || textExtent(c, text).width() <= r.width() - 2) break;
  }
  TextoNaCaixa(c, alignment, {r.left(), r.top(), r.right(), r.bottom()}, text, 0, false, true);
}

// A box title over up to two lines (a long one breaks after its "/ ").
void boxTitle(Canvas& c, const QRect& r, const QString& text) {
  DefineFonte(c, kUiFont, -11, kBold, kTitleColour);
  c.painter.setPen(toQColor(kTitleColour));
  c.painter.drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

// Body glyphs side by side, centred in a cell, smaller when many share it.
void glyphRow(Canvas& c, const QRect& cell, const std::vector<int>& bodies, bool alternativePluto) {
  if (bodies.empty()) return;
  const int n = static_cast<int>(bodies.size());
  const int step = std::min(15, (cell.width() - 4) / n);
  const int pixels = std::min(15, step);
  int x = cell.left() + (cell.width() - step * n) / 2;
  for (int body : bodies) {
    // The body colours are made for the dark wheel: darker here, on the light rows.
    DefineFonte(c, kFontSymbols, -pixels, 0, darken(CorCorpo(body, Surface::Screen), 80));
    textCentredAt(c, QPointF(x + step / 2.0, cell.top() + cell.height() / 2.0),
                  QString(bodyGlyph(body, alternativePluto)));
    x += step;
  }
}

void drawAnalysis(Canvas& c, const QRect& r, int person, const ChartRecord& chart,
                  const BodyInts& otherInThis, bool alternativePluto) {
  const QString other = person == 1 ? " 2" : " 1";
  fittedText(c, 1, QRect(r.left(), r.top(), r.width() * 2 / 3, kTitleLine - 2),
             textOf("Analise por casas"), 11, kBold, kTitleColour);
  fittedText(c, 2, QRect(r.left() + r.width() * 2 / 3, r.top(), r.width() / 3, kTitleLine - 2),
             textOf("Mapa") + " " + QString::number(person), 11, 0, kTitleColour);
  tIMGrid g;
  g.left = r.left();
  g.top = r.top() + kTitleLine;
  g.columnList = "001033037090090";
  g.rowList = "001019018018018018";
  g.lineColour = 0x808080;
  g.boxColour = 0xC0C0C0;
  g.bandColour1 = g.bandColour2 = 0x303030;
  g.row1a = g.row1b = 0xB0B0B0;
  g.row2a = g.row2b = 0;
  drawTablePicture(c, g);
  auto inner = [&](int column, int row) { return tableCell(g, column, row).adjusted(1, 1, 0, 0); };
  const QString headers[4] = {textOf("Casa"), textOf("Pond"),
                              textOf("Plan Mp") + " " + QString::number(person),
                              textOf("Plan Mp") + other};
  for (int column = 0; column < 4; ++column)
    fittedText(c, 0, inner(column, 0), headers[column], 10, kBold, kHeaderText);
  const auto rows = houseAnalysis(chart, otherInThis);
  for (int i = 0; i < 4; ++i) {
    const HouseAnalysisRow& row = rows[at(i)];
    fittedText(c, 0, inner(0, i + 1), QString::number(row.house), 11, kBold, kHeaderText);
    fittedText(c, 0, inner(1, i + 1), QString::number(row.weight), 11, kBold, 0x800080);
    glyphRow(c, inner(2, i + 1), row.own, alternativePluto);
    glyphRow(c, inner(3, i + 1), row.other, alternativePluto);
  }
}

// A titled box of bars: the title on top, the bars in a sunken well under it.
QRect barBox(Canvas& c, const QRect& r, const char* key, int bars, int gap,
             const std::function<QRect(Canvas&, const ElementBarLayout&)>& draw) {
  boxTitle(c, QRect(r.left(), r.top(), r.width(), 30), textOf(key));
  const int top = r.top() + 32;
  const Box well{r.left(), top, r.right(), r.bottom()};
  fillRect(c, well, 0xB0B0B0);
  Moldura3D(c, well, 1);
  ElementBarLayout l;
  l.barWidth = std::max(6, (r.width() - 12 - gap) / bars);
  l.left = r.left() + (r.width() - (bars * l.barWidth + gap)) / 2;
  l.top = top + 5;
  l.height = r.bottom() - 4 - l.top;
  const QRect drawn = draw(c, l);
  // The mouse-over finds the box even when no bar was drawn.
  return drawn.isEmpty() ? r : drawn;
}

void drawLegend(Canvas& c, const QRect& r, const ColourSet& set) {
  const char* keys[2] = {"Radical", "Parceiro"};
  const Colour fills[2] = {set.chartBackground, set.bodyBackground};
  for (int i = 0; i < 2; ++i) {
    const int y = r.top() + 4 + i * 30;
    const Box ring{r.left() + 2, y, r.left() + 24, y + 22};
    Elipse(c, 10000, ring, 1, set.houseLine, fills[i]);
    Elipse(c, 7400, ring, 1, set.houseLine, kNoColour, kSolid, kBrushClear);
    if (i == 1) Elipse(c, 4800, ring, 1, set.houseLine, kNoColour, kSolid, kBrushClear);
    fittedText(c, 1, QRect(r.left() + 30, y, r.width() - 30, 22), textOf(keys[i]), 12, kBold,
               kTitleColour);
  }
}

}  // namespace

ComparisonLayout comparisonLayout(int side, bool gridsBeside) {
  ComparisonLayout l;
  const int margin = 4, gap = 6;
  // The grids' cells grow with the wheels from their least size.
  l.interAspectCell = l.overlayRow = std::clamp(side / 22, 18, 26);
  for (std::size_t i = 0; i < l.overlayColumns.size(); ++i)
    l.overlayColumns[i] = l.overlayColumns[i] * l.overlayRow / 18;
  const int boxes = kAnalysisWidth + kBoxGap + kElementsWidth + kBoxGap + kHousesWidth;
  const int column = std::max(side + 6, boxes);
  const int lefts[2] = {margin, margin + column + gap};
  const int boxesTop = margin + side + 8;
  for (int n = 0; n < 2; ++n) {
    const int left = lefts[n] + (column - side - 6) / 2;
    l.wheel[at(n)] = {left, margin, left + side - 1, margin + side - 1};
    const int x = lefts[n] + (column - boxes) / 2;
    l.analysis[at(n)] = QRect(x, boxesTop, kAnalysisWidth + 1, kBoxesHeight);
    l.elements[at(n)] = QRect(x + kAnalysisWidth + kBoxGap, boxesTop, kElementsWidth, kBoxesHeight);
    l.houses[at(n)] = QRect(l.elements[at(n)].right() + 1 + kBoxGap, boxesTop, kHousesWidth, kBoxesHeight);
  }
  const int grid = 13 * l.interAspectCell;
  const int overlayWidth = l.overlayColumns[0] + l.overlayColumns[1] + l.overlayColumns[2];
  const int boxesBottom = boxesTop + kBoxesHeight;
  if (gridsBeside) {
    // A wide window: the grids in a third column beside the wheels, the inter-aspects above the
    // legend and the house overlays.
    const int x = lefts[1] + column + 3 * gap;
    l.interAspects = QRect(x, margin, grid + 1, kTitleLine + grid + 1);
    l.legend = QRect(x, l.interAspects.bottom() + 8, std::max(160, grid + 1), 64);
    l.overlayGrid = QRect(x, l.legend.bottom() + 8 + kTitleLine, overlayWidth, 13 * l.overlayRow);
    l.size = QSize(x + std::max(grid + 1, std::max(l.legend.width(), overlayWidth)) + margin,
                   std::max(boxesBottom, l.overlayGrid.bottom()) + 1 + margin);
    return l;
  }
  const int gridTop = boxesBottom + 12;
  l.interAspects = QRect(margin, gridTop, grid + 1, kTitleLine + grid + 1);
  l.overlayGrid = QRect(lefts[1], gridTop + kTitleLine, overlayWidth, 13 * l.overlayRow);
  const int legendLeft = l.interAspects.right() + 16;
  l.legend = QRect(legendLeft, gridTop + kTitleLine, std::max(60, lefts[1] - gap - legendLeft), 64);
  l.size = QSize(lefts[1] + column + margin,
                 std::max(l.interAspects.bottom(), l.overlayGrid.bottom()) + 1 + margin);
  return l;
}

ComparisonLayout comparisonLayoutFor(QSize room) {
  // The larger wheels of the two arrangements that show everything in the room; when nothing
  // fits, the grids under wheels as wide as the room allows, to be scrolled to.
  std::optional<ComparisonLayout> best;
  for (bool beside : {false, true})
    for (int side = 240; side <= 1200; side += 10) {
      const ComparisonLayout l = comparisonLayout(side, beside);
      if (l.size.width() > room.width() || l.size.height() > room.height()) break;
      if (!best || side > best->wheel[0].width()) best = l;
    }
  return best ? *best : comparisonLayout(std::clamp((room.width() - 14) / 2 - 6, 240, 390), false);
}

std::array<HouseAnalysisRow, 4> houseAnalysis(const ChartRecord& person, const BodyInts& otherInThis) {
  std::array<HouseAnalysisRow, 4> rows;
  for (std::size_t i = 0; i < 4; ++i) {
    HouseAnalysisRow& row = rows[i];
    row.house = kRelationshipHouses[i];
    row.weight = person.houseWeights[at(row.house)];
    for (int body = 1; body <= 12; ++body) {
      if (person.positions.computed[at(body)] && person.house[at(body)] == row.house)
        row.own.push_back(body);
      if (otherInThis[at(body)] > 0 && overlayHouse(otherInThis[at(body)]) == row.house)
        row.other.push_back(body);
    }
  }
  return rows;
}

ComparisonResult drawComparison(Canvas& c, const ComparisonDrawing& d) {
  ComparisonResult out;
  out.layout = d.layout ? *d.layout : comparisonLayout(d.wheelSide, false);
  if (!d.first || !d.second) return out;
  const ComparisonLayout& l = out.layout;
  c.painter.setRenderHint(QPainter::Antialiasing, true);
  c.painter.setRenderHint(QPainter::TextAntialiasing, true);
  fillRect(c, {0, 0, l.size.width() - 1, l.size.height() - 1}, 0xC0C0C0);
  const ChartRecord* persons[2] = {d.first, d.second};
  const BodyInts* otherIn[2] = {&d.overlays.secondInFirst, &d.overlays.firstInSecond};
  for (int n = 0; n < 2; ++n) {
    ScreenDrawing w;
    w.techniqueCode = kComparisonTechnique;
    w.displayMode = 5;
    w.wheelType = n == 0 ? 7 : 8;
    w.box = l.wheel[at(n)];
    w.central = persons[n];
    w.set = d.set;
    w.options = d.options;
    w.title = d.title;
    ScreenResult drawn = drawScreen(c, w);
    if (n == 0) {
      out.screen.image = drawn.image;
      out.screen.centralBoxes = drawn.centralBoxes;
    } else {
      // The second wheel's bodies are the outer chart's; so are its house labels.
      for (const CaixaSimbolo& box : drawn.centralBoxes) out.screen.outerBoxes.push_back(box);
      for (const CaixaSimbolo& box : drawn.outerBoxes) out.screen.outerBoxes.push_back(box);
    }
    const ChartRecord& chart = *persons[n];
    drawAnalysis(c, l.analysis[at(n)], n + 1, chart, *otherIn[n], d.options.plutoAlternative);
    const QRect elements = barBox(c, l.elements[at(n)], "Elementos/ Dign", 7, 2,
                                  [&](Canvas& canvas, const ElementBarLayout& bars) {
                                    return ElementBars(canvas, chart.elementSums, kNoColour, bars);
                                  });
    const QRect houses = barBox(c, l.houses[at(n)], "Casas", 3, 0,
                                [&](Canvas& canvas, const ElementBarLayout& bars) {
                                  return houseGroupBars(canvas, chart, kNoColour, bars);
                                });
    (n == 0 ? out.screen.elementBox : out.screen.outerElementBox) = elements;
    (n == 0 ? out.screen.houseWeightBox : out.screen.outerHouseWeightBox) = houses;
  }
  out.screen.caption = composeCaption(kComparisonTechnique, d.title, *d.first, *d.second);

  // Person 1's bodies down the side, person 2's across the top.
  const int cell = l.interAspectCell;
  fittedText(c, 1, QRect(l.interAspects.left(), l.interAspects.top(), l.interAspects.width(), kTitleLine - 2),
             textOf("InteraspRadParceiro"), 11, kBold, kTitleColour);
  drawAspectGrid(c, *d.second, AspectTab::InterAspects,
                 QRect(l.interAspects.left(), l.interAspects.top() + kTitleLine, 13 * cell, 13 * cell),
                 cell, 12, 12, false);
  drawLegend(c, l.legend, d.set);
  return out;
}

OverlayCell overlayCell(const HouseOverlays& o, int row, int column) {
  if (row == 0) {
    const char* keys[3] = {"Plan", "P1>C2", "P2>C1"};
    return {column >= 0 && column < 3 ? textOf(keys[column]) : QString(), false, kHeaderText};
  }
  if (row < 1 || row > 32) return {};
  if (column == 0) return {QString(bodyGlyph(row)), true, CorCorpo(row, Surface::Screen)};
  const BodyInts& codes = column == 1 ? o.firstInSecond : o.secondInFirst;
  if (column != 1 && column != 2) return {};
  return {houseLabel(codes[at(row)]), false, 0xFFFFFF};
}

void drawOverlayGrid(Canvas& c, const HouseOverlays& o, const QRect& box, int rowHeight,
                     const std::array<int, 3>& widths) {
  const int rows = box.height() / std::max(1, rowHeight);
  for (int row = 0; row < rows && row <= 32; ++row) {
    int x = box.left();
    for (int column = 0; column < 3; ++column) {
      const QRect r(x, box.top() + row * rowHeight, widths[at(column)], rowHeight);
      const bool header = row == 0 || column == 0;
      fillRect(c, {r.left(), r.top(), r.right(), r.bottom()}, header ? 0x303030 : 0x505050);
      frameRect(c, {r.left(), r.top(), r.right(), r.bottom()}, 0x808080);
      const OverlayCell cell = overlayCell(o, row, column);
      if (cell.glyph) {
        DefineFonte(c, kFontSymbols, -std::max(8, rowHeight - 4), 0, cell.colour);
        textCentredAt(c, QRectF(r).center(), cell.text);
      } else if (!cell.text.isEmpty()) {
        fittedText(c, 0, r.adjusted(1, 1, 0, 0), cell.text, std::min(13, rowHeight - 5), kBold,
                   cell.colour);
      }
      x += widths[at(column)];
    }
  }
}

}  // namespace velorin
