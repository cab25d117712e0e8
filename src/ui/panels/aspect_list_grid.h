#pragma once
// A scrolling list of named rows against the twelve natal points (the fixed stars' DGEstrelas,
// the Arabic parts' DGPtArab): the name column takes what the twelve point columns leave, the
// natal glyphs head the point columns, each cell shows the aspect glyph of its row's kind. A
// click, the arrow and page keys select a row and bring it into view.
#include <QWidget>

class QBoxLayout;
class QButtonGroup;
class QScrollBar;
class QToolButton;

namespace velorin {

class AspectListGrid : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 17;
  // `headerKey`: the language key of the name column's header.
  AspectListGrid(QWidget* parent, const char* name, const char* headerKey);
  void selectRow(int row);  // 1-based; the header row selects the first
  int selectedRow() const { return row_; }
  int firstRow() const;     // the first row shown under the header
  int rowCount() const { return rows_; }

 signals:
  void rowSelected(int row);

 protected:
  // The name and the aspect kind against natal point 1..12 of a row 1..rowCount().
  virtual QString rowName(int row) const = 0;
  virtual int rowKind(int row, int point) const = 0;
  // The rows changed: their number; the first is selected (without a signal) and shown.
  void resetRows(int rows);

  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void updateScrollBar();
  int visibleRows() const;
  int gridWidth() const;

  const char* headerKey_;
  QScrollBar* scroll_;
  int rows_ = 0;
  int row_ = 1;
};

// The two sort buttons of such a list, added to `row`: tag 0 alphabetical, 1 zodiacal.
struct SortButtons {
  SortButtons(QWidget* owner, QBoxLayout* row, const char* alphabeticalName, const char* zodiacalName);
  void applyLanguage();
  void check(int sort);  // shows the button of `sort` down
  QButtonGroup* group;
  QToolButton *alphabetical, *zodiacal;
};

}  // namespace velorin
