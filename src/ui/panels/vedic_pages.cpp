/*
 * Builds the "Jyotish" tab of the Hindu panel, with its own three pages, and fills them from one
 * chart. The constructor creates all widgets, and each page uses the vertical layout that addPage
 * gives it. showChart computes the vedic points, the Vimshottari periods and the ashtakavarga once
 * per chart and keeps them in members. fillTree and showVarga then draw from those stored results,
 * and the ashtakavarga grid asks its callback for each cell, so a grid update is enough to show
 * new data. The chart is held by pointer and not owned; a null chart empties every page.
 */
#include "ui/panels/vedic_pages.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "drawing/chart_panels.h"
#include "drawing/glyphs.h"
#include "foundations/calendar.h"
#include "foundations/domain_texts.h"
#include "foundations/text.h"
#include "techniques/vargas.h"
#include "ui/panels/hindu_panel.h"

namespace velorin {

namespace {

constexpr Colour kHeaderText = 0xE6FFFF;
constexpr Colour kSarvaGround = 0xE0F0FF;  // BGR: a pale gold under the sums
const QColor kInForce(255, 236, 170);

// Adds the tab with an empty caption, which the caller or applyLanguage fills in later. Callers
// add their widgets through layout() and also static_cast it to QVBoxLayout, which is only valid
// because this function always creates one.
QWidget* addPage(QTabWidget* pages, const char* name) {
  auto* p = new QWidget(pages);
  p->setObjectName(name);
  auto* column = new QVBoxLayout(p);
  column->setContentsMargins(2, 4, 2, 2);
  column->setSpacing(2);
  pages->addTab(p, QString());
  return p;
}

}  // namespace

IndianChartView::IndianChartView(QWidget* parent) : QWidget(parent) {
  setObjectName("IMVarga");
  setMinimumSize(160, 160);
}

// Copies both chart and look, so the view can repaint without the pages' members; shown_ lets
// clear() blank the view without discarding the copy.
void IndianChartView::setChart(const IndianChart& chart, const IndianChartLook& look) {
  chart_ = chart;
  look_ = look;
  shown_ = true;
  update();
}

void IndianChartView::clear() {
  shown_ = false;
  update();
}

// The white ground is painted in every case; the chart is drawn within a 4-pixel margin, and only
// after setChart and before clear.
void IndianChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (shown_) drawIndianChart(painter, QRectF(rect()).adjusted(4, 4, -4, -4), chart_, look_);
}

VedicPages::VedicPages(QTabWidget* pages) : QObject(pages) {
  // One page of the panel, its own pages inside, so that the panel's tabs stay few.
  QWidget* jyotish = addPage(pages, "TSJyotish");
  // This outer caption is fixed text; applyLanguage retitles only the three inner tabs.
  pages->setTabText(pages->indexOf(jyotish), "Jyotish");
  pages_ = new QTabWidget(jyotish);
  pages_->setObjectName("PCJyotish");
  pages_->setDocumentMode(true);
  jyotish->layout()->addWidget(pages_);
  QWidget* dasha = addPage(pages_, "TSDasha");
  balance_ = new QLabel(dasha);
  balance_->setObjectName("LBSaldoDasha");
  balance_->setWordWrap(true);
  tree_ = new QTreeWidget(dasha);
  tree_->setObjectName("TVDasha");
  tree_->setColumnCount(3);
  tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  dasha->layout()->addWidget(balance_);
  dasha->layout()->addWidget(tree_);

  QWidget* vargas = addPage(pages_, "TSVargas");
  chooser_ = new QComboBox(vargas);
  chooser_->setObjectName("CBVarga");
  // Each item carries its division number as item data; showVarga reads that number back through
  // currentData, so the item's text can change freely.
  for (int d : kVargas) chooser_->addItem(QString("D%1 %2").arg(d).arg(vargaName(d)), d);
  view_ = new IndianChartView(vargas);
  vargas->layout()->addWidget(chooser_);
  vargas->layout()->addWidget(view_);
  // Stretch index 1 is the chart view, so the chart takes the page's spare height and the chooser
  // keeps its own height.
  static_cast<QVBoxLayout*>(vargas->layout())->setStretch(1, 1);
  // Only the varga chart is redrawn; before any chart is shown, showVarga returns without drawing.
  connect(chooser_, &QComboBox::currentIndexChanged, this, [this] { showVarga(); });

  QWidget* ashtaka = addPage(pages_, "TSAshtakavarga");
  // Fourteen column widths: 34 for the label column, twelve columns of 26 for the signs (columns
  // 1..12), and 36 for the total (column 13).
  std::vector<int> widths{34};
  for (int s = 0; s < 12; ++s) widths.push_back(26);
  widths.push_back(36);
  // Row 0 is the header, rows 1..kAshtakaPlanets hold the planets, and the last row holds the sum.
  // Cells are built in the callback each time the grid paints, so they always read the current
  // ashtaka_.
  grid_ = new HinduGrid(ashtaka, "DGAshtakavarga", widths, kAshtakaPlanets + 1, [this](int row, int column) {
    if (row == 0) {
      if (column == 0) return HinduCell{};
      if (column == 13) return HinduCell{textOf("VedTotal"), false, kHeaderText};
      // Header column c shows the glyph of sign c, with that sign's name as the cell's last text.
      return HinduCell{QString(signGlyph(column)), true, kHeaderText, kNoColour,
                       QString::fromStdString(domainTexts().signName(column))};
    }
    const bool sarva = row == kAshtakaPlanets + 1;
    if (column == 0) {
      if (sarva) return HinduCell{"SAV", false, 0x303030, kSarvaGround, textOf("VedSarva")};
      const int body = kVedicBodies[static_cast<std::size_t>(row)];
      return HinduCell{QString(bodyGlyph(body)), true, CorCorpo(body, Surface::Paper), kNoColour,
                       QString::fromStdString(domainTexts().bodyName(body))};
    }
    // With no chart, only the header row and the row labels are filled; every number cell is left
    // blank.
    if (!chart_) return HinduCell{};
    const auto& values = sarva ? ashtaka_.sarva : ashtaka_.bindus[static_cast<std::size_t>(row - 1)];
    int value = 0;
    // The total column adds the row's twelve sign values; for example, values that add up to 48
    // show 48.
    if (column == 13)
      for (int v : values) value += v;
    else
      value = values[static_cast<std::size_t>(column - 1)];
    return HinduCell{QString::number(value), false, 0x303030, sarva ? kSarvaGround : kNoColour};
  });
  grid_->setAccessibleKeys("Ashtakavarga");
  ashtaka->layout()->addWidget(grid_);
  applyLanguage();
}


void VedicPages::applyLanguage() {
  const char* captions[] = {"Dasha", "Vargas", "Ashtakavarga"};
  const char* names[] = {"TSDasha", "TSVargas", "TSAshtakavarga"};
  // Each tab is found by its object name, so the order of the arrays only has to match between
  // captions and names.
  for (int i = 0; i < 3; ++i) pages_->setTabText(pages_->indexOf(pages_->findChild<QWidget*>(names[i])), textOf(captions[i]));
  tree_->setHeaderLabels({textOf("VedSenhor"), textOf("Inicio"), textOf("VedFim")});
  // Lord names and dates come from the language texts, so the tree is rebuilt, but only when a
  // chart is held, since fillTree reads chart_.
  if (chart_) fillTree();
  grid_->update();
}

void VedicPages::showChart(const ChartRecord* chart, double at, const TechniqueSettings& settings) {
  chart_ = chart;
  at_ = at;
  settings_ = settings;
  if (!chart) {
    tree_->clear();
    balance_->clear();
    view_->clear();
    grid_->update();
    return;
  }
  points_ = vedicPoints(*chart);
  // The periods are computed from the point at index 2 of the vedic points, the birth moment, and
  // a year length in days that settings.dashaYear selects.
  dasha_ = vimshottari(points_.longitude[2], chart->jdUT, dashaYearDays(settings.dashaYear));
  ashtaka_ = ashtakavarga(points_);
  fillTree();
  showVarga();
  grid_->update();
}

// Requires a non-null chart_; both callers check this first. Dates are shown in the birth record's
// zone text.
void VedicPages::fillTree() {
  tree_->clear();
  const std::string zone = chart_->birth.zoneText;
  auto date = [&](double jd) {
    // Keeps field 1 of the '|'-separated formatted moment and drops a leading '+'.
    std::string d = fieldN(formatMoment("dH", zone, jd), 1, '|');
    if (!d.empty() && d.front() == '+') d.erase(0, 1);
    return QString::fromStdString(d);
  };
  // inForce holds one period per level and is indexed by level - 1; a period is marked when its
  // start equals the start of the period in force at the same level.
  const auto inForce = dashasAt(dasha_, at_);
  QTreeWidgetItem* deepest = nullptr;  // the innermost period in force
  // One row per period, its sub-periods under it; the periods in force marked and opened.
  std::function<void(QTreeWidgetItem*, const DashaPeriod&)> add = [&](QTreeWidgetItem* item, const DashaPeriod& p) {
    item->setText(0, QString::fromStdString(dashaLordName(p.lord)));
    item->setText(1, date(p.start));
    item->setText(2, date(p.end));
    item->setData(0, Qt::UserRole, p.start);
    const DashaPeriod& current = inForce[static_cast<std::size_t>(p.level - 1)];
    if (current.level == p.level && current.start == p.start) {
      for (int c = 0; c < 3; ++c) {
        item->setBackground(c, kInForce);
        QFont f = item->font(c);
        f.setBold(true);
        item->setFont(c, f);
      }
      // Items are added depth-first, so the last marked item is the innermost period in force.
      deepest = item;
    }
    // The recursion stops at level 3, so the tree has three levels.
    if (p.level < 3)
      for (const DashaPeriod& sub : subPeriods(p)) add(new QTreeWidgetItem(item), sub);
  };
  for (const DashaPeriod& md : dasha_.mahadashas) add(new QTreeWidgetItem(tree_), md);
  // The periods in force opened, now that their items sit in the tree.
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* md = tree_->topLevelItem(i);
    // Items are opened when their font is bold, which is the mark set above, so only the branches
    // in force open; level-3 items have no children to open.
    md->setExpanded(md->font(0).bold());
    for (int k = 0; k < md->childCount(); ++k) md->child(k)->setExpanded(md->child(k)->font(0).bold());
  }
  if (deepest) tree_->scrollToItem(deepest);
  // The arguments are the balance lord's name, the balance in years with two decimals, and the
  // year length in days with up to seven significant digits (365.25 shows as "365.25").
  balance_->setText(textOf("VedSaldoDasha")
                        .arg(QString::fromStdString(dashaLordName(dasha_.balance.lord)))
                        .arg(dasha_.balance.years, 0, 'f', 2)
                        .arg(dasha_.yearDays, 0, 'g', 7));
}

void VedicPages::showVarga() {
  if (!chart_) return;
  const int division = chooser_->currentData().toInt();
  IndianChart drawn = indianChart(points_, division);
  drawn.title = chooser_->currentText();
  IndianChartLook look;
  // Style 1 gives the South Indian chart; any other value gives the North Indian one.
  look.style = settings_.indianChartStyle == 1 ? IndianStyle::South : IndianStyle::North;
  // Glyphs are used unless graha names are chosen; the names come from a comma-separated language
  // text.
  look.glyphs = !settings_.grahaNames;
  look.names = textOf("VedGrahaAbrev").split(',');
  view_->setChart(drawn, look);
}

}  // namespace velorin
