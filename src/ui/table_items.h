#pragma once
// Cells of the windows' lists.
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

}  // namespace velorin
