#pragma once
// The exact aspects that progressed or directed places make to the natal points in the year of
// the prediction date: one row each, by date (in the technique chart's zone and calendar), with
// the progressed or directed body, the aspect and the natal point. A double click moves the
// prediction date to that day.
#include <QTableWidget>
#include <vector>

#include "chart/chart_record.h"
#include "techniques/progressions.h"

namespace velorin {

class PerfectionList : public QTableWidget {
  Q_OBJECT
 public:
  PerfectionList(QWidget* parent, const char* name);
  // `chart`: the technique chart whose zone and calendar the dates follow.
  void showPerfections(const std::vector<Perfection>& perfections, const ChartRecord& chart);
  void applyLanguage();
  // The date text of row `row` as shown.
  QString dateText(int row) const;

 signals:
  void momentChosen(double jdUT);

 private:
  void fill();

  std::vector<Perfection> perfections_;
  BirthData birth_;
};

}  // namespace velorin
