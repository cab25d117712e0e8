/*
 * Exposes each PaintedGrid to screen readers as a table whose cells are made on demand.
 * GridAccessible answers for the widget, and cellAt creates a CellAccessible, registers it with
 * QAccessible and keeps its id in a hash keyed by row × columns + column, so later requests return
 * the same cell. The ids are deleted when the table reports a model change and when the table
 * interface is destroyed. Accessible rows are 0-based while the grid's data rows are 1-based,
 * hence the +1 in each lookup into the grid.
 */
#include "ui/panels/painted_grid_accessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include "ui/panels/painted_grid.h"

namespace velorin {

namespace {

class GridAccessible;

// One cell of the table: row and column 0-based, the data row below the header.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellAccessible(PaintedGrid* grid, int row, int column)
      : grid_(grid), row_(row), column_(column) {}

  bool isValid() const override {
    // grid_ is a QPointer, so once the widget is destroyed it reads null and the cell reports
    // itself invalid.
    return grid_ && row_ < grid_->rowCount() && column_ < grid_->columnCount();
  }
  // The cells are painted rather than built from widgets, so no QObject backs them.
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(grid_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (!grid_) return {};
    if (t == QAccessible::Name || t == QAccessible::Value)
      return grid_->cellText(row_ + 1, column_);
    if (t == QAccessible::Description) return grid_->columnTitle(column_);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!grid_) return {};
    const int first = grid_->firstRow();
    const Box b = grid_->cell(row_ + 1, column_);
    // The rectangle is empty for a row above the first one shown or starting below the widget's
    // foot, and state() then marks the cell invisible. Otherwise the box is mapped to screen
    // coordinates.
    if (row_ + 1 < first || b.y1 >= grid_->height()) return {};  // scrolled out of sight
    return QRect(grid_->mapToGlobal(QPoint(b.x1, b.y1)), QSize(b.x2 - b.x1 + 1, b.y2 - b.y1 + 1));
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    s.invisible = rect().isEmpty();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    // Only the table-cell interface is offered.
    return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                : nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  // The table is the parent, which is looked up from the grid widget.
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QPointer<PaintedGrid> grid_;
  int row_, column_;
};

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridAccessible(PaintedGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
  ~GridAccessible() override {
    // Deleting each registered id through QAccessible also removes it from the registry.
    for (QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return grid()->accessibleNameText();
    if (t == QAccessible::Description) return grid()->accessibleDescriptionText();
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return rowCount() * columnCount(); }
  QAccessibleInterface* child(int index) const override {
    const int columns = columnCount();
    // Children are listed row by row: with 12 columns, index 25 is row 2, column 1. A grid with no
    // columns has no children.
    return index < 0 || columns == 0 ? nullptr : cellAt(index / columns, index % columns);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* cell = child ? static_cast<const QAccessibleTableCellInterface*>(
                                   const_cast<QAccessibleInterface*>(child)->tableCellInterface())
                             : nullptr;
    // This is the inverse of child(): row × columns + column.
    return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint p = grid()->mapFromGlobal(QPoint(x, y));
    const int row = grid()->rowAt(p);
    // rowAt gives 0 for the header and beyond the rows, which skips the search; otherwise the
    // match is the column whose edges hold x, left edge included and right edge excluded.
    for (int column = 0; row > 0 && column < columnCount(); ++column)
      if (p.x() >= grid()->left(column) && p.x() < grid()->left(column + 1))
        return cellAt(row - 1, column);
    return nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    // Cells out of range have no interface.
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
    const int key = row * columnCount() + column;
    auto found = cells_.constFind(key);
    if (found != cells_.constEnd()) return QAccessible::accessibleInterface(*found);
    auto* cell = new CellAccessible(grid(), row, column);
    // cells_ is mutable because the cache fills inside this const lookup.
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override { return grid()->columnTitle(column); }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return grid()->columnCount(); }
  int rowCount() const override { return grid()->rowCount(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // A new table (other rows) gives cells anew.
  void modelChange(QAccessibleTableModelChangeEvent*) override {
    for (QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
    // The old ids are released so that the cells are rebuilt for the new rows.
    cells_.clear();
  }

 private:
  PaintedGrid* grid() const { return static_cast<PaintedGrid*>(widget()); }
  mutable QHash<int, QAccessible::Id> cells_;
};

QAccessibleInterface* paintedGridFactory(const QString&, QObject* object) {
  // qobject_cast matches PaintedGrid and any subclass; every other object gets null, which leaves
  // it to other factories or to Qt's own interfaces.
  if (auto* grid = qobject_cast<PaintedGrid*>(object)) return new GridAccessible(grid);
  return nullptr;
}

}  // namespace

void installPaintedGridAccessibility() {
  // A function-local static runs its initialiser only once, so every grid's constructor can call
  // this while the factory is installed a single time.
  static const bool installed = [] {
    QAccessible::installFactory(paintedGridFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace velorin
