#pragma once
// The Arabic parts tab, TSPtArabicos: the sort buttons BTSortAlfaPtArab and BTSortZodPtArab, the
// night reversal CHBNoitePtArab, the grid DGPtArab of the parts with their aspects to the twelve
// natal points, and the detail of the selected part (GradNomePtArab, its formula written out
// LBFormulaPtArab and abbreviated LBFormulaAbrPtArab, its longitude LBLgPtArab and house
// LBCasaPtArab).
#include <QWidget>
#include <memory>
#include <vector>

#include "techniques/arabic_parts.h"
#include "ui/panels/aspect_list_grid.h"

class QCheckBox;
class QLabel;

namespace velorin {

class ArabicPartGrid : public AspectListGrid {
  Q_OBJECT
 public:
  explicit ArabicPartGrid(QWidget* parent = nullptr);
  void setParts(const std::vector<ArabicPart>* parts);
  // The part of a row (nullptr beyond the rows).
  const ArabicPart* partAt(int row) const;

 protected:
  QString rowName(int row) const override;
  int rowKind(int row, int point) const override;

 private:
  const std::vector<ArabicPart>* parts_ = nullptr;
};

class ArabicPartsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ArabicPartsPanel(QWidget* parent = nullptr);
  // The computed parts, already in the order of `sort` (0 alphabetical, 1 zodiacal).
  void showParts(const std::vector<ArabicPart>& parts, int sort, bool reverseByNight);
  void clear();
  void applyLanguage();
  int sort() const { return sort_; }
  const std::vector<ArabicPart>& parts() const { return parts_; }
  ArabicPartGrid* grid() const { return grid_; }

 signals:
  // A sort button pressed (0 alphabetical, 1 zodiacal): the parts are wanted in that order.
  void sortChosen(int sort);
  // The night reversal switched.
  void reversalChosen(bool reverseByNight);

 private:
  void showRow(int row);

  ArabicPartGrid* grid_;
  std::unique_ptr<SortButtons> sorts_;
  QCheckBox* night_;
  QLabel *name_, *formula_, *formulaShort_, *longitudeCaption_, *longitude_, *houseCaption_, *house_;
  std::vector<ArabicPart> parts_;
  int sort_ = 0;
};

}  // namespace velorin
