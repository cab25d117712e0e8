#pragma once
// DGProgRev: the return Ascendant progression of a solar return, one row per exact aspect of the
// moving Ascendant to a body of the return chart, by date: the date (in the return chart's zone
// and calendar), the house the aspect point lies in, the aspect and the body. The header row
// ("Data", "Casa" and "Aspecto" over the last two columns) stays while the rows scroll.
#include <QWidget>

#include "chart/chart_record.h"
#include "chart/return_progression.h"

class QLabel;
class QScrollBar;

namespace velorin {

class ReturnProgressionGrid : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 19;
  static constexpr int kColumnWidths[4] = {100, 39, 30, 29};

  explicit ReturnProgressionGrid(QWidget* parent = nullptr);
  void showTable(const ReturnProgressionTable& table, const ChartRecord& chart);
  void applyLanguage();
  // Rows with the header: the table's count + 1.
  int rowCount() const { return static_cast<int>(table_.size()) + 1; }
  // The date shown in row `row` (1-based), as drawn.
  QString dateText(int row) const;
  int firstRow() const;  // the first table row shown under the header

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void updateScrollBar();
  int gridWidth() const;

  QScrollBar* scroll_;
  QLabel* aspectHeader_;
  ReturnProgressionTable table_;
  BirthData chart_;
};

}  // namespace velorin
