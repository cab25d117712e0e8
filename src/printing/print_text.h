#pragma once
// What every printed page draws with: texts shortened to a width, the title bands, and the
// printed tables of the technique pages (a header band in the scheme's title colour, grey row
// lines, black column lines).
#include <QString>
#include <string>
#include <vector>

#include "drawing/colours.h"
#include "drawing/page.h"
#include "drawing/primitives.h"

namespace velorin {

struct PageContext;

// One cell of a printed table: a text, a glyph of the symbol font, or a longitude written as
// degrees, the sign's glyph and minutes.
struct PrintCell {
  QString text;
  bool glyph = false;
  Colour colour = 0;
  bool longitude = false;
  double value = 0;
};
PrintCell textCell(const QString& text, Colour colour = 0);
PrintCell glyphCell(QChar glyph, Colour colour = 0);
PrintCell longitudeCell(double longitude);
using PrintRow = std::vector<PrintCell>;

inline QString qtext(const std::string& s) { return QString::fromStdString(s); }

// The text shortened behind "..." to `width` pixels in the canvas's font.
QString elided(Canvas& c, const QString& text, int width);

// A title band: the fill between 14 fractions inside its top and bottom (`fullFill`: the whole
// band) in the scheme's paper title colour when coloured, black lines across it, and the text
// centred, bold italic, navy when coloured. `small`: the band of a table inside a page (text
// size 50, only its top and bottom lines).
void printTitleBand(PageContext& p, const Box& band, const QString& text, bool coloured, bool small);


// A table: the header band over the columns, then `rows` of equal height. Column widths are
// shares of the box's width (any unit). An aspect column holds the glyphs of its row.
struct PrintTable {
  Box box;
  std::vector<PrintCell> headers;
  std::vector<int> widths;
  std::vector<PrintRow> rows;
  int rowCount = 0;          // rows drawn (at least rows.size()): the empty rest keeps its lines
  int headerFraction = 180;  // the header band's height, page fractions
  double textSize = 37, glyphSize = 60;
};
// Draws the table; returns the bottom of the header band.
int printTable(PageContext& p, const PrintTable& table);

// The header band of a table area: filled with the title colour on coloured pages, the titles
// centred over their boxes in italic, black lines along its top and bottom.
// A title that is a glyph is drawn in the symbol font.
void printHeaderBand(PageContext& p, const Box& band, const std::vector<std::pair<Box, PrintCell>>& titles);

// Sets the font at `size`, or smaller down to two thirds of it, so that the text fits `width`;
// returns the text, shortened behind "..." when even the smallest size is too wide.
QString fitFont(Canvas& c, const tAreaImpressao& area, const QString& text, const char* face, double size,
                Colour colour, int style, int width);

// A glyph of the symbol font centred on its ink in a box: at `size`, or smaller where its ink
// would come nearer the box's edges than an eighth of the box's smaller side.
void printGlyphInBox(Canvas& c, const tAreaImpressao& area, const Box& box, const QString& glyph, double size,
                     Colour colour);

// A text centred in a box (its left edge at the box's left when `left`), in the font at `size`
// or smaller down to two thirds of it so that it fits, shortened behind "..." when even that is
// too wide.
void printFitted(PageContext& p, const Box& box, const QString& text, const char* face, double size,
                 Colour colour, int style = 0, bool left = false);

// A caption line in the text font at a point.
void printCaption(PageContext& p, int x, int y, const QString& text, double size = 39,
                  Colour colour = 0, int style = 0);


// The colours of printed pages.
inline constexpr Colour kNavy = 0x800000;
inline constexpr Colour kRowLine = 0x606060;

}  // namespace velorin
