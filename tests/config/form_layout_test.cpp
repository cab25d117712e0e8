#include "config/form_layout.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

TEST(FormLayout, EntryTagsAndTheOnDigit) {
  CpIni on = parseLayoutEntry("1,L10,T12,W50,H20,FH11,NMEDNome,CP10");
  EXPECT_TRUE(on.on);
  EXPECT_EQ(on.left, 10);
  EXPECT_EQ(on.top, 12);
  EXPECT_EQ(on.width, 50);
  EXPECT_EQ(on.height, 20);
  EXPECT_EQ(on.right(), 60);
  EXPECT_EQ(on.bottom(), 32);
  EXPECT_EQ(on.fontHeight, 11);
  EXPECT_EQ(on.itemHeight, 0);
  EXPECT_EQ(on.name, "EDNome");
  EXPECT_EQ(on.type, 10);

  for (const char* off : {"0,L10,T10,W50,H20,FH11,NMEDNome,CP10", "L10,T10", "", " 1,L10"})
    EXPECT_FALSE(parseLayoutEntry(off).on) << off;

  CpIni row = parseLayoutEntry("2,L4,T4,W30,H30,SH32,SV0,IH18,NMBTPlan,CP9");
  EXPECT_TRUE(row.on);
  EXPECT_EQ(row.stepH, 32);
  EXPECT_EQ(row.itemHeight, 18);

  CpIni odd = parseLayoutEntry("1,Lx,T-5,W99999999999,H2147483647,CP");
  EXPECT_EQ(odd.left, 0);
  EXPECT_EQ(odd.top, -5);
  EXPECT_EQ(odd.width, 0);
  EXPECT_EQ(odd.bottom(), 2147483647 - 5);
  EXPECT_EQ(odd.type, 0);
}

TEST(FormLayout, WindowSection) {
  IniStore layout;
  layout.loadText(
      "[EntDados]\n"
      "Frm=1,L9999,T40,W560,H400,FH11,NMEntDados,CP28\n"
      "FrmREVOLUCAO=0,L0,T0,W600,H420,CP28\n"
      "TotComp=3\n"
      "C001=1,L8,T8,W200,H21,FH11,NMEDNome,CP10\n"
      "C002=0,L10,T10,W50,H20,FH11,NMEDLocal,CP10\n"
      "TotGrid=2\n"
      "G01Q=1,L8,T40,W300,H120,NMDGPlan,CP20\n"
      "G01D=1,LI20,LX16,CI40,CX30,SB-1,NX2,NY1\n"
      "G01X=1.50,0.10,2.60\n"
      "G01Y=3.18\n"
      "G02D=1,LI0,LX18,CI0,CX24,SB0,NX0,NY0\n"
      "G02X=1.50\n");

  WindowLayout w = readWindowLayout(layout, "EntDados");
  ASSERT_TRUE(w.frame);
  EXPECT_TRUE(w.frame->keepsLeft());
  EXPECT_FALSE(w.frame->keepsTop());
  EXPECT_EQ(w.frame->width, 560);
  EXPECT_FALSE(readWindowLayout(layout, "EntDados", "FrmREVOLUCAO").frame);  // off
  EXPECT_FALSE(readWindowLayout(layout, "EntDados", "FrmLUAS_M").frame);     // absent

  ASSERT_EQ(w.controls.size(), 1u);  // C002 is off, C003 absent
  EXPECT_EQ(w.controls[0].name, "EDNome");

  ASSERT_EQ(w.grids.size(), 2u);
  const GridLayout& g = w.grids[0];
  EXPECT_EQ(g.key, "G01");
  ASSERT_TRUE(g.grid && g.sizes);
  EXPECT_EQ(g.grid->name, "DGPlan");
  EXPECT_EQ(g.sizes->firstRowHeight, 20);
  EXPECT_EQ(g.sizes->rowHeight, 16);
  EXPECT_EQ(g.sizes->firstColumnWidth, 40);
  EXPECT_EQ(g.sizes->columnWidth, 30);
  EXPECT_EQ(g.sizes->narrowedColumn, -1);
  ASSERT_EQ(g.columns.size(), 1u);  // "0.10" names no column; NX stops before "2.60"
  EXPECT_EQ(g.columns[0].index, 1);
  EXPECT_EQ(g.columns[0].size, 50);
  ASSERT_EQ(g.rows.size(), 1u);
  EXPECT_EQ(g.rows[0].size, 18);
  EXPECT_FALSE(w.grids[1].grid);
  EXPECT_TRUE(w.grids[1].columns.empty());  // NX is 0

  EXPECT_FALSE(readWindowLayout(layout, "NoSuchWindow").frame);
}

// Every window of the shipped layout has a frame entry that fits an 800-pixel-wide screen.
TEST(FormLayout, ShippedLayoutFile) {
  IniStore layout;
  ASSERT_TRUE(layout.load(VELORIN_DATA_DIR "/R01.CPT"));
  for (const char* window :
       {"TlBas", "MapaG", "EntDados", "Config", "Arq", "Tabelas", "About", "Splash"}) {
    auto frame = readLayoutEntry(layout, window, "Frm");
    ASSERT_TRUE(frame) << window;
    EXPECT_GT(frame->width, 0) << window;
    EXPECT_LE(frame->width, 800) << window;
    EXPECT_GT(frame->height, 0) << window;
  }
  // The wheel sides by technique, and the element bars inside the main window's wheel.
  auto main = readLayoutEntry(layout, "MDL", "GSimples");
  ASSERT_TRUE(main);
  EXPECT_EQ(main->width, 440);
  for (const char* key : {"Comp", "PtDir", "Prim", "Sec", "Retif", "GLSpace"}) {
    auto wheel = readLayoutEntry(layout, "MDL", key);
    ASSERT_TRUE(wheel) << key;
    EXPECT_GT(wheel->width, 100) << key;
    EXPECT_LE(wheel->width, 440) << key;
  }
  // Two wheels side by side in the comparison view.
  EXPECT_LE(2 * readLayoutEntry(layout, "MDL", "Comp")->width, 800);
  EXPECT_EQ(layout.readInt("QdElementos", "TotC", 0), 2);
  auto box = readLayoutEntry(layout, "QdElementos", "C001");
  auto bar = readLayoutEntry(layout, "QdElementos", "C002");
  ASSERT_TRUE(box && bar);
  EXPECT_GT(box->height, 0);
  EXPECT_LE(box->top + box->height, main->width);
  EXPECT_LE(box->left + 7 * bar->width + 2, main->width);
}

}  // namespace
}  // namespace velorin
