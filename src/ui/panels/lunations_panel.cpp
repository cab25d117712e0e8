/*
 * Shows the annual lunation table: a tab bar picks the new Moons or the full Moons, a painted grid
 * lists that half's twelve lunations with month, longitude and aspects to the twelve natal points,
 * and labels below give the selected lunation's details. The panel and grid hold pointers to the
 * table and the prediction chart, so both must outlive their display. Each selection, by click, by
 * showTable or by switching tabs, emits rowSelected, which runs showRow to fill the labels and
 * emit lunationSelected.
 */
#include "ui/panels/lunations_panel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>

#include "drawing/chart_panels.h"
#include "drawing/glyphs.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/domain_texts.h"
#include "foundations/text.h"
#include "ui/panels/chart_dates.h"
#include "ui/panels/natal_points_grid.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Built the same way for sizing, painting and hit testing, so clicks land on the rows as drawn.
NatalPointsGrid lunationGrid() {
  NatalPointsGrid g;
  g.labelWidth = 26;
  g.longitudeWidth = 53;
  return g;
}

// The language key of an eclipse's type.
const char* eclipseKey(const std::string& type) {
  if (type == "total") return "Eclipse total";
  if (type == "annular") return "Eclipse anular";
  if (type == "hybrid") return "Eclipse hibrido";
  if (type == "penumbral") return "Eclipse penumbral";
  // Any other type, "partial" included, reads as a partial eclipse.
  return "Eclipse parcial";
}

}  // namespace

LunationGrid::LunationGrid(QWidget* parent) : QWidget(parent) {
  setObjectName("DGLunacao");
  setFixedSize(lunationGrid().width() + 1, lunationGrid().height(12));
}

void LunationGrid::setHalf(const std::array<Lunation, 12>* half, const ChartRecord* prediction) {
  half_ = half;
  prediction_ = prediction;
  // Resets the selection without emitting; callers follow with selectRow(1) so the details follow
  // too.
  row_ = 1;
  update();
}

void LunationGrid::selectRow(int row) {
  if (!half_) return;
  row_ = std::clamp(row, 1, 12);  // the header row selects the first lunation
  update();
  // Emits even when the row is unchanged, which is how showTable and tab switches refresh the
  // details.
  emit rowSelected(row_);
}

QString LunationGrid::rowLabel(int row) const {
  if (!half_ || !prediction_ || row < 1 || row > 12) return {};
  // Row 1 is the half's element 0.
  const int month = chartLocalMonth(prediction_->birth, (*half_)[at(row - 1)].jdUT);
  return QString::fromStdString(domainTexts().monthName(month)).left(3);
}

void LunationGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  Canvas c{painter, Surface::Screen};
  const NatalPointsGrid grid = lunationGrid();
  // With no half the frame is drawn with no rows.
  drawNatalPointsFrame(c, grid, half_ ? 12 : 0, textOf("Mes"));
  if (!half_) return;
  for (int row = 1; row <= 12; ++row) {
    const Lunation& l = (*half_)[at(row - 1)];
    const int y = grid.rowTop(row);
    if (row == row_) fillRect(c, {1, y + 1, grid.width() - 1, y + grid.rowHeight - 1}, 0xF0E0D0);
    DefineFonte(c, "Arial", -11, 1, 0x000000);
    TextoNaCaixa(c, 0, {0, y, grid.left(1) - 1, y + grid.rowHeight - 1}, rowLabel(row));
    drawLongitudeCell(c, grid, row, l.longitude, 0x303030);
    // Aspect arrays are read at 1..12, one slot per natal point; slot 0 is not read here.
    for (int k = 1; k <= 12; ++k) drawAspectCell(c, grid, row, k, l.kind[at(k)], l.strength[at(k)], false);
  }
}

void LunationGrid::mousePressEvent(QMouseEvent* event) {
  // Whatever rowAt returns is clamped to 1..12 by selectRow.
  selectRow(lunationGrid().rowAt(static_cast<int>(event->position().y())));
}

LunationsPanel::LunationsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("LunationsPanel");
  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    return l;
  };
  title_ = label("GradIndTabelaLunacao");
  halves_ = new QTabBar(this);
  halves_->setObjectName("TSetLunacao");
  // Tab 0 holds the new Moons and tab 1 the full Moons, as half() reads them.
  halves_->addTab(QString());
  halves_->addTab(QString());
  grid_ = new LunationGrid(this);
  longitudeCaption_ = label("GradIndLgLunacao");
  longitude_ = label("LBLgLunacao");
  houseCaption_ = label("GradIndCasaLunacao");
  house_ = label("LBCasaLunacao");
  dateCaption_ = label("GradIndDataLunacao");
  date_ = label("LBDataLunacao");
  latitudeCaption_ = label("GradIndLatLua");
  latitude_ = label("LBLatLua");
  eclipse_ = label("LBEclipse");
  // Re-points the grid at the other half and reselects row 1, which refreshes the details; before
  // any table nothing happens.
  connect(halves_, &QTabBar::currentChanged, this, [this] {
    if (!table_) return;
    grid_->setHalf(&(*table_)[at(half())], prediction_);
    grid_->selectRow(1);
  });
  connect(grid_, &LunationGrid::rowSelected, this, &LunationsPanel::showRow);
  applyLanguage();
  layOut();
}

// Any index other than 1, including −1 of an empty tab bar, counts as the new Moons.
int LunationsPanel::half() const { return halves_->currentIndex() == 1 ? 1 : 0; }
int LunationsPanel::selectedLunation() const { return grid_->selectedRow(); }

void LunationsPanel::applyLanguage() {
  title_->setText(textOf("TabelaAnualLunacoes"));
  halves_->setTabText(0, textOf("Lua Nova"));
  halves_->setTabText(1, textOf("Lua Cheia"));
  longitude_->setToolTip(textOf("Longitude da Lunacao"));
  houseCaption_->setText(textOf("Casa") + " ");
  house_->setToolTip(textOf("CasaLunacaoNoBasico"));
  dateCaption_->setText(textOf("Data") + " ");
  date_->setToolTip(textOf("Data da Lunacao"));
  latitudeCaption_->setText(textOf("Lat. Lua") + " ");
  latitude_->setToolTip(textOf("Latitude da Lua"));
  // Rebuilds the longitude caption in the new language and rewrites the details.
  showRow(grid_->selectedRow());
}

void LunationsPanel::showTable(const LunationTable& table, const ChartRecord& prediction) {
  table_ = &table;
  prediction_ = &prediction;
  grid_->setHalf(&table[at(half())], &prediction);
  grid_->selectRow(1);
}

void LunationsPanel::showRow(int row) {
  // Set before the guard so the caption follows the half even with no table.
  longitudeCaption_->setText(textOf(half() == 0 ? "Long" : "Long. Lua") + " ");
  if (!table_ || row < 1 || row > 12) return;
  const Lunation& l = (*table_)[at(half())][at(row - 1)];
  longitude_->setText(QString::fromStdString(formatAngle("g S m", l.longitude)));
  house_->setText(houseLabel(l.house));
  // The date in the prediction chart's local time, shown in the Gregorian calendar.
  date_->setText(QString::fromStdString(displayDate("M", chartLocalDate(prediction_->birth, l.jdUT), kGregorianCalendar)));
  // The latitude with its side, north or south of the ecliptic.
  latitude_->setText(QString::fromStdString(formatAngle("g Y m", l.latitude)));
  // The eclipse at this lunation, as the library's eclipse search found it.
  eclipse_->setVisible(!l.eclipse.empty());
  eclipse_->setText(l.eclipse.empty() ? QString() : textOf(eclipseKey(l.eclipse)));
  // Emitted after the labels are filled, on every selection including repeats.
  emit lunationSelected(row);
}

void LunationsPanel::layOut() {
  title_->setGeometry(4, 4, 300, 20);
  halves_->setGeometry(4, 26, 240, 24);
  grid_->move(4, 52);
  // Detail rows start 6 pixels under the grid and step 20 pixels; the eclipse line at below + 84
  // sits just past the fourth row, which ends at below + 78.
  const int below = grid_->y() + grid_->height() + 6;
  const std::array<std::pair<QLabel*, QLabel*>, 4> rows = {
      std::pair{longitudeCaption_, longitude_}, std::pair{houseCaption_, house_},
      std::pair{dateCaption_, date_}, std::pair{latitudeCaption_, latitude_}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].first->setGeometry(4, below + static_cast<int>(i) * 20, 90, 18);
    rows[i].second->setGeometry(96, below + static_cast<int>(i) * 20, 200, 18);
  }
  eclipse_->setGeometry(4, below + 84, 292, 18);
}

}  // namespace velorin
