/*
 * Turns the compact size texts of a table record into pixel sizes and paints the empty table from
 * them. readSizeList parses one list. drawTablePicture parses both lists, stores the header counts
 * and the expanded sizes back in the record, then paints the bands, rows, lines and frame.
 * tableCell reads those stored sizes, so it gives cells only once drawTablePicture has run on the
 * record.
 */
#include "drawing/table_pictures.h"

#include <numeric>

namespace velorin {

namespace {

// A group that is not a whole number, or is negative, counts as 0 rather than failing the list.
int groupValue(const QString& group) {
  bool ok = false;
  const int value = group.toInt(&ok);
  return ok && value >= 0 ? value : 0;
}

bool isRepetition(const QString& group) {
  return group.size() == 3 && (group[0] == u'D' || group[0] == u'd') && group[1].isDigit() &&
         group[2].isDigit();
}

int sum(const std::vector<int>& sizes, std::size_t count) {
  count = std::min(count, sizes.size());
  return std::accumulate(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(count), 0);
}

}  // namespace

SizeList readSizeList(const QString& list) {
  std::vector<QString> groups;
  // Only whole groups of three are read: with eight characters the last two are dropped.
  for (int i = 0; i + 3 <= list.size(); i += 3) groups.push_back(list.mid(i, 3));
  SizeList out;
  if (groups.empty()) return out;
  out.headers = groupValue(groups.front());
  for (std::size_t i = 1; i < groups.size(); ++i) {
    if (isRepetition(groups[i])) {
      // "Dnn": the group before appears nn times in all (nothing to repeat after the count).
      if (i == 1) continue;
      // Adds times - 1 copies of the last size, so that size appears times times in all:
      // "001019018D05" gives 19 and then 18 five times. D00 or D01 adds nothing.
      const int times = groups[i].mid(1).toInt();
      for (int k = 1; k < times; ++k) out.sizes.push_back(out.sizes.back());
    } else {
      out.sizes.push_back(groupValue(groups[i]));
    }
  }
  return out;
}

void drawTablePicture(Canvas& c, tIMGrid& g) {
  const SizeList columns = readSizeList(g.columnList);
  const SizeList rows = readSizeList(g.rowList);
  // Header counts larger than the list are cut to the number of sizes, so headerEdge and the
  // header rows stay inside the table.
  g.headerColumns = std::min<int>(columns.headers, static_cast<int>(columns.sizes.size()));
  g.headerRows = std::min<int>(rows.headers, static_cast<int>(rows.sizes.size()));
  g.widths = columns.sizes;
  g.heights = rows.sizes;
  if (g.widths.empty() || g.heights.empty()) return;

  const int right = g.left + sum(g.widths, g.widths.size());
  const int bottom = g.top + sum(g.heights, g.heights.size());
  const int headerEdge = g.left + sum(g.widths, static_cast<std::size_t>(g.headerColumns));
  const bool alternating = g.row2a > 0 || g.row2b > 0;
  int y = g.top;
  for (std::size_t r = 0; r < g.heights.size(); ++r) {
    const int next = y + g.heights[r];
    // With one header row, r = 0 gives row 0 (a header band) and r = 1 gives data row 1.
    const int row = static_cast<int>(r) - g.headerRows + 1;  // data rows count from 1
    if (g.heights[r] > 0) {
      if (row < 1) {
        // A header band: dark at its top and bottom edges, light along its middle.
        Degrade2(c, 6, {g.left, y, right, next - 1}, g.bandColour1, g.bandColour2);
      } else {
        if (headerEdge > g.left)
          Degrade2(c, 6, {g.left, y, headerEdge, next - 1}, g.bandColour1, g.bandColour2);
        // Odd data rows 1, 3, 5 take the row2 colours, and only when either of them is set;
        // otherwise every row takes the row1 colours.
        const bool alternate = alternating && row % 2 == 1;
        Degrade2(c, 1, {headerEdge, y, right, next - 1}, alternate ? g.row2a : g.row1a,
                 alternate ? g.row2b : g.row1b);
        LinhaH(c, y, g.left, right, 1, g.lineColour);
      }
    }
    y = next;
  }
  int x = g.left;
  for (int w : g.widths) {
    x += w;
    LinhaV(c, x, g.top, bottom - 1, 1, g.lineColour);
  }
  frameRect(c, {g.left, g.top, right, bottom - 1}, g.lineColour);
}

QRect tableCell(const tIMGrid& g, int column, int row) {
  if (column < 0 || row < 0 || column >= static_cast<int>(g.widths.size()) ||
      row >= static_cast<int>(g.heights.size()))
    return {};
  return {g.left + sum(g.widths, static_cast<std::size_t>(column)),
          g.top + sum(g.heights, static_cast<std::size_t>(row)),
          g.widths[static_cast<std::size_t>(column)], g.heights[static_cast<std::size_t>(row)]};
}

}  // namespace velorin
