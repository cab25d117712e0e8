#include "drawing/page.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

PrinterQuery a4(int dpi) {
  PrinterQuery q;
  q.dpiX = q.dpiY = dpi;
  q.physicalWidth = dpi * 210 * 10 / 254;
  q.physicalHeight = dpi * 297 * 10 / 254;
  q.offsetX = q.offsetY = dpi / 10;  // about 2.5 mm of hardware margin
  q.printableWidth = q.physicalWidth - 2 * q.offsetX;
  q.printableHeight = q.physicalHeight - 2 * q.offsetY;
  q.sizeMmX = 200;
  q.sizeMmY = 287;
  return q;
}

TEST(Page, ReductionNeedsThreeHundredDpi) {
  tAreaImpressao page;
  ASSERT_TRUE(pageGeometry(a4(200), 0, 0, false, 50, page));
  EXPECT_EQ(page.scalePercent, 100);
  ASSERT_TRUE(pageGeometry(a4(600), 0, 0, false, 50, page));
  EXPECT_EQ(page.scalePercent, 50);
  EXPECT_NEAR(page.width, a4(600).printableWidth / 2, 2);
  ASSERT_TRUE(pageGeometry(a4(600), 0, 0, false, 3, page));
  EXPECT_EQ(page.scalePercent, 100);
}

TEST(Page, MarginsBeyondTheHardwareAndFrames) {
  tAreaImpressao page;
  const PrinterQuery q = a4(600);
  ASSERT_TRUE(pageGeometry(q, 1, 10, false, 100, page));
  // Ten millimetres are 236 pixels at 600 dpi (+1); the hardware already gives 60.
  EXPECT_EQ(page.left, 236 + 1 - 60);
  EXPECT_EQ(page.width, q.printableWidth - 2 * (236 + 1 - 60));
  EXPECT_EQ(page.rightEdge, page.left + page.width);
  ASSERT_TRUE(pageGeometry(q, 7, 20, false, 100, page));  // unknown frame, margin too wide
  EXPECT_EQ(page.frameKind, 0);
  EXPECT_EQ(page.left, 0);
  ASSERT_TRUE(pageGeometry(q, 11, 0, false, 40, page));
  EXPECT_EQ(page.frameKind, 1);  // the shadowed frame needs half a page at least
  EXPECT_EQ(XPagina(page, 100, 5000), 100 + q.printableWidth / 2);
  EXPECT_EQ(YPagina(page, 0, 10000), q.printableHeight);
}

TEST(Page, NoResolutionNoPrinting) {
  tAreaImpressao page;
  PrinterQuery broken = a4(600);
  broken.dpiX = 0;
  EXPECT_FALSE(pageGeometry(broken, 0, 0, false, 80, page));
  EXPECT_EQ(page.scalePercent, 100);
}

}  // namespace
}  // namespace velorin
