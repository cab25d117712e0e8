#pragma once
// Table pictures: an empty table (header bands, shaded rows, cell lines and frame) drawn into an
// image from a small record that gives its corner and its column and row sizes as compact
// texts; the caller then writes the texts and glyphs into the cells.
#include <QRect>
#include <QString>
#include <vector>

#include "drawing/primitives.h"

namespace velorin {

// The record of a table picture. The size lists are groups of three digits: the first group is
// the number of header columns (or rows), every further group a width (or height) in pixels. A
// last group "Dnn" (D in either case) repeats the group before it until it appears nn times.
struct tIMGrid {
  int left = 0, top = 0;
  QString columnList;  // "001033037090090": one header column, widths 33, 37, 90, 90
  QString rowList;     // "001019018D05": one header row, heights 19, 18, 18, 18, 18, 18
  Colour lineColour = 0x808080;
  Colour boxColour = 0xC0C0C0;  // for the boxes a caller draws beside the table
  Colour bandColour2 = 0x303030;  // the middle of a header band
  Colour bandColour1 = 0x303030;  // the edges of a header band
  Colour row1a = 0, row2a = 0, row1b = 0, row2b = 0;  // (1a, 1b) ordinary, (2a, 2b) alternate rows

  // Filled by drawTablePicture: the header counts and the sizes with the count group taken off
  // and the repetition expanded (widths[k] is column k's width). The lists above stay as given,
  // so that drawing the record again draws the same table.
  int headerColumns = 0, headerRows = 0;
  std::vector<int> widths, heights;
};

// A size list read: the count group and the sizes after it, repetition expanded. A group that
// is not three digits reads as 0; an unfinished last group is dropped.
struct SizeList {
  int headers = 0;
  std::vector<int> sizes;
};
SizeList readSizeList(const QString& list);

// Draws the empty table and fills the record's counts and sizes.
void drawTablePicture(Canvas& c, tIMGrid& grid);

// The pixels of cell (column, row), both counted from 0 with the header cells first, from the
// sizes of a drawn record: column k starts at left plus the widths before it. Empty outside.
QRect tableCell(const tIMGrid& grid, int column, int row);

}  // namespace velorin
