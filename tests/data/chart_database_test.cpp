#include "data/chart_database.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>

#include "config/temp_folder.h"
#include "data/rectification_facts.h"
#include "data/table_schemas.h"
#include "data/tables.h"
#include "foundations/calendar.h"
#include "foundations/text.h"

namespace velorin {
namespace {

using testing::TempFolder;

// An empty chart folder with the four table files.
void makeChartFolder(const TempFolder& temp) {
  for (const TableSchema* s : {&mapasSchema(), &identSchema(), &retifSchema(), &fatosSchema()}) {
    QString error;
    ASSERT_TRUE(createTable(QString::fromStdString(temp.file(s->fileName.toStdString())), *s,
                            &error))
        << error.toStdString();
  }
}

class ChartDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    makeChartFolder(temp);
    ASSERT_TRUE(db.open(folder())) << db.lastError().toStdString();
  }
  QString folder() const { return QString::fromStdString(temp.path()); }

  TempFolder temp;
  TaqMPP db;
};

BirthData sampleBirth() {
  BirthData b;
  b.name = "Maria da Silva";
  b.place = "São Paulo";
  b.dateText = "+15.03.1985";
  b.timeText = "14:30:00";
  b.month = 3;
  b.calendar = kGregorianCalendar;
  b.zoneText = "03.00 W";
  b.daylightSaving = true;
  b.latitudeText = "23.33.00 S";
  b.longitudeText = "046.38.00 W";
  return b;
}

TEST_F(ChartDatabaseTest, GroupNamesAreTrimmedCutAndUnique) {
  const int clientes = db.addGroup("Clientes");
  ASSERT_GT(clientes, 0);
  EXPECT_EQ(db.addGroup("  Clientes \t"), clientes);
  const int standard = db.addGroup("   ");
  EXPECT_EQ(db.groupName(standard), "Mapas1");
  const int longName = db.addGroup("Abcdefghijklmnopqrstuvwxy");  // 25 characters
  EXPECT_EQ(db.groupName(longName), "Abcdefghijklmnopqrst");
  EXPECT_EQ(db.addGroup("Abcdefghijklmnopqrst-other-end"), longName);

  // The lists are sorted by name, codes in parallel; position 0 is "Mapas1".
  EXPECT_EQ(db.groupNames(), (QStringList{"Abcdefghijklmnopqrst", "Clientes", "Mapas1"}));
  EXPECT_EQ(db.groupCodes(), (std::vector<int>{longName, clientes, standard}));
  EXPECT_EQ(db.groupCode(2), clientes);
  EXPECT_EQ(db.groupCode(0), standard);
  EXPECT_EQ(db.groupCode(99), standard);
  EXPECT_EQ(db.groupPosition(clientes), 2);
  EXPECT_EQ(db.groupPosition(12345), 0);

  // A name with the separator character of the lists keeps its code.
  const int caret = db.addGroup("A^B");
  EXPECT_EQ(db.groupCode(db.groupPosition(caret)), caret);
}

TEST_F(ChartDatabaseTest, GroupCodeOfPositionZeroAddsMapas1OnlyOnce) {
  const int first = db.groupCode(0);
  ASSERT_GT(first, 0);
  EXPECT_EQ(db.groupCode(0), first);
  EXPECT_EQ(db.groupNames(), QStringList{"Mapas1"});
}

TEST_F(ChartDatabaseTest, StoredChartGivesBackItsBirthData) {
  struct Case {
    const char* what;
    std::string date, time;
    int calendar;
  };
  const Case cases[] = {
      {"Gregorian", "+15.03.1985", "14:30:00", kGregorianCalendar},
      {"shown in the Julian calendar", "+01.01.1500", "06:05:04", kJulianCalendar},
      {"before Christ", "-10.07.0044", "23:59:59", kGregorianCalendar},
  };
  db.addGroup("Clientes");
  for (const Case& c : cases) {
    BirthData b = sampleBirth();
    b.dateText = c.date;
    b.timeText = c.time;
    b.month = std::stoi(c.date.substr(4, 2));
    b.calendar = c.calendar;
    const int id = db.storeChart(b, 1);
    ASSERT_GT(id, 0) << c.what << ": " << db.lastError().toStdString();
    std::optional<StoredChart> row = db.chart(id);
    ASSERT_TRUE(row) << c.what;
    EXPECT_TRUE(row->marked);
    EXPECT_EQ(row->groupId, db.groupCode(1)) << c.what;
    EXPECT_NEAR(row->latitude, -23.55, 1e-9);
    EXPECT_NEAR(row->longitude, 46.633333, 1e-6);
    EXPECT_EQ(row->gregorian, c.calendar == kGregorianCalendar);
    BirthData back = birthDataOf(*row);
    b.chartId = id;
    EXPECT_EQ(back, b) << c.what << ": " << back.dateText << " " << back.timeText;
  }
}

TEST_F(ChartDatabaseTest, TextsAreCutToTheirFields) {
  StoredChart c = storedChartOf(sampleBirth());
  c.name = QString(50, QChar(u'é'));
  c.zone = "03.00 W and more";
  c.postalCode = "12345-678-90";
  const int id = db.insertChart(c);
  ASSERT_GT(id, 0);
  std::optional<StoredChart> row = db.chart(id);
  EXPECT_EQ(row->name, QString(40, QChar(u'é')));
  EXPECT_EQ(row->zone, "03.00 W a");
  EXPECT_EQ(row->postalCode, "12345-678-");
}

// Texts beyond their fields are cut between characters: a character outside the Basic
// Multilingual Plane (two UTF-16 units) and a letter with its combining accent stay whole, and
// what is stored reads back as valid UTF-8.
TEST_F(ChartDatabaseTest, CutsFallBetweenWholeCharacters) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character
  const QString accented = QString::fromUtf8("e\xCC\x81");      // e + combining acute
  struct Case {
    const char* what;
    QString text;
    int size;
    QString kept;
  };
  const Case cases[] = {
      {"ASCII", QString(45, 'a'), 40, QString(40, 'a')},
      {"thirty emoji after a letter", "x" + emoji.repeated(30), 40, "x" + emoji.repeated(30)},
      {"emoji at the cut", "x" + emoji.repeated(45), 40, "x" + emoji.repeated(39)},
      {"accent at the cut", QString(39, 'a') + accented + "b", 40, QString(39, 'a')},
      {"short", "Ana", 40, "Ana"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(leftCharacters(c.text, c.size), c.kept);
  }

  StoredChart chart = storedChartOf(sampleBirth());
  chart.name = "x" + emoji.repeated(45);
  chart.place = QString(50, 'p');
  StoredChart fitted = chart;
  const std::vector<FieldCut> cuts = fitToFields(fitted);
  ASSERT_EQ(cuts.size(), 2u);
  EXPECT_STREQ(cuts[0].field, "Nome");
  EXPECT_EQ(cuts[0].size, 40);
  EXPECT_STREQ(cuts[1].field, "Local");
  const int id = db.insertChart(chart);
  ASSERT_GT(id, 0);
  EXPECT_EQ(db.chart(id)->name, "x" + emoji.repeated(39));
  QSqlQuery raw(db.mapas()->database());
  ASSERT_TRUE(raw.exec(
      QString("SELECT CAST(\"Nome\" AS BLOB) FROM \"Mapas\" WHERE \"CodMPP\" = %1").arg(id)));
  ASSERT_TRUE(raw.next());
  const QByteArray bytes = raw.value(0).toByteArray();
  EXPECT_TRUE(
      isValidUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));

  // Thirty emoji in a fact of 50 characters: all kept, none split.
  const StoredFact fact{emoji.repeated(30), 2455358, 2, "x" + emoji.repeated(45)};
  ASSERT_TRUE(db.saveFacts(id, {fact}));
  EXPECT_EQ(db.facts(id).at(0).description, emoji.repeated(30));
  EXPECT_EQ(db.facts(id).at(0).aspects, "x" + emoji.repeated(39));
}

// A group is found by the name it was given, cut or not, in any case.
TEST_F(ChartDatabaseTest, GroupsAreFoundByTheNameTheyWereGiven) {
  const QString given = QString::fromUtf8("Clientes de S\xC3\xA3o Paulo 2024");  // 26 characters
  const int code = db.addGroup(given);
  ASSERT_GT(code, 0);
  EXPECT_EQ(db.groupName(code).size(), 20);
  EXPECT_EQ(db.findGroup(given), code);
  EXPECT_EQ(db.findGroup(given.toUpper()), code);
  EXPECT_EQ(db.addGroup(given.toUpper()), code);
  EXPECT_EQ(db.findGroup("Fornecedores"), 0);
  EXPECT_EQ(db.groupNames().size(), 1);
}

TEST_F(ChartDatabaseTest, NearestNameIgnoresCaseAndFollowsTableOrder) {
  for (const char* name : {"maria", "Antonio", "Maria", "Zelia", "bruno", "MARCOS"}) {
    BirthData b = sampleBirth();
    b.name = name;
    ASSERT_GT(db.storeChart(b, 0), 0);
  }
  std::vector<QString> order;
  for (const ChartName& n : db.names()) order.push_back(n.name);
  EXPECT_EQ(order, (std::vector<QString>{"Antonio", "bruno", "MARCOS", "maria", "Maria", "Zelia"}));

  auto nameOf = [&](int id) { return db.chart(id)->name; };
  EXPECT_EQ(nameOf(db.findNearest("mari")), "maria");
  EXPECT_EQ(nameOf(db.findNearest("MARC")), "MARCOS");
  EXPECT_EQ(nameOf(db.findNearest("")), "Antonio");
  EXPECT_EQ(nameOf(db.findNearest("zz")), "Zelia");  // past the end: the last chart
  for (std::size_t row = 0; row < order.size(); ++row)
    EXPECT_EQ(db.rowOf(db.names()[row].id), static_cast<int>(row));
  EXPECT_EQ(db.rowOf(999), -1);
  EXPECT_EQ(nameOf(db.findByName("zelia")), "Zelia");
  EXPECT_EQ(db.findByName("Zel"), 0);
}

TEST_F(ChartDatabaseTest, UpdateAndRemove) {
  const int id = db.storeChart(sampleBirth(), 0);
  StoredChart row = *db.chart(id);
  row.comments = "Primeira consulta";
  row.email = "maria@example.org";
  ASSERT_TRUE(db.updateChart(row)) << db.lastError().toStdString();
  EXPECT_EQ(*db.chart(id), row);

  ASSERT_TRUE(db.retif()->exec(
      "INSERT INTO \"Retif\" (\"CodMapa\", \"Fato\", \"DJ\") VALUES (?, 'Casamento', 2450000)",
      {id}));
  ASSERT_TRUE(db.removeChart(id));
  EXPECT_FALSE(db.chart(id));
  QSqlQuery q(db.retif()->database());
  q.exec("SELECT COUNT(*) FROM \"Retif\"");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 0);
  EXPECT_FALSE(db.updateChart(row));  // gone
}

// Saving makes the stored facts those in memory: a fact deleted in memory leaves the table, the
// mark follows, two facts of one description on two days are two rows, and a duplicate is
// refused without a write. Another chart's facts stay.
TEST_F(ChartDatabaseTest, SavedFactsReplaceTheStoredOnes) {
  const int id = db.storeChart(sampleBirth(), 0);
  const int other = db.storeChart(sampleBirth(), 0);
  const StoredFact wedding{"Casamento", 2455358, 3, QString(40, '0')};
  const StoredFact wedding2{"Casamento", 2455359, 2, QString(40, '0')};
  const StoredFact move{"Mudança de residência", 2451000, 1, "2" + QString(39, '0')};
  ASSERT_TRUE(db.saveFacts(other, {move}));
  ASSERT_TRUE(db.saveFacts(id, {wedding, wedding2, move})) << db.lastError().toStdString();
  EXPECT_EQ(db.facts(id), (std::vector<StoredFact>{wedding, wedding2, move}));
  EXPECT_TRUE(db.chart(id)->hasFacts);

  StoredFact changed = move;
  changed.importance = 0;
  ASSERT_TRUE(db.saveFacts(id, {changed, wedding2}));
  EXPECT_EQ(db.facts(id), (std::vector<StoredFact>{wedding2, changed}));  // rewritten in place

  EXPECT_FALSE(db.saveFacts(id, {wedding, move, wedding}));
  EXPECT_FALSE(db.lastError().isEmpty());
  EXPECT_EQ(db.facts(id), (std::vector<StoredFact>{wedding2, changed}));

  ASSERT_TRUE(db.saveFacts(id, {}));
  EXPECT_TRUE(db.facts(id).empty());
  EXPECT_FALSE(db.chart(id)->hasFacts);
  EXPECT_EQ(db.facts(other), (std::vector<StoredFact>{move}));
}

// Facts read back: only for a chart marked as having them, rows beyond bounds read safely.
TEST_F(ChartDatabaseTest, LoadedFactsAreReadWithinBounds) {
  const int id = db.storeChart(sampleBirth(), 0);
  ChartRecord natal;
  natal.birth = sampleBirth();
  natal.birth.chartId = id;
  natal.jdUT = julianDayOf(natal.birth.dateText, natal.birth.timeText, natal.birth.zoneText);
  const AspectSettings aspects = defaultAspectSettings();
  auto insert = [&](const char* fact, int day, int importance, const QString& asp) {
    ASSERT_TRUE(db.retif()->exec("INSERT INTO \"Retif\" (\"CodMapa\", \"Fato\", \"DJ\", \"Importancia\", \"Asp\") "
                                 "VALUES (?, ?, ?, ?, ?)",
                                 {id, fact, day, importance, asp}));
  };
  insert("Casamento", 2455358, 9, QString(40, '2'));
  insert("Casamento", 2455358, 1, QString(40, '0'));  // the same fact again
  insert("Divórcio", 2456000, -1, QString(39, '3'));
  EXPECT_TRUE(loadFacts(db, natal, 0, aspects).empty()) << "not marked as having facts";

  StoredChart row = *db.chart(id);
  row.hasFacts = true;
  ASSERT_TRUE(db.updateChart(row));
  const std::vector<Fact> facts = loadFacts(db, natal, 0, aspects);
  ASSERT_EQ(facts.size(), 2u);
  EXPECT_EQ(facts[0].dateText, "+10.06.2010");
  EXPECT_EQ(facts[0].importance, 3);
  EXPECT_EQ(facts[0].selected.size(), static_cast<std::size_t>(kMaxSelections));
  EXPECT_EQ(facts[0].weight[1][1], 1);
  EXPECT_EQ(facts[1].description, "Divórcio");
  EXPECT_EQ(facts[1].importance, 0);
  EXPECT_TRUE(facts[1].selected.empty());
  EXPECT_NE(facts[1].analysis.longitude[5], 0) << "analysed";

  // Saved back, the repeated row goes and the others keep their keys' order.
  ASSERT_TRUE(saveFacts(db, id, facts));
  ASSERT_EQ(db.facts(id).size(), 2u);
  EXPECT_EQ(db.facts(id)[0].aspects, QString(14, '2') + QString(26, '0'));
  EXPECT_FALSE(saveFacts(db, 999, facts)) << "no such chart";
}

TEST_F(ChartDatabaseTest, RefusesABirthDateThatIsNoDate) {
  BirthData b = sampleBirth();
  b.dateText = "garbage";
  EXPECT_EQ(db.storeChart(b, 0), -1);
  EXPECT_FALSE(db.lastError().isEmpty());
  EXPECT_EQ(db.chartCount(), 0);
}

TEST(ChartDatabase, MissingFileStopsTheOpening) {
  TempFolder temp;
  makeChartFolder(temp);
  QFile::remove(QString::fromStdString(temp.file("Retif.DB")));
  TaqMPP db;
  EXPECT_FALSE(db.open(QString::fromStdString(temp.path())));
  EXPECT_TRUE(db.lastError().contains("Retif.DB"));
  EXPECT_FALSE(db.isOpen());
}

// Two programs on one folder: each sees the other's writes, groups stay unique, and a write
// that cannot get the lock fails with a message instead of being lost silently.
TEST_F(ChartDatabaseTest, SecondInstanceOnTheSameFolder) {
  TaqMPP other;
  ASSERT_TRUE(other.open(folder()));
  const int group = db.addGroup("Clientes");
  EXPECT_EQ(other.addGroup("Clientes"), group);
  const int a = db.storeChart(sampleBirth(), 0);
  const int b = other.storeChart(sampleBirth(), 0);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(db.chartCount(), 2);
  EXPECT_EQ(other.chartCount(), 2);

  other.setBusyTimeout(50);
  ASSERT_TRUE(db.mapas()->exec("BEGIN IMMEDIATE"));
  EXPECT_EQ(other.storeChart(sampleBirth(), 0), -1);
  EXPECT_TRUE(other.lastError().contains("in use by another program"))
      << other.lastError().toStdString();
  EXPECT_TRUE(other.chart(a));  // reading goes on meanwhile
  ASSERT_TRUE(db.flush());      // the flush commits what is pending
  EXPECT_GT(other.storeChart(sampleBirth(), 0), 0);
  EXPECT_EQ(db.chartCount(), 3);

  // Reopened, everything is there.
  other.close();
  db.close();
  ASSERT_TRUE(db.open(folder()));
  EXPECT_EQ(db.chartCount(), 3);
  EXPECT_FALSE(db.wasEmpty());
  QSqlQuery q(db.mapas()->database());
  q.exec("PRAGMA integrity_check");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "ok");
}

// The groups an import adds come with its charts: another program sees neither before the
// import commits (so a program killed on the way leaves no empty group behind), and an import
// undone leaves no group.
TEST_F(ChartDatabaseTest, AnImportsGroupsComeWithItsCharts) {
  TaqMPP other;
  ASSERT_TRUE(other.open(folder()));
  for (const bool keep : {false, true}) {
    ASSERT_TRUE(db.beginImport());
    StoredChart c = storedChartOf(sampleBirth());
    c.groupId = db.addGroup("Clientes");
    ASSERT_GT(c.groupId, 0);
    ASSERT_EQ(db.appendImported(c), TaqMPP::Appended::Added);
    other.rebuildGroupLists();
    EXPECT_TRUE(other.groupNames().isEmpty()) << "a group seen before its import commits";
    EXPECT_EQ(other.chartCount(), 0);
    EXPECT_EQ(db.endImport(keep), keep);
    other.rebuildGroupLists();
    EXPECT_EQ(other.groupNames(), keep ? QStringList{"Clientes"} : QStringList{});
    EXPECT_EQ(db.groupNames(), other.groupNames());
    EXPECT_EQ(other.chartCount(), keep ? 1 : 0);
  }
}

// An import killed between the commits of the group table and the chart table leaves the list
// of its groups beside the tables: the next opening for writing removes those it left without
// charts, and keeps the others and a group the user made empty.
TEST_F(ChartDatabaseTest, GroupsLeftByAnImportKilledBetweenItsCommitsGo) {
  const int empty = db.addGroup("Vazio"), full = db.addGroup("Cheio");
  db.addGroup("Minha");
  StoredChart c = storedChartOf(sampleBirth());
  c.groupId = full;
  ASSERT_GT(db.insertChart(c), 0);
  db.close();
  const QString list = folder() + "/.import-99999.groups";
  {
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(empty) + "\n" + QByteArray::number(full) + "\n");
  }
  TaqMPP reader;
  ASSERT_TRUE(reader.open(folder(), true));  // reading changes nothing
  EXPECT_EQ(reader.groupNames(), (QStringList{"Cheio", "Minha", "Vazio"}));
  ASSERT_TRUE(db.open(folder()));
  EXPECT_EQ(db.groupNames(), (QStringList{"Cheio", "Minha"}));
  EXPECT_FALSE(QFile::exists(list));
  EXPECT_EQ(db.chartCount(), 1);
}

}  // namespace
}  // namespace velorin
