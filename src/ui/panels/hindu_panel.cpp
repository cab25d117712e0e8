/*
 * Shows a chart's Hindu tables: a nakshatra grid, and tab pages of planetary relationships,
 * coordinates, houses, an aspect picture and the Vedic pages. Each HinduGrid draws and names its
 * cells through a callback from (row, column) to a HinduCell, with row 0 as the header. The
 * panel's four cell functions read tables_, which showChart computes once per chart, and the
 * relationship cells also read the tab bar's current table. showChart stores the chart and
 * repaints. resizeEvent moves the nakshatra grid between its place beside the pages and a first
 * page of its own, depending on the width.
 */
#include "ui/panels/hindu_panel.h"

#include <algorithm>
#include <ctime>

#include <QHBoxLayout>
#include <QPainter>
#include <QTabBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "drawing/chart_panels.h"
#include "drawing/glyphs.h"
#include "foundations/angles.h"
#include "foundations/domain_texts.h"
#include "ui/panels/natal_points_grid.h"
#include "ui/panels/vedic_pages.h"
#include "ui/tab_captions.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr int kRowHeight = 19;
constexpr Colour kHeaderText = 0xE6FFFF;
constexpr Colour kDataText = 3158064;  // 0x303030
constexpr Colour kNakshatraName = 0x800080;
constexpr Colour kDiagonal = 10526880;  // 0xA0A0A0
constexpr Colour kNeutral = 8454016;    // 0x80FF80
constexpr Colour kFriend = 0xFFFF80;
constexpr Colour kEnemy = 255;

// The body of a row of the nakshatra and coordinate grids: bodies 1..13, then the South Node.
int rowBody(int row) { return row == 14 ? 32 : row; }

// A body's glyph in its colour for the white cells, or for the dark header.
HinduCell glyphOf(int body, bool header = false) {
  // header picks the glyph colour for the dark header instead of the paper one. The body's name
  // becomes the spoken text, which the grids report instead of the glyph.
  return {QString(bodyGlyph(body)), true, CorCorpo(body, header ? Surface::Screen : Surface::Paper),
          kNoColour, QString::fromStdString(domainTexts().bodyName(body))};
}
HinduCell textCell(const QString& text, Colour colour = kDataText) { return {text, false, colour}; }

// The chart's aspects, bodies 1..12, as a picture.
class AspectPicture : public QWidget {
 public:
  explicit AspectPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("DGAspectosH");
    setEnabled(false);
  }
  void setChart(const ChartRecord* chart) {
    chart_ = chart;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!chart_) return;
    QPainter painter(this);
    Canvas canvas{painter, Surface::Screen};
    // One cell per thirteenth of the shorter side, at least 12: a 300 by 260 picture gives 20.
    const int cell = std::max(12, std::min(width(), height()) / 13);
    drawAspectGrid(canvas, *chart_, AspectTab::Zodiacal, rect(), cell, 12, 12);
  }

 private:
  const ChartRecord* chart_ = nullptr;
};

}  // namespace

HinduGrid::HinduGrid(QWidget* parent, const char* name, std::vector<int> widths, int rows, Cells cells)
    : PaintedGrid(parent, name, std::move(widths), kRowHeight, kRowHeight), cells_(std::move(cells)), rows_(rows) {
  setRowCount(rows);
}

QString HinduGrid::columnTitle(int column) const {
  const HinduCell c = cells_(0, column);
  // A cell's spoken text, when it has one, stands for it; otherwise its drawn text does.
  return c.spoken.isEmpty() ? c.text : c.spoken;
}

QString HinduGrid::cellText(int row, int column) const {
  const HinduCell c = cells_(row, column);
  return c.spoken.isEmpty() ? c.text : c.spoken;
}

void HinduGrid::resizeEvent(QResizeEvent* event) {
  // The rows share a taller grid, up to half as high again as their least, so that a large
  // window shows the tables at its height rather than in a block at the top.
  setRowHeight(std::clamp((height() - headerHeight()) / std::max(1, rows_), kRowHeight, kRowHeight * 3 / 2));
  PaintedGrid::resizeEvent(event);
}

void HinduGrid::drawCell(Canvas& c, const Box& box, const HinduCell& cell) {
  // A ground of zero or more is filled one pixel past the box on each side, over the grid lines.
  if (cell.ground >= 0) fillRect(c, {box.x1 - 1, box.y1 - 1, box.x2 + 1, box.y2 + 1}, cell.ground);
  if (cell.text.isEmpty()) return;
  // Glyphs use the label font at a fixed size; other text goes through drawFittedText with 12.
  if (cell.glyph) {
    DefineFonte(c, kFontLabels, -15, 0, cell.colour);
    TextoNaCaixa(c, 0, box, cell.text);
  } else {
    drawFittedText(c, box, cell.text, 12, cell.colour);
  }
}

void HinduGrid::drawHeader(Canvas& c) {
  for (int col = 0; col < columnCount(); ++col) drawCell(c, headerCell(col, col, 1, kRowHeight - 1), cells_(0, col));
}

void HinduGrid::drawRow(Canvas& c, int row) {
  for (int col = 0; col < columnCount(); ++col) drawCell(c, cell(row, col), cells_(row, col));
}

HinduPanel::HinduPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("HinduPanel");
  // Turns a cell member function into the grid's callback, bound to this panel.
  auto cells = [this](HinduCell (HinduPanel::*f)(int, int) const) {
    return [this, f](int row, int column) { return (this->*f)(row, column); };
  };
  nakshatras_ = new HinduGrid(this, "DGHindu", {30, 40, 120, 40, 40}, 14, cells(&HinduPanel::nakshatraCell));
  pages_ = new QTabWidget(this);
  pages_->setObjectName("PCResultHindu");
  pages_->setDocumentMode(true);
  // Each page gets a column layout and a tab with no caption yet; applyLanguage names the tabs.
  auto page = [this](const char* name) {
    auto* p = new QWidget(pages_);
    p->setObjectName(name);
    auto* column = new QVBoxLayout(p);
    column->setContentsMargins(2, 4, 2, 2);
    column->setSpacing(2);
    pages_->addTab(p, QString());
    return p;
  };
  // Pages are added in the order relations, coordinates, houses, aspects, so widget(1), widget(2)
  // and widget(3) below are the last three. The nakshatra page is not a tab yet.
  QWidget* relations = page("TSRelacionamentos");
  relationTabs_ = new QTabBar(relations);
  relationTabs_->setObjectName("TSetRelPlanetarios");
  for (int i = 0; i < 3; ++i) relationTabs_->addTab(QString());
  relationships_ = new HinduGrid(relations, "DGRelacionamentos", std::vector<int>(13, 24), 12,
                                 cells(&HinduPanel::relationshipCell));
  relations->layout()->addWidget(relationTabs_);
  relations->layout()->addWidget(relationships_);
  // The relationship cells read the tab bar's current table, so changing the tab only needs a
  // repaint.
  connect(relationTabs_, &QTabBar::currentChanged, relationships_, [this] { relationships_->update(); });
  coordinates_ = new HinduGrid(page("TSCoordH"), "DGCoordH", {30, 90, 50}, 14, cells(&HinduPanel::coordinateCell));
  pages_->widget(1)->layout()->addWidget(coordinates_);
  houses_ = new HinduGrid(page("TSCasasH"), "DGCasasH", {30, 80, 80, 50, 60}, 12, cells(&HinduPanel::houseCell));
  pages_->widget(2)->layout()->addWidget(houses_);
  nakshatras_->setAccessibleKeys("AcGradeNakshatras");
  relationships_->setAccessibleKeys("AcGradeRelacoes");
  coordinates_->setAccessibleKeys("Coordenadas");
  houses_->setAccessibleKeys("Casas");
  aspects_ = new AspectPicture(page("TSAspectosH"));
  pages_->widget(3)->layout()->addWidget(aspects_);
  vedic_ = new VedicPages(pages_);
  // The nakshatra grid's own page, used while the panel is too narrow for it beside the pages.
  nakshatraPage_ = new QWidget(this);
  nakshatraPage_->setObjectName("TSNakshatras");
  (new QVBoxLayout(nakshatraPage_))->setContentsMargins(2, 4, 2, 2);
  // Hidden until resizeEvent finds the panel too narrow and makes it a tab.
  nakshatraPage_->hide();
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(2, 2, 2, 2);
  row_->addWidget(nakshatras_, 0);
  row_->addWidget(pages_, 1);
  // Beside the pages, the grid never shrinks below its designed width.
  nakshatras_->setMinimumWidth(nakshatras_->designedWidth());
  applyLanguage();
}

void HinduPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitTabCaptions(pages_->tabBar(), pages_->width() - 4, 1.0);
  // Beside the wheel the panel has the result pages' width: the nakshatras then take a page of
  // their own, before the others.
  const bool beside = width() >= nakshatras_->designedWidth() + relationships_->designedWidth() + 24;
  const int page = pages_->indexOf(nakshatraPage_);
  // Wide enough again: the grid goes back beside the pages and its tab is dropped.
  if (beside && page >= 0) {
    pages_->removeTab(page);
    nakshatraPage_->hide();
    row_->insertWidget(0, nakshatras_, 0);
  } else if (!beside && page < 0) {
    row_->removeWidget(nakshatras_);
    nakshatraPage_->layout()->addWidget(nakshatras_);
    pages_->insertTab(0, nakshatraPage_, "Nakshatra");
    pages_->setCurrentIndex(0);
  }
  // Moving the grid into another widget's layout reparents it, which hides it, so it is shown
  // again.
  nakshatras_->show();
}

bool HinduPanel::showsJyotish() const {
  return pages_->currentWidget() && pages_->currentWidget()->objectName() == "TSJyotish";
}

void HinduPanel::applyLanguage() {
  const char* pages[] = {"Relacionamento", "Coordenadas", "Casas", "Aspectos"};
  const char* names[] = {"TSRelacionamentos", "TSCoordH", "TSCasasH", "TSAspectosH"};
  for (int i = 0; i < 4; ++i)
    pages_->setTabText(pages_->indexOf(pages_->findChild<QWidget*>(names[i])), textOf(pages[i]));
  const char* relations[] = {"RelComposta", "RelTemporaria", "RelNatural"};
  for (int i = 0; i < 3; ++i) relationTabs_->setTabText(i, textOf(relations[i]));
  for (QWidget* w : {static_cast<QWidget*>(nakshatras_), static_cast<QWidget*>(relationships_),
                     static_cast<QWidget*>(coordinates_), static_cast<QWidget*>(houses_)})
    w->update();
  vedic_->applyLanguage();
}

void HinduPanel::showChart(const ChartRecord* chart, double at, const TechniqueSettings& settings) {
  chart_ = chart;
  // With no chart, tables_ keeps the last chart's values, but every cell function checks chart_
  // before reading them.
  if (chart) tables_ = hinduTables(*chart);
  // Without a prediction date, the periods in force now.
  const double now = 2440587.5 + static_cast<double>(std::time(nullptr)) / 86400;
  // An at of 0 means there is no prediction date.
  vedic_->showChart(chart, at != 0 ? at : now, settings);
  static_cast<AspectPicture*>(aspects_)->setChart(chart);
  for (QWidget* w : {static_cast<QWidget*>(nakshatras_), static_cast<QWidget*>(relationships_),
                     static_cast<QWidget*>(coordinates_), static_cast<QWidget*>(houses_)})
    w->update();
}

HinduCell HinduPanel::nakshatraCell(int row, int column) const {
  if (row == 0) {
    const QString titles[] = {textOf("Pl"), "Nak nr", "Nakshatra", "Pada", "LinPl"};
    return textCell(titles[column], kHeaderText);
  }
  const int body = rowBody(row);
  if (column == 0) return glyphOf(body);
  if (!chart_) return {};
  const Nakshatra& n = tables_.nakshatra[at(body)];
  switch (column) {
    case 1: return textCell(QString::number(n.nakshatra));
    // The name comes from a text key holding the number in two digits: nakshatra 7 looks up
    // "Nak07".
    case 2: return textCell(textOf(QString("Nak%1").arg(n.nakshatra, 2, 10, QChar('0')).toUtf8().constData()), kNakshatraName);
    case 3: return textCell(QString::number(n.pada));
    // Column 4 shows the nakshatra's lord as a glyph.
    default: return glyphOf(n.lord);
  }
}

HinduCell HinduPanel::relationshipCell(int row, int column) const {
  if (row == 0 && column == 0) return {};
  // Row 0 and column 0 show the planet of kHinduPlanets at the same index, with the header row in
  // header colours.
  if (row == 0 || column == 0) return glyphOf(kHinduPlanets[at(row == 0 ? column : row)], row == 0);
  // The diagonal is a planet against itself: only its glyph, on grey.
  if (row == column) {
    HinduCell c = glyphOf(kHinduPlanets[at(row)]);
    c.ground = kDiagonal;
    return c;
  }
  if (!chart_) return {};
  const int table = relationTabs_->currentIndex();
  // Tab 0 is the compound table, 1 the temporal and 2 the natural friendship. The natural table
  // does not depend on the chart, but it is still shown only when there is one.
  const int value = table == 0 ? tables_.compound[at(row)][at(column)]
                    : table == 1 ? tables_.temporal[at(row)][at(column)]
                                 : naturalFriendship()[at(row)][at(column)];
  // The glyph sits on a dark ground, coloured neutral for 0, friend above 0 and enemy below. Its
  // spoken text is the signed value: "+2", "-1" or "+0".
  return {QString(hinduRelationGlyph(value, table == 0)), true,
          value == 0  ? kNeutral
          : value > 0 ? kFriend
                      : kEnemy,
          0x303030, QString::asprintf("%+d", value)};
}

HinduCell HinduPanel::coordinateCell(int row, int column) const {
  if (row == 0) {
    const char* titles[] = {"Plan", "Longitude", "Casa"};
    return textCell(textOf(titles[column]), kHeaderText);
  }
  const int body = rowBody(row);
  if (column == 0) return glyphOf(body);
  if (!chart_) return {};
  if (column == 1) return textCell(QString::fromStdString(formatAngle("g S m", tables_.longitude[at(body)])));
  // Column 2 holds the body's house number.
  return textCell(QString::number(tables_.house[at(body)]));
}

HinduCell HinduPanel::houseCell(int row, int column) const {
  if (row == 0) {
    const char* titles[] = {"Casa", "Cuspide", "Inicio", "Regencia", "Ponderacao"};
    return textCell(textOf(titles[column]), kHeaderText);
  }
  if (column == 0) return textCell(QString::number(row));
  if (!chart_) return {};
  switch (column) {
    case 1: return textCell(QString::fromStdString(formatAngle("g  S  m", tables_.cusps[at(row)])));
    case 2: return textCell(QString::fromStdString(formatAngle("g  S  m", tables_.starts[at(row)])), 0x800000);
    // A house without a ruler (0) stays empty.
    case 3: return chart_->houseRuler[at(row)] > 0 ? glyphOf(chart_->houseRuler[at(row)]) : HinduCell{};
    default: return textCell(QString::number(chart_->houseWeights[at(row)]), 0x800080);
  }
}

}  // namespace velorin
