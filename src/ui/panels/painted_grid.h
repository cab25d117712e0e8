#pragma once
// A grid drawn by its own widget for the technique tables: fixed header rows that stay while the
// data rows scroll under them, columns laid out in proportion to their designed widths across
// the width the grid is given, lines between cells, a vertical scroll bar when the rows do not
// fit, and a double click that names its row. A screen reader reads it as a table: its name,
// the title of each column and the text of each cell in the interface language.
#include <QWidget>
#include <vector>

#include "drawing/primitives.h"

class QScrollBar;

namespace velorin {

class PaintedGrid : public QWidget {
  Q_OBJECT
 public:
  // `widths`: the designed column widths; `headerHeight`: the fixed band above the rows.
  PaintedGrid(QWidget* parent, const char* name, std::vector<int> widths, int headerHeight,
              int rowHeight);
  void setRowCount(int rows);
  // Taller rows for a larger window; the header band keeps its height.
  void setRowHeight(int height);
  int rowCount() const { return rows_; }
  int rowHeight() const { return rowHeight_; }
  int headerHeight() const { return headerHeight_; }
  // The left edge of a column as laid out now (column count: the right edge of the last).
  int left(int column) const;
  int columnCount() const { return static_cast<int>(widths_.size()); }
  // The first data row (1-based) under the header.
  int firstRow() const;
  // The cell of a data row (1-based) as drawn now, its edges inside the lines.
  Box cell(int row, int column) const;
  // The cells of a header band from column `first` to `last`, between y1 and y2.
  Box headerCell(int first, int last, int y1, int y2) const;
  // The data row under a point, 0 for the header or beyond the rows.
  int rowAt(QPoint point) const;
  // The width the columns take at their designed widths, with the scroll bar.
  int designedWidth() const;
  void scrollToTop();

  // What a screen reader reads: the title of a column, and the text of a data row's (1-based)
  // cell, a glyph read as the name of what it stands for. Empty where nothing is shown.
  virtual QString columnTitle(int column) const;
  virtual QString cellText(int row, int column) const;
  // The keys of the language table that name and describe the grid.
  void setAccessibleKeys(const char* nameKey, const char* descriptionKey = "DescGrade");
  QString accessibleNameText() const;
  QString accessibleDescriptionText() const;

 signals:
  void rowDoubleClicked(int row);

 protected:
  // The header band on its ground and the data rows shown; the lines are drawn afterwards.
  virtual void drawHeader(Canvas& c) = 0;
  virtual void drawRow(Canvas& c, int row) = 0;
  // The ground of the data cells.
  virtual Colour rowGround() const { return 0xFFFFFF; }
  Colour headerGround_ = 0x303030;

  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void layOutColumns();
  int visibleRows() const;

  std::vector<int> widths_;
  std::vector<int> lefts_;
  int headerHeight_, rowHeight_;
  int rows_ = 0;
  QScrollBar* scroll_;
  const char* nameKey_ = nullptr;
  const char* descriptionKey_ = "DescGrade";
};

}  // namespace velorin
