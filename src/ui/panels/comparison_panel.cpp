/*
 * Shows a comparison picture in a scroll area whose content widget keeps the picture's size. The
 * house overlay grid is a second child of that content, laid over the picture. showComparison
 * chooses a layout for the visible room, sizes the content and picture to it, paints the drawing
 * into the picture's image, then places, fills and raises the overlay grid. A resize only emits
 * resized; the panel does not redraw itself.
 */
#include "ui/panels/comparison_panel.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/image_control.h"

namespace velorin {

OverlayGrid::OverlayGrid(QWidget* parent) : QWidget(parent) { setObjectName("DGInterCasas"); }

void OverlayGrid::setOverlays(const HouseOverlays& overlays, int rowHeight,
                              const std::array<int, 3>& widths) {
  overlays_ = overlays;
  rowHeight_ = rowHeight;
  widths_ = widths;
  update();
}

void OverlayGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  Canvas c{p};
  drawOverlayGrid(c, overlays_, rect(), rowHeight_, widths_);
}

ComparisonPanel::ComparisonPanel(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The content keeps the size the layout gives it, so the area scrolls instead of shrinking the
  // picture.
  scroll_->setWidgetResizable(false);
  scroll_->setBackgroundRole(QPalette::Window);
  content_ = new QWidget;
  image_ = new ImageControl("IMComparacao", content_);
  grid_ = new OverlayGrid(content_);
  scroll_->setWidget(content_);
  layout->addWidget(scroll_);
}

ComparisonResult ComparisonPanel::showComparison(ComparisonDrawing d) {
  // The largest wheels with which the whole comparison shows in the room, the scroll bars'
  // width kept free for a window too small for even the least.
  const QSize room = scroll_->viewport()->size() - QSize(scroll_->verticalScrollBar()->sizeHint().width(),
                                                          scroll_->horizontalScrollBar()->sizeHint().height());
  // The layout goes into the drawing itself, so drawComparison paints with the same geometry the
  // content and the grid are sized by.
  d.layout = comparisonLayoutFor(room);
  const ComparisonLayout& l = *d.layout;
  content_->resize(l.size);
  image_->setGeometry(0, 0, l.size.width(), l.size.height());
  image_->reset(QColor(0xC0, 0xC0, 0xC0));
  ComparisonResult result;
  {
    QPainter painter(&image_->image());
    Canvas canvas{painter, Surface::Screen};
    result = drawComparison(canvas, d);
  }
  image_->update();
  grid_->setGeometry(l.overlayGrid);
  grid_->setOverlays(d.overlays, l.overlayRow, l.overlayColumns);
  grid_->raise();
  return result;
}

void ComparisonPanel::resizeEvent(QResizeEvent*) { emit resized(); }

}  // namespace velorin
