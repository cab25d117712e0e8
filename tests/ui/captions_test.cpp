/*
 * Applies the data-entry caption table to a German dialog built in the test and checks that each
 * widget, found by object name, gets its language-table text as a label text, hint, group title,
 * menu item or window title.
 */
#include "data/captions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace velorin {
namespace {

// Captions reach real widgets by their component names.
TEST(CaptionsOnWidgets, TextsHintsTitlesAndTheWindowCaption) {
  LanguageTable lng;
  // Every expectation below reads from this table, so the test stops at once if it cannot be
  // opened.
  ASSERT_TRUE(lng.open(VELORIN_PROGRAM_DIR "/_LNG"));
  lng.initialise(kGerman);

  QDialog dialog;
  auto* name = new QLabel(&dialog);
  name->setObjectName("LBNome");
  auto* ok = new QPushButton(&dialog);
  ok->setObjectName("BTOK");
  auto* newMoon = new QPushButton(&dialog);
  newMoon->setObjectName("BTLuaNova");
  auto* group = new QGroupBox(&dialog);
  group->setObjectName("imTodos");  // a group box takes the caption as its title
  auto* menu = new QMenu(&dialog);
  // Items start empty, so a match proves the caption was applied.
  auto* history = menu->addAction("");
  history->setObjectName("imUltimosMapas");
  auto* identifier = menu->addAction("");
  identifier->setObjectName("imIdentificador");

  applyCaptions(dialog, dataEntryCaptions(), lng);
  EXPECT_EQ(dialog.windowTitle(), lng.text("Entrada de Dados"));
  EXPECT_EQ(name->text(), lng.text("EntNome"));  // with its accelerator
  EXPECT_EQ(ok->text(), lng.text("Calcular"));
  // This button's caption goes to its hint, not its text.
  EXPECT_EQ(newMoon->toolTip(), lng.text("Lua Nova"));
  EXPECT_EQ(group->title(), lng.text("imTodos"));
  // The table's key need not equal the object name.
  EXPECT_EQ(history->text(), lng.text("imUltimos mapas"));
  EXPECT_EQ(identifier->text(), lng.text("imIdentificador"));
  EXPECT_NE(dialog.windowTitle(), "XXXXX");
}

}  // namespace
}  // namespace velorin
