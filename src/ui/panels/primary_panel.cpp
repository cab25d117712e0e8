/*
 * Lays out the primary directions page: a wheel image, two DirectionGrids (DGPrimLuminares and
 * DGPrimPlanetas) side by side, and a MirrorGrid across the foot. showDirections builds the window
 * label from the prediction date and hands each grid its data. A double click on a list row is
 * re-emitted as momentChosen with that direction's jdUT. resizeEvent places the children, and
 * paintEvent writes the vertical titles in the strips left free on their left. Both grid types
 * derive from PaintedGrid and supply its header, rows and screen-reader texts.
 */
#include "ui/panels/primary_panel.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "drawing/chart_panels.h"
#include "drawing/colours.h"
#include "drawing/glyphs.h"
#include "foundations/angles.h"
#include "foundations/domain_texts.h"
#include "foundations/text.h"
#include "ui/image_control.h"
#include "ui/panels/chart_dates.h"
#include "ui/panels/natal_points_grid.h"

namespace velorin {

namespace {

constexpr Colour kSilver = 0xC0C0C0;
constexpr Colour kFixedCells = 0x303030;
constexpr Colour kHeaderText = 0xE6FAFA;
constexpr Colour kDataText = 0x303030;
constexpr Colour kHouseColour = 0x800080;  // purple
constexpr Colour kDateColour = 0x800000;   // navy
constexpr Colour kGreyedText = 0x909090;
constexpr Colour kTitleColour = 0x303030;

constexpr int kBandHeight = 16;
constexpr int kListRowHeight = 17;
constexpr int kMirrorRowHeight = 15;
constexpr int kMirrorHeaderHeight = 18;
constexpr int kTitleStrip = 16;  // the vertical titles beside the grids
constexpr int kTimingColumns = 5;
// Timing place t, from 1 to 5, lies in column kFirstTiming − 1 + t, that is columns 7 to 11.
constexpr int kFirstTiming = 7;  // columns 7..11: the window's five places

// Converts a row or list number to a vector index.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Significator, aspect, promissor, "Mov", "Casa", "Data", "Idade" and the five timing places.
std::vector<int> listWidths() { return {20, 18, 20, 28, 30, 72, 36, 12, 12, 12, 12, 12}; }

// A label styled like the painted header band, with a dark ground and light bold 11-pixel Arial,
// which DirectionGrid lays over the band's top row.
QLabel* bandLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignCenter);
  l->setAutoFillBackground(true);
  QPalette pal = l->palette();
  pal.setColor(QPalette::Window, toQColor(kFixedCells));
  pal.setColor(QPalette::WindowText, toQColor(kHeaderText));
  l->setPalette(pal);
  QFont font("Arial");
  font.setPixelSize(11);
  font.setBold(true);
  l->setFont(font);
  return l;
}

// Keys of the mirror's column titles.
constexpr const char* kMirrorTitles[MirrorGrid::kColumns] = {
    "Plan", "Long", "AR", "MD", "SDA", "SDA/3", "SNA", "SNA/3", "HA", "CD", "Casa", "Log Prop"};
// The columns that rest on the semi-arcs: SDA to "Log Prop".
bool restsOnSemiArcs(int column) { return column >= 4; }

}  // namespace

QString primaryWindowLabel(const QString& monthYear) {
  // A text of exactly 14 characters gets two-space gaps inside the angle brackets and any other
  // length gets three; the result begins with a space.
  const QString gap = monthYear.size() == 14 ? "  " : "   ";
  return " <" + gap + monthYear + gap + ">";
}

// --- DirectionGrid -------------------------------------------------------------------------------

DirectionGrid::DirectionGrid(QWidget* parent, const char* name, const char* sigPromName,
                             const char* windowName)
    : PaintedGrid(parent, name, listWidths(), 2 * kBandHeight, kListRowHeight),
      sigProm_(bandLabel(this, sigPromName)),
      window_(bandLabel(this, windowName)) {
  // The screen-reader name follows the object name, so the DGPrimLuminares grid gets its own key.
  setAccessibleKeys(std::string_view(name) == "DGPrimLuminares" ? "AcGradePrimLum"
                                                                : "AcGradePrimPlan");
  applyLanguage();
}

void DirectionGrid::applyLanguage() {
  // Only the top band's label is set here; the lower band's titles are looked up on each paint, so
  // update() is enough for them.
  sigProm_->setText(textOf("Sig-Prom"));
  update();
}

void DirectionGrid::setDirections(const std::vector<PrimaryDirection>& directions,
                                  const BirthData& natal, const QString& window) {
  directions_ = directions;
  natal_ = natal;
  window_->setText(window);
  // The view returns to the first row before the count changes; setRowCount then recomputes the
  // scroll range and the columns, and repaints.
  scrollToTop();
  setRowCount(static_cast<int>(directions_.size()));
}

const PrimaryDirection* DirectionGrid::direction(int row) const {
  // Rows are 1-based, and anything outside the list gives null.
  if (row < 1 || row > static_cast<int>(directions_.size())) return nullptr;
  return &directions_[at(row - 1)];
}

QString DirectionGrid::dateText(int row) const {
  const PrimaryDirection* d = direction(row);
  if (!d) return {};
  return QString::fromStdString(displayDate("A", chartLocalDate(natal_, d->jdUT), kGregorianCalendar));
}

QString DirectionGrid::windowLabel() const { return window_->text(); }

QString DirectionGrid::columnTitle(int column) const {
  const char* titles[] = {"Mov", "Casa", "Data", "Idade"};
  // Columns 0 to 2 share the "Sig-Prom" title and columns 3 to 6 take theirs in turn. The timing
  // columns read the window label, with its runs of spaces collapsed by simplified().
  if (column < 3) return textOf("Sig-Prom");
  if (column < kFirstTiming) return textOf(titles[column - 3]);
  return window_->text().simplified();
}

QString DirectionGrid::cellText(int row, int column) const {
  const PrimaryDirection* d = direction(row);
  if (!d) return {};
  switch (column) {
    case 0: return QString::fromStdString(domainTexts().bodyName(d->significator));
    case 1: return QString::fromStdString(domainTexts().aspectName(d->aspect));
    case 2: return QString::fromStdString(domainTexts().bodyName(d->promissor));
    case 3: return d->direct ? "D" : "C";
    case 4: return QString::number(d->house);
    case 5: return dateText(row);
    // An age of 34.56 becomes " 34.6" and then "34.6".
    case 6: return QString::asprintf("%5.1f", d->age).trimmed();
    // A filled square marks the timing column: timing 3 puts it in column 9, since 9 − 7 + 1 = 3.
    default: return column - kFirstTiming + 1 == d->timing ? QString(QChar(0x25A0)) : QString();
  }
}

void DirectionGrid::resizeEvent(QResizeEvent* event) {
  // The base class lays out the columns first, so headerCell below reads the new edges.
  PaintedGrid::resizeEvent(event);
  // "Sig-Prom" over the three glyph columns, the window over the date, the age and the bars.
  auto place = [this](QLabel* l, int first, int last) {
    const Box b = headerCell(first, last, 1, kBandHeight - 1);
    l->setGeometry(b.x1, b.y1, b.x2 - b.x1 + 1, b.y2 - b.y1 + 1);
  };
  place(sigProm_, 0, 2);
  place(window_, 5, columnCount() - 1);
}

void DirectionGrid::drawHeader(Canvas& c) {
  const int y1 = kBandHeight, y2 = 2 * kBandHeight - 1;
  const char* titles[] = {"Mov", "Casa", "Data", "Idade"};
  for (int i = 0; i < 4; ++i)
    drawFittedText(c, headerCell(3 + i, 3 + i, y1, y2), textOf(titles[i]), 11, kHeaderText);
  // A line at y 16 separates the two header bands across all the columns.
  LinhaH(c, kBandHeight, 0, left(columnCount()), 1, 0x808080);
}

void DirectionGrid::drawRow(Canvas& c, int row) {
  const PrimaryDirection& d = directions_[at(row - 1)];
  DefineFonte(c, kFontSymbols, -15, 0, gridGlyphColour(d.significator));
  TextoNaCaixa(c, 0, cell(row, 0), QString(bodyGlyph(d.significator)));
  const Colour aspectColour = aspectGround(d.aspect, 5);
  DefineFonte(c, kFontSymbols, -14, 0, aspectColour);
  TextoNaCaixa(c, 0, cell(row, 1), QString(aspectGlyph(d.aspect)));
  DefineFonte(c, kFontSymbols, -15, 0, gridGlyphColour(d.promissor));
  TextoNaCaixa(c, 0, cell(row, 2), QString(bodyGlyph(d.promissor)));
  // The motion on the fixed cells' ground: a direct or converse direction reads at a glance.
  fillRect(c, cell(row, 3), kFixedCells);
  drawFittedText(c, cell(row, 3), d.direct ? "D" : "C", 12, 0xFFFFFF);
  drawFittedText(c, cell(row, 4), QString::number(d.house), 12, kHouseColour);
  drawFittedText(c, cell(row, 5), dateText(row), 12, kDateColour);
  drawFittedText(c, cell(row, 6), QString::asprintf("%5.1f", d.age).trimmed(), 12, kDataText);
  // The bar: the aspect's colour at its place in the window, fading to silver on either side.
  for (int t = 1; t <= kTimingColumns; ++t) {
    const Box b = cell(row, kFirstTiming - 1 + t);
    if (t == d.timing) fillRect(c, b, aspectColour);
    else if (t == d.timing + 1) Degrade2(c, 0, b, aspectColour, kSilver);
    else if (t == d.timing - 1) Degrade2(c, 0, b, kSilver, aspectColour);
  }
}

// --- MirrorGrid ----------------------------------------------------------------------------------

MirrorGrid::MirrorGrid(QWidget* parent)
    : PaintedGrid(parent, "DGEspelho", {26, 58, 50, 50, 50, 46, 50, 46, 50, 50, 32, 84},
                  kMirrorHeaderHeight, kMirrorRowHeight) {
  setMouseTracking(true);
  setAccessibleKeys("AcGradeEspelho");
}

void MirrorGrid::setMirror(const std::array<MirrorRow, 13>& mirror) {
  mirror_ = mirror;
  // shown_ lets cellText and tipAt answer only once data exists. The mirror always has 12 rows.
  shown_ = true;
  setRowCount(12);
}

QString MirrorGrid::cellText(int row, int column) const {
  if (!shown_ || row < 1 || row > 12) return {};
  // mirror_ holds 13 entries and is indexed directly by the row number; entry 0 is not read here.
  const MirrorRow& m = mirror_[at(row)];
  if (column == 0) return QString::fromStdString(domainTexts().bodyName(row));
  auto arc = [](double v) { return QString::number(v, 'f', 2); };
  switch (column) {
    case 1: return QString::fromStdString(formatAngle("g S m", m.longitude));
    case 2: return arc(m.rightAscension);
    case 3: return arc(m.meridianDistance);
    case 4: return arc(m.diurnalSemiArc);
    // The thirds are computed here, so a semi-arc of 120 shows 40.00.
    case 5: return arc(m.diurnalSemiArc / 3);
    case 6: return arc(m.nocturnalSemiArc);
    case 7: return arc(m.nocturnalSemiArc / 3);
    case 8: return arc(m.horaryArc);
    case 9: return arc(m.cuspDistance);
    case 10: return QString::number(m.house);
    case 11: return QString::number(m.ratio, 'f', 9);
    default: return {};
  }
}

QString MirrorGrid::columnTitle(int column) const {
  return column >= 0 && column < kColumns ? textOf(kMirrorTitles[column]) : QString();
}

QString MirrorGrid::tipAt(QPoint point) const {
  const int row = rowAt(point);
  // Only circumpolar rows have a tip; the header and an empty grid give none.
  if (row == 0 || !shown_ || !mirror_[at(row)].circumpolar) return {};
  return textOf("Circumpolar");
}

bool MirrorGrid::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    const QString tip = tipAt(help->pos());
    if (tip.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), tip, this);
    // The event is handled here even when the tip is empty, hiding any tip still shown, so the
    // base class adds no tip of its own.
    return true;
  }
  return PaintedGrid::event(e);
}

void MirrorGrid::drawHeader(Canvas& c) {
  for (int col = 0; col < kColumns; ++col)
    drawFittedText(c, headerCell(col, col, 1, kMirrorHeaderHeight - 1), textOf(kMirrorTitles[col]),
                   11, kHeaderText);
}

void MirrorGrid::drawRow(Canvas& c, int row) {
  DefineFonte(c, kFontSymbols, -14, 0, gridGlyphColour(row));
  TextoNaCaixa(c, 0, cell(row, 0), QString(bodyGlyph(row)));
  const bool circumpolar = mirror_[at(row)].circumpolar;
  for (int col = 1; col < kColumns; ++col) {
    const Box b = cell(row, col);
    // In a circumpolar row the semi-arc columns are drawn in grey italic. The fitting loop repeats
    // drawFittedText's because that function sets its own font style.
    if (circumpolar && restsOnSemiArcs(col)) {
      int height = 11;
      do DefineFonte(c, "Arial", -height, kItalic, kGreyedText);
      while (textExtent(c, cellText(row, col)).width() > b.x2 - b.x1 - 2 && --height > 7);
      TextoNaCaixa(c, 0, b, cellText(row, col), 0, false, true);
    } else {
      drawFittedText(c, b, cellText(row, col), 11, col == 10 ? kHouseColour : kDataText);
    }
  }
}

// --- PrimaryPanel --------------------------------------------------------------------------------

PrimaryPanel::PrimaryPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("PrimaryPanel");
  wheel_ = new ImageControl("IMPrim", this);
  lists_[0] = new DirectionGrid(this, "DGPrimLuminares", "PNSigPromLuminares", "PNDataIndPrimLuminares");
  lists_[1] = new DirectionGrid(this, "DGPrimPlanetas", "PNSigPromPlanetas", "PNDataIndPrimPlanetas");
  mirror_ = new MirrorGrid(this);
  for (DirectionGrid* list : lists_)
    connect(list, &PaintedGrid::rowDoubleClicked, this, [this, list](int row) {
      // Each lambda captures its own list, so the row resolves against the grid that was clicked.
      if (const PrimaryDirection* d = list->direction(row)) emit momentChosen(d->jdUT);
    });
}

void PrimaryPanel::applyLanguage() {
  for (DirectionGrid* list : lists_) list->applyLanguage();
  // The mirror's titles are looked up on paint, so a repaint renews them.
  mirror_->update();
  update();
}

void PrimaryPanel::showDirections(const PrimaryDirections& directions, const ChartRecord& natal,
                                  const ChartRecord& prediction) {
  const std::string date = chartLocalDate(prediction.birth, prediction.jdUT);
  QString window;
  // The window label needs a date of at least 11 characters, reading the month from characters 4–5
  // and the year from 7–10; a shorter date leaves the label empty.
  if (date.size() >= 11) {
    const int month = static_cast<int>(parseInt(date.substr(4, 2)));
    window = primaryWindowLabel(QString::fromStdString(domainTexts().monthName(month)) + " " +
                                QString::number(parseInt(date.substr(7, 4))));
  }
  for (int i = 0; i < 2; ++i) lists_[i]->setDirections(directions.lists[at(i)], natal.birth, window);
  mirror_->setMirror(directions.mirror);
}

void PrimaryPanel::resizeEvent(QResizeEvent*) {
  // The mirror across the foot; above it the wheel, and the two lists beside it, each with its
  // title standing on its left.
  const int mirrorHeight = kMirrorHeaderHeight + 12 * kMirrorRowHeight + 2;
  // The mirror takes 18 + 12 × 15 + 2 = 200 pixels; the top area keeps at least 120 pixels
  // whatever the height.
  const int top = std::max(120, height() - mirrorHeight - 6);
  const int listWidth = std::max(240, lists_[0]->designedWidth() * 9 / 10);
  // The wheel is square and as tall as the space above the mirror, but narrowed to leave room for
  // both lists with their title strips, and never below 120. In a 1000 × 700 panel with a
  // listWidth of 271: top = 494 and 1000 − 2 × 287 − 12 = 414, so side = 414, the lists start at
  // 420, and each gets (1000 − 420 − 2) / 2 = 289.
  const int side = std::max(120, std::min(top, width() - 2 * (kTitleStrip + listWidth) - 12));
  wheel_->setGeometry(2, 2, side, side);
  const int listsLeft = side + 6;
  const int each = (width() - listsLeft - 2) / 2;
  // Each list sits kTitleStrip to the right within its slot, leaving the strip free for its
  // vertical title.
  for (int i = 0; i < 2; ++i)
    lists_[i]->setGeometry(listsLeft + i * each + kTitleStrip, 2, each - kTitleStrip - 2, top - 2);
  mirror_->setGeometry(kTitleStrip + 2, top + 4, width() - kTitleStrip - 4, height() - top - 6);
}

void PrimaryPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  Canvas c{painter, Surface::Screen};
  DefineFonte(c, "Arial", -12, kBold, kTitleColour);
  auto title = [&](QWidget* beside, const char* key) {
    const QRect r = beside->geometry();
    // The title fills the strip left of the widget, running from its top to its bottom.
    verticalText(c, r.left() - kTitleStrip + 1, r.top(), r.bottom(), textOf(key));
  };
  title(lists_[0], "Sol-Lua-Asc-MC");
  title(lists_[1], "Mercurio a Plutao");
  title(mirror_, "Espelho");
}

}  // namespace velorin
