// Table pictures: the size lists with their repetition, the bands, rows and lines drawn, and
// the cell edges a caller writes into.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "drawing/table_pictures.h"

namespace velorin {
namespace {

TEST(TablePictures, SizeListsTakeTheCountAndExpandTheRepetition) {
  struct Case {
    const char* list;
    int headers;
    std::vector<int> sizes;
  };
  const Case cases[] = {
      {"001096065", 1, {96, 65}},
      {"001024020D06", 1, {24, 20, 20, 20, 20, 20, 20}},
      {"002010d03", 2, {10, 10, 10}},    // either case of D
      {"001019018D01", 1, {19, 18}},     // once: nothing added
      {"000D05", 0, {}},                 // nothing before it to repeat
      {"0010x5030", 1, {0, 30}},         // a group that is no number is 0 wide
      {"0010300", 1, {30}},              // an unfinished last group is dropped
      {"", 0, {}},
  };
  for (const Case& c : cases) {
    const SizeList read = readSizeList(c.list);
    EXPECT_EQ(read.headers, c.headers) << c.list;
    EXPECT_EQ(read.sizes, c.sizes) << c.list;
  }
}

class TablePicture : public ::testing::Test {
 protected:
  QImage image{200, 120, QImage::Format_RGB32};
  tIMGrid grid;
  void SetUp() override {
    image.fill(Qt::white);
    grid.left = 10;
    grid.top = 5;
    grid.columnList = "001030040050";  // header column 30, data columns 40 and 50
    grid.rowList = "001020016D03";     // header row 20, three data rows of 16
    grid.lineColour = 0x808080;
    grid.bandColour1 = 0x303030;
    grid.bandColour2 = 0xC0C0C0;
  }
  void draw() {
    QPainter p(&image);
    Canvas c{p};
    drawTablePicture(c, grid);
  }
  QRgb at(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
  // The grey level of a pixel, for the shaded bands (one step of the shading off is near).
  int grey(int x, int y) const { return qGreen(image.pixel(x, y)); }
};

TEST_F(TablePicture, HeaderBandsAreDarkAtTheEdgesAndRowsTakeTheirPair) {
  grid.row1a = grid.row1b = 0xC0C0C0;  // silver
  draw();
  ASSERT_EQ(grid.widths, (std::vector<int>{30, 40, 50}));
  ASSERT_EQ(grid.heights, (std::vector<int>{20, 16, 16, 16}));
  const QRect header = tableCell(grid, 1, 0);
  EXPECT_NEAR(grey(header.center().x(), header.top() + 1), 0x30, 0x14);   // dark grey edges
  EXPECT_NEAR(grey(header.center().x(), header.bottom()), 0x30, 0x14);
  EXPECT_NEAR(grey(header.center().x(), header.top() + 10), 0xC0, 0x14);  // silver middle
  for (int row = 1; row <= 3; ++row) {
    const QRect cell = tableCell(grid, 2, row);
    EXPECT_EQ(at(cell.center().x(), cell.center().y()), 0xC0C0C0u) << row;  // plain silver
    EXPECT_EQ(at(cell.center().x(), cell.top()), 0x808080u) << row;         // line on top
    // The header column of a data row is shaded like a band.
    const QRect side = tableCell(grid, 0, row);
    EXPECT_NEAR(grey(side.center().x(), side.top() + 1), 0x30, 0x20) << row;
    EXPECT_NEAR(grey(side.center().x(), side.center().y()), 0xC0, 0x14) << row;
  }
  // Column lines at each column's right edge and the frame around the whole table.
  EXPECT_EQ(at(10 + 30 + 40, 30), 0x808080u);
  EXPECT_EQ(at(10 + 120, 30), 0x808080u);
  EXPECT_EQ(at(10, 30), 0x808080u);
  EXPECT_EQ(at(60, 5 + 68 - 1), 0x808080u);
  EXPECT_EQ(at(10 + 121, 30), 0xFFFFFFu);  // nothing beyond the frame
}

TEST_F(TablePicture, RowsAlternateOnlyWhenAnAlternateColourIsGiven) {
  draw();  // every row colour 0: no alternation, the pair (1a, 1b) is black
  for (int row = 1; row <= 3; ++row) {
    const QRect cell = tableCell(grid, 1, row);
    EXPECT_EQ(at(cell.center().x(), cell.center().y()), 0u) << row;
  }
  grid.row1a = grid.row1b = 0xB0B0B0;
  grid.row2a = grid.row2b = 0x00FF00;
  draw();
  const QRgb expected[4] = {0, 0x00FF00, 0xB0B0B0, 0x00FF00};  // odd data rows alternate
  for (int row = 1; row <= 3; ++row) {
    const QRect cell = tableCell(grid, 1, row);
    EXPECT_EQ(at(cell.center().x(), cell.center().y()), expected[row]) << row;
  }
}

TEST_F(TablePicture, DrawingAgainDrawsTheSameTableAndCellsStayPut) {
  grid.row1a = grid.row1b = 0xB0B0B0;
  draw();
  const QImage first = image;
  const QRect cell = tableCell(grid, 2, 2);
  EXPECT_EQ(cell, QRect(10 + 30 + 40, 5 + 20 + 16, 50, 16));
  image.fill(Qt::white);
  draw();  // the lists as given: the count is not taken off a second time
  EXPECT_EQ(image, first);
  EXPECT_EQ(tableCell(grid, 2, 2), cell);
  EXPECT_TRUE(tableCell(grid, 3, 0).isNull());
  EXPECT_TRUE(tableCell(grid, 0, 4).isNull());
}

}  // namespace
}  // namespace velorin
