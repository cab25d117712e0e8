#pragma once
// The primary directions tab, PNPrimarias: the natal wheel IMPrim, the two lists of directions
// about the age at the prediction date (DGPrimLuminares: those of the Sun, Moon, Ascendant and
// Midheaven; DGPrimPlanetas: Mercury to Pluto among themselves), each row with its significator,
// aspect and promissor, direct or converse motion, mundane house, date, age and a bar placing it
// in the three-year window, and the mirror DGEspelho of every body's semi-arcs, own cusp distance
// and proportion. A double click on a direction moves the prediction date to its moment.
#include <QWidget>
#include <vector>

#include "chart/chart_record.h"
#include "techniques/primary_directions.h"
#include "ui/panels/painted_grid.h"

class QLabel;

namespace velorin {

class ImageControl;

// DGPrimLuminares or DGPrimPlanetas: a band ("Sig-Prom" and the window label " <  month year  >")
// over the column titles, then one row per direction.
class DirectionGrid : public PaintedGrid {
  Q_OBJECT
 public:
  DirectionGrid(QWidget* parent, const char* name, const char* sigPromName, const char* windowName);
  // `natal`: the dates are shown in its zone and calendar; `window`: the window label's text.
  void setDirections(const std::vector<PrimaryDirection>& directions, const BirthData& natal,
                     const QString& window);
  void applyLanguage();
  const PrimaryDirection* direction(int row) const;
  QString dateText(int row) const;
  QString windowLabel() const;
  QString columnTitle(int column) const override;
  QString cellText(int row, int column) const override;

 protected:
  void drawHeader(Canvas& c) override;
  void drawRow(Canvas& c, int row) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<PrimaryDirection> directions_;
  BirthData natal_;
  QLabel* sigProm_;
  QLabel* window_;
};

// DGEspelho: the natal mirror, bodies 1..12. A body that never rises or sets at the birth
// latitude has semi-arcs that mean nothing: their cells are grey italics and say why.
class MirrorGrid : public PaintedGrid {
  Q_OBJECT
 public:
  static constexpr int kColumns = 12;
  explicit MirrorGrid(QWidget* parent);
  void setMirror(const std::array<MirrorRow, 13>& mirror);
  // The text of a cell as drawn (row 1..12 for bodies 1..12, column 1..11); column 0 shows the
  // body's glyph and reads as its name.
  QString cellText(int row, int column) const override;
  QString columnTitle(int column) const override;
  // The tip of a cell: why a circumpolar body's semi-arcs are greyed, else empty.
  QString tipAt(QPoint point) const;

 protected:
  void drawHeader(Canvas& c) override;
  void drawRow(Canvas& c, int row) override;
  bool event(QEvent* event) override;

 private:
  std::array<MirrorRow, 13> mirror_{};
  bool shown_ = false;
};

class PrimaryPanel : public QWidget {
  Q_OBJECT
 public:
  explicit PrimaryPanel(QWidget* parent = nullptr);
  // The directions of the last computation, the natal chart and the prediction chart (its date
  // names the window).
  void showDirections(const PrimaryDirections& directions, const ChartRecord& natal,
                      const ChartRecord& prediction);
  void applyLanguage();
  ImageControl* wheel() const { return wheel_; }
  DirectionGrid* list(int index) const { return lists_[index == 0 ? 0 : 1]; }
  MirrorGrid* mirror() const { return mirror_; }

 signals:
  void momentChosen(double jdUT);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  ImageControl* wheel_;
  DirectionGrid* lists_[2];
  MirrorGrid* mirror_;
};

// The window label of a month and year: " <  text  >", one blank more either side unless the
// text is 14 characters long.
QString primaryWindowLabel(const QString& monthYear);

}  // namespace velorin
