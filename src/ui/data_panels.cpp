/*
 * Draws and handles the chart data widgets: a coordinates grid of 32 body rows with click
 * selection, a grid-label detail panel for one body, a 12 by 12 aspect grid with a tab bar under
 * it, and a houses table image. Each widget keeps only a pointer to the chart record it was given
 * and repaints from it through the shared drawing functions, so the caller must hand over a new
 * record, or null, before the old one goes away. The coordinates grid reports a new selection
 * through bodySelected; the detail panel is filled separately through show().
 */
#include "ui/data_panels.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace velorin {

namespace {
// How many bodies the grids list: Sun to Pluto, the angles, nodes, Fortune, Lilith, East Point,
// Vertex, Chiron and the asteroids, the Uranian points, Isis and the South Node.
constexpr int kRows = 32;
// The aspect grid's cell is the smaller side of its area over kAspectBodies + 1; an area of 338 by
// 338 gives 338 / 13 = 26, the size that sizeHint asks for.
constexpr int kAspectBodies = 12;
}  // namespace

CoordinatesGrid::CoordinatesGrid(QWidget* parent) : QWidget(parent) {
  setObjectName("DGCoord");
  setMinimumSize(240, 200);
}

void CoordinatesGrid::setChart(const ChartRecord* chart, int code, bool helio) {
  chart_ = chart;
  code_ = code;
  helio_ = helio;
  update();
}

// Rows run 1..kRows, so a click on row 0 or below the last row is ignored; selecting the row
// already selected neither repaints nor emits.
void CoordinatesGrid::selectBody(int body) {
  if (body < 1 || body > kRows || body == selected_) return;
  selected_ = body;
  update();
  emit bodySelected(body);
}

// One row more than the bodies divides the height, never under 14 pixels: a height of 660 gives
// 660 / 33 = 20, the height sizeHint asks for.
int CoordinatesGrid::rowHeight() const { return std::max(14, height() / (kRows + 1)); }

QSize CoordinatesGrid::sizeHint() const { return {250, 20 * (kRows + 1)}; }

void CoordinatesGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), QColor(0xF4, 0xF4, 0xF4));
  if (!chart_) return;
  Canvas canvas{painter, Surface::Screen};
  GridGeometry g;
  g.rowHeight = rowHeight();
  g.box = rect();
  // Three columns: the first is the row height plus 10, the last is 58 wide, and the middle one
  // takes the rest; at width 250 and row height 20 that is 30, 162 and 58.
  g.columnWidths = {g.rowHeight + 10, width() - (g.rowHeight + 10) - 58, 58};
  drawCoordinatesGrid(canvas, *chart_, code_, helio_, g);
  if (selected_ > 0) {
    painter.setPen(QPen(QColor(0x30, 0x60, 0xC0), 2));
    painter.setBrush(Qt::NoBrush);
    // The frame starts at the selected row's top, inset by one pixel so the two-pixel pen stays
    // inside that row.
    painter.drawRect(QRect(1, selected_ * g.rowHeight + 1, width() - 3, g.rowHeight - 2));
  }
}

void CoordinatesGrid::mousePressEvent(QMouseEvent* event) {
  // The row under the pointer is its y over the row height, the same division paintEvent uses for
  // the frame.
  selectBody(static_cast<int>(event->position().y()) / rowHeight());
}

BodyDetailPanel::BodyDetailPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("PNDetalhe");
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setHorizontalSpacing(6);
  layout->setVerticalSpacing(1);
  // The glyph of the selected body, then its ten figures in two columns of label and value.
  auto* glyph = new QLabel(this);
  glyph->setObjectName("GradPlanSelec");
  layout->addWidget(glyph, 0, 0, 1, 4, Qt::AlignLeft);
  static const char* const kLabels[] = {"LBDetLong",     "LBDetDecl",         "LBDetAR",
                                        "LBDetLat",      "LBDetPasso",        "LBDetCasa",
                                        "LBDetElemento", "LBDetTriplicidade", "LBDetDignidade",
                                        "LBDetRegencia"};
  int i = 0;
  for (const char* name : kLabels) {
    // Ten labels fill two blocks of five rows under the glyph: i 0..4 go to rows 1..5 of column 0,
    // i 5..9 to rows 1..5 of column 2, and each value label sits one column to the right, named
    // with "GradDet" in place of "LBDet".
    const int row = 1 + i % 5, column = 2 * (i / 5);
    add(name, row, column)->setStyleSheet("color: #303030;");
    add(QString(name).replace("LBDet", "GradDet").toUtf8().constData(), row, column + 1);
    ++i;
  }
  // Only the value columns stretch, so the captions keep their width.
  layout->setColumnStretch(1, 1);
  layout->setColumnStretch(3, 1);
  // "LBDetPasso" has no fixed caption here because show() sets it from the detail's stepLabel.
  static const std::pair<const char*, const char*> kCaptions[] = {
      {"LBDetLong", "Longitude"}, {"LBDetDecl", "Declinacao"}, {"LBDetAR", "Ascensao Reta"},
      {"LBDetLat", "Latitude"},   {"LBDetCasa", "Casa"},       {"LBDetElemento", "Elemento"},
      {"LBDetTriplicidade", "Triplicidade"}, {"LBDetDignidade", "Dignidade"},
      {"LBDetRegencia", "Regencia"}};
  for (auto [name, key] : kCaptions) findChild<QLabel*>(name)->setText(textOf(key));
}

QLabel* BodyDetailPanel::add(const char* name, int row, int column) {
  auto* label = new QLabel(this);
  label->setObjectName(name);
  static_cast<QGridLayout*>(layout())->addWidget(label, row, column);
  return label;
}

void BodyDetailPanel::show(const BodyDetail& d) {
  auto set = [&](const char* name, const QString& text) { findChild<QLabel*>(name)->setText(text); };
  QLabel* glyph = findChild<QLabel*>("GradPlanSelec");
  glyph->setFont(QFont("VLMd", 16));
  glyph->setStyleSheet(QString("color: %1; background: #303030; padding: 2px;").arg(toQColor(d.glyphColour).name()));
  set("GradPlanSelec", d.glyph);
  set("GradDetLong", d.longitude);
  set("GradDetDecl", d.declination);
  set("GradDetAR", d.rightAscension);
  set("GradDetLat", d.latitude);
  set("LBDetPasso", d.stepLabel);
  set("GradDetPasso", d.step);
  set("GradDetCasa", d.house);
  set("GradDetElemento", d.element);
  set("GradDetTriplicidade", d.modality);
  set("GradDetDignidade", d.dignity);
  QLabel* rulers = findChild<QLabel*>("GradDetRegencia");
  rulers->setFont(QFont("VLMd", 11));
  rulers->setText(d.rulers);
}

// Gives an empty string when no label has that object name.
QString BodyDetailPanel::field(const QString& name) const {
  const QLabel* label = findChild<QLabel*>(name);
  return label ? label->text() : QString();
}

AspectGrid::AspectGrid(QWidget* parent) : QWidget(parent), tabs_(new QTabBar(this)) {
  setObjectName("DGAspectos");
  tabs_->setObjectName("TSetAspectos");
  tabs_->setShape(QTabBar::TriangularSouth);
  // The tab index maps straight to AspectTab, clamped to 0..2.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    tab_ = static_cast<AspectTab>(std::clamp(index, 0, 2));
    update();
  });
  setChart(nullptr, false);
}

void AspectGrid::setChart(const ChartRecord* chart, bool interAspects) {
  chart_ = chart;
  // Removing and adding tabs would emit currentChanged each time; the blocker holds those back and
  // tab_ is reset to the first tab by hand.
  QSignalBlocker block(tabs_);
  while (tabs_->count() > 0) tabs_->removeTab(0);
  tabs_->addTab(textOf("Zodiacais"));
  tabs_->addTab(textOf("Cuspides"));
  if (interAspects) tabs_->addTab(textOf("Interaspectos"));
  tabs_->setCurrentIndex(0);
  tab_ = AspectTab::Zodiacal;
  update();
}

void AspectGrid::setTab(AspectTab tab) {
  int index = static_cast<int>(tab);
  // An index past the last tab, such as the third one when interaspects are off, is ignored.
  if (index < tabs_->count()) tabs_->setCurrentIndex(index);
}

QRect AspectGrid::gridRect() const {
  // The grid takes the widget minus the tab bar's height at the bottom.
  return QRect(0, 0, width(), height() - tabs_->sizeHint().height());
}

QSize AspectGrid::sizeHint() const { return {13 * 26, 13 * 26 + tabs_->sizeHint().height()}; }

void AspectGrid::paintEvent(QPaintEvent*) {
  // The tab bar is placed at each paint, so it follows the widget's size without a resize handler.
  tabs_->setGeometry(0, height() - tabs_->sizeHint().height(), width(), tabs_->sizeHint().height());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), QColor(0x30, 0x30, 0x30));
  if (!chart_) return;
  Canvas canvas{painter, Surface::Screen};
  const QRect area = gridRect();
  const int cell = std::max(12, std::min(area.width(), area.height()) / (kAspectBodies + 1));
  drawAspectGrid(canvas, *chart_, tab_, area, cell, kAspectBodies, kAspectBodies, tab_ == AspectTab::Zodiacal);
}

HousesImage::HousesImage(QWidget* parent) : QWidget(parent) { setObjectName("IMCasas"); }

void HousesImage::setChart(const ChartRecord* chart) {
  chart_ = chart;
  update();
}

void HousesImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!chart_) {
    painter.fillRect(rect(), QColor(0xF4, 0xF4, 0xF4));
    return;
  }
  Canvas canvas{painter, Surface::Screen};
  // The rectangle is shrunk by one pixel so the right and bottom edges are drawn inside the
  // widget.
  DrawHousesTable(canvas, *chart_, rect().adjusted(0, 0, -1, -1));
}

}  // namespace velorin
