// The configuration dialog driven offscreen: every page's controls reach V0.INI on OK and
// nothing does on Cancel, refused entries, the colour-scheme editor against "Zod.DB", and the
// chart on show computed again after OK.
#include "ui/config_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "data/language.h"
#include "drawing/glyphs.h"
#include "technique_tab_fixture.h"

namespace velorin {
namespace {

// Reads the whole file in binary mode, so the text before and after an edit can be compared byte
// for byte.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Fixture that opens the configuration dialog on page 1 over the natal window the base fixture
// prepares; every test starts with that dialog shown and active.
class ConfigDialog : public testing::NatalWindow {
 public:
  void SetUp() override {
    NatalWindow::SetUp();
    // If the base setup already failed fatally, no dialog is opened, so the test body never runs
    // on a half-built window.
    if (HasFatalFailure()) return;
    open();
  }
  void TearDown() override {
    // The dialog is released before the base teardown runs, because it was created over the base
    // fixture's window.
    dialog.reset();
    NatalWindow::TearDown();
  }
  // Replaces any dialog already open, so a test can call it again to start from the stored
  // settings with a fresh set of controls.
  void open(int page = 1) {
    dialog = std::make_unique<TfConfig>(*ws, window.get());
    dialog->showPage(page);
    dialog->show();
    dialog->activateWindow();
    // Focus checks such as hasFocus only hold in an active window, so the dialog is made the
    // application's active window before events are processed.
    QApplication::setActiveWindow(dialog.get());
    QApplication::processEvents();
  }
  template <class T = QLineEdit>
  T* child(const QString& name) {
    // EXPECT rather than ASSERT: a missing control records a failure naming it, but the call still
    // returns, and the caller receives null.
    T* found = dialog->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  // Types into an edit and leaves it, as Tab or Enter would.
  void type(const QString& name, const QString& text) {
    QLineEdit* e = child(name);
    e->setFocus();
    e->setText(text);
    // setText alone does not emit editingFinished, so the signal is emitted by hand to run the
    // dialog's check for leaving the field.
    emit e->editingFinished();
  }
  void click(const QString& name) { child<QAbstractButton>(name)->click(); }
  void choose(const QString& combo, int entry) {
    auto* c = child<QComboBox>(combo);
    c->setCurrentIndex(entry);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
    // emitted here to reach the dialog's handlers for a user's pick.
    emit c->activated(entry);
  }
  // Loads the settings file from disk on each call, so checks see what OK actually wrote, not the
  // values held in memory.
  IniStore file() {
    IniStore ini;
    ini.load(ws->paths.settingsFile());
    return ini;
  }
  std::string settingsText() { return fileText(ws->paths.settingsFile()); }

  std::unique_ptr<TfConfig> dialog;
};

// One edit per page and what it leaves in the file.
struct PageEdit {
  // Label given to SCOPED_TRACE, so a failing check names its page edit.
  const char* what;
  // Drives the controls of one page through the fixture's helpers.
  std::function<void(ConfigDialog&)> edit;
  // Checks the settings read back from the file after OK.
  std::function<void(IniStore&)> check;
};

class ConfigPages : public ConfigDialog {
 public:
  // Rebuilt on each call, so the same edits can be replayed on a second dialog after Cancel; only
  // the scheme check captures this, so that it asks whichever dialog is current when it runs.
  std::vector<PageEdit> edits() {
    return {
        {"conjunction off in the natal context, its square orb 8.5",
         [](ConfigDialog& t) {
           // Clicking the checkbox turns the conjunction off in the natal context; the check reads
           // it as bit 0 of calc being clear.
           t.click("CHBCON");
           // The orb is stored in tenths: "8.5" becomes 85, held at index 4 of the context's orbs.
           t.type("EDQDT", "8.5");
         },
         [](IniStore& ini) {
           const AspectContext c = readAspectSettings(ini).contexts[1];
           EXPECT_EQ(c.calc & 1, 0);
           EXPECT_EQ(c.orb[4], 85);
         }},
        {"Koch for charts, Placidus for returns, mean node",
         [](ConfigDialog& t) {
           t.choose("CBXSisCasas", 2);
           // Order matters: the combo first sets the charts' system, and the radio then switches
           // it to the returns' system before the second choice.
           t.click("RBTSisCsPrRev");
           t.choose("CBXSisCasas", 5);
           t.click("RBTNoMedio");
         },
         [](IniStore& ini) {
           // Stored one above the combo entry: entry 2 is written as 3, and entry 5 as 6.
           EXPECT_EQ(ini.readInt(kTechniqueSection, "SCMapa", 0), 3);
           EXPECT_EQ(ini.readInt(kTechniqueSection, "SCPrRev", 0), 6);
           EXPECT_TRUE(ini.readBool(kTechniqueSection, "No", false));
         }},
        {"house weight of the Sun 10, cusp orb of house 2 at 20, inner zone 0",
         [](ConfigDialog& t) {
           t.click("BTCasas");
           t.type("EDPondSol", "10");
           t.type("EDCs2", "20");
           t.type("EDOrbeExclusiva", "0");
         },
         [](IniStore& ini) {
           const TechniqueSettings s = readTechniqueSettings(ini);
           EXPECT_EQ(s.houseWeight[1], 10);
           EXPECT_EQ(s.cuspOrbPercent[2], 20);
           EXPECT_EQ(s.cuspInnerPercent, 0);
         }},
        {"Chiron shown, the alternative Pluto, the start of the period, the last chart",
         [](ConfigDialog& t) {
           t.click("BTVtx");
           t.click("RBTSbPluAlter");
           t.click("CHBAspAscMC");
           t.click("RBTLongSecIni");
           t.click("RBTUltimoMapa");
         },
         [](IniStore& ini) {
           const DisplaySettings s = readDisplaySettings(ini);
           EXPECT_TRUE(s.shownBodies[17]);
           EXPECT_EQ(s.plutoGlyph, 1);
           EXPECT_FALSE(s.aspectsToAngles);
           EXPECT_EQ(s.startChart, 3);
           EXPECT_EQ(ini.readInt(kDesktopSection, "DtSec", 0), 1);
         }},
        {"date and time forms, the Hindu zodiac at start, minutes, the Naibod key, parts by night, "
         "South Indian charts with named grahas, a dasha year of 360 days",
         [](ConfigDialog& t) {
           t.choose("CBXFormatoData", 2);
           t.choose("CBXFormatoHora", 1);
           t.choose("CBXZodiacoInicial", 2);
           t.choose("CBXReguaRetif", 1);
           t.choose("CBXChavePrim", 1);
           t.click("CHBPtArabNoiteConf");
           t.choose("CBXEstiloIndiano", 1);
           t.choose("CBXGrahas", 1);
           t.choose("CBXAnoDasha", 2);
         },
         [](IniStore& ini) {
           const DisplaySettings d = readDisplaySettings(ini);
           // As with the house systems, date-format entry 2 is written as 3 and time-format entry
           // 1 as 2.
           EXPECT_EQ(d.dateFormat, 3);
           EXPECT_EQ(d.timeFormat, 2);
           EXPECT_EQ(d.startZodiacType, 2);
           EXPECT_EQ(d.rectificationScale, 1);
           const TechniqueSettings t = readTechniqueSettings(ini);
           EXPECT_EQ(t.primaryKey, 1);
           EXPECT_TRUE(t.arabicPartsByNight);
           EXPECT_EQ(t.indianChartStyle, 1);  // South Indian
           EXPECT_TRUE(t.grahaNames);
           EXPECT_EQ(t.dashaYear, 2);  // 360 days
         }},
        {"another scheme picked",
         [](ConfigDialog& t) {
           auto* list = t.child<QComboBox>("CBXPadroesMandala");
           // An ASSERT inside the lambda only leaves the lambda, so the remaining edits still run.
           ASSERT_GE(list->count(), 2);
           // Picks whichever of the first two entries is not current, so the choice always changes
           // the scheme.
           const int other = list->currentIndex() == 0 ? 1 : 0;
           t.choose("CBXPadroesMandala", other);
         },
         [this](IniStore& ini) {
           EXPECT_EQ(ini.readInt(kDesktopSection, "Mandala", 0), dialog->selectedScheme());
         }},
        {"black print, frame with shadow, 7 mm, 60 %, no degree scale, degrees only, a header",
         [](ConfigDialog& t) {
           t.click("BTPreto");
           t.click("BTMoldura1ComSombra");
           // Set directly, without a user signal; the value counts only if the dialog reads its
           // controls on OK, which the check confirms.
           t.child<QSpinBox>("SpinMargem")->setValue(7);
           t.child<QSlider>("TrackBarTamanhoMapa")->setValue(60);
           t.click("CHBMilimetragem");
           t.click("BTImprimeRetrogrado");
           // Also set without editingFinished; the header reaches the file through OK alone.
           t.child("EDCab1")->setText("Maria Astróloga");
         },
         [](IniStore& ini) {
           const PrintSettings p = readPrintSettings(ini);
           EXPECT_FALSE(p.colour);
           EXPECT_EQ(p.frame, 11);
           EXPECT_EQ(p.margin, 7);
           EXPECT_EQ(p.wheelSizePercent, 60);
           EXPECT_EQ(p.degreeScale, 0);
           EXPECT_EQ(p.bodyLabels, 1);  // 9 less the retrograde mark
           EXPECT_EQ(p.header1, "Maria Astróloga");
         }},
    };
  }
};

TEST_F(ConfigPages, CancelLeavesEverythingAndOkWritesEveryPage) {
  const std::string before = settingsText();
  // A copy of the settings in memory, to prove Cancel changes neither the file nor memory.
  const IniVelo memory = *ws->settings;
  for (const PageEdit& e : edits()) e.edit(*this);
  // reject is Cancel: every edit above must be dropped.
  dialog->reject();
  EXPECT_EQ(settingsText(), before);
  EXPECT_EQ(ws->settings->technique.chartHouseSystem, memory.technique.chartHouseSystem);
  EXPECT_EQ(ws->settings->print, memory.print);
  EXPECT_EQ(ws->settings->display, memory.display);

  // A fresh dialog, because the rejected one's controls still hold the edits.
  open();
  for (const PageEdit& e : edits()) e.edit(*this);
  dialog->accept();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  IniStore ini = file();
  for (const PageEdit& e : edits()) {
    // Tags any failure inside check with the edit's label.
    SCOPED_TRACE(e.what);
    e.check(ini);
  }
  // Memory follows the file; the node of the computed bodies with it.
  EXPECT_EQ(ws->settings->print.frame, 11);
  // The mean node chosen by RBTNoMedio also changes the node among the computed bodies, to this
  // value.
  EXPECT_EQ(ws->nodeBody, -13);
}

// Each refused entry beeps, shows the last accepted value again (the percentages keep what
// was typed) and keeps the focus; the file keeps its value after OK.
TEST_F(ConfigDialog, RefusedEntriesKeepFieldAndFile) {
  struct Case {
    int context;     // aspect context selected first, 0 none
    const char* pre; // a button pressed first
    const char* edit;
    const char* typed;
    const char* shown;  // the text after leaving the edit
    bool refused;
  };
  // Traced cases: context 16 refuses an orb of "4.1" and accepts "4.0", which is later stored as
  // 40; the Sun's percentage refuses 29 and accepts 30.
  const Case cases[] = {
      {1, nullptr, "EDCON", "0.0", nullptr, true},  // the orb as it was
      {16, nullptr, "EDCON", "4.1", nullptr, true},
      {16, nullptr, "EDCON", "4.0", nullptr, false},
      {1, nullptr, "EDPorcentSol", "29", "29", true},
      {1, nullptr, "EDPorcentSol", "30", "30", false},
      {1, nullptr, "EDPorcentLua", "100", "100", false},
      {0, "BTCasas", "EDPondSol", "3", nullptr, true},
      {0, "BTCasas", "EDPondMer", "10", "10", false},
      {0, "BTElementos", "EDPondSol", "6", nullptr, true},
      {0, nullptr, "EDCs1", "41", nullptr, true},
      {0, nullptr, "EDCs1", "0", "0", false},
  };
  const std::string before = settingsText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit + std::string(" ") + c.typed);
    // A context number selects list row number minus one, so context 1 is row 0.
    if (c.context > 0) {
      dialog->showPage(kConfigAspectsPage);
      child<QListWidget>("LBXAspectos")->setCurrentRow(c.context - 1);
      // Context 1 offers percentages; 16 does not.
      auto* percent = child<QCheckBox>("CHBCalculaPorcentagem");
      // The percentage edits are tried only with percentage calculation switched on, and the box
      // is clicked only when it is still off.
      if (std::string(c.edit).starts_with("EDPorcent") && !percent->isChecked()) percent->click();
    } else {
      dialog->showPage(kConfigTechniquePage);
    }
    if (c.pre) click(c.pre);
    QLineEdit* e = child(c.edit);
    // Captured before typing, because a refused entry without a shown text must show this earlier
    // text again.
    const QString old = e->text();
    type(c.edit, c.typed);
    // Accepted cases with no shown text have no text to check.
    if (c.refused || c.shown) {
      // A refused case with a shown text (the percentage) keeps what was typed; the other refused
      // cases show the earlier text again.
      EXPECT_EQ(e->text().trimmed().toStdString(), c.shown ? c.shown : old.trimmed().toStdString());
    }
    if (c.refused) {
      EXPECT_TRUE(e->hasFocus());
    }
  }
  // The percentage left refused stands until it is mended; then OK writes the accepted ones.
  type("EDPorcentSol", "29");
  dialog->accept();
  EXPECT_NE(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(settingsText(), before);
  // Once the percentage is mended, a second OK succeeds and writes the accepted entries.
  type("EDPorcentSol", "30");
  dialog->accept();
  IniStore ini = file();
  const TechniqueSettings t = readTechniqueSettings(ini);
  // The refused "3" leaves the Sun's house weight at 4, while the "10" typed in EDPondMer lands at
  // index 3.
  EXPECT_EQ(t.houseWeight[1], 4);
  EXPECT_EQ(t.houseWeight[3], 10);
  EXPECT_EQ(t.elementWeight[1], 2);
  // "41" was refused and "0" accepted for EDCs1, so 0 is stored.
  EXPECT_EQ(t.cuspOrbPercent[1], 0);
  const AspectSettings a = readAspectSettings(ini);
  EXPECT_EQ(a.contexts[16].orb[1], 40);
  EXPECT_EQ(a.bodyPercent[1], 30);
  EXPECT_EQ(a.bodyPercent[2], 100);
}

TEST_F(ConfigDialog, ContextSixTakesNoOrb) {
  // Row 5 is context six, since rows start at 0.
  child<QListWidget>("LBXAspectos")->setCurrentRow(5);
  for (const char* e : {"EDCON", "EDOPO", "EDSEX", "EDQDT", "EDTRI", "EDQQC", "EDSSX", "EDSQD",
                        "EDSQQ", "EDPAR"})
    EXPECT_FALSE(child(e)->isEnabled()) << e;
  // The limit used by the checks agrees with the disabled edits: no orb at all.
  EXPECT_EQ(maxContextOrb(6), 0);
}

TEST_F(ConfigDialog, BodyGroupsAndTheSunAlwaysShown) {
  dialog->showPage(kConfigDisplayPage);
  ASSERT_TRUE(dialog->display().shownBodies[1]);
  // BTPlanetas toggles bodies 1 to 10 as one group: the first click hides them all, and the second
  // shows them again.
  click("BTPlanetas");
  for (int b = 1; b <= 10; ++b) EXPECT_FALSE(dialog->display().shownBodies[static_cast<std::size_t>(b)]);
  EXPECT_FALSE(child<QToolButton>("BTSol")->isChecked());
  click("BTPlanetas");
  for (int b = 1; b <= 10; ++b) EXPECT_TRUE(dialog->display().shownBodies[static_cast<std::size_t>(b)]);
  // Everything hidden: OK still shows the Sun.
  for (auto* b : child<QWidget>("LBPlanetasMostrados")->findChildren<QToolButton*>())
    if (b->isChecked()) b->click();
  // Every body button was unchecked, yet OK still writes the Sun (index 1) as shown.
  dialog->accept();
  IniStore ini = file();
  const DisplaySettings d = readDisplaySettings(ini);
  EXPECT_TRUE(d.shownBodies[1]);
  // Bodies 11 and 12 are left out of the check.
  for (int b = 2; b <= 32; ++b)
    if (b != 11 && b != 12) {
      EXPECT_FALSE(d.shownBodies[static_cast<std::size_t>(b)]) << b;
    }
}

// A scheme copied, its colours edited, renamed, saved and deleted, all in "Zod.DB".
TEST_F(ConfigDialog, SchemeEditorWorksOnTheTable) {
  dialog->showPage(kConfigSchemePage);
  TaqZOD* table = window->colourSchemes();
  ASSERT_TRUE(table->isOpen());
  const std::size_t count = table->names().size();
  // Copied before the edits, as the reference for the copy's colours.
  const tCoresZod original = dialog->workingScheme();

  // With true, the new scheme copies the working one's colours, as the stop colours compared next
  // show.
  dialog->addScheme("Cópia", true);
  ASSERT_EQ(table->names().size(), count + 1);
  const int copy = dialog->selectedScheme();
  EXPECT_NE(copy, original.code);
  EXPECT_EQ(table->load(copy).screen.stops.colour, original.screen.stops.colour);

  dialog->setSchemeColour("BlocoSbSigno", 0x123456);
  dialog->setStopColour(1, 0);  // pure black is stored as 0x000001
  EXPECT_TRUE(dialog->schemeChanged());
  EXPECT_TRUE(child<QToolButton>("BTGravarZodiaco")->isEnabled());
  // Renaming writes the name to the table at once, while the colour edits wait for saveScheme.
  dialog->renameScheme("Minha roda");
  EXPECT_EQ(table->load(copy).name, "Minha roda");
  EXPECT_EQ(table->load(copy).screen.signSymbol, original.screen.signSymbol);  // not saved yet
  dialog->saveScheme();
  EXPECT_FALSE(dialog->schemeChanged());
  EXPECT_EQ(table->load(copy).screen.signSymbol, 0x123456);
  EXPECT_EQ(table->load(copy).screen.stops.colour[1], 0x000001);
  // Saving makes the main window take the saved scheme.
  EXPECT_EQ(window->colourScheme().code, copy);

  // Band types choose their colour counts from the count before.
  struct Band {
    int count;
    const char* button;
    int expected;
  };
  // For example, 12 colours before BTGomosSignos give 8, and 3 before BTTuboSignos give 4.
  for (const Band& b : {Band{12, "BTGomosSignos", 8}, Band{3, "BTTuboSignos", 4},
                        Band{5, "BTSignos", 4}, Band{1, "BTDegrade", 2}}) {
    // Each round starts from the gradient type, so only the count chosen next decides the result.
    click("BTDegrade");
    choose("CBXTotalCores", child<QComboBox>("CBXTotalCores")->findText(QString::number(b.count)));
    // A count of 1 passes through the plain type before the target button.
    if (b.count == 1) click("BTLiso");
    click(b.button);
    EXPECT_EQ(dialog->workingScheme().screen.colourCount, b.expected) << b.button;
  }

  bool asked = false;
  // Replaced so deletion asks no modal question; asked becomes true only if the question names the
  // renamed scheme.
  dialog->confirmDelete = [&](const QString& q) {
    asked = q.contains("Minha roda");
    return true;
  };
  click("BTExcluirPadrao");
  EXPECT_TRUE(asked);
  EXPECT_EQ(table->names().size(), count);
  // Every remaining code must differ from the deleted copy.
  for (const auto& [code, name] : table->names()) EXPECT_NE(code, copy);
  EXPECT_NE(dialog->selectedScheme(), copy);
}

// Picking scheme B, refusing its deletion and coming back to the dialog keeps B and the
// colour edits: the page is filled when the dialog opens, not at each activation.
TEST_F(ConfigDialog, ReactivationKeepsThePickedSchemeAndItsEdits) {
  dialog->showPage(kConfigSchemePage);
  auto* list = child<QComboBox>("CBXPadroesMandala");
  ASSERT_GE(list->count(), 2);
  const int other = list->currentIndex() == 0 ? 1 : 0;
  choose("CBXPadroesMandala", other);
  const int picked = dialog->selectedScheme();
  dialog->setSchemeColour("BlocoCasas", 0x0000FF);
  // Deletion is refused, so the scheme and its unsaved edit must survive.
  dialog->confirmDelete = [](const QString&) { return false; };
  click("BTExcluirPadrao");
  // A WindowActivate event is sent directly, as returning to the dialog would send it; refilling
  // the page on activation would undo the pick and the edit.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(dialog.get(), &activate);
  dialog->activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(dialog->selectedScheme(), picked);
  EXPECT_EQ(list->currentData().toInt(), picked);
  EXPECT_EQ(dialog->workingScheme().screen.houseLine, 0x0000FF);
  dialog->accept();
  // OK writes the picked scheme's code, its edited colour and the main window's scheme.
  EXPECT_EQ(file().readInt(kDesktopSection, "Mandala", 0), picked);
  EXPECT_EQ(window->colourSchemes()->load(picked).screen.houseLine, 0x0000FF);
  EXPECT_EQ(window->colourScheme().code, picked);
}

// OK computes the chart on show again with the new house system; a transit view goes back to
// the natal chart of slot 1.
TEST_F(ConfigDialog, OkComputesTheChartOnShowAgain) {
  // Slot 1's cusps are kept to show that OK computes them again.
  const auto cusps = ws->workspace->slot(1).cusp;
  // Switching to transits moves the technique off code 1, so the test can see OK bring it back.
  window->startTransits(0);
  ASSERT_NE(window->techniqueCode(), 1);
  dialog->showPage(kConfigTechniquePage);
  choose("CBXSisCasas", 0);  // Campanus
  // Set beforehand, to show that OK clears it.
  window->state().stored = true;
  dialog->accept();
  EXPECT_EQ(window->techniqueCode(), 1);
  EXPECT_FALSE(window->state().stored);  // the typed chart is not in the chart table
  EXPECT_EQ(ws->workspace->currentSlot(), 1);
  // Campanus differs from the house system used before, so the cusps change.
  EXPECT_NE(ws->workspace->slot(1).cusp, cusps);
}

TEST_F(ConfigDialog, OkGivesThePlutoButtonsTheGlyphChosen) {
  dialog->showPage(kConfigDisplayPage);
  click("RBTSbPluAlter");
  dialog->accept();
  for (const char* name : {"BTTrPlu", "BTPMedPlu"}) {
    auto* pluto = window->findChild<QAbstractButton*>(name);
    ASSERT_NE(pluto, nullptr) << name;
    // The alternative glyph of body 10 matches the choice made with RBTSbPluAlter.
    EXPECT_EQ(pluto->text(), QString(bodyGlyph(10, true))) << name;
  }
}

// Every page in Portuguese, English and German, to look at (VELORIN_LOOK).
TEST_F(ConfigDialog, PagesInThreeLanguages) {
  // Screenshots are saved only when this environment variable names a folder; otherwise only the
  // checks run.
  const char* folder = std::getenv("VELORIN_LOOK");
  for (int language : {kPortugueseBrazil, kEnglish, kGerman}) {
    // The language is set before open, so the new dialog builds its captions in it.
    ws->language.initialise(language);
    open();
    for (int page = 1; page <= 5; ++page) {
      dialog->showPage(page);
      QApplication::processEvents();
      EXPECT_EQ(dialog->page(), page);
      // Every caption found its text in this language.
      for (auto* w : dialog->findChildren<QAbstractButton*>())
        if (w->isVisibleTo(dialog.get()) && w->icon().isNull() && w->objectName().startsWith("BT")) {
          EXPECT_FALSE(w->text().isEmpty()) << w->objectName().toStdString();
        }
      if (folder)
        dialog->grab().save(QString("%1/config-%2-%3.png").arg(folder).arg(language).arg(page));
    }
    // The paper colours add the title and subtitle blocks.
    dialog->showPage(kConfigSchemePage);
    // Switching to the paper colours shows the title block, while the chart-background block is
    // disabled.
    click("BTImpressora");
    EXPECT_TRUE(child<QToolButton>("BlocoRetTitulos")->isVisibleTo(dialog.get()));
    EXPECT_FALSE(child<QToolButton>("BlocoFundoMapa")->isEnabled());
    if (folder) dialog->grab().save(QString("%1/config-%2-4-paper.png").arg(folder).arg(language));
  }
}

}  // namespace
}  // namespace velorin
