#pragma once
// The lunations tab, PNLunacoes: the annual lunation table from the prediction date, the new
// Moons or the full Moons (tab set TSetLunacao), in the grid DGLunacao against the twelve
// natal points, and the detail panel PNDadosLunacao of the selected lunation (longitude, natal
// house, date, the Moon's latitude with its side, and the eclipse at that lunation, if any).
#include <QWidget>

#include "chart/chart_record.h"
#include "techniques/lunations.h"

class QLabel;
class QTabBar;

namespace velorin {

class LunationGrid : public QWidget {
  Q_OBJECT
 public:
  explicit LunationGrid(QWidget* parent = nullptr);
  void setHalf(const std::array<Lunation, 12>* half, const ChartRecord* prediction);
  void selectRow(int row);
  int selectedRow() const { return row_; }
  // The month name of a row's lunation in the prediction chart's zone and calendar.
  QString rowLabel(int row) const;

 signals:
  void rowSelected(int row);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  const std::array<Lunation, 12>* half_ = nullptr;
  const ChartRecord* prediction_ = nullptr;
  int row_ = 1;
};

class LunationsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit LunationsPanel(QWidget* parent = nullptr);
  void showTable(const LunationTable& table, const ChartRecord& prediction);
  void applyLanguage();
  // 0 the new Moons, 1 the full Moons.
  int half() const;
  int selectedLunation() const;

 signals:
  // The lunation marked on the wheel changed (1..12).
  void lunationSelected(int key);

 private:
  void showRow(int row);
  void layOut();

  QTabBar* halves_;
  LunationGrid* grid_;
  QLabel* title_;
  QLabel *longitudeCaption_, *longitude_, *houseCaption_, *house_, *dateCaption_, *date_,
      *latitudeCaption_, *latitude_, *eclipse_;
  const LunationTable* table_ = nullptr;
  const ChartRecord* prediction_ = nullptr;
};

}  // namespace velorin
