#pragma once
// The fixed stars tab, TSEstrelas: the grid DGEstrelas of the stars of the list, in alphabetical
// or zodiacal order, with their aspects to the twelve natal points; the sort buttons
// BTSortAlfaEstrela and BTSortZodEstrela; and the details of the selected star (its name with
// letter and constellation, longitude, latitude, right ascension, declination, house, magnitude).
#include <QWidget>
#include <memory>
#include <vector>

#include "techniques/midpoints_harmonics_stars.h"
#include "ui/panels/aspect_list_grid.h"

class QLabel;

namespace velorin {

class StarGrid : public AspectListGrid {
  Q_OBJECT
 public:
  explicit StarGrid(QWidget* parent = nullptr);
  // The stars in the order given (indices into `stars`); the first row selected and shown.
  void setStars(const std::vector<FixedStar>* stars, std::vector<int> order);
  // The star of a row (nullptr beyond the rows).
  const FixedStar* starAt(int row) const;

 protected:
  QString rowName(int row) const override;
  int rowKind(int row, int point) const override;

 private:
  const std::vector<FixedStar>* stars_ = nullptr;
  std::vector<int> order_;
};

// The caption of a star's name label: " Name   [ Alfa-1 - Leo ]"; a star without letter or
// constellation shows its catalogue designation in the brackets ("[ M45 ]").
QString starTitle(const FixedStar& star);

class StarsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit StarsPanel(QWidget* parent = nullptr);
  // The computed stars in the order of `sort` (0 alphabetical, 1 zodiacal).
  void showStars(const std::vector<FixedStar>& stars, int sort);
  void clear();
  void applyLanguage();
  int sort() const { return sort_; }
  const std::vector<FixedStar>& stars() const { return stars_; }
  StarGrid* grid() const { return grid_; }

 signals:
  // A sort button pressed (0 alphabetical, 1 zodiacal).
  void sortChosen(int sort);

 private:
  void showRow(int row);
  void setSort(int sort);

  StarGrid* grid_;
  std::unique_ptr<SortButtons> sorts_;
  QLabel* name_;
  std::vector<std::pair<QLabel*, QLabel*>> details_;  // caption and value
  std::vector<FixedStar> stars_;
  int sort_ = 0;
};

}  // namespace velorin
