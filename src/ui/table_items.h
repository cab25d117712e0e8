#pragma once
// Cells of the windows' lists.
#include <QHeaderView>
#include <QTableWidget>
#include <QTableWidgetItem>

namespace velorin {

// A moment in a list: shown as a local date and time, sorted by its Julian day.
class MomentItem : public QTableWidgetItem {
 public:
  MomentItem(const QString& text, double jd) : QTableWidgetItem(text) { setData(Qt::UserRole, jd); }
  bool operator<(const QTableWidgetItem& other) const override {
    return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
  }
};

// A read-only list of moments: whole rows selected, no row numbers, the last column stretched,
// the first (the moment) `momentWidth` pixels wide.
inline QTableWidget* momentList(QWidget* parent, const char* name, int columns, int momentWidth) {
  auto* list = new QTableWidget(0, columns, parent);
  list->setObjectName(name);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->verticalHeader()->hide();
  list->horizontalHeader()->setStretchLastSection(true);
  list->setColumnWidth(0, momentWidth);
  return list;
}

}  // namespace velorin
