#pragma once
// The midpoints tab, TSPtMedios: the twelve focus buttons (BTPMedSol .. BTPMedPlu, BTPMedAsc,
// BTPMedMC), the grid DGPtMed of the focus's midpoints with each main point and their aspects to
// the twelve natal points, and the detail of the selected midpoint (its two points, declination
// and natal house).
#include <QWidget>
#include <vector>

#include "techniques/midpoints_harmonics_stars.h"

class QButtonGroup;
class QLabel;

namespace velorin {

class MidpointGrid : public QWidget {
  Q_OBJECT
 public:
  explicit MidpointGrid(QWidget* parent = nullptr);
  void setMidpoints(const std::vector<Midpoint>* rows);
  void selectRow(int row);  // 1..12; the header row selects the first
  int selectedRow() const { return row_; }

 signals:
  void rowSelected(int row);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  const std::vector<Midpoint>* rows_ = nullptr;
  int row_ = 1;
};

class MidpointsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit MidpointsPanel(QWidget* parent = nullptr);
  // The midpoints of the focus point (1..12) with the twelve main points.
  void showMidpoints(const std::vector<Midpoint>& rows, int focus);
  void clear();
  void applyLanguage();
  int focus() const { return focus_; }
  const std::vector<Midpoint>& rows() const { return rows_; }
  MidpointGrid* grid() const { return grid_; }

 signals:
  // A focus button pressed: the midpoints of that point are wanted.
  void focusChosen(int focus);

 private:
  void showRow(int row);

  QButtonGroup* buttons_;
  MidpointGrid* grid_;
  QLabel *first_, *second_, *declinationCaption_, *declination_, *houseCaption_, *house_;
  std::vector<Midpoint> rows_;
  int focus_ = 1;
};

}  // namespace velorin
