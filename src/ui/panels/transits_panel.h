#pragma once
// The transits tab, PNTransitos: eleven speed buttons choose the presentation (daily, one fast
// body, one slow body), the grid DGTran shows the transit record against the twelve natal points,
// the labels under it the declination and natal house of the selected row. Below, the exact
// transits of the year from the prediction date, searched on a worker thread with a progress bar
// and a cancel button; a double-click on one moves the prediction date to its moment.
#include <QWidget>
#include <memory>

#include "chart/ephemeris.h"
#include "techniques/transits.h"
#include "ui/background_search.h"

class QButtonGroup;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace velorin {

// The grid DGTran: a picture of the transit record of the selected body, drawn by the widget.
class TransitGrid : public QWidget {
  Q_OBJECT
 public:
  explicit TransitGrid(QWidget* parent = nullptr);
  void setRecord(const TransitRecord* record, int code, int selectedBody, const ChartRecord* prediction);
  int selectedRow() const { return row_; }
  void selectRow(int row);
  // The text of the first column of a data row (body glyph, day or month).
  QString rowLabel(int row) const;
  int rowHeight() const;

 signals:
  void rowSelected(int row);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  const TransitRecord* record_ = nullptr;
  const ChartRecord* prediction_ = nullptr;
  int code_ = kDailyTransits;
  int body_ = 0;
  int row_ = 1;
};

class TransitsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TransitsPanel(QWidget* parent = nullptr);
  ~TransitsPanel() override;

  // Shows the table for the presentation of a selected body (0 daily, 1..10).
  void showTable(const TransitTable& table, int selectedBody, const ChartRecord& prediction);
  void applyLanguage();

  // The exact transits of a year: the request (its flags are made again on the worker) with the
  // ephemeris folder and calculation settings the worker thread sets for itself.
  struct YearSearch {
    ExactTransitRequest request;
    std::string ephemerisFolder;
    CalcSettings calc;
    std::string zoneText;  // the dates of the list are shown in it
  };
  void startYearSearch(const YearSearch& search);
  void cancelYearSearch();
  bool searching() const;
  const std::vector<ExactTransit>& exactTransits() const { return found_; }

 signals:
  // A speed button was pressed: tag 0..10.
  void bodyChosen(int selectedBody);
  // The user asked for the exact transits of the year from the prediction date.
  void yearSearchWanted();
  // A double-click on an exact transit: move the prediction date to that moment.
  void momentChosen(double jdUT);

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  void showRow(int row);
  void showSearchButtons(bool searching);
  void fillExactList();
  void layOut();

  TransitGrid* grid_;
  QButtonGroup* buttons_;
  QLabel* declination_;
  QLabel* house_;
  QLabel* declinationCaption_;
  QLabel* houseCaption_;
  std::array<QLabel*, 4> legend_{};
  QTableWidget* exact_;
  QPushButton* searchButton_;
  QPushButton* cancelButton_;
  QProgressBar* progress_;
  BackgroundSearch* search_;

  const TransitTable* table_ = nullptr;
  int selectedBody_ = 0;
  std::string zoneText_;
  std::vector<ExactTransit> found_;
  std::shared_ptr<std::vector<ExactTransit>> pending_;  // where the search under way leaves its list
};

}  // namespace velorin
