/*
 * A four-column table of perfections. showPerfections keeps a copy of the list and the chart's
 * birth data, and fill() rebuilds every row from them. As a result, applyLanguage, which relabels
 * the headers and refills, reformats the dates as well. A double click emits the moment stored in
 * the row's date item.
 */
#include "ui/panels/perfection_list.h"

#include <QHeaderView>

#include "drawing/chart_panels.h"
#include "drawing/glyphs.h"
#include "foundations/calendar.h"
#include "ui/panels/chart_dates.h"
#include "ui/table_items.h"

namespace velorin {

namespace {

QTableWidgetItem* glyphItem(QChar glyph) {
  auto* item = new QTableWidgetItem(QString(glyph));
  item->setFont(QFont(kFontSymbols, 12));
  item->setTextAlignment(Qt::AlignCenter);
  return item;
}

}  // namespace

PerfectionList::PerfectionList(QWidget* parent, const char* name) : QTableWidget(0, 4, parent) {
  setObjectName(name);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(20);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setMinimumSectionSize(30);
  // Narrow enough for the list under the progressions' wheel at the window's laid-out size.
  setColumnWidth(0, 84);
  for (int col = 1; col <= 2; ++col) setColumnWidth(col, 46);
  // The handler reads the UserRole data of column 0, the MomentItem built from the perfection's
  // jdUT; a row with no item there emits nothing.
  connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (QTableWidgetItem* item = this->item(row, 0)) emit momentChosen(item->data(Qt::UserRole).toDouble());
  });
  // This sets the headers; the list is still empty, so there are no rows yet.
  applyLanguage();
}

void PerfectionList::applyLanguage() {
  setHorizontalHeaderLabels({textOf("Data"), textOf("Planeta"), textOf("Aspecto"), textOf("Radical")});
  fill();
}

void PerfectionList::showPerfections(const std::vector<Perfection>& perfections,
                                     const ChartRecord& chart) {
  perfections_ = perfections;
  birth_ = chart.birth;
  fill();
}

QString PerfectionList::dateText(int row) const {
  const QTableWidgetItem* i = item(row, 0);
  return i ? i->text() : QString();
}

void PerfectionList::fill() {
  // Sizing first gives every row a slot, and setItem hands each new item to the table, replacing
  // any old one. An empty list leaves zero rows.
  setRowCount(static_cast<int>(perfections_.size()));
  for (std::size_t i = 0; i < perfections_.size(); ++i) {
    const Perfection& p = perfections_[i];
    const int row = static_cast<int>(i);
    const std::string date = chartLocalDate(birth_, p.jdUT);
    setItem(row, 0, new MomentItem(QString::fromStdString(displayDate("A", date, kGregorianCalendar)), p.jdUT));
    setItem(row, 1, glyphItem(bodyGlyph(p.body)));
    setItem(row, 2, glyphItem(aspectGlyph(p.kind)));
    setItem(row, 3, glyphItem(bodyGlyph(p.natal)));
  }
}

}  // namespace velorin
