#pragma once
// The conjunction development "PNDesenvCj": the aspects among Mars..Pluto over 31 dates in the
// grid DGConj (a row per pair, a column per date, and the Moon's phases for daily steps), the
// month labels of DGCabConj above it, its own date panel PNDataConj and the interval menu
// PopupMenuConj. Selecting a cell names its date and the two bodies' places.
#include <QWidget>

#include "chart/chart_record.h"
#include "techniques/conjunctions.h"
#include "ui/panels/painted_grid.h"

class QLabel;
class QMenu;

namespace velorin {

class PredictionDatePanel;
struct PredictionState;

class DevelopmentGrid : public PaintedGrid {
  Q_OBJECT
 public:
  explicit DevelopmentGrid(QWidget* parent);
  void setTable(const DevelopmentTable* table, const ChartRecord* chart);
  // Column c >= 1 shows step c - 1 and the change to step c.
  int columnAt(int x) const;
  // The pair's names, and the aspect of each step; the dates as column titles.
  QString columnTitle(int column) const override;
  QString cellText(int row, int column) const override;

 signals:
  void cellSelected(int step, int pairRow);

 protected:
  void drawHeader(Canvas& c) override;
  void drawRow(Canvas& c, int row) override;
  Colour rowGround() const override { return 0xC0C0C0; }
  void mousePressEvent(QMouseEvent* event) override;

 private:
  const DevelopmentTable* table_ = nullptr;
  const ChartRecord* chart_ = nullptr;
};

// The month labels over the development: one per two dates.
class DevelopmentHeader : public PaintedGrid {
  Q_OBJECT
 public:
  explicit DevelopmentHeader(QWidget* parent);
  void setTable(const DevelopmentTable* table, const ChartRecord* chart);
  QString columnTitle(int column) const override;

 protected:
  void drawHeader(Canvas& c) override;
  void drawRow(Canvas&, int) override {}

 private:
  const DevelopmentTable* table_ = nullptr;
  const ChartRecord* chart_ = nullptr;
};

class DevelopmentPanel : public QWidget {
  Q_OBJECT
 public:
  DevelopmentPanel(PredictionState& state, QWidget* parent = nullptr);
  void applyLanguage();
  // Shows the table of the chart (slot 2) and sets its date panel up.
  void showTable(const DevelopmentTable& table, ChartRecord& chart, const ChartRecord& natal,
                 int dateOrder);
  PredictionDatePanel* datePanel() const { return date_; }
  DevelopmentGrid* grid() const { return grid_; }
  QMenu* intervalMenu() const { return menu_; }

 signals:
  // An interval chosen in the menu (1, 3, 7 or 30 days).
  void intervalChosen(int interval);

 private:
  void showCell(int step, int pairRow);
  void layOut();

  const DevelopmentTable* table_ = nullptr;
  const ChartRecord* chart_ = nullptr;
  PredictionDatePanel* date_;
  DevelopmentHeader* header_;
  DevelopmentGrid* grid_;
  QLabel* legend_[3];  // the date and the two bodies of the cell selected
  QMenu* menu_;
};

}  // namespace velorin
