#pragma once
// The secondary progressions tab, PNSecundarias: the wheel IMSecundarias with its chart chosen by
// TSetMapasSec (natal, progressed or pre-natal chart, slots 1..3), the body rows of the two
// halves against the natal points (header DGCabecBasicas, grids DGBasicasPro and DGBasicasPre,
// each aspect cell shaded by its motion), the progressed Moon month by month (header DGCabecLua,
// grids DGLuaPro and DGLuaPre: the Moon's natal house and, for each natal point it aspects in
// the year, the aspect's colour from month to month), and the exact aspects of the year.
#include <QWidget>

#include "chart/chart_record.h"
#include "techniques/progressions.h"

class QLabel;
class QScrollArea;
class QTabBar;

namespace velorin {

class ImageControl;
class PerfectionList;

// DGCabecBasicas (header alone) or DGBasicasPro / DGBasicasPre (the eleven body rows of a half).
class ProgressedBodiesGrid : public QWidget {
  Q_OBJECT
 public:
  ProgressedBodiesGrid(QWidget* parent, const char* name, bool header);
  void setHalf(const ProgressionHalf* half);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  bool header_;
  const ProgressionHalf* half_ = nullptr;
};

// DGCabecLua (header alone: the months) or DGLuaPro / DGLuaPre (the Moon's house row and one row
// per natal point in the half's Moon aspect list).
class ProgressedMoonGrid : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMonths = 13;  // columns: the months of the year and the next birthday

  ProgressedMoonGrid(QWidget* parent, const char* name, bool header);
  void setHalf(const ProgressionHalf* half, double predictionJd, const BirthData& prediction);
  // The month name of a column 1..13, from its own row's date in the prediction chart's zone
  // and calendar.
  QString monthLabel(int column) const;
  int rows() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void resizeToRows();

  bool header_;
  const ProgressionHalf* half_ = nullptr;
  double predictionJd_ = 0;
  BirthData prediction_;
};

class ProgressionsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressionsPanel(QWidget* parent = nullptr);
  // The table of the last progressions, the prediction chart (slot 2) and the exact aspects.
  void showTable(const ProgressionTable& table, const ChartRecord& prediction,
                 const std::vector<Perfection>& perfections);
  void applyLanguage();
  ImageControl* wheel() const { return wheel_; }
  // The slot the wheel shows: 1 natal, 2 progressed, 3 pre-natal.
  int wheelSlot() const;
  PerfectionList* perfections() const { return perfections_; }

 signals:
  void wheelSlotChosen(int slot);
  void momentChosen(double jdUT);

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  void layOut();
  // Places the grids in the scrolled area, the Moon's beside the bodies' or below them; returns
  // the height they take.
  int placeGrids(int sideLabel, bool beside);

  QTabBar* charts_;
  ImageControl* wheel_;
  PerfectionList* perfections_;
  QLabel* perfectionsTitle_;
  QScrollArea* scroll_;
  QWidget* content_;
  QLabel *bodiesTitle_, *bodiesPro_, *bodiesPre_, *moonPro_, *moonPre_;
  ProgressedBodiesGrid *bodiesHeader_, *bodiesProGrid_, *bodiesPreGrid_;
  ProgressedMoonGrid *moonHeader_, *moonProGrid_, *moonPreGrid_;
};

}  // namespace velorin
