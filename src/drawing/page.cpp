/*
 * Works out the printer-pixel drawing area of a print job from what the QPrinter driver reports.
 * queryPrinter collects the resolution, the paper and printable rectangles and the millimetre
 * sizes. pageGeometry turns these, with the frame kind, margin and reduction, into a
 * tAreaImpressao, and IniciaPagina sets the orientation and then runs both. XPagina, YPagina,
 * FonteImpressora, TextoImpressora and drawPageFrame all read that filled structure, so the
 * geometry must be computed first.
 */
#include "drawing/page.h"

#include <QPageLayout>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace velorin {

namespace {
int iround(double v) { return static_cast<int>(std::lround(v)); }
}  // namespace

PrinterQuery queryPrinter(QPrinter& printer) {
  PrinterQuery q;
  q.dpiX = printer.logicalDpiX();
  q.dpiY = printer.logicalDpiY();
  // Offsets are the printable rectangle's top-left measured from the paper's, both in device
  // pixels.
  QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
  q.physicalWidth = paper.width();
  q.physicalHeight = paper.height();
  q.printableWidth = printable.width();
  q.printableHeight = printable.height();
  q.offsetX = printable.left() - paper.left();
  q.offsetY = printable.top() - paper.top();
  q.sizeMmX = printer.widthMM();
  q.sizeMmY = printer.heightMM();
  q.colour = printer.colorMode() == QPrinter::Color;
  return q;
}

bool pageGeometry(const PrinterQuery& q, int frameKind, int marginMm, bool landscape,
                  int scalePercent, tAreaImpressao& page) {
  page = tAreaImpressao{};
  page.landscape = landscape;
  // A reduction applies only at 300 dpi or more on both axes and between 4 and 100 percent;
  // otherwise it is 100. It is set before the failure check, so a false return still carries it.
  page.scalePercent =
      (q.dpiX < 300 || q.dpiY < 300) ? 100 : (scalePercent >= 4 && scalePercent <= 100 ? scalePercent : 100);
  if (q.dpiX <= 0 || q.dpiY <= 0 || q.printableWidth <= 0 || q.printableHeight <= 0) return false;

  page.colourPrinter = q.colour;
  page.dpiX = q.dpiX;
  page.dpiY = q.dpiY;
  page.dpiAlong = landscape ? q.dpiY : q.dpiX;
  page.dpiAcross = landscape ? q.dpiX : q.dpiY;
  page.aspect = double(q.dpiX) / q.dpiY;
  page.physicalWidth = q.physicalWidth;
  page.physicalHeight = q.physicalHeight;
  page.printableWidth = q.printableWidth;
  page.printableHeight = q.printableHeight;
  page.sizeMmX = q.sizeMmX;
  page.sizeMmY = q.sizeMmY;
  page.inchesX = double(q.printableWidth) / q.dpiX;
  page.inchesY = double(q.printableHeight) / q.dpiY;
  page.millimetresX = page.inchesX * 25.4;
  page.millimetresY = page.inchesY * 25.4;
  // 2400 printable pixels at 300 dpi give 8 inches, 203.2 mm and 11520 twips.
  page.twipsX = iround(page.inchesX * 1440);
  page.twipsY = iround(page.inchesY * 1440);
  page.unprintableLeft = q.offsetX;
  page.unprintableTop = q.offsetY;
  // The right and bottom hardware margins are whatever the sheet leaves beyond the printable area
  // and offset, clamped at zero.
  page.unprintableRight = std::max(0, q.physicalWidth - q.printableWidth - q.offsetX);
  page.unprintableBottom = std::max(0, q.physicalHeight - q.printableHeight - q.offsetY);

  // Unknown kinds fall back to 0, kind 11 drops to 1 below 50 %, and margins outside 0..15 mm
  // become 0.
  if (frameKind != 0 && frameKind != 1 && frameKind != 2 && frameKind != 11) frameKind = 0;
  if (frameKind == 11 && page.scalePercent < 50) frameKind = 1;
  if (marginMm > 15 || marginMm < 0) marginMm = 0;
  page.frameKind = frameKind;
  page.doubleFrame = frameKind == 11;

  // The user's margin beyond what the hardware already leaves.
  auto extra = [&](int dpi, int hardware) {
    // A 10 mm margin at 300 dpi wants 118 + 1 = 119 pixels; with 50 already left by the hardware,
    // 69 more are added.
    int wanted = iround(marginMm * dpi / 25.4) + 1;
    return hardware < wanted ? wanted - hardware : 0;
  };
  int left = extra(q.dpiX, page.unprintableLeft), right = extra(q.dpiX, page.unprintableRight);
  int top = extra(q.dpiY, page.unprintableTop), bottom = extra(q.dpiY, page.unprintableBottom);
  const double scale = page.scalePercent / 100.0;
  if (page.scalePercent < 100) {
    // A reduced page already leaves its room on the right and at the bottom.
    if (left + (q.printableWidth - left) * scale <= q.printableWidth - right) right = 0;
    if (top + (q.printableHeight - top) * scale <= q.printableHeight - bottom) bottom = 0;
  }
  page.width = iround((q.printableWidth - left - right) * scale);
  page.height = iround((q.printableHeight - top - bottom) * scale);
  page.left = left;
  page.top = top;

  // The frame's offsets, and the shadow strips of the framed-with-shadow kind.
  const double offsetFraction = (frameKind == 1 || frameKind == 2 || frameKind == 11) ? 0.0040 : 0.0006;
  // Both offsets are taken from the width, and the height divides by aspect so they cover the same
  // physical length when the dpi differs by axis. Each is at least one pixel.
  page.frameWidth = std::max(1, iround(page.width * offsetFraction));
  page.frameHeight = std::max(1, iround(page.width * offsetFraction / page.aspect));
  int shadowX = 0, shadowY = 0;
  // The shadow is taken out of the drawing area so the strips drawn past the frame stay on the
  // page.
  if (frameKind == 11) {
    shadowX = iround(page.width * 0.0073);
    shadowY = iround(page.width * 0.0073 / page.aspect);
    page.width -= shadowX;
    page.height -= shadowY;
  }
  page.rightEdge = page.left + page.width;
  page.bottomEdge = page.top + page.height;
  page.centreX = (page.left + page.rightEdge) / 2;
  page.frameLeft = page.left;
  page.frameRight = page.rightEdge;
  page.frame = QRect(QPoint(page.left, page.top), QPoint(page.rightEdge, page.bottomEdge));
  page.headingBand = frameKind == 11 ? iround(page.height * 0.0065) : 0;

  const int dpi = landscape ? q.dpiX : q.dpiY;
  // With 300 dpi, sizeMmY 280 and no reduction: 1 × 0.72 × (280 / 2100 × 5) × 2 = 0.96.
  page.fontScale = dpi / 300.0 * 0.72 * (q.sizeMmY / 2100.0 * 5) * 2 * scale;
  return true;
}

bool IniciaPagina(QPrinter& printer, int frameKind, int marginMm, bool landscape,
                  int scalePercent, tAreaImpressao& page) {
  // The orientation is set before the query so that the reported sizes follow it.
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  return pageGeometry(queryPrinter(printer), frameKind, marginMm, landscape, scalePercent, page);
}

int XPagina(const tAreaImpressao& page, int offset, int fraction) {
  // Fractions are of the printable size, not of the reduced drawing area; 5000 of a 2400-pixel
  // width gives offset + 1200.
  return offset + iround(double(page.printableWidth) * fraction / 10000);
}

int YPagina(const tAreaImpressao& page, int offset, int fraction) {
  return offset + iround(double(page.printableHeight) * fraction / 10000);
}

void FonteImpressora(Canvas& c, const tAreaImpressao& page, const QString& face, double size,
                     Colour colour, int style) {
  // Size 10 at font scale 0.96 passes -10 (9.6 rounded); the magnitude is at least 1.
  DefineFonte(c, face, -std::max(1, iround(size * page.fontScale)), style, colour);
}

void TextoImpressora(Canvas& c, int x1, int y1, int x2, int y2, const QString& text,
                     Colour background) {
  const QSize size = textExtent(c, text);
  // A right (bottom) edge of 0 puts the text's left (top) edge at x1 (y1); a box narrower than
  // the text keeps its left edge.
  const int x = x2 == 0 || size.width() > x2 - x1 ? x1 : x1 + (x2 - x1 - size.width()) / 2;
  // With y1 0, y2 100 and a text 40 high, y = 30 + 2 = 32.
  const int y = y2 == 0 ? y1 : y1 + (y2 - y1 - size.height()) / 2 + iround(size.height() * 0.05);
  // The background is filled only for non-negative colour values.
  if (background >= 0) fillRect(c, {x, y, x + size.width(), y + size.height()}, background);
  TextoNoPonto(c, x, y, text);
}

// Kind 0 draws only a rule along the bottom, and kind 2 draws two rectangles inset by frameWidth
// and frameHeight. Kinds 1 and 11 draw one rectangle with a pen half frameWidth wide, and kind 11
// adds grey shadow strips outside its right and bottom edges.
void drawPageFrame(Canvas& c, const tAreaImpressao& page) {
  const QRect f = page.frame;
  switch (page.frameKind) {
    case 0:
      LinhaH(c, f.bottom(), f.left(), f.right(), 1, 0);
      break;
    case 2:
      frameRect(c, {f.left(), f.top(), f.right(), f.bottom()}, 0, 1);
      frameRect(c, {f.left() + page.frameWidth, f.top() + page.frameHeight,
                    f.right() - page.frameWidth, f.bottom() - page.frameHeight}, 0, 1);
      break;
    default: {
      int pen = std::max(1, page.frameWidth / 2);
      if (page.frameKind == 11) {
        int sx = std::max(1, static_cast<int>(std::lround(page.width * 0.0073)));
        int sy = std::max(1, static_cast<int>(std::lround(sx / page.aspect)));
        fillRect(c, {f.right() + 1, f.top() + static_cast<int>(page.height * 0.0065), f.right() + sx, f.bottom() + sy}, 0xCCCCCC);
        fillRect(c, {f.left() + static_cast<int>(page.height * 0.0065), f.bottom() + 1, f.right() + sx, f.bottom() + sy}, 0xCCCCCC);
      }
      frameRect(c, {f.left(), f.top(), f.right(), f.bottom()}, 0, pen);
    }
  }
}

}  // namespace velorin
