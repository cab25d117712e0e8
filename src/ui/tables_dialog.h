#pragma once
// TfTabelas, the astrological tables: for the coming 380 days, the moments at which the
// transiting Moon makes the aspects of one kind of hair-care table to a natal body, listed on
// the clocks of the chart's place (each in the zone in force then) or in a zone chosen, with
// their count, first and last dates, and printed as the tables page.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "foundations/place_clock.h"
#include "techniques/lunar_aspect_tables.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace velorin {

struct Workstation;

class TfTabelas : public QDialog {
  Q_OBJECT
 public:
  explicit TfTabelas(Workstation& ws, QWidget* parent = nullptr);

  // Takes the zone of chart `slot`, checks the kind button of `tag` and computes its table (the
  // caller then shows the dialog).
  void openFor(int tag, int slot);
  // The table of the kind `tag` (4, 5, 6 or 10) in the zone chosen.
  void compute(int tag);
  // The first day of the tables (today at 0 h UT unless set).
  void setStart(double jdUT) { start_ = jdUT; }

  const std::vector<LunarAspect>& table() const { return table_; }
  int tag() const { return tag_; }
  int slot() const { return slot_; }
  // The clocks of the times: a zone of the list the user chose, else the clocks of the chart's
  // place (its own zone when the atlas lacks the place or the zone was typed by hand).
  PlaceClock clock() const;

  // The print button's job (the launcher prints the tables page through the main window), and
  // its right button: the print page of the configuration.
  std::function<void(const TfTabelas&)> print;
  std::function<void()> openPrintSettings;
  void applyLanguage();

 private:
  void showTable(int tag);
  QString dateText(double jdUT, const PlaceClock& clock) const;

  Workstation& ws_;
  QRadioButton* kinds_[4];
  QComboBox* zone_;
  QLabel* title_;
  QLabel* count_;
  QLabel* first_;
  QLabel* last_;
  QLabel* zoneName_;  // the zone the times are in
  QTableWidget* grid_;
  QPushButton* print_;
  std::vector<LunarAspect> table_;
  int tag_ = kMars;
  int slot_ = 1;
  bool zoneChosen_ = false;  // the user picked a zone of the list
  double start_ = 0;
};

}  // namespace velorin
