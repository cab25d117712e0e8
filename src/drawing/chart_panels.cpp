/*
 * Draws the tabular panels beside a chart: the coordinates grid, the aspect grids, the houses
 * table and the element, modality and house-type bars, and it builds the per-body detail texts.
 * Cell functions such as coordinateCell() and aspectCell() decide each cell's text and colours
 * from a ChartRecord, and the draw functions lay the cells out and paint them. PartColumns splits
 * blank-separated texts into sub-columns. It is measured over all rows before drawing so that
 * degrees, signs and minutes line up. Fonts are set on the Canvas through DefineFonte before
 * anything is measured, so measurement and drawing use the same face and size.
 */
#include "drawing/chart_panels.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "chart/zodiac_tables.h"
#include "drawing/colours.h"
#include "drawing/glyphs.h"
#include "foundations/angles.h"
#include "foundations/domain_texts.h"
#include "foundations/text.h"

namespace velorin {

namespace {

// Converts a signed row, column or body number to an index for the std::array and std::vector
// members.
std::size_t at(int i) { return static_cast<std::size_t>(i); }
QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr Colour kDarkCell = 3158064;     // 0x303030: headers, the corner cell
constexpr Colour kDiagonal = 10526880;    // 0xA0A0A0
constexpr Colour kSeparating = 8421504;   // 0x808080
constexpr Colour kLightCell = 0xF4F4F4;
constexpr Colour kGridLine = 0xC8C8C8;
constexpr Colour kPurple = 0x800080;
constexpr Colour kAspectCell = 0x262626;

// cellText() compares the face against this name to choose between grid text layout and centred
// glyph drawing.
const char* const kUiFont = "DejaVu Sans";

// In a heliocentric chart the Sun's slot shows the Earth glyph.
QString bodyGlyphText(int body, bool heliocentric) {
  if (body == kSun && heliocentric) return QString(kEarthGlyph);
  return QString(bodyGlyph(body));
}

// The element or modality colours (light, dark), groups 1..7.
constexpr std::array<std::pair<Colour, Colour>, 8> kGroupColours = {{{0, 0},
                                                                     {0x0159FE, 0x00006F},
                                                                     {0x007CF9, 0x00274F},
                                                                     {0xFFFF80, 0x800000},
                                                                     {0x80FF80, 0x2C5700},
                                                                     {0x37B5F9, 0x013A56},
                                                                     {0xFFA54A, 0xA00000},
                                                                     {0xFF00FF, 0x800080}}};

// The bar colours (dark, light) of the angular, succedent and cadent houses.
constexpr std::array<std::pair<Colour, Colour>, 3> kHouseTypeColours = {
    {{0x0307B8, 0x3E98FB}, {0x006200, 0x1EFF1E}, {0x800000, 0xE3CD02}}};

// The UI font goes through gridCellText. Glyph fonts are centred in the cell and clipped to it
// inside save/restore, so the clip does not leak into later cells.
void cellText(Canvas& c, const QRect& r, const QString& text, const QString& face, int pixels,
              Colour colour, int style = 0) {
  DefineFonte(c, face, -pixels, style, colour);
  if (face == kUiFont) {
    gridCellText(c, r, 0, 0, text);
  } else {
    c.painter.save();
    c.painter.setClipRect(r);
    textCentredAt(c, QRectF(r).center(), text);
    c.painter.restore();
  }
}

// A text of blank-separated parts ("05 Sc 11' 58\" R") drawn in sub-columns, so that the
// degrees, signs and minutes of the rows line up whatever the width of each sign's abbreviation.
struct PartColumns {
  // Only ever grows: each measured text can widen a sub-column or add new ones.
  std::vector<int> widths;  // the widest part of each sub-column
  int gap = 0;
  // Sum of the widths plus one gap between neighbouring sub-columns. For example, widths {20, 15,
  // 25} with gap 4 total 68. With no widths the gap count clamps to 0.
  int total() const {
    int sum = 0;
    for (int w : widths) sum += w;
    return sum + gap * std::max(0, static_cast<int>(widths.size()) - 1);
  }
  void measure(const QFontMetrics& m, const QString& text) {
    // SkipEmptyParts stops doubled blanks, as in "g  S  m", from making empty sub-columns.
    const QStringList parts = text.split(' ', Qt::SkipEmptyParts);
    if (widths.size() < static_cast<std::size_t>(parts.size())) widths.resize(static_cast<std::size_t>(parts.size()), 0);
    for (int i = 0; i < parts.size(); ++i)
      widths[at(i)] = std::max(widths[at(i)], m.horizontalAdvance(parts[i]));
  }
};

// Draws the parts of `text` from x in the sub-columns: numbers right-aligned, words left-aligned.
void drawParts(Canvas& c, const QRect& cell, int x, const PartColumns& columns, const QString& text) {
  // Parts beyond the measured sub-columns are dropped. The pen colour comes from the Canvas text
  // colour set by the caller's DefineFonte.
  const QStringList parts = text.split(' ', Qt::SkipEmptyParts);
  QPainter& p = c.painter;
  p.save();
  p.setClipRect(cell);
  p.setPen(toQColor(c.textColour));
  for (int i = 0; i < parts.size() && at(i) < columns.widths.size(); ++i) {
    const int w = columns.widths[at(i)];
    // SkipEmptyParts guarantees the part is non-empty, so front() is valid. Right-aligning
    // digit-led parts puts 5 and 15 on the same units column.
    const bool number = parts[i].front().isDigit();
    p.drawText(QRect(x, cell.top(), w, cell.height()),
               Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft), parts[i]);
    x += w + columns.gap;
  }
  p.restore();
}

}  // namespace

// Looks a key up in the domain texts and returns it as a QString.
QString textOf(const char* key) { return q(domainTexts().text(key)); }

// Codes 1..24: an even code 2h names house h alone, and an odd code names the pair from the
// previous house to house h. For example, code 4 gives "2", code 3 gives "1/ 2" (h padded to width
// 2), and code 1 wraps to "12/ 1". Codes out of range give an empty label.
QString houseLabel(int code) {
  if (code < 1 || code > 24) return {};
  int h = (code + 1) / 2;
  if (code % 2 == 0) return QString::number(code / 2);
  int before = h == 1 ? 12 : h - 1;
  return QString("%1/%2").arg(before).arg(h, 2);
}

// For these technique codes the house column shows the chart's own houses (houseByOrb); for all
// others it shows houseInOther, under a different header key.
bool showsOwnHouses(int code) {
  switch (code) {
    case 1: case 3: case 20: case 30: case 31: case 32: case 35: case 100: case 101: case 103:
      return true;
    default:
      return false;
  }
}

// Row 0 holds headers and rows 1..32 hold bodies, with columns for glyph, longitude and house. A
// body that was not computed keeps its glyph but gets empty longitude and house cells.
CoordinateCell coordinateCell(const ChartRecord& chart, int code, bool helio, int row, int column) {
  if (row == 0) {
    const char* key = column == 0 ? "Plan" : column == 1 ? "Longitude" : (showsOwnHouses(code) ? "Casa" : "Casa X");
    return {textOf(key), CorCorpo(3, Surface::Screen), false};
  }
  if (row < 1 || row > 32) return {};
  const PositionBlock& p = chart.positions;
  if (!p.computed[at(row)]) return column == 0 ? CoordinateCell{bodyGlyphText(row, helio), CorCorpo(row, Surface::Screen), true} : CoordinateCell{};
  switch (column) {
    case 0:
      return {bodyGlyphText(row, helio), CorCorpo(row, Surface::Screen), true};
    case 1: {
      // Rows 1 and 2 use the longitude pattern without its trailing " r" part.
      std::string pattern = row <= 2 ? "g S m' s\"" : "g S m' s\" r";
      return {q(formatAngle(pattern, p.longitude[at(row)], p.speed[at(row)])), 3158064, false};
    }
    default: {
      int code24 = showsOwnHouses(code) ? chart.houseByOrb[at(row)] : chart.houseInOther[at(row)];
      return {houseLabel(code24), kPurple, false};
    }
  }
}

// Draws rows firstRow up to firstRow + rows − 1, never past row 32; row 0 is the header row. Each
// row keeps its absolute index, so a grid split across panels gets the same cells.
void drawCoordinatesGrid(Canvas& c, const ChartRecord& chart, int code, bool helio,
                         const GridGeometry& g, int firstRow, int rows) {
  // Text height from the row height, for example rowHeight 22 gives 12 px, never below 8.
  const int textPixels = std::max(8, g.rowHeight * 6 / 11);
  // The longitudes' sub-columns, measured over every row so that a part of the grid drawn on
  // its own lines up with the rest.
  DefineFonte(c, kUiFont, -textPixels, 0, 0);
  PartColumns longitude;
  longitude.gap = std::max(2, textPixels / 3);
  {
    QFontMetrics metrics(c.painter.font());
    // Measures all 32 rows, not only the drawn range, so separately drawn parts share the
    // sub-column widths.
    for (int row = 1; row <= 32; ++row) longitude.measure(metrics, coordinateCell(chart, code, helio, row, 1).text);
  }
  int y = g.box.top();
  for (int row = firstRow; row < firstRow + rows && row <= 32; ++row) {
    int x = g.box.left();
    for (int column = 0; column < 3; ++column) {
      QRect r(x, y, g.columnWidths[at(column)], g.rowHeight);
      // The header row and the glyph column get the dark fill; the glyph colour below is then
      // adjusted to stay readable on whichever fill the cell has.
      bool header = row == 0 || column == 0;
      fillRect(c, {r.left(), r.top(), r.right(), r.bottom()}, header ? kDarkCell : kLightCell);
      frameRect(c, {r.left(), r.top(), r.right(), r.bottom()}, kGridLine);
      CoordinateCell cell = coordinateCell(chart, code, helio, row, column);
      if (cell.glyph) {
        cellText(c, r, cell.text, "VLPq", g.rowHeight * 8 / 10,
                 readableOn(cell.colour, {header ? kDarkCell : kLightCell}, kGlyphContrast));
      } else if (row > 0 && column == 1) {
        DefineFonte(c, kUiFont, -textPixels, 0, cell.colour);
        // Centres the whole sub-column block in the cell, at least 3 px from its left edge.
        const int x = r.left() + std::max(3, (r.width() - longitude.total()) / 2);
        drawParts(c, r.adjusted(0, 1, -1, 1), x, longitude, cell.text);
      } else {
        cellText(c, r.adjusted(0, 2, 0, 0), cell.text, kUiFont, textPixels, cell.colour, row == 0 ? kBold : 0);
      }
      x += g.columnWidths[at(column)];
    }
    y += g.rowHeight;
  }
}

// Bodies outside 1..32 give an empty detail. The longitude is taken from coordinateCell() with
// code 1, so it matches the grid's text.
BodyDetail bodyDetail(const ChartRecord& chart, int code, bool helio, int body, double arc) {
  BodyDetail d;
  if (body < 1 || body > 32) return d;
  const PositionBlock& p = chart.positions;
  const auto k = at(body);
  d.glyph = bodyGlyphText(body, helio) + " ";
  d.glyphColour = CorCorpo(body, Surface::Screen);
  d.longitude = coordinateCell(chart, 1, helio, body, 1).text + " ";
  const bool symbolic = code >= 53 && code <= 56;
  // The composite (code 31) and the symbolic codes 53..56 leave declination, right ascension and
  // latitude empty.
  if (code != 31 && !symbolic) {
    d.declination = q(formatAngle("g Y m ", p.declination[k]));
    d.rightAscension = q(formatAngle("G\u00b0 m ", p.rightAscension[k]));
    d.latitude = q(formatAngle("g Y m ", p.latitude[k]));
  }
  d.stepLabel = textOf(symbolic ? "Fator de progressao" : "Passo");
  // These angle points get no step, because their speed is not shown.
  const bool angle = body == kAscendant || body == kMidheaven || body == kFortune ||
                     body == kEastPoint || body == kVertex;
  if (symbolic)
    d.step = q(formatAngle("G\u00bam'", arc));
  else if (code != 31 && !angle)
    d.step = q(formatAngle("+g\u00b0 m' s", p.speed[k])) + "\"";
  d.house = houseLabel(chart.houseByOrb[k]);
  int element = elementOf(p.longitude[k]), modality = modalityOf(p.longitude[k]);
  // Element e uses key "Elem" + e, and modality m uses key "Elem" + (4 + m). The modality shares
  // kGroupColours with the element at an offset of 4.
  d.element = textOf(("Elem" + std::to_string(element)).c_str()) + QString(10, ' ');
  d.modality = textOf(("Elem" + std::to_string(4 + modality)).c_str()) + QString(10, ' ');
  d.elementColour = kGroupColours[at(element)].first;
  d.modalityColour = kGroupColours[at(4 + modality)].first;
  // Dignities only for bodies 1..10. Bits 0..3 of the mark each add one key; for example, mark 5
  // sets bits 0 and 2 and gives the Domic and Detrim texts joined by "/ ".
  if (body <= 10) {
    QStringList parts;
    int mark = chart.dignityMarks[k];
    const char* keys[] = {"Domic", "Exalt", "Detrim", "Queda"};
    for (int bit = 0; bit < 4; ++bit)
      if (mark & (1 << bit)) parts << textOf(keys[bit]);
    d.dignity = parts.join("/ ");
  }
  // The dispositor glyph comes first, and the co-dispositor is appended only when present.
  if (chart.dispositor[k] > 0) d.rulers = QString(bodyGlyph(chart.dispositor[k]));
  if (chart.coDispositor[k] > 0) d.rulers += QString(bodyGlyph(chart.coDispositor[k]));
  return d;
}

// Row 0 and column 0 are headers and the top-left corner is a plain dark cell. The Cusps tab
// numbers its columns as houses instead of showing glyphs.
AspectCell aspectCell(const ChartRecord& chart, AspectTab tab, int row, int column, bool backgrounds) {
  AspectCell cell;
  if (row == 0 && column == 0) {
    cell.fill = kDarkCell;
    return cell;
  }
  auto header = [&](int body) {
    return AspectCell{QString(bodyGlyph(body)), true, CorCorpo(body, Surface::Screen), kDarkCell};
  };
  if (tab == AspectTab::Cusps) {
    if (row == 0) return AspectCell{QString::number(column), false, 0xE6E6E6, kDarkCell};
    if (column == 0) return header(row);
  } else {
    if (row == 0) return header(column);
    if (column == 0) return header(row);
  }
  // Zodiacal, Cusps and InterAspects tabs each read their own AspectTable from the chart.
  const AspectTable& table = tab == AspectTab::Zodiacal ? chart.aspects
                             : tab == AspectTab::Cusps  ? chart.cuspAspects
                                                        : chart.interAspects;
  auto glyphCell = [&](int r, int col, bool withBackground) {
    int kind = table.kind[at(r)][at(col)];
    int strength = table.strength[at(r)][at(col)];
    AspectCell a;
    if (kind == 0) return a;
    // A kind above 16 is drawn with the glyph of kind − 16; for example, 19 shows as 3.
    int shown = kind > 16 ? kind - 16 : kind;
    a.text = QString(aspectGlyph(shown));
    a.glyph = true;
    Colour colour = CorAspecto(Surface::Screen, true, false, 0, shown);
    // A coloured background only when backgrounds are asked for, the kind is not 16, and
    // |strength| is above 3; otherwise the aspect colour goes to the glyph itself.
    if (withBackground && shown != 16 && std::abs(strength) > 3) {
      a.fill = colour;
      a.colour = CorTextoAspecto(Surface::Screen, shown, strength);
    } else {
      a.colour = colour;
    }
    return a;
  };
  if (tab == AspectTab::Cusps) {
    // Rows are the bodies, columns the houses: the table holds cusp rows against body columns.
    return glyphCell(column, row, backgrounds);
  }
  // Inter-aspects fill the whole matrix without a mirrored diagonal and never take backgrounds.
  if (tab == AspectTab::InterAspects) return glyphCell(row, column, false);
  // Same-body cell of the symmetric tables: the header glyph on the grey diagonal fill.
  if (row == column) {
    AspectCell d = header(row);
    d.fill = kDiagonal;
    return d;
  }
  if (row < column) return glyphCell(row, column, backgrounds);
  // Below the diagonal: the orb of the pair above, unless it is the parallel alone.
  int kind = table.kind[at(column)][at(row)];
  if (kind == 0 || kind == 16) return cell;
  return orbCell(table.orb[at(column)][at(row)]);
}

AspectCell orbCell(int orb) {
  // Applying or separating by a mark as the printed grid has it, not by the colour alone.
  AspectCell cell;
  // A non-negative orb reads applying in white, a negative one separating in grey. For example, −7
  // gives "7s" and 0 gives "0a".
  cell.text = QString::number(std::abs(orb)) + (orb >= 0 ? "a" : "s");
  cell.colour = orb >= 0 ? 0xFFFFFF : kSeparating;
  cell.fill = kAspectCell;
  return cell;
}

// Paints (rows + 1) × (columns + 1) square cells of `size` pixels, with the header row and column
// included. A cell with no text is still filled and framed.
void drawAspectGrid(Canvas& c, const ChartRecord& chart, AspectTab tab, const QRect& box, int size,
                    int rows, int columns, bool backgrounds) {
  for (int row = 0; row <= rows; ++row)
    for (int column = 0; column <= columns; ++column) {
      QRect r(box.left() + column * size, box.top() + row * size, size, size);
      AspectCell cell = aspectCell(chart, tab, row, column, backgrounds);
      // A negative fill falls back to the plain aspect-cell colour, for the fill and for the
      // readability check alike.
      fillRect(c, {r.left(), r.top(), r.right(), r.bottom()}, cell.fill >= 0 ? cell.fill : kAspectCell);
      frameRect(c, {r.left(), r.top(), r.right(), r.bottom()}, 0x404040);
      if (cell.text.isEmpty()) continue;
      bool header = row == 0 || column == 0;
      int glyphPixels = static_cast<int>(size * (header ? 0.72 : 0.78));
      const Colour ground = cell.fill >= 0 ? cell.fill : kAspectCell;
      if (cell.glyph)
        cellText(c, r, cell.text, "VLMd", glyphPixels, readableOn(cell.colour, {ground}, kGlyphContrast));
      else
        cellText(c, r, cell.text, kUiFont, std::max(7, size * 9 / 20),
                 readableOn(cell.colour, {ground}, kTextContrast), header ? kBold : 0);
    }
}

// Footer lines of the houses table: the house system name, an optional substituted-system line,
// sidereal time and the totals by house type.
QStringList housesFooter(const ChartRecord& chart) {
  QStringList lines;
  // The house system by its name: the key is "SistemaCasas" and the two-digit system code.
  char systemKey[24];
  // For example, system 7 gives "SistemaCasas07". The clamp keeps the number within two digits,
  // which the buffer is sized for.
  std::snprintf(systemKey, sizeof systemKey, "SistemaCasas%02d",
                std::clamp(chart.houseSystem, 0, 99));
  lines << textOf(systemKey);
  if (chart.fallbackHouseSystem >= 0) {
    std::snprintf(systemKey, sizeof systemKey, "SistemaCasas%02d", std::clamp(chart.fallbackHouseSystem, 0, 99));
    // The substitution text gets the primary system's name, already in lines.back(), and the
    // fallback system's name.
    lines << textOf("CasasSubstituidas").arg(lines.back(), textOf(systemKey));
  }
  // ramc is in radians; it is converted to degrees in 0..360 and then to hours, so 90° gives 6 h.
  // The three blank-separated fields of the "h m s" text are then given unit letters.
  double hours = norm360(chart.ramc / kDegToRad) / 15;
  std::string t = formatAngle("h m s", hours);
  lines << textOf("Hora Sideral") + ": " + q(fieldN(t, 1, ' ')) + "h" + q(fieldN(t, 2, ' ')) + "m" +
               q(fieldN(t, 3, ' ')) + "s";
  QStringList parts;
  for (int total : houseGroupSums(chart))
    parts << QString::number(total) + textOf(total == 1 ? " ponto" : " pontos");
  lines << textOf("TotalPorTipoDeCasa") + " [ " + parts.join(" ; ") + " ]";
  return lines;
}

// Draws twelve house rows, with numeral, cusp, rulers, weight and a bar scaled to the heaviest
// house, and the footer lines below them, all inside box.
void DrawHousesTable(Canvas& c, const ChartRecord& chart, const QRect& box) {
  fillRect(c, {box.left(), box.top(), box.right(), box.bottom()}, kLightCell);
  QStringList footer = housesFooter(chart);
  auto rowHeightFor = [&](const QStringList& lines) {
    // Splits the box height among 12 rows, the footer lines and one spare row. For example, 340 px
    // with 3 footer lines gives 21 px rows, never below 10.
    return std::max(10, box.height() / (12 + static_cast<int>(lines.size()) + 1));
  };
  auto textPixelsFor = [](int rowHeight) { return std::max(8, rowHeight * 6 / 10); };
  // The footer is set a pixel smaller than the rows.
  auto footerPixelsFor = [&](int rowHeight) { return std::max(8, textPixelsFor(rowHeight) - 1); };
  // A footer line too wide for the box (the totals in a narrow panel) is broken before its
  // bracket rather than cut.
  {
    // The footer font is set before textExtent() measures, and the row height used here counts the
    // lines before breaking.
    DefineFonte(c, kUiFont, -footerPixelsFor(rowHeightFor(footer)), 0, 0x303030);
    QStringList broken;
    for (const QString& line : footer) {
      const qsizetype bracket = line.indexOf(" [");
      // Only a line with a " [" past its first character that overflows the box minus a 12 px
      // margin is split. Its second half starts at the bracket.
      if (bracket > 0 && textExtent(c, line).width() > box.width() - 12)
        broken << line.left(bracket) << line.mid(bracket + 1);
      else
        broken << line;
    }
    footer = broken;
  }
  // Recomputed after breaking, so an extra footer line makes every row a little shorter.
  const int rowHeight = rowHeightFor(footer);
  const int textPixels = textPixelsFor(rowHeight);
  int heaviest = 0;
  for (int h = 1; h <= 12; ++h) heaviest = std::max(heaviest, chart.houseWeights[at(h)]);
  // Columns from the widths of their texts: the house number, the cusp in three sub-columns
  // (degrees, sign, minutes), the two rulers, the weight and its bar.
  const int pad = std::max(4, textPixels / 2);
  DefineFonte(c, kUiFont, -textPixels, kBold, 0x303030);
  // "VIII" in bold measures the widest house numeral, so every row's numeral fits the column.
  const int numberWidth = textExtent(c, "VIII").width();
  const int weightWidth = textExtent(c, "00").width();
  DefineFonte(c, kUiFont, -textPixels, 0, 0x303030);
  PartColumns cusp;
  cusp.gap = std::max(3, textPixels / 2);
  {
    QFontMetrics metrics(c.painter.font());
    for (int h = 1; h <= 12; ++h) cusp.measure(metrics, q(formatAngle("g  S  m", chart.cusp[at(h)])));
  }
  const int glyphPixels = textPixels + 3;
  // Single sub-column layouts, so drawParts() right-aligns the numeral and the weight like the
  // cusp numbers.
  const PartColumns number{{numberWidth}, 0}, weights{{weightWidth}, 0};
  const int first = box.left() + pad;
  // Each column starts after the previous one plus padding; the ruler column leaves room for two
  // glyphs.
  const int cuspLeft = first + numberWidth + pad + textPixels / 3;
  const int rulers = cuspLeft + cusp.total() + pad;
  const int weight = rulers + 2 * (glyphPixels + 4) + pad;
  const int bar = weight + weightWidth + pad;
  // Clips the rows to the box so a long bar or cusp text cannot spill outside it.
  c.painter.save();
  c.painter.setClipRect(box);
  for (int h = 1; h <= 12; ++h) {
    int y = box.top() + 4 + (h - 1) * rowHeight;
    QRect row(box.left(), y, box.width(), rowHeight);
    if (h % 2 == 0) fillRect(c, {row.left(), row.top(), row.right(), row.bottom()}, 0xEAEAEA);
    // Every text of the row is centred on the row's middle, so that their baselines agree.
    DefineFonte(c, kUiFont, -textPixels, kBold, 0x303030);
    drawParts(c, QRect(first, y, numberWidth + 2, rowHeight), first, number, q(roman(h)));
    DefineFonte(c, kUiFont, -textPixels, 0, 0x303030);
    drawParts(c, QRect(cuspLeft, y, cusp.total() + 2, rowHeight), cuspLeft, cusp,
              q(formatAngle("g  S  m", chart.cusp[at(h)])));
    // Ruler and co-ruler; the luminaries in their own colours.
    int x = rulers;
    // A ruler of 0 or less is skipped without advancing x, so a lone co-ruler takes the first
    // slot.
    for (int ruler : {chart.houseRuler[at(h)], chart.houseCoRuler[at(h)]}) {
      if (ruler <= 0) continue;
      Colour colour = ruler == kSun ? CorCorpo(kSun, Surface::Screen)
                      : ruler == kMoon ? darken(CorCorpo(kMoon, Surface::Screen), 45)
                                       : 0x000000;
      DefineFonte(c, "VLMd", -glyphPixels, 0, colour);
      textCentredAt(c, QPointF(x + glyphPixels / 2.0 + 2, y + rowHeight / 2.0), QString(bodyGlyph(ruler)));
      x += glyphPixels + 4;
    }
    int w = chart.houseWeights[at(h)];
    DefineFonte(c, kUiFont, -textPixels, kBold, kPurple);
    drawParts(c, QRect(weight, y, weightWidth + 2, rowHeight), weight, weights, QString::number(w));
    if (heaviest > 0 && w > 0) {
      // For example, weight 6 with heaviest 8 gives 82 and then 78. The longest bar is 105 px
      // whatever the box width.
      int length = static_cast<int>(static_cast<int>(110.0 * w / heaviest) * 0.96);
      // The house's group index modKeep(h, 3) − 1 picks the same dark and light pair that
      // houseGroupSums() adds the weight into.
      const auto& colours = kHouseTypeColours[at(modKeep(h, 3) - 1)];
      Degrade2(c, 0, {bar, y + 3, bar + length, y + rowHeight - 3}, colours.first, colours.second);
      frameRect(c, {bar, y + 3, bar + length, y + rowHeight - 3}, 0x404040);
    }
  }
  c.painter.restore();
  DefineFonte(c, kUiFont, -footerPixelsFor(rowHeight), 0, 0x303030);
  for (int i = 0; i < footer.size(); ++i) {
    // Footer lines continue below the twelve rows, 8 px down from the box top where the rows start
    // at 4.
    int y = box.top() + 8 + (12 + i) * rowHeight;
    TextoNaCaixa(c, 1, {box.left() + pad, y, box.right() - 4, y + rowHeight}, footer[i], 0, false, true);
  }
  frameRect(c, {box.left(), box.top(), box.right(), box.bottom()}, 0x808080);
}

// Scales value s against the largest value m over height h, truncating twice. For example, h 100,
// s 3, m 7 gives 42 and then 40. A non-positive s or m gives 0.
int elementBarHeight(int h, int s, int m) {
  if (m <= 0 || s <= 0) return 0;
  return static_cast<int>(static_cast<int>(static_cast<double>(h) * s / m) * 0.96);
}

namespace {

// The key over bar `group` (1..7) in a square cell: the element's alchemical triangle (fire and
// air point up, earth and water down; earth and air crossed), the modality's initial.
void drawBarKey(Canvas& c, int group, const QRectF& cell, Colour colour) {
  // Modality groups 5..7 are keyed by the first letter of their name, sized to the cell height.
  if (group >= 5) {
    DefineFonte(c, kUiFont, -std::max(4, static_cast<int>(cell.height())), kBold, colour);
    const char* names[] = {"Elem5", "Elem6", "Elem7"};
    textCentredAt(c, cell.center(), textOf(names[group - 5]).left(1));
    return;
  }
  // Groups 1 and 3 point up; the crossbar of an up triangle sits at 62% of its height, and that of
  // a down triangle at 38%.
  const bool up = group == 1 || group == 3;
  const QRectF t = cell.adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.moveTo(up ? QPointF(t.center().x(), t.top()) : QPointF(t.left(), t.top()));
  path.lineTo(up ? t.bottomRight() : t.topRight());
  path.lineTo(up ? t.bottomLeft() : QPointF(t.center().x(), t.bottom()));
  path.closeSubpath();
  if (group == 2 || group == 3) {
    const double y = up ? t.top() + t.height() * 0.62 : t.top() + t.height() * 0.38;
    const double inset = t.width() * 0.19;
    path.moveTo(t.left() + inset, y);
    path.lineTo(t.right() - inset, y);
  }
  // Stroke width follows the key size, at least 1 px, and the triangle is drawn unfilled.
  c.painter.setPen(QPen(toQColor(colour), std::max(1.0, t.width() / 7)));
  c.painter.setBrush(Qt::NoBrush);
  c.painter.drawPath(path);
  recordShape(c, t, "key");
}

}  // namespace

// Seven bars from sums[1..7]; sums[0] is not drawn. The modality bars get a 2 px gap before bar 5,
// and keys go above the bars when there is room.
QRect ElementBars(Canvas& c, const std::array<int, 8>& sums, Colour frameColour,
                  const ElementBarLayout& l, Colour ground) {
  std::vector<BarValue> bars;
  for (std::size_t i = 1; i <= 7; ++i) bars.push_back({sums[i], kGroupColours[i].first, kGroupColours[i].second});
  // The keys in a row over the bars, when the bars keep twice the key's height.
  const int key = l.barWidth;
  // Keys need a bar width of at least 5 and a height of at least three keys. For example, barWidth
  // 8 needs 27 px; otherwise the bars keep the whole layout.
  if (key < 5 || l.height < 3 * (key + 1)) return drawBarGroup(c, bars, frameColour, l, 5);
  ElementBarLayout below = l;
  below.top += key + 1;
  below.height -= key + 1;
  QRect area = drawBarGroup(c, bars, frameColour, below, 5);
  // With every value at 0 no bars are drawn, so no keys are drawn either.
  if (area.isNull()) return area;
  for (int group = 1; group <= 7; ++group) {
    // Uses the same 2 px shift for groups 5..7 that drawBarGroup() applies with gapBefore 5, so
    // each key sits over its bar.
    const int x = l.left + l.barWidth * (group - 1) + (group >= 5 ? 2 : 0);
    const Colour light = kGroupColours[at(group)].first;
    // A negative ground skips the readability adjustment and uses the light colour as is.
    const Colour colour = ground >= 0 ? readableOn(light, {ground}, kGlyphContrast) : light;
    drawBarKey(c, group, QRectF(x, l.top, key, key), colour);
  }
  // Extends the returned area up over the key row.
  area.setTop(l.top - 1);
  return area;
}

std::array<int, 3> houseGroupSums(const ChartRecord& chart) {
  std::array<int, 3> sums{};
  // Adds each house's weight to one of three groups by modKeep(h, 3) − 1.
  for (int h = 1; h <= 12; ++h) sums[at(modKeep(h, 3) - 1)] += chart.houseWeights[at(h)];
  return sums;
}

QRect houseGroupBars(Canvas& c, const ChartRecord& chart, Colour frameColour, const ElementBarLayout& l) {
  const std::array<int, 3> sums = houseGroupSums(chart);
  std::vector<BarValue> bars;
  // kHouseTypeColours stores (dark, light), so the pair is swapped into BarValue's light and dark
  // order. gapBefore 0 means no gap.
  for (std::size_t i = 0; i < 3; ++i) bars.push_back({sums[i], kHouseTypeColours[i].second, kHouseTypeColours[i].first});
  return drawBarGroup(c, bars, frameColour, l, 0);
}

// Scales every bar to the largest value. gapBefore is a 1-based bar number from which bars shift 2
// px right.
QRect drawBarGroup(Canvas& c, const std::vector<BarValue>& bars, Colour frameColour,
                   const ElementBarLayout& l, int gapBefore) {
  int m = 0;
  for (const BarValue& b : bars) m = std::max(m, b.value);
  // Every value 0 (the weights allow it): no bar, rather than a division by nothing.
  if (m <= 0) return {};
  const int bottom = l.top + l.height;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const int s = bars[i].value;
    // A bar of 0 or less is not drawn but keeps its slot, so the bars after it stay in place.
    if (s <= 0) continue;
    const int n = static_cast<int>(i) + 1;
    int x = l.left + l.barWidth * (n - 1) + (gapBefore > 0 && n >= gapBefore ? 2 : 0);
    int h = elementBarHeight(bottom - l.top, s, m);
    Degrade2(c, 1, {x, bottom - h, x + l.barWidth, bottom}, bars[i].light, bars[i].dark);
    frameRect(c, {x, bottom - h, x + l.barWidth, bottom}, 0);
  }
  // The 2 px gap widens the group only when a gap was asked for. The returned area is the bars
  // plus a 1 px margin, and it is framed only for a non-negative frame colour.
  const int width = static_cast<int>(bars.size()) * l.barWidth + (gapBefore > 0 ? 2 : 0);
  QRect area(QPoint(l.left - 1, l.top - 1), QPoint(l.left + width + 2, bottom + 1));
  recordShape(c, QRectF(l.left, l.top, width + 1, l.height + 1), "bars");
  if (frameColour >= 0) frameRect(c, {area.left(), area.top(), area.right(), area.bottom()}, frameColour);
  return area;
}

}  // namespace velorin
