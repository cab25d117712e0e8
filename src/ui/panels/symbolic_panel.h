#pragma once
// The symbolic directions' page of the result tabs: the four arcs of the year of life at the
// prediction date (degree per year, Sun's step, solar arc, Naibod), the key in force marked and
// signed by the direction, and the exact aspects that the directed places make to the natal
// points in the year.
#include <QWidget>
#include <array>

#include "chart/chart_record.h"
#include "techniques/progressions.h"

class QLabel;

namespace velorin {

class PerfectionList;

class SymbolicPanel : public QWidget {
  Q_OBJECT
 public:
  explicit SymbolicPanel(QWidget* parent = nullptr);
  // `key` 53..56, `sign` +1 direct or -1 converse.
  void showArcs(const SymbolicArcs& arcs, int key, int sign, const ChartRecord& directed,
                const std::vector<Perfection>& perfections);
  void applyLanguage();
  // The text of the arc of key 53..56 as shown.
  QString arcText(int key) const;
  PerfectionList* perfections() const { return perfections_; }

 signals:
  void momentChosen(double jdUT);

 private:
  void showValues();

  QLabel* title_;
  std::array<QLabel*, 4> names_{};
  std::array<QLabel*, 4> values_{};
  QLabel* direction_;
  QLabel* perfectionsTitle_;
  PerfectionList* perfections_;
  SymbolicArcs arcs_;
  int key_ = kDegreePerYear;
  int sign_ = 1;
};

}  // namespace velorin
