// The file-maintenance window driven offscreen: editing a stored chart with a refused field,
// groups, the search box, opening a chart into slot 1 and the conversion page.
#include "ui/file_maintenance.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "accessible_controls.h"
#include "place_lists.h"
#include "data/atlas.h"
#include "data/import_fixtures.h"
#include "data/language.h"
#include "data/table_schemas.h"
#include "data/tables.h"

namespace velorin {
namespace {

BirthData birth(const char* name, const char* date) {
  BirthData b;
  b.name = name;
  b.place = "Recife";
  b.dateText = date;
  b.timeText = "08:15:00";
  b.month = std::stoi(std::string(date).substr(4, 2));
  b.zoneText = "03.00 W";
  b.latitudeText = "08.03.00 S";
  b.longitudeText = "034.52.00 W";
  return b;
}

class FileWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString folder = dir.path() + "/_MPP/";
    QDir().mkpath(folder);
    for (const TableSchema* s : {&mapasSchema(), &identSchema(), &retifSchema(), &fatosSchema()})
      ASSERT_TRUE(createTable(folder + s->fileName, *s, nullptr));
    ASSERT_TRUE(charts.open(folder));
    ASSERT_TRUE(language.open(VELORIN_PROGRAM_DIR "/_LNG"));
    language.initialise(0);
    ASSERT_TRUE(atlas.open(VELORIN_PROGRAM_DIR "/_ATP/"));
    for (const char* name : {"Ana", "Bruno", "Maria"})
      ids.push_back(charts.storeChart(birth(name, "+15.03.1985"), 0));
    workspace.slot(1).birth.name = "Bruno";
  }

  std::unique_ptr<TfArquivos> window(int page = 1) {
    auto w = std::make_unique<TfArquivos>(
        FileMaintenanceContext{charts, &atlas, language, workspace, 1, 1,
                               [this](int id) { opened = id; },
                               VELORIN_PROGRAM_DIR "/_CFG/R01.CPT"},
        page);
    w->beep = [this] { ++beeps; };
    w->confirm = [](const QString&) { return true; };
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    return w;
  }
  template <typename T>
  static T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }

  QTemporaryDir dir;
  TaqMPP charts;
  LanguageTable language;
  Atlas atlas;
  Workspace workspace;
  std::vector<int> ids;
  int beeps = 0;
  int opened = 0;
};

// A screen reader finds every control of the three pages named and described in the interface
// language; the navigator's glyph buttons say what they do.
TEST_F(FileWindow, EveryControlHasAnAccessibleNameAndDescriptionInTheLanguage) {
  const struct {
    int language;
    std::vector<std::pair<const char*, const char*>> names;
  } cases[] = {
      {kPortugueseBrazil,
       {{"EDChaveMapas", "Chave de busca"},
        {"NavMapas02", "Próximo registro"},
        {"DGAtlas", "Lugares do atlas"},
        {"BTExportar", "Exportar"}}},
      {kGerman,
       {{"EDLocal", "Ort"},
        {"NavAtlas00", "Erster Datensatz"},
        {"DGMapas", "Gespeicherte Horoskope"},
        {"CHBAC", "Vor Christus"}}},
      {kEnglish, {{"EDFone", "Telephone"}, {"EDInicioGreg", "Gregorian since"}}},
  };
  for (const auto& c : cases) {
    language.initialise(c.language);
    auto w = window();
    EXPECT_EQ(controlsNotDescribed(*w), "") << c.language;
    for (auto [control, name] : c.names)
      EXPECT_EQ(accessibleName(w->findChild<QWidget*>(control)), name) << control;
  }
}

// The atlas page tells places of the same name apart by their state and country.
TEST_F(FileWindow, TheAtlasListShowsStateAndCountryOfEachPlace) {
  auto w = window(2);
  QTest::keyClicks(child<QLineEdit>(*w, "EDChaveAtlas"), "Sao Paulo");
  auto* list = child<QListWidget>(*w, "DGAtlas");
  QStringList saoPaulo = placesNamed(*list, QString::fromUtf8("São Paulo"));
  ASSERT_GE(saoPaulo.size(), 3) << saoPaulo.join(" | ").toStdString();
  EXPECT_EQ(saoPaulo.removeDuplicates(), 0) << saoPaulo.join(" | ").toStdString();
  EXPECT_TRUE(saoPaulo.contains(QString::fromUtf8("São Paulo  \u2014  São Paulo, Brasil")));
  if (const char* folder = std::getenv("VELORIN_LOOK"))
    w->grab().save(QString(folder) + "/files-atlas-sao-paulo.png");
}

TEST_F(FileWindow, RefusedDateIsNotPostedThenFixedAndKept) {
  auto w = window();
  EXPECT_EQ(w->currentChartId(), ids[1]);  // the chart of slot 1
  auto* date = child<QLineEdit>(*w, "EDData");
  auto* latitude = child<QLineEdit>(*w, "EDLatitude");
  auto* birthPanel = child<QWidget>(*w, "PNDadosNasc");
  EXPECT_FALSE(birthPanel->isEnabled());
  QTest::mouseClick(child<QToolButton>(*w, "NavMapas06"), Qt::LeftButton);  // edit
  ASSERT_TRUE(birthPanel->isEnabled());

  date->setText("31.02.1985");
  latitude->setFocus();
  QTest::mouseClick(child<QToolButton>(*w, "NavMapas07"), Qt::LeftButton);  // post
  EXPECT_GE(beeps, 1);
  EXPECT_EQ(QApplication::focusWidget(), date);
  EXPECT_TRUE(w->isEditing());
  EXPECT_EQ(birthDataOf(*charts.chart(ids[1])).dateText, "+15.03.1985");  // nothing written

  // Leaving a refused latitude beeps and keeps the focus there.
  beeps = 0;
  date->setText("01.02.1985");
  latitude->setFocus();
  latitude->setText("95.00.00 S");
  QTest::keyClick(latitude, Qt::Key_Tab);
  QTest::qWait(20);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(QApplication::focusWidget(), latitude);
  latitude->setText("09.30.00 S");

  child<QComboBox>(*w, "EDFuso")->setCurrentIndex(0);  // local mean time of the longitude
  child<QLineEdit>(*w, "EDEndereco")->setText("Rua da Aurora, 1");
  QTest::mouseClick(child<QToolButton>(*w, "NavMapas07"), Qt::LeftButton);
  EXPECT_FALSE(w->isEditing());
  const StoredChart row = *charts.chart(ids[1]);
  EXPECT_EQ(birthDataOf(row).dateText, "+01.02.1985");
  EXPECT_DOUBLE_EQ(row.latitude, -9.5);
  EXPECT_EQ(row.zone, "02.19 W");
  EXPECT_EQ(row.address, "Rua da Aurora, 1");
  EXPECT_EQ(charts.groupName(row.groupId), "Mapas1");
  w.reset();

  auto again = window();
  EXPECT_EQ(child<QLineEdit>(*again, "EDData")->text(), "01.02.1985");
  EXPECT_EQ(child<QLineEdit>(*again, "EDLatitude")->text(), "09.30.00 S");
  EXPECT_EQ(child<QLineEdit>(*again, "EDEndereco")->text(), "Rua da Aurora, 1");
}

// A stored zone that the zone list lacks is offered as it is, and a post keeps it instead of
// turning it into the local mean time of item 0.
TEST_F(FileWindow, AZoneMissingFromTheListSurvivesAPost) {
  BirthData nepal = birth("Zeca", "+01.05.1990");
  nepal.zoneText = "05.45 E";
  const int id = charts.storeChart(nepal, 0);
  workspace.slot(1).birth.name = "Zeca";
  auto w = window();
  ASSERT_EQ(w->currentChartId(), id);
  auto* zone = child<QComboBox>(*w, "EDFuso");
  EXPECT_EQ(zone->currentText(), "05.45 E");
  EXPECT_GT(zone->currentIndex(), 0);
  w->edit();
  child<QLineEdit>(*w, "EDHora")->setText("09:00:00");
  ASSERT_TRUE(w->post());
  EXPECT_EQ(charts.chart(id)->zone, "05.45 E");
  EXPECT_EQ(birthDataOf(*charts.chart(id)).timeText, "09:00:00");
}

TEST_F(FileWindow, JulianDatesAndTheEraBox) {
  auto w = window();
  w->edit();
  auto* date = child<QLineEdit>(*w, "EDData");
  auto* greg = child<QCheckBox>(*w, "CHBGregoriano");
  date->setText("10.07.1500");  // before the reform: shown in the Julian calendar
  ASSERT_TRUE(greg->isChecked());
  // Backspace and Space move the cursor, Delete does nothing: the mask's digits stay.
  date->setFocus();
  date->setCursorPosition(4);
  QTest::keyClick(date, Qt::Key_Backspace);
  EXPECT_EQ(date->cursorPosition(), 3);
  QTest::keyClick(date, Qt::Key_Space);
  QTest::keyClick(date, Qt::Key_Delete);
  EXPECT_EQ(date->cursorPosition(), 4);
  EXPECT_EQ(date->text(), "10.07.1500");
  QTest::keyClick(date, Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_TRUE(child<QCheckBox>(*w, "CHBAC")->isChecked());
  QTest::keyClick(date, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_FALSE(child<QCheckBox>(*w, "CHBAC")->isChecked());
  ASSERT_TRUE(w->post());
  EXPECT_FALSE(greg->isChecked());
  const StoredChart row = *charts.chart(w->currentChartId());
  EXPECT_FALSE(row.gregorian);
  EXPECT_EQ(birthDataOf(row).dateText, "+20.07.1500");  // kept in the Gregorian calendar
  EXPECT_EQ(date->text(), "10.07.1500");
}

TEST_F(FileWindow, PlaceLookupCopiesTheCityAndItsStatesZone) {
  auto w = window();
  auto* place = child<QLineEdit>(*w, "EDLocal");
  auto* panel = child<QListWidget>(*w, "PNLocal");
  place->selectAll();
  place->setFocus();
  QTest::keyClicks(place, "Manaus");
  ASSERT_TRUE(panel->isVisible());
  EXPECT_TRUE(w->isEditing());
  EXPECT_TRUE(panel->currentItem()->text().startsWith("Manaus  \u2014  Amazonas, Bra"))
      << panel->currentItem()->text().toStdString();
  QTest::keyClick(place, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), panel);
  QTest::keyClick(panel, Qt::Key_Return);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(place->text(), "Manaus");
  EXPECT_EQ(child<QComboBox>(*w, "EDFuso")->currentText(), "04.00 W");  // the state's zone
  EXPECT_EQ(child<QLineEdit>(*w, "EDLatitude")->text().right(1), "S");
  ASSERT_TRUE(w->post());
  const StoredChart row = *charts.chart(ids[1]);
  EXPECT_NEAR(row.latitude, -3.1, 0.1);
  EXPECT_NEAR(row.longitude, 60.0, 0.1);
  EXPECT_EQ(row.zone, "04.00 W");

  // Escape closes the panel and leaves the text as typed.
  QTest::keyClicks(place, "x");
  ASSERT_TRUE(panel->isVisible());
  QTest::keyClick(place, Qt::Key_Escape);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(place->text(), "Manausx");
}

TEST_F(FileWindow, PickedPlaceGivesTheZoneInForceAtTheChartsMoment) {
  auto w = window();
  auto* place = child<QLineEdit>(*w, "EDLocal");
  auto* panel = child<QListWidget>(*w, "PNLocal");
  child<QLineEdit>(*w, "EDData")->setText("15.12.1985");
  child<QLineEdit>(*w, "EDHora")->setText("14:00:00");
  place->selectAll();
  place->setFocus();
  QTest::keyClicks(place, "Sao Paulo");
  ASSERT_TRUE(panel->isVisible());
  QTest::keyClick(place, Qt::Key_Down);
  QTest::keyClick(panel, Qt::Key_Return);
  EXPECT_EQ(place->text(), "São Paulo");
  // Brazilian summer time that December.
  EXPECT_EQ(child<QComboBox>(*w, "EDFuso")->currentText(), "02.00 W");
  EXPECT_TRUE(child<QCheckBox>(*w, "CHBHorEspecial")->isChecked());
}

// A stored chart keeps its zone until the user asks for the atlas's: then the fields take the
// zone in force at its moment, and the row changes only when posted.
TEST_F(FileWindow, ZoneFromTheAtlasOnRequest) {
  BirthData saoPaulo = birth("Clara", "+15.12.1985");
  saoPaulo.place = "São Paulo";
  saoPaulo.timeText = "14:00:00";
  const int id = charts.storeChart(saoPaulo, 0);
  auto w = window();
  w->moveToChart(id);
  auto* zone = child<QComboBox>(*w, "EDFuso");
  auto* daylight = child<QCheckBox>(*w, "CHBHorEspecial");
  EXPECT_EQ(zone->currentText(), "03.00 W");

  child<QPushButton>(*w, "BTFusoAtlas")->click();
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(zone->currentText(), "02.00 W");  // Brazilian summer time that December
  EXPECT_TRUE(daylight->isChecked());
  EXPECT_TRUE(w->isEditing());
  EXPECT_EQ(charts.chart(id)->zone, "03.00 W");
  ASSERT_TRUE(w->post());
  EXPECT_EQ(charts.chart(id)->zone, "02.00 W");
  EXPECT_TRUE(charts.chart(id)->daylightSaving);

  // A place the atlas lacks: refused, nothing changed.
  w->moveToChart(ids[0]);
  child<QLineEdit>(*w, "EDLocal")->setText("Xyzzyville");
  EXPECT_FALSE(w->zoneFromAtlas());
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(zone->currentText(), "03.00 W");
  EXPECT_TRUE(child<QLineEdit>(*w, "EDLocal")->hasFocus());
}

TEST_F(FileWindow, SearchBoxAndOpeningAChart) {
  auto w = window();
  QTest::keyClicks(child<QLineEdit>(*w, "EDChaveMapas"), "ma");
  EXPECT_EQ(w->currentChartId(), ids[2]);
  auto* grid = child<QListView>(*w, "DGMapas");
  const QRect cell = grid->visualRect(grid->currentIndex());
  // A double click is a press and a release followed by the double-click event.
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(opened, ids[2]);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(FileWindow, NewGroupNamesAreCheckedAndListed) {
  auto w = window();
  w->showNewGroupPanel();
  auto* name = child<QLineEdit>(*w, "EDNovoArquivo");
  for (const char* refused : {"   ", "Nome de grupo comprido"}) {
    name->setText(refused);
    EXPECT_FALSE(w->addNewGroup()) << refused;
  }
  EXPECT_EQ(beeps, 2);
  name->setText("  Clientes ");
  ASSERT_TRUE(w->addNewGroup());
  EXPECT_FALSE(child<QWidget>(*w, "PNNovoArquivo")->isVisible());
  auto* groups = child<QComboBox>(*w, "CBXArquivo");
  EXPECT_GE(groups->findText("Clientes"), 1);
  // Choosing the group edits the row; the post stores it.
  groups->setCurrentIndex(groups->findText("Clientes"));
  emit groups->activated(groups->currentIndex());
  EXPECT_TRUE(w->isEditing());
  ASSERT_TRUE(w->post());
  EXPECT_EQ(charts.groupName(charts.chart(ids[1])->groupId), "Clientes");
}

TEST_F(FileWindow, ConversionPage) {
  const QString source = dir.path() + "/old/";
  QDir().mkpath(source);
  {
    QFile f(source + "AMIGOS.MPP");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const std::string bytes = velorin::testing::legacyAFile(
        {{"MARIA DA SILVA", "SAO PAULO. SP", 15, 3, 14, 30, 0, 1985, 300, -2355, 4663}});
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  auto w = window(3);
  EXPECT_EQ(child<QTabWidget>(*w, "PCArquivos")->currentIndex(), 2);
  auto* convert = child<QPushButton>(*w, "BTConverter");
  auto* lowercase = child<QCheckBox>(*w, "CHBMinusculas");
  EXPECT_FALSE(convert->isEnabled());
  child<QLineEdit>(*w, "EDOrigem")->setText(source);
  EXPECT_TRUE(convert->isEnabled());
  EXPECT_TRUE(lowercase->isEnabled() && lowercase->isChecked());
  child<QRadioButton>(*w, "RBTFormato5")->setChecked(true);
  EXPECT_FALSE(lowercase->isEnabled() || lowercase->isChecked());
  EXPECT_FALSE(convert->isEnabled());
  child<QRadioButton>(*w, "RBTFormato0")->setChecked(true);
  QTest::mouseClick(convert, Qt::LeftButton);
  EXPECT_TRUE(child<QLabel>(*w, "LBConvertidos")->text().startsWith("1 arquivos convertidos"));
  EXPECT_EQ(charts.chartCount(), 4);
  EXPECT_GE(child<QComboBox>(*w, "CBXArquivo")->findText("Amigos"), 1);
}

// AAF and CSV on the conversion page: a file instead of a folder, the export of the table or of
// one group, and an import that counts what the table held already and what it refused.
TEST_F(FileWindow, ExchangeFilesOnTheConversionPage) {
  charts.addGroup("Clientes");
  auto w = window(3);
  QString chosen;
  w->chooseFile = [&](bool) { return chosen; };
  auto* convert = child<QPushButton>(*w, "BTConverter");
  auto* exportButton = child<QPushButton>(*w, "BTExportar");
  auto* result = child<QLabel>(*w, "LBConvertidos");
  EXPECT_FALSE(exportButton->isEnabled());  // a folder format is chosen
  child<QRadioButton>(*w, "RBTFormato9")->setChecked(true);  // CSV
  EXPECT_TRUE(exportButton->isEnabled());
  EXPECT_EQ(child<QLabel>(*w, "LBOrigem")->text(), "Arquivo AAF ou CSV");
  EXPECT_FALSE(child<QCheckBox>(*w, "CHBMinusculas")->isEnabled());

  chosen = dir.path() + "/all.csv";
  auto* group = child<QComboBox>(*w, "CBXGrupoExportar");
  EXPECT_EQ(group->itemText(0), "Todos os mapas");
  group->setCurrentIndex(group->findText("Clientes"));  // an empty group
  QTest::mouseClick(exportButton, Qt::LeftButton);
  EXPECT_EQ(result->text(), "0 mapas exportados");
  group->setCurrentIndex(0);
  QTest::mouseClick(exportButton, Qt::LeftButton);
  EXPECT_EQ(result->text(), "3 mapas exportados");

  child<QLineEdit>(*w, "EDOrigem")->setText(dir.path() + "/none.csv");
  EXPECT_FALSE(convert->isEnabled());
  child<QLineEdit>(*w, "EDOrigem")->setText(chosen);
  ASSERT_TRUE(convert->isEnabled());
  QTest::mouseClick(convert, Qt::LeftButton);
  EXPECT_EQ(result->text(), "0 mapas convertidos   3 j\u00e1 existentes");
  EXPECT_EQ(charts.chartCount(), 3);

  QFile aaf(dir.path() + "/two.aaf");
  ASSERT_TRUE(aaf.open(QIODevice::WriteOnly));
  aaf.write("#A93:Nova,*,*,1.2.1990,10:00,Lisboa,P\n#B93:*,38n43,9w08,0hw00,0\n"
            "#A93:Errada,*,*,31.2.1990,10:00,Lisboa,P\n#B93:*,38n43,9w08,0hw00,0\n");
  aaf.close();
  child<QRadioButton>(*w, "RBTFormato8")->setChecked(true);  // AAF
  child<QLineEdit>(*w, "EDOrigem")->setText(aaf.fileName());
  QTest::mouseClick(convert, Qt::LeftButton);
  EXPECT_EQ(result->text(), "1 mapas convertidos   1 registros ignorados (linhas 3)");
  EXPECT_EQ(charts.chartCount(), 4);

  // A name longer than its field: the summary counts the cut.
  QFile longName(dir.path() + "/long.aaf");
  ASSERT_TRUE(longName.open(QIODevice::WriteOnly));
  longName.write("#A93:" + QByteArray(45, 'L') +
                 ",*,*,1.2.1990,10:00,Lisboa,P\n#B93:*,38n43,9w08,0hw00,0\n");
  longName.close();
  child<QLineEdit>(*w, "EDOrigem")->setText(longName.fileName());
  QTest::mouseClick(convert, Qt::LeftButton);
  EXPECT_EQ(result->text(), "1 mapas convertidos   1 textos cortados");
  EXPECT_EQ(charts.chartCount(), 5);
  child<QLineEdit>(*w, "EDOrigem")->setText(aaf.fileName());

  // A file of the other format: nothing comes in, a beep and the reason.
  child<QRadioButton>(*w, "RBTFormato9")->setChecked(true);
  const int before = beeps;
  QTest::mouseClick(convert, Qt::LeftButton);
  EXPECT_EQ(beeps, before + 1);
  EXPECT_TRUE(result->text().contains("\"Nome\"")) << result->text().toStdString();
  EXPECT_EQ(charts.chartCount(), 5);

  // To look at, in Portuguese and German (VELORIN_LOOK).
  if (const char* folder = std::getenv("VELORIN_LOOK")) {
    for (int lang : {0, 6}) {
      language.initialise(lang);
      auto look = window(3);
      child<QRadioButton>(*look, "RBTFormato8")->setChecked(true);
      QTest::qWait(10);
      look->grab().toImage().save(QString("%1/conversion_exchange_%2.png").arg(folder).arg(lang));
    }
    language.initialise(0);
  }
}

// Pictures of the three pages, to look at: every caption must be found and fit.
TEST_F(FileWindow, PagesRenderWithTheirTexts) {
  auto w = window();
  auto* pages = child<QTabWidget>(*w, "PCArquivos");
  // The form layout's size, or what the contents need when that is more.
  EXPECT_GE(w->width(), 720);
  EXPECT_GE(w->height(), 460);
  for (int i = 0; i < 3; ++i) {
    pages->setCurrentIndex(i);
    QTest::qWait(10);
    const QImage image = w->grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (qEnvironmentVariableIsSet("VELORIN_SCREENSHOT_DIR"))
      image.save(qEnvironmentVariable("VELORIN_SCREENSHOT_DIR") + QString("/file_window_%1.png").arg(i));
  }
  // The start of the Gregorian calendar: day, month name, year.
  EXPECT_TRUE(QRegularExpression(R"(^\d\d\.\w{3}\.\d{4}$)")
                  .match(child<QLineEdit>(*w, "EDInicioGreg")->text())
                  .hasMatch())
      << child<QLineEdit>(*w, "EDInicioGreg")->text().toStdString();
  for (QLabel* l : w->findChildren<QLabel*>()) EXPECT_NE(l->text(), "XXXXX") << l->objectName().toStdString();
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
    EXPECT_NE(b->text(), "XXXXX") << b->objectName().toStdString();
}

}  // namespace
}  // namespace velorin
