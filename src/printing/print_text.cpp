/*
 * Draws the text shared by printed pages: texts shortened or fitted to a width, title and header
 * bands, glyphs fitted in boxes, captions, and whole tables. printTable is the main path. It gets
 * column edges from columnWidths, which measures every header and cell through contentWidth. It
 * then draws the header band through printHeaderBand and printFitted, then rows of equal height,
 * with longitude cells through printLongitude. Column and closing lines go on last. Fonts are set
 * with FonteImpressora before each measurement or drawing, but elided measures in whatever font
 * the canvas holds, so callers set the font first.
 */
#include "printing/print_text.h"

#include <QFontMetrics>
#include <cmath>
#include <numeric>

#include "drawing/glyphs.h"
#include "foundations/angles.h"
#include "printing/print_job.h"

namespace velorin {

namespace {
// Shared by printHeaderBand and contentWidth, so a column title is measured at the same size it is
// printed at.
constexpr double kHeaderSize = 41;  // a table's column titles, italic
}  // namespace

// Chops one character at a time from the end until the text plus "..." fits; a text that already
// fits comes back unchanged. When even "..." alone is wider than the width, the loop empties the
// text and "..." is returned anyway. Measuring uses the painter's current font on its device, so
// the caller must set the font before calling.
QString elided(Canvas& c, const QString& text, int width) {
  const QFontMetrics metrics(c.painter.font(), c.painter.device());
  if (metrics.horizontalAdvance(text) <= width) return text;
  QString shortened = text;
  while (!shortened.isEmpty() && metrics.horizontalAdvance(shortened + "...") > width) shortened.chop(1);
  return shortened + "...";
}

// The constructors fill PrintCell in field order: text, glyph, colour, longitude, value. A
// longitude cell carries no text and no colour, because printLongitude picks its own inks.
PrintCell textCell(const QString& text, Colour colour) { return {text, false, colour, false, 0}; }
PrintCell glyphCell(QChar glyph, Colour colour) { return {QString(glyph), true, colour, false, 0}; }
PrintCell longitudeCell(double longitude) { return {QString(), false, 0, true, longitude}; }


// y1 and y2 lie 14 page fractions inside the band's top and bottom. A full band is filled between
// them and also ruled along them, so each edge shows two lines. A small band fills its whole box
// and keeps only the outer lines.
void printTitleBand(PageContext& p, const Box& band, const QString& text, bool coloured, bool small) {
  Canvas& c = p.canvas;
  const tAreaImpressao& a = p.frame.area;
  const int y1 = YPagina(a, band.y1, 14), y2 = YPagina(a, band.y2, -14);
  if (coloured && p.job.scheme)
    fillRect(c, small ? band : Box{band.x1, y1, band.x2, y2}, p.job.scheme->paper.title);
  LinhaH(c, band.y1, band.x1, band.x2, 1, 0);
  LinhaH(c, band.y2, band.x1, band.x2, 1, 0);
  if (!small) {
    LinhaH(c, y1, band.x1, band.x2, 1, 0);
    LinhaH(c, y2, band.x1, band.x2, 1, 0);
  }
  // The font is set before elided is called, because elided measures the text in the current font.
  FonteImpressora(c, a, "Lucida Sans Unicode", small ? 50 : 58, coloured ? kNavy : 0, kBold | kItalic);
  TextoImpressora(c, band.x1, small ? band.y1 : y1 - 30, band.x2, small ? band.y2 : y2,
                  elided(c, text, band.width()));
}

// The fill goes down first so titles and lines land on top of it. Each title uses only its box's x
// span and takes the band's full height, so callers may pass 0 for y. Glyph titles print at a
// fixed 50 without fitting. Text titles go through printFitted, shrinking to two thirds of
// kHeaderSize and then shortening.
void printHeaderBand(PageContext& p, const Box& band, const std::vector<std::pair<Box, PrintCell>>& titles) {
  Canvas& c = p.canvas;
  const bool colour = p.frame.colourBody;
  if (colour && p.job.scheme) fillRect(c, band, p.job.scheme->paper.title);
  for (const auto& [box, title] : titles) {
    if (title.glyph) {
      FonteImpressora(c, p.frame.area, kFontSymbols, 50, colour ? title.colour : 0);
      TextoImpressora(c, box.x1, band.y1, box.x2, band.y2, title.text);
    } else {
      printFitted(p, {box.x1, band.y1, box.x2, band.y2}, title.text, kFontText, kHeaderSize, colour ? kNavy : 0, kItalic);
    }
  }
  LinhaH(c, band.y1, band.x1, band.x2, 1, 0);
  LinhaH(c, band.y2, band.x1, band.x2, 1, 0);
}

// Steps the size down one unit while the text is too wide and the size is still above two thirds
// of the request. For example, size 39 tries 39, 38 and so on down to 26, and then elided shortens
// the text. The font stays set at the last size tried, so the caller draws in it directly.
QString fitFont(Canvas& c, const tAreaImpressao& area, const QString& text, const char* face, double size,
                Colour colour, int style, int width) {
  double fitted = size;
  FonteImpressora(c, area, face, fitted, colour, style);
  while (textExtent(c, text).width() > width && fitted > size * 2 / 3) {
    fitted -= 1;
    FonteImpressora(c, area, face, fitted, colour, style);
  }
  return elided(c, text, width);
}

// The margin is an eighth of the box's smaller side. For example, a 240×160 box leaves 20 on each
// side, so the glyph's tight ink must fit 200×120. The size drops one unit per try and stops at
// the first size that fits, or at a third of the request; a glyph still too big then overlaps the
// margin.
void printGlyphInBox(Canvas& c, const tAreaImpressao& area, const Box& box, const QString& glyph, double size,
                     Colour colour) {
  const double margin = std::min(box.width(), box.height()) / 8.0;
  const double width = box.width() - 2 * margin, height = box.height() - 2 * margin;
  double fitted = size;
  for (;; fitted -= 1) {
    FonteImpressora(c, area, kFontSymbols, fitted, colour);
    const QRectF ink = QFontMetricsF(c.painter.font()).tightBoundingRect(glyph);
    if ((ink.width() <= width && ink.height() <= height) || fitted <= size / 3) break;
  }
  textCentredAt(c, box.centre(), glyph);
}

// Left-aligned text is placed by its top, with the shown text's measured height centred vertically
// in the box. Otherwise TextoImpressora lays the text in the whole box. The font fitFont leaves
// set is the one used for both.
void printFitted(PageContext& p, const Box& box, const QString& text, const char* face, double size,
                 Colour colour, int style, bool left) {
  Canvas& c = p.canvas;
  const QString shown = fitFont(c, p.frame.area, text, face, size, colour, style, box.width());
  if (left) {
    const int h = textExtent(c, shown).height();
    TextoNoPonto(c, box.x1, box.y1 + (box.height() - h) / 2, shown);
  } else {
    TextoImpressora(c, box.x1, box.y1, box.x2, box.y2, shown);
  }
}

void printCaption(PageContext& p, int x, int y, const QString& text, double size, Colour colour,
                  int style) {
  // Sets its own font, so the caption does not depend on what was drawn before it.
  FonteImpressora(p.canvas, p.frame.area, kFontText, size, colour, style);
  TextoImpressora(p.canvas, x, y, 0, 0, text);
}

namespace {

// Degrees, the sign's glyph (navy on coloured pages) and minutes, centred in the cell.
void printLongitude(PageContext& p, const Box& cell, double longitude, double textSize, double glyphSize) {
  Canvas& c = p.canvas;
  const tAreaImpressao& a = p.frame.area;
  const QString t = qtext(formatAngle("gPm'", longitude));
  FonteImpressora(c, a, kFontText, textSize, 0);
  const QSize degrees = textExtent(c, t.mid(0, 2) + " "), minutes = textExtent(c, " " + t.mid(3));
  FonteImpressora(c, a, kFontSymbols, glyphSize * 0.8, p.frame.colourBody ? kNavy : 0);
  const QSize sign = textExtent(c, t.mid(2, 1));
  int x = cell.x1 + std::max(0, (cell.width() - degrees.width() - sign.width() - minutes.width()) / 2);
  TextoImpressora(c, x + degrees.width(), cell.y1, x + degrees.width() + sign.width(), cell.y2, t.mid(2, 1));
  FonteImpressora(c, a, kFontText, textSize, 0);
  TextoImpressora(c, x, cell.y1, x + degrees.width(), cell.y2, t.mid(0, 2) + " ");
  x += degrees.width() + sign.width();
  TextoImpressora(c, x, cell.y1, x + minutes.width(), cell.y2, " " + t.mid(3));
}

}  // namespace

namespace {

// The width a cell's content takes in the table's fonts, with a blank either side.
int contentWidth(PageContext& p, const PrintTable& t, const PrintCell& cell, bool header) {
  // A longitude is measured from a fixed sample text plus one sign glyph, not from its value, so
  // every longitude cell in a column needs the same width. Header glyphs are measured at 50 and
  // header texts at kHeaderSize italic, as printHeaderBand prints them. An empty text needs
  // nothing, so a column of blanks can give all its width away.
  Canvas& c = p.canvas;
  const tAreaImpressao& a = p.frame.area;
  if (cell.longitude) {
    FonteImpressora(c, a, kFontText, t.textSize, 0);
    const int text = textExtent(c, "00  00' ").width();
    FonteImpressora(c, a, kFontSymbols, t.glyphSize * 0.8, 0);
    return text + textExtent(c, QString(signGlyph(1))).width();
  }
  if (cell.text.isEmpty()) return 0;
  if (cell.glyph)
    FonteImpressora(c, a, kFontSymbols, header ? 50 : t.glyphSize, 0);
  else
    FonteImpressora(c, a, kFontText, header ? kHeaderSize : t.textSize, 0, header ? kItalic : 0);
  return textExtent(c, " " + cell.text + " ").width();
}

// The columns' widths in page units: shared out by the table's weights, except that a column
// whose title or cells would be cut takes what it lacks from columns with room to spare.
std::vector<int> columnWidths(PageContext& p, const PrintTable& t) {
  // Edges are rounded from running sums of the weights, not each width on its own, so the widths
  // add up to the box's width. For example, weights 2, 5, 5 over 1200 units give edges 200, 700
  // and 1200, so widths 200, 500 and 500. A zero weight sum is taken as 1 to avoid dividing by
  // zero.
  const int total = std::max(1, std::accumulate(t.widths.begin(), t.widths.end(), 0));
  std::vector<int> widths, needed;
  int sum = 0, previous = 0;
  for (std::size_t i = 0; i < t.widths.size(); ++i) {
    sum += t.widths[i];
    const int edge = static_cast<int>(std::lround(double(sum) * t.box.width() / total));
    widths.push_back(edge - previous);
    previous = edge;
    int need = i < t.headers.size() ? contentWidth(p, t, t.headers[i], true) : 0;
    for (const PrintRow& row : t.rows)
      if (i < row.size()) need = std::max(need, contentWidth(p, t, row[i], false));
    needed.push_back(need);
  }
  // lacking is what the cut columns need in all; spare is what the others hold beyond their needs.
  // Nothing moves when either one is zero.
  int lacking = 0, spare = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    lacking += std::max(0, needed[i] - widths[i]);
    spare += std::max(0, widths[i] - needed[i]);
  }
  if (lacking == 0 || spare == 0) return widths;
  // Only the smaller of lacking and spare moves. Each short column gains its share rounded down;
  // each roomy column gives its share rounded up. For example, widths 200, 500, 500 with needs
  // 300, 200, 200 give lacking 100, spare 600 and given 100, so the widths become 300, 450, 450.
  const double given = std::min(lacking, spare);
  int moved = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const int change = needed[i] > widths[i]
                           ? static_cast<int>(std::floor((needed[i] - widths[i]) * given / lacking))
                           : -static_cast<int>(std::ceil((widths[i] - needed[i]) * given / spare));
    widths[i] += change;
    moved += change;
  }
  // moved is the net of the rounded changes; taking it out of the last column brings the sum back
  // to the box's width.
  widths.back() -= moved;  // the table keeps its width to the unit
  return widths;
}

}  // namespace

// Column edges start at the box's left and add each computed width in turn.
int printTable(PageContext& p, const PrintTable& t) {
  Canvas& c = p.canvas;
  const tAreaImpressao& a = p.frame.area;
  std::vector<int> edges{t.box.x1};
  for (int w : columnWidths(p, t)) edges.push_back(edges.back() + w);
  // The header band's bottom is headerFraction page fractions below the box's top, capped at the
  // box's bottom.
  const int headerBottom = std::min(t.box.y2, YPagina(a, t.box.y1, t.headerFraction));
  std::vector<std::pair<Box, PrintCell>> titles;
  // Headers beyond the number of columns are dropped.
  for (std::size_t i = 0; i < t.headers.size() && i + 1 < edges.size(); ++i)
    titles.push_back({{edges[i], t.box.y1, edges[i + 1], headerBottom}, t.headers[i]});
  printHeaderBand(p, {t.box.x1, t.box.y1, t.box.x2, headerBottom}, titles);

  // count is the larger of rowCount and the rows given, so extra rows are never cut off; instead
  // all rows get shorter. For example, rowCount 40 in 1200 remaining units gives 30-unit rows.
  // Tops and bottoms are rounded from r*h separately, so rounding errors do not build up.
  const int count = std::max<int>(t.rowCount, static_cast<int>(t.rows.size()));
  if (count > 0) {
    const double h = double(t.box.y2 - headerBottom) / count;
    for (int r = 0; r < count; ++r) {
      const int top = headerBottom + static_cast<int>(std::lround(r * h));
      const int bottom = headerBottom + static_cast<int>(std::lround((r + 1) * h));
      // A grey line goes under every row but the last, where the black bottom line is drawn later.
      // Rows past rows.size() stay blank but keep their lines.
      if (r + 1 < count) LinhaH(c, bottom, t.box.x1, t.box.x2, 1, kRowLine);
      if (r >= static_cast<int>(t.rows.size())) continue;
      const PrintRow& row = t.rows[static_cast<std::size_t>(r)];
      for (std::size_t k = 0; k < row.size() && k + 1 < edges.size(); ++k) {
        const PrintCell& cell = row[k];
        // On black pages every cell's ink becomes 0.
        const Colour colour = p.frame.colourBody ? cell.colour : 0;
        if (cell.longitude) {
          printLongitude(p, {edges[k], top, edges[k + 1], bottom}, cell.value, t.textSize, t.glyphSize);
          continue;
        }
        if (cell.text.isEmpty()) continue;
        FonteImpressora(c, a, cell.glyph ? kFontSymbols : kFontText, cell.glyph ? t.glyphSize : t.textSize,
                        colour);
        // Glyph cells print whole; only text cells are shortened to their column's width.
        TextoImpressora(c, edges[k], top, edges[k + 1], bottom,
                        cell.glyph ? cell.text : elided(c, cell.text, edges[k + 1] - edges[k]));
      }
    }
  }
  // Column lines and the closing lines come last, so they lie over fills and texts. The right edge
  // is drawn at box.x2, which the last column edge reaches because the widths sum to the box's
  // width.
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) LinhaV(c, edges[i], t.box.y1, t.box.y2, 1, 0);
  LinhaV(c, t.box.x2, t.box.y1, t.box.y2, 1, 0);
  LinhaH(c, t.box.y2, t.box.x1, t.box.x2, 1, 0);
  return headerBottom;
}

}  // namespace velorin
