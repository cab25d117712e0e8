#pragma once
// The time lords tab, PNSenhoresTempo: three pages. Profections: the years from the chosen
// point (age, dates, sign, house, lord), the year of the prediction date highlighted and its
// months below. Firdaria: the major periods with their sub-periods, the ones in force
// highlighted. Zodiacal releasing from Fortune and from Spirit: level 1 for the whole life, each
// period opening onto the level below down to level 4, with peaks, angular signs and loosings of
// the bond marked and the periods in force at the prediction date opened and highlighted. Each
// page chooses its variants (kept in the settings) and names the one it shows.
#include <QWidget>

#include "chart/chart_record.h"
#include "techniques/time_lords.h"

class QComboBox;
class QLabel;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace velorin {

class TimeLordsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TimeLordsPanel(QWidget* parent = nullptr);
  // The tables of the natal chart at the prediction date; dates in the natal chart's zone.
  void showTables(const TimeLordTables& tables, const BirthData& natal);
  void applyLanguage();
  // The technique of the page shown: profections, firdaria or releasing.
  int pageCode() const;
  void setPageCode(int code);
  int profectionPoint() const;

  QTreeWidget* profections() const { return years_; }
  QTreeWidget* months() const { return months_; }
  QTreeWidget* firdaria() const { return firdaria_; }
  QTreeWidget* releasing(ReleasingLot lot) const { return releasing_[lot == ReleasingLot::Fortune ? 0 : 1]; }
  // Whether a row is marked as in force at the prediction date.
  static bool highlighted(const QTreeWidgetItem* item);

 signals:
  void pageChosen(int code);
  // A variant chosen on a page: the key of section "Técnica" and its value.
  void variantChosen(const QString& key, const QString& value);
  void pointChosen(int point);

 private:
  void fillProfections();
  void fillFirdaria();
  void fillReleasing(ReleasingLot lot);
  // The items of the level below a releasing period's item, made when it first opens.
  void openReleasing(QTreeWidgetItem* item);
  // A releasing item's texts for the period stored at `period`, and the promise of its children.
  void describe(QTreeWidgetItem* item, int period);
  void nameVariants();
  QString dateText(double jd) const;

  QTabWidget* pages_;
  QTreeWidget *years_, *months_, *firdaria_, *releasing_[2];
  QComboBox *point_, *monthly_, *firdariaOrder_, *firdariaYear_, *releasingYear_;
  QLabel *profectionVariant_, *monthsHeading_, *firdariaVariant_, *releasingVariant_, *releasingHeading_[2];
  TimeLordTables tables_;
  BirthData natal_;
  bool filling_ = false;
};

}  // namespace velorin
