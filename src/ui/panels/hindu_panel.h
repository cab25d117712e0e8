#pragma once
// The Hindu panel, PNHindu, shown instead of the wheel's result pages in the Hindu zodiac: the
// nakshatra grid DGHindu (each body's nakshatra, pada and the nakshatra's lord) and the page
// control PCResultHindu with the planetary relationships (DGRelacionamentos, chosen on the tab set
// TSetRelPlanetarios: compound, temporal, natural), the Hindu coordinates (DGCoordH) with each
// body's Hindu house, the houses (DGCasasH: cusp, the house's start 15° before it, its ruler and
// weight) and the chart's aspects.
#include <QWidget>
#include <functional>

#include "chart/chart_record.h"
#include "chart/chart_settings.h"
#include "chart/hindu_tables.h"
#include "ui/panels/painted_grid.h"

class QHBoxLayout;
class QTabBar;
class QTabWidget;

namespace velorin {

class VedicPages;

// One cell of the panel's grids: a text or a glyph, its colour and, where set, its ground; a
// glyph's cell says what it stands for to a screen reader.
struct HinduCell {
  QString text;
  bool glyph = false;
  Colour colour = 0x303030;
  Colour ground = kNoColour;
  QString spoken = {};
};

// A grid whose cells come from a function of (row, column); row 0 is the header.
class HinduGrid : public PaintedGrid {
  Q_OBJECT
 public:
  using Cells = std::function<HinduCell(int row, int column)>;
  HinduGrid(QWidget* parent, const char* name, std::vector<int> widths, int rows, Cells cells);
  HinduCell at(int row, int column) const { return cells_(row, column); }
  QString columnTitle(int column) const override;
  QString cellText(int row, int column) const override;

 protected:
  void drawHeader(Canvas& c) override;
  void drawRow(Canvas& c, int row) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void drawCell(Canvas& c, const Box& box, const HinduCell& cell);
  Cells cells_;
  int rows_;
};

class HinduPanel : public QWidget {
  Q_OBJECT
 public:
  explicit HinduPanel(QWidget* parent = nullptr);
  // The tables of a chart in the Hindu zodiac; nullptr clears the grids. The dashas in force
  // are those at `at` (jdUT; 0 now), the Indian charts and the dasha year as `settings` say.
  void showChart(const ChartRecord* chart, double at = 0, const TechniqueSettings& settings = {});
  void applyLanguage();
  HinduGrid* nakshatras() const { return nakshatras_; }
  HinduGrid* relationships() const { return relationships_; }
  HinduGrid* coordinates() const { return coordinates_; }
  HinduGrid* houses() const { return houses_; }
  QTabBar* relationTabs() const { return relationTabs_; }
  QTabWidget* pages() const { return pages_; }
  VedicPages* vedic() const { return vedic_; }
  // The Jyotish page is the one shown.
  bool showsJyotish() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  HinduCell nakshatraCell(int row, int column) const;
  HinduCell relationshipCell(int row, int column) const;
  HinduCell coordinateCell(int row, int column) const;
  HinduCell houseCell(int row, int column) const;

  const ChartRecord* chart_ = nullptr;
  HinduTables tables_;
  HinduGrid *nakshatras_, *relationships_, *coordinates_, *houses_;
  QWidget* aspects_;
  QTabBar* relationTabs_;
  QTabWidget* pages_;
  VedicPages* vedic_;
  QWidget* nakshatraPage_;
  QHBoxLayout* row_;
};

}  // namespace velorin
