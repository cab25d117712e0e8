#pragma once
// The page geometry of a print job: where the drawing area lies on the sheet after hardware
// margins, the user's margin and the page reduction, the page frame, and the conversion of
// page fractions (0..10000 of the width or height) to printer pixels.
#include <QRect>
#include <QString>

#include "drawing/primitives.h"

class QPrinter;

namespace velorin {

// What the printer driver reports about the sheet.
struct PrinterQuery {
  int dpiX = 0, dpiY = 0;
  int physicalWidth = 0, physicalHeight = 0;    // the whole sheet, pixels
  int printableWidth = 0, printableHeight = 0;  // pixels
  int offsetX = 0, offsetY = 0;                 // hardware margins left and top, pixels
  int sizeMmX = 0, sizeMmY = 0;                 // printable size, millimetres
  bool colour = true;
};
PrinterQuery queryPrinter(QPrinter& printer);

struct tAreaImpressao {
  bool landscape = false;
  int width = 0, height = 0;  // the drawing area, pixels
  int left = 0, top = 0;
  int rightEdge = 0, bottomEdge = 0;
  int sizeMmX = 0, sizeMmY = 0;
  int twipsX = 0, twipsY = 0;
  int physicalWidth = 0, physicalHeight = 0;
  double inchesX = 0, inchesY = 0, millimetresX = 0, millimetresY = 0;
  int unprintableLeft = 0, unprintableTop = 0, unprintableRight = 0, unprintableBottom = 0;
  int dpiX = 0, dpiY = 0, dpiAlong = 0, dpiAcross = 0;
  double aspect = 1;
  bool colourPrinter = false;
  double fontScale = 1;
  int centreX = 0;
  int frameLeft = 0, frameRight = 0;
  int scalePercent = 100;
  int frameKind = 0, frameWidth = 0, frameHeight = 0;
  QRect frame;
  bool doubleFrame = false;
  int headingBand = 0;
  // The base of page fractions: the printable size of the sheet.
  int printableWidth = 0, printableHeight = 0;
};

// The geometry for a frame kind (0, 1, 2 or 11), a margin in millimetres and a reduction in
// percent. False, with only the scale fields filled, when the printer reports no resolution or
// no size.
bool pageGeometry(const PrinterQuery& q, int frameKind, int marginMm, bool landscape,
                  int scalePercent, tAreaImpressao& page);
// Sets the orientation, queries the printer and computes the geometry; the painter is then
// begun on the printer by the caller. False when printing cannot start.
bool IniciaPagina(QPrinter& printer, int frameKind, int marginMm, bool landscape,
                  int scalePercent, tAreaImpressao& page);

// Printer pixel of a page fraction (0..10000).
int XPagina(const tAreaImpressao& page, int offset, int fraction);
int YPagina(const tAreaImpressao& page, int offset, int fraction);
// A printer font of a point size: height -round(size * font scale) pixels.
void FonteImpressora(Canvas& c, const tAreaImpressao& page, const QString& face, double size,
                     Colour colour, int style = 0);
// Text centred in a box (from the box's edge when larger), 5 % of its height below the top; a
// right (bottom) edge of 0 starts the text at the left (top) edge instead.
void TextoImpressora(Canvas& c, int x1, int y1, int x2, int y2, const QString& text,
                     Colour background = kNoColour);
// The page frame of the job, drawn when the page is finished.
void drawPageFrame(Canvas& c, const tAreaImpressao& page);

}  // namespace velorin
