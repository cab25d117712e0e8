/*
 * Runs each reader of the old chart formats on bytes built with import_fixtures.h, then converts
 * whole source folders into a TaqMPP chart database. The reader tests compare the counts, refusals
 * and error of each ImportedFile with the records planted in the input. The conversion tests call
 * canImportFrom, then importCharts, and read the result back from the database. ConversionTest
 * makes the four empty chart tables and opens the database before each test, and it writes every
 * source file into a folder beside them. Together the tests fix how each format stores west and
 * south, eras, times and zones, and which values refuse a record.
 */
#include "data/importers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "config/temp_folder.h"
#include "data/chart_database.h"
#include "data/chart_import.h"
#include "data/import_fixtures.h"
#include "data/table_schemas.h"
#include "data/tables.h"

namespace velorin {
namespace {

using testing::TempFolder;
using namespace velorin::testing;

// The tests read these as zone "03.00 W", latitude -23.55 and longitude 46.63: a positive zone is
// west, and the stored hundredths become decimal degrees.
const LegacyARecord kMaria{"MARIA DA SILVA", "SAO PAULO. SP", 15, 3, 14, 30, 5, 1985, 300,
                           -2355, 4663};
// Year -44 comes out as "-01.01.0044" and zone -150 as "01.30 E"; the comma and apostrophe in the
// name exercise the recasing rules.
const LegacyARecord kJose{"JOSE D'AVILA,J.SOUZA", "RIO DE JANEIRO,RJ", 1, 1, 0, 0, 0, -44, -150,
                          2290, -4317};

TEST(Recasing, FollowsTheRulesOfTheOldFiles) {
  struct Case {
    const char* in;
    RecaseKind kind;
    const char* out;
  };
  // recaseLatin1 keeps single-byte text, so the expected place holds the Latin-1 byte for ã;
  // readLegacyA later gives UTF-8 instead.
  const Case cases[] = {
      {"MARIA DA SILVA", RecaseKind::Name, "Maria da Silva"},
      {"SAO PAULO. SP", RecaseKind::Place, "S\xE3o Paulo. SP"},
      {"JOAO DOS SANTOS DE OLIVEIRA", RecaseKind::Name, "Joao dos Santos de Oliveira"},
      {"ANA (DADA) D'AVILA", RecaseKind::Name, "Ana (Dada) D'Avila"},
      {"J.SOUZA,A. LIMA", RecaseKind::Name, "J. Souza. A. Lima"},
      {"RIO DE JANEIRO,rj", RecaseKind::Place, "Rio de Janeiro.RJ"},
      {"MARIA DA", RecaseKind::Name, "Maria Da"},  // "DA" at the end is no particle
      {"CLIENTES.OLD.MPP", RecaseKind::FileName, "Clientes"},
      {"SAOPAULO", RecaseKind::Place, "Saopaulo"},
  };
  for (const Case& c : cases) EXPECT_EQ(recaseLatin1(c.in, c.kind), c.out) << c.in;
}

TEST(LegacyA, ReadsRecordsAfterTheHeader) {
  const std::string bytes = legacyAFile({kMaria, kJose});
  // Without recasing, names and places come out as stored, and the group is the file name exactly
  // as passed in.
  ImportedFile plain = readLegacyA(bytes, "CLIENTES", false);
  ASSERT_EQ(plain.charts.size(), 2u);
  EXPECT_EQ(plain.records, 2);
  EXPECT_EQ(plain.skipped, 0);
  const ImportedChart& m = plain.charts[0];
  EXPECT_EQ(m.name, "MARIA DA SILVA");
  EXPECT_EQ(m.place, "SAO PAULO. SP");
  // A date carries a sign and a four-digit year, 11 characters in all; a time is hh:mm:ss.
  EXPECT_EQ(m.dateText, "+15.03.1985");
  EXPECT_EQ(m.timeText, "14:30:05");
  EXPECT_EQ(m.zoneText, "03.00 W");
  EXPECT_DOUBLE_EQ(m.latitude, -23.55);
  EXPECT_DOUBLE_EQ(m.longitude, 46.63);
  EXPECT_TRUE(m.gregorian);
  EXPECT_FALSE(m.daylightSaving);
  EXPECT_EQ(m.group, "CLIENTES");
  const ImportedChart& j = plain.charts[1];
  EXPECT_EQ(j.dateText, "-01.01.0044");
  EXPECT_EQ(j.zoneText, "01.30 E");

  // With recasing, the group comes from the file name, so "CLIENTES.MPP" becomes "Clientes", and
  // all text is converted to UTF-8.
  ImportedFile recased = readLegacyA(bytes, "CLIENTES.MPP", true);
  ASSERT_EQ(recased.charts.size(), 2u);
  EXPECT_EQ(recased.charts[0].name, "Maria da Silva");
  EXPECT_EQ(recased.charts[0].place, "São Paulo. SP");  // UTF-8 now
  EXPECT_EQ(recased.charts[0].group, "Clientes");
  EXPECT_EQ(recased.charts[1].name, "Jose D'Avila. J. Souza");
  EXPECT_EQ(recased.charts[1].place, "Rio de Janeiro.RJ");
}

TEST(LegacyA, BrokenFilesAreSkippedAndCounted) {
  const std::string good = legacyAFile({kMaria, kJose});
  LegacyARecord badDate = kMaria;
  badDate.day = 31;
  badDate.month = 4;
  LegacyARecord badTime = kMaria;
  badTime.minute = 75;
  LegacyARecord badLatitude = kMaria;
  badLatitude.latitude100 = 9100;
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t charts;
    int skipped;
  };
  // Worked sizes: the good file is 3 * 89 + 2 * 89 = 445 bytes, so cutting 10 bytes leaves the
  // second record short, giving 1 chart and 1 skipped. 267 bytes is the header alone, and 100
  // bytes is less than the header, so neither case counts a record.
  const Case cases[] = {
      {"truncated last record", good.substr(0, good.size() - 10), 1, 1},
      {"three records only", good.substr(0, 3 * 89), 0, 0},
      {"one record and a bit", good.substr(0, 100), 0, 0},
      {"empty", "", 0, 0},
      {"wrong values", legacyAFile({badDate, kMaria, badTime, badLatitude}), 1, 3},
  };
  for (const Case& c : cases) {
    ImportedFile f = readLegacyA(c.bytes, "X", true);
    EXPECT_EQ(f.charts.size(), c.charts) << c.what;
    EXPECT_EQ(f.skipped, c.skipped) << c.what;
  }
}

// Each record that gives no chart is listed by its number with the reason; bytes that are no
// file of the format say so instead of passing for an empty file.
TEST(LegacyA, RefusedRecordsAreListedByNumberAndReason) {
  LegacyARecord badDate = kMaria, badTime = kMaria, badLatitude = kMaria;
  badDate.day = 31;
  badDate.month = 4;
  badTime.minute = 75;
  badLatitude.latitude100 = 9100;
  const std::string file = legacyAFile({badDate, kMaria, badTime, badLatitude});
  // The four bytes after the last whole record count as a fifth record, which is refused as cut
  // short.
  const ImportedFile f = readLegacyA(file + "tail", "X", true);
  using Refusals = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(f.refusals, (Refusals{{1, "no valid date"},
                                  {3, "no valid time"},
                                  {4, "no valid latitude"},
                                  {5, "cut short by the end of the file"}}));
  EXPECT_EQ(f.skipped, 4);
  ASSERT_EQ(f.charts.size(), 1u);
  // Records are numbered from 1 in file order, so the only chart keeps number 2 among all the
  // records.
  EXPECT_EQ(f.charts[0].record, 2);
  // 100 bytes is shorter than the 267-byte header, which is reported as an error and not as an
  // empty file.
  EXPECT_FALSE(readLegacyA(file.substr(0, 100), "X", true).error.empty());
  EXPECT_FALSE(readTarvo4("garbage\n", "X").error.empty());
  // A chart count far too large for the text is an error too.
  EXPECT_FALSE(readTarvo4("TARVO\n1\n999999999999\n2\n1\n", "X").error.empty());
  EXPECT_FALSE(readMelkar("not a table at all, just a line of text").error.empty());
  EXPECT_TRUE(readLegacyA(file, "X", true).error.empty());
}

// The tests read zone 3.0 as "03.00 W", time 14.5 as 14:30:00 and latitude 23.5 as -23.5, so the
// reader turns the latitude's sign around.
const TarvoRecord kTarvo{"Joana", 7, 9, 1970, 3.0, 14.5, 23.5, 46.625, "Campinas"};

TEST(Tarvo, RecordsOf720BytesInvertTheLatitude) {
  TarvoRecord bc = kTarvo;
  // Year -100 gives "-07.09.0100", and zone -5.75 gives "05.45 E" because 0.75 hours is 45
  // minutes.
  bc.year = -100;
  bc.zone = -5.75;
  // 23.9999 hours is 23 h 59.994 min; the expected "23:59:00" keeps whole minutes instead of
  // rounding up into the next day.
  bc.time = 23.9999;
  bc.latitude = -40.25;
  ImportedFile f = readTarvoRecords(tarvoRecord(kTarvo) + tarvoRecord(bc), "Amigos");
  ASSERT_EQ(f.charts.size(), 2u);
  const ImportedChart& c = f.charts[0];
  EXPECT_EQ(c.name, "Joana");
  EXPECT_EQ(c.place, "Campinas");
  EXPECT_EQ(c.dateText, "+07.09.1970");
  EXPECT_EQ(c.timeText, "14:30:00");
  EXPECT_EQ(c.zoneText, "03.00 W");
  EXPECT_DOUBLE_EQ(c.latitude, -23.5);
  EXPECT_DOUBLE_EQ(c.longitude, 46.625);
  EXPECT_EQ(c.group, "Amigos");
  EXPECT_EQ(f.charts[1].dateText, "-07.09.0100");
  EXPECT_EQ(f.charts[1].zoneText, "05.45 E");
  EXPECT_EQ(f.charts[1].timeText, "23:59:00");
  EXPECT_DOUBLE_EQ(f.charts[1].latitude, 40.25);
}

TEST(Tarvo, BrokenRecordsAreSkippedAndCounted) {
  std::string longName = tarvoRecord(kTarvo);
  longName[0] = '\xFF';  // a length beyond the field: cut at the field's end
  longName[72] = '\xFF';
  TarvoRecord nan = kTarvo;
  // A NaN time, a longitude of 1e300 and month 13 each get their record refused.
  nan.time = std::nan("");
  TarvoRecord far = kTarvo;
  far.longitude = 1e300;
  TarvoRecord noDate = kTarvo;
  noDate.month = 13;
  const std::string two = tarvoRecord(kTarvo) + tarvoRecord(kTarvo);
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t charts;
    int skipped;
  };
  // The first 1000 bytes hold one 720-byte record and 280 bytes of the second, giving 1 chart and
  // 1 skipped.
  const Case cases[] = {
      {"truncated", two.substr(0, 1000), 1, 1},
      {"wrong values",
       tarvoRecord(nan) + tarvoRecord(far) + tarvoRecord(noDate) + tarvoRecord(kTarvo), 1, 3},
      {"length bytes too large", longName, 1, 0},
      {"empty", "", 0, 0},
  };
  for (const Case& c : cases) {
    ImportedFile f = readTarvoRecords(c.bytes, "X");
    EXPECT_EQ(f.charts.size(), c.charts) << c.what;
    EXPECT_EQ(f.skipped, c.skipped) << c.what;
  }
  // Despite the length byte of 255, the name is cut at its field and reads as "Joana".
  EXPECT_EQ(readTarvoRecords(longName, "X").charts[0].name, "Joana");
}

// A Tarvo 4 text: `names`, then per chart its values and `extra` unused lines.
std::string tarvo4(bool header, const std::vector<std::vector<std::string>>& charts,
                   int extraA = 2, int extraB = 3) {
  std::string s;
  // Without the header each chart is followed by 73 unused lines; with it, the header's last two
  // numbers give their count, 2 + 3 by default.
  const int extra = header ? extraA + extraB : 73;
  // The header lines are a marker, 7, and then the two counts of unused lines.
  if (header) s += "TARVO 4.0\r\n7\r\n" + std::to_string(extraA) + "\r\n" +
                   std::to_string(extraB) + "\r\n";
  s += std::to_string(charts.size()) + "\r\n";
  // All the names come first, then each chart's values in the same order.
  for (const auto& c : charts) s += c[0] + "\r\n";
  for (const auto& c : charts) {
    for (std::size_t i = 1; i < c.size(); ++i) {
      if (!header && i == c.size() - 1) break;  // the place line only with the header
      s += c[i] + "\r\n";
    }
    for (int i = 0; i < extra; ++i) s += "0\r\n";
  }
  return s;
}

TEST(Tarvo4, BothVariants) {
  // After the name come day, month, year, time in hours, zone, latitude and longitude, then one
  // value none of these checks reads, then the place; 6.25 hours reads as 06:15:00.
  const std::vector<std::vector<std::string>> charts = {
      {"Pedro Alves", "3", "11", "1962", "6.25", "3", "22.9", "43.2", "9", "Rio"},
      {"Lia", "28", "2", "-5", "12", "-1", "-51.5", "-0.1", "9", "Londres"}};
  for (bool header : {false, true}) {
    ImportedFile f = readTarvo4(tarvo4(header, charts), "Turma");
    ASSERT_EQ(f.charts.size(), 2u) << header;
    EXPECT_EQ(f.records, 2);
    EXPECT_EQ(f.charts[0].name, "Pedro Alves");
    EXPECT_EQ(f.charts[0].dateText, "+03.11.1962");
    EXPECT_EQ(f.charts[0].timeText, "06:15:00");
    EXPECT_EQ(f.charts[0].zoneText, "03.00 W");
    EXPECT_DOUBLE_EQ(f.charts[0].latitude, -22.9);
    EXPECT_DOUBLE_EQ(f.charts[0].longitude, 43.2);
    // The place is read only when the header is present.
    EXPECT_EQ(f.charts[0].place, header ? "Rio" : "");
    // Year -5 becomes "-28.02.0005", zone -1 becomes "01.00 E", and latitude -51.5 turns into
    // 51.5.
    EXPECT_EQ(f.charts[1].dateText, "-28.02.0005");
    EXPECT_EQ(f.charts[1].zoneText, "01.00 E");
    EXPECT_DOUBLE_EQ(f.charts[1].latitude, 51.5);
    EXPECT_EQ(f.charts[1].group, "Turma");
  }
}

TEST(Tarvo4, BrokenFilesAreSkippedAndCounted) {
  const std::vector<std::vector<std::string>> charts = {
      {"A", "3", "11", "1962", "6.25", "3", "22.9", "43.2", "9", "Rio"},
      {"B", "x", "11", "1962", "6.25", "3", "22.9", "43.2", "9", "Rio"},
      {"C", "3", "11", "1962", "6,5", "3", "22.9", "43.2", "9", "Rio"}};
  // B's day "x" is refused. C's time "6,5" is read with a decimal comma as 06:30:00.
  ImportedFile typed = readTarvo4(tarvo4(true, charts), "X");
  ASSERT_EQ(typed.charts.size(), 2u);
  EXPECT_EQ(typed.skipped, 1);
  EXPECT_EQ(typed.charts[1].timeText, "06:30:00");  // a decimal comma

  const std::string whole = tarvo4(true, charts);
  // Half the text ends inside the second chart: one chart is read, the other two are skipped, and
  // a single refusal covers both.
  ImportedFile cut = readTarvo4(whole.substr(0, whole.size() / 2), "X");
  EXPECT_EQ(cut.charts.size(), 1u);
  EXPECT_EQ(cut.skipped, 2);
  ASSERT_EQ(cut.refusals.size(), 1u);
  EXPECT_EQ(cut.refusals[0].second, "records 2 to 3 cut off by the end of the file");

  EXPECT_TRUE(readTarvo4("", "X").charts.empty());
  EXPECT_TRUE(readTarvo4("TARVO\n1\n999999999999\n2\n1\n", "X").charts.empty());
  // A count of 99999 with one name is capped at 700 records, all of them skipped.
  ImportedFile huge = readTarvo4("99999\nA\n", "X");
  EXPECT_EQ(huge.records, 700);  // capped
  EXPECT_EQ(huge.skipped, 700);
}

const std::vector<std::string> kMelkarRow = {
    "AMIGOS", "", "Carla Mendes", "Rua A, 10", "Recife", "PE", "50000-000", "81 5555",
    "Olinda", "PE", "21/06/77", "083000", "03W00", "034W51", "08S01"};

TEST(Melkar, ReadsItsDbaseTable) {
  std::vector<std::string> east = kMelkarRow;
  east[10] = "05/11/2001";
  // A four-digit time is read as hhmm.
  east[11] = "2215";
  east[12] = "01E30";
  east[13] = "002E20";
  east[14] = "48N52";
  east[9] = "";
  // The second row is marked deleted, so it gives no chart and is not counted as skipped.
  ImportedFile f = readMelkar(dbfTable(melkarFields(), {kMelkarRow, kMelkarRow, east},
                                       {false, true, false}));
  ASSERT_EQ(f.charts.size(), 2u);
  EXPECT_EQ(f.skipped, 0);
  const ImportedChart& c = f.charts[0];
  EXPECT_EQ(c.name, "Carla Mendes");
  EXPECT_EQ(c.dateText, "+21.06.1977");
  EXPECT_EQ(c.timeText, "08:30:00");
  EXPECT_EQ(c.zoneText, "03.00 W");
  EXPECT_NEAR(c.latitude, -(8 + 1 / 60.0), 1e-12);
  EXPECT_NEAR(c.longitude, 34 + 51 / 60.0, 1e-12);
  // The place joins BCITY and BSTATE with ". ", and the city joins CITY and STATE. With BSTATE
  // emptied in the third row, its place is the city alone.
  EXPECT_EQ(c.place, "Olinda. PE");
  EXPECT_EQ(c.group, "AMIGOS");
  EXPECT_EQ(c.address, "Rua A, 10");
  EXPECT_EQ(c.city, "Recife. PE");
  EXPECT_EQ(c.postalCode, "50000-000");
  EXPECT_EQ(c.phone, "81 5555");
  const ImportedChart& e = f.charts[1];
  EXPECT_EQ(e.dateText, "+05.11.2001");
  EXPECT_EQ(e.timeText, "22:15:00");
  EXPECT_EQ(e.zoneText, "01.30 E");
  // East longitudes come out negative.
  EXPECT_NEAR(e.longitude, -(2 + 20 / 60.0), 1e-12);
  EXPECT_NEAR(e.latitude, 48 + 52 / 60.0, 1e-12);
  EXPECT_EQ(e.place, "Olinda");
}

TEST(Melkar, BrokenTablesAreSkippedAndCounted) {
  std::vector<std::string> badZone = kMelkarRow;
  // The zone letter X gets the row refused, and so does 31 February.
  badZone[12] = "03X00";
  std::vector<std::string> badDate = kMelkarRow;
  badDate[10] = "31/02/77";
  const std::string three = dbfTable(melkarFields(), {kMelkarRow, kMelkarRow, kMelkarRow});
  ImportedFile typed = readMelkar(dbfTable(melkarFields(), {badZone, kMelkarRow, badDate}));
  EXPECT_EQ(typed.charts.size(), 1u);
  EXPECT_EQ(typed.skipped, 2);
  // Worked sizes: 513 header bytes, three 189-byte rows and one end byte make 1081. Cutting 100
  // bytes leaves 468 bytes of rows: two whole rows and 90 bytes of the third, which is counted as
  // skipped.
  ImportedFile cut = readMelkar(three.substr(0, three.size() - 100));
  EXPECT_EQ(cut.charts.size(), 2u);  // the table ends at the broken row
  EXPECT_EQ(cut.skipped, 1);
  // 40 bytes end inside the first field descriptor, so no table is read.
  EXPECT_TRUE(readMelkar(three.substr(0, 40)).charts.empty());
  EXPECT_TRUE(readMelkar("not a table at all, just a line of text").charts.empty());
}

// The record is 63 bytes, so a 2048-byte block holds 32 rows.
const std::vector<PxField> kPxFields = {
    {"Nome", 0x01, 20}, {"Data", 0x02, 4},   {"Hora", 0x14, 4},   {"Peso", 0x03, 2},
    {"Cod", 0x16, 4},   {"DJ", 0x06, 8},     {"Verao", 0x09, 1},  {"Coment", 0x0C, 20}};
// A note as the old files hold it (single-byte text) and as it is read.
const std::string kLongNote =
    "Consulta em 1998; retorno pedido para o ano seguinte, com mapa de revolu\xE7\xE3o solar.";
const std::string kLongNoteRead =
    "Consulta em 1998; retorno pedido para o ano seguinte, com mapa de revolução solar.";

TEST(Paradox, ReadsEveryKindOfField) {
  // Row 0 has a value of every kind. Row 1 leaves the date, time, short and memo null, and these
  // read back as empty text.
  const std::vector<std::vector<std::string>> rows = {
      {pxAlpha("Jos\xE9", 20), pxDate(2, 5, 1990), pxTime(10, 20, 30), pxShort(-3), pxLong(41),
       pxNumber(2448014.5), pxLogical(true), pxMemo(kLongNote, 20, 4096)},
      {pxAlpha("Sem nada", 20), pxNull(4), pxNull(4), pxNull(2), pxLong(42), pxNumber(-0.25),
       pxLogical(false), pxNull(20)}};
  const std::string table = paradoxTable(kPxFields, rows);
  // With the memo file the whole note is read and converted to UTF-8. Without it, only the size -
  // 10 = 10 bytes kept in the row come back. A version 0x09 table, whose table name area is 79
  // bytes, still yields both rows.
  const ParadoxTable t = readParadox(table, pxMemoFile({kLongNote}));
  ASSERT_TRUE(t.valid);
  EXPECT_TRUE(t.complete);
  EXPECT_EQ(t.fields, (std::vector<std::string>{"Nome", "Data", "Hora", "Peso", "Cod", "DJ",
                                                  "Verao", "Coment"}));
  ASSERT_EQ(t.rows.size(), 2u);
  // Dates read as dd/mm/yyyy and logicals as T or F.
  EXPECT_EQ(t.rows[0], (std::vector<std::string>{"José", "02/05/1990", "10:20:30", "-3", "41",
                                                   "2448014.5", "T", kLongNoteRead}));
  EXPECT_EQ(t.rows[1], (std::vector<std::string>{"Sem nada", "", "", "", "42", "-0.25", "F", ""}));
  // Without the memo file, the part kept in the row.
  EXPECT_EQ(readParadox(table).rows[0][7], kLongNote.substr(0, 10));
  // Tables of the older versions have a shorter table name before the field names.
  EXPECT_EQ(readParadox(paradoxTable(kPxFields, rows, 0x09)).rows.size(), 2u);
}

TEST(Paradox, FollowsTheBlocksAndStopsWhereTheFileEnds) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 150; ++i)  // 32 rows of 63 bytes a block: five blocks
    rows.push_back({pxAlpha("N" + std::to_string(i), 20), pxDate(1, 1, 2000), pxTime(0, 0, 0),
                    pxShort(i), pxLong(i), pxNumber(i), pxLogical(i % 2), pxNull(20)});
  const std::string table = paradoxTable(kPxFields, rows);
  const ParadoxTable whole = readParadox(table);
  ASSERT_EQ(whole.rows.size(), 150u);
  EXPECT_EQ(whole.rows[149][0], "N149");
  // Worked: removing 2148 bytes drops the fifth block and 100 bytes of the fourth, leaving 1942
  // bytes after the fourth block's 6-byte head. That is 30 whole rows, so 3 * 32 + 30 = 126, and
  // complete is false.
  const ParadoxTable cut = readParadox(table.substr(0, table.size() - 2048 - 100));
  EXPECT_FALSE(cut.complete);
  EXPECT_EQ(cut.rows.size(), 126u);  // three blocks and the whole rows of the fourth
  // A file of one repeated byte has no usable header, and 100 bytes ends inside the header.
  EXPECT_FALSE(readParadox(std::string(5000, '\x42')).valid);
  EXPECT_FALSE(readParadox(table.substr(0, 100)).valid);
}

// The conversion of whole folders into a chart database.
class ConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts with the four chart tables created empty in _MPP/, then opens the database
    // on that folder.
    QDir().mkpath(chartFolder());
    for (const TableSchema* s : {&mapasSchema(), &identSchema(), &retifSchema(), &fatosSchema()})
      ASSERT_TRUE(createTable(chartFolder() + s->fileName, *s, nullptr));
    ASSERT_TRUE(db.open(chartFolder()));
  }
  QString chartFolder() const { return QString::fromStdString(temp.path()) + "_MPP/"; }
  QString source() const {
    // Creates the folder on every call, so any helper can write into it first.
    const QString dir = QString::fromStdString(temp.path()) + "source/";
    QDir().mkpath(dir);
    return dir;
  }
  void write(const QString& name, const std::string& bytes) const {
    QFile f(source() + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  // A chart table of an earlier version.
  void table(const QString& name, const QString& columns, const std::vector<QVariantList>& rows) {
    TableFile file(source() + name + ".DB");
    ASSERT_TRUE(file.exec(QString("CREATE TABLE \"%1\" (%2)").arg(name, columns)));
    // Placeholders are counted as one more than the commas in the column list, so 17 columns take
    // 17 "?" marks and no column name may contain a comma.
    const int n = static_cast<int>(columns.count(',')) + 1;
    for (const QVariantList& row : rows)
      ASSERT_TRUE(file.exec(QString("INSERT INTO \"%1\" VALUES (%2)")
                                .arg(name, QString("?, ").repeated(n).chopped(2)),
                            row))
          << file.lastError().toStdString();
    // An empty .PX file goes beside every table made here, as the Paradox conversion test also
    // writes one.
    write(name + ".PX", "");
  }
  std::vector<StoredChart> stored() const { return db.charts(); }

  TempFolder temp;
  TaqMPP db;
};

TEST_F(ConversionTest, FileFormatsGoIntoGroupsNamedAfterTheirFiles) {
  // Three files: two charts, a header with no records, and 500 bytes of one repeated value.
  write("CLIENTES.MPP", legacyAFile({kMaria, kJose}));
  write("VAZIO.MPP", legacyAFile({}));
  write("LIXO.MPP", std::string(500, '\xEE'));
  // No file of that format is in the folder.
  EXPECT_FALSE(canImportFrom(ImportFormat::Tarvo5, source(), db));
  ASSERT_TRUE(canImportFrom(ImportFormat::LegacyA, source(), db));
  std::vector<int> progress;
  // With true here (false in the later tests), the test expects every chart to come in marked; the
  // progress callback receives 50 and then 100.
  ImportReport r = importCharts(db, ImportFormat::LegacyA, source(), true,
                                [&](int p) { progress.push_back(p); });
  // All three files count as files, yet only CLIENTES.MPP yields charts, and it alone adds a
  // group.
  EXPECT_EQ(r.files, 3);
  EXPECT_EQ(r.charts, 2);
  EXPECT_EQ(r.failed, 0);
  EXPECT_EQ(progress, (std::vector<int>{50, 100}));
  EXPECT_EQ(db.groupNames(), QStringList{"Clientes"});
  const std::vector<StoredChart> charts = stored();
  ASSERT_EQ(charts.size(), 2u);
  EXPECT_EQ(charts[1].name, "Maria da Silva");
  EXPECT_EQ(charts[1].place, "São Paulo. SP");
  EXPECT_EQ(charts[1].groupId, db.groupCode(1));
  EXPECT_TRUE(charts[1].marked);
  EXPECT_EQ(birthDataOf(charts[1]).dateText, "+15.03.1985");
  EXPECT_EQ(birthDataOf(charts[1]).timeText, "14:30:05");

  // The program's own chart folder is never a source.
  QFile::copy(source() + "CLIENTES.MPP", chartFolder() + "CLIENTES.MPP");
  // Even with a chart file in it, the program's own chart folder is refused as a source.
  EXPECT_FALSE(canImportFrom(ImportFormat::LegacyA, chartFolder(), db));
}

TEST_F(ConversionTest, TarvoAndMelkarFiles) {
  // Extensions select the format: .BMP for Tarvo5, .AMP for Tarvo6, .MAP for Tarvo4, and .DBF with
  // a .CIF beside it for Melkar.
  write("Amigos.BMP", tarvoRecord(kTarvo));
  write("Outros.AMP", tarvoRecord(kTarvo) + tarvoRecord(kTarvo));
  write("Turma.MAP", tarvo4(false, {{"Pedro", "3", "11", "1962", "6.25", "3", "22.9", "43.2",
                                     "9", ""}}));
  write("CLI.DBF", dbfTable(melkarFields(), {kMelkarRow}));
  EXPECT_FALSE(canImportFrom(ImportFormat::Melkar, source(), db));  // no "*.CIF" yet
  write("CLI.CIF", "");
  struct Case {
    ImportFormat format;
    int charts;
    int alreadyThere;  // the Tarvo 6 file holds the Tarvo 5 chart twice
    const char* group;
  };
  // The order matters: the Tarvo6 file holds the chart the Tarvo5 import has just stored, twice,
  // so both of its records count as already there and none is added.
  for (const Case& c : {Case{ImportFormat::Tarvo5, 1, 0, "Amigos"}, Case{ImportFormat::Tarvo6, 0, 2, "Outros"},
                        Case{ImportFormat::Tarvo4, 1, 0, "Turma"}, Case{ImportFormat::Melkar, 1, 0, "AMIGOS"}}) {
    ASSERT_TRUE(canImportFrom(c.format, source(), db)) << importFormatName(c.format);
    ImportReport r = importCharts(db, c.format, source(), false);
    EXPECT_EQ(r.charts, c.charts) << importFormatName(c.format);
    EXPECT_EQ(r.alreadyThere, c.alreadyThere) << importFormatName(c.format);
    // The group named after each file, or for Melkar after its KEY column, must exist.
    EXPECT_GT(db.groupPosition(db.addGroup(c.group)), 0);
  }
  // One chart each from Tarvo5, Tarvo4 and Melkar.
  EXPECT_EQ(db.chartCount(), 3);
  const StoredChart tarvo = *db.chart(db.findByName("Joana"));
  // The Tarvo latitude of 23.5 is stored with its sign turned around.
  EXPECT_DOUBLE_EQ(tarvo.latitude, -23.5);
  EXPECT_EQ(tarvo.zone, "03.00 W");
}

TEST_F(ConversionTest, EarlierVersionTables) {
  // B: text fields, a group name per row.
  table("MAPAS",
        "Nome, Data, Hora, Fuso, HorVerao, Lat, Long, Local, Arquivo, Historico, DataCalc, "
        "Endereco, Bairro, CEP, Cidade, Fone, Coment",
        {{"Rui", "02/05/1990", "10:20:30", "03.00 W", "T", "23.33.00 S", "046.38.00 W",
          "São Paulo", "Família", "notas", "", "Rua B", "Centro", "01000", "SP", "11", "obs"},
         {"Sem data", "", "10:20:30", "03.00 W", "F", "23.33.00 S", "046.38.00 W", "", "", "",
          "", "", "", "", "", "", ""},
         {"Latitude ruim", "02/05/1990", "10:20:30", "03.00 W", "F", "99.00.00 S",
          "046.38.00 W", "", "", "", "", "", "", "", "", "", ""}});
  // Rui is complete; the row without a date and the row at latitude 99° are both refused.
  ASSERT_TRUE(canImportFrom(ImportFormat::LegacyB, source(), db));
  // Format C needs IDENT files.
  EXPECT_FALSE(canImportFrom(ImportFormat::LegacyC, source(), db));  // no IDENT files
  ImportReport b = importCharts(db, ImportFormat::LegacyB, source(), false);
  EXPECT_EQ(b.charts, 1);
  EXPECT_EQ(b.skipped, 2);
  StoredChart rui = *db.chart(db.findByName("Rui"));
  EXPECT_TRUE(rui.daylightSaving);
  // The group comes from the Arquivo column.
  EXPECT_EQ(db.groupName(rui.groupId), "Família");
  EXPECT_EQ(rui.history, "notas");
  EXPECT_EQ(rui.comments, "obs");
  EXPECT_EQ(rui.district, "Centro");
  // "23.33.00 S" is 23°33' south, which is -23.55.
  EXPECT_NEAR(rui.latitude, -23.55, 1e-9);
  EXPECT_EQ(birthDataOf(rui).dateText, "+02.05.1990");
  EXPECT_EQ(birthDataOf(rui).timeText, "10:20:30");
}

TEST_F(ConversionTest, EarlierVersionTablesWithGroups) {
  // Codes 7 and 9 become groups; 301 does not.
  table("IDENT", "CodId, NmId", {{7, "Alunos"}, {9, "Clientes"}, {301, "Fora"}});
  // C: dates with an era box; "00.00 ..." is Greenwich.
  table("MAPAS",
        "CodMPP, Marca, Nome, DataDMA, AC, DataMDA, DataAMD, Greg, Hora24, Hora12, Fuso, "
        "HorEspecial, Lat, Long, Local, CodId, Historico, Endereco, Bairro, CEP, Cidade, Fone, "
        "EMail, Coment, FlRetif",
        {{1, 1, "César", "12.07.0100", 1, "", "", 1, "03:00:00", "", "00.00 X", 0,
          "41.54.00 N", "012.30.00 E", "Roma", 7, "", "", "", "", "", "", "c@r.it", "", 0},
         {2, 1, "Bia", "01.01.2000", 0, "", "", 1, "25:00:00", "", "03.00 W", 0, "23.33.00 S",
          "046.38.00 W", "", 9, "", "", "", "", "", "", "", "", 0}});
  // For César, AC = 1 makes the year negative, and the zone "00.00 X" is stored as "00.00 GMT".
  // Bia has the hour 25 and is refused.
  ASSERT_TRUE(canImportFrom(ImportFormat::LegacyC, source(), db));
  ImportReport c = importCharts(db, ImportFormat::LegacyC, source(), false);
  EXPECT_EQ(c.charts, 1);
  EXPECT_EQ(c.skipped, 1);  // 25 o'clock
  StoredChart cesar = *db.chart(db.findByName("César"));
  EXPECT_EQ(birthDataOf(cesar).dateText, "-12.07.0100");
  EXPECT_EQ(cesar.zone, "00.00 GMT");
  EXPECT_EQ(cesar.email, "c@r.it");
  EXPECT_EQ(db.groupName(cesar.groupId), "Alunos");
  // Clientes is created even though its only chart was refused.
  EXPECT_TRUE(db.groupNames().contains("Clientes"));
  EXPECT_FALSE(db.groupNames().contains("Fora"));  // codes past 300 are not groups
}

TEST_F(ConversionTest, EarlierVersionTablesWithJulianDays) {
  table("IDENT", "CodId, NmId", {{3, "Pesquisa"}});
  // Format D: the Julian day is taken as stored, Greg 0 gives a non-Gregorian chart, HorEspecial 1
  // gives daylight saving, and LatD and LongD are decimal degrees kept with their sign.
  table("MAPAS",
        "CodMPP, Marca, Nome, DJ, SegHora, Greg, Fuso, HorEspecial, LatD, LongD, Local, CodId, "
        "Historico, Endereco, Bairro, CEP, Cidade, Fone, EMail, Coment, FlRetif",
        {{1, 1, "Davi", 2446140.1, 0, 0, "02.00 E", 1, 31.77, -35.21, "Jerusalém", 3, "h", "",
          "", "", "", "", "", "c", 1},
         {2, 1, "Texto no DJ", "abc", 0, 1, "03.00 W", 0, 1.0, 1.0, "", 3, "", "", "", "", "",
          "", "", "", 0},
         {3, 1, "Sem grupo", 2446140.5, 0, 1, "03.00 W", 0, 1.0, 1.0, "", 55, "", "", "", "", "",
          "", "", "", 0}});
  // Text in DJ gets its row refused. Code 55 appears in no IDENT row, yet its chart is still read.
  ImportReport d = importCharts(db, ImportFormat::LegacyD, source(), false);
  EXPECT_EQ(d.charts, 2);
  EXPECT_EQ(d.skipped, 1);
  StoredChart davi = *db.chart(db.findByName("Davi"));
  EXPECT_DOUBLE_EQ(davi.julianDay, 2446140.1);
  EXPECT_FALSE(davi.gregorian);
  EXPECT_TRUE(davi.daylightSaving);
  EXPECT_EQ(davi.zone, "02.00 E");
  EXPECT_DOUBLE_EQ(davi.longitude, -35.21);
  EXPECT_EQ(davi.comments, "c");
  EXPECT_FALSE(davi.hasFacts);  // the facts themselves are not converted
  EXPECT_EQ(db.groupName(davi.groupId), "Pesquisa");
  // A chart whose code names no group lands in "Mapas1".
  EXPECT_EQ(db.groupName(db.chart(db.findByName("Sem grupo"))->groupId), "Mapas1");
}

// The earlier versions kept their chart tables as Paradox tables, with the notes in the memo
// file beside them.
TEST_F(ConversionTest, EarlierVersionParadoxTables) {
  // The memo fields keep 20 bytes in the row; the whole note comes from MAPAS.MB, and the
  // single-byte text is converted to UTF-8.
  const std::vector<PxField> mapas = {
      {"Nome", 0x01, 40},     {"Data", 0x01, 10},   {"Hora", 0x01, 8},   {"Fuso", 0x01, 9},
      {"HorVerao", 0x09, 1},  {"Lat", 0x01, 10},    {"Long", 0x01, 11},  {"Local", 0x01, 40},
      {"Arquivo", 0x01, 20},  {"Historico", 0x0C, 30}, {"Coment", 0x0C, 30}};
  write("MAPAS.DB",
        paradoxTable(mapas, {{pxAlpha("Rui", 40), pxAlpha("02/05/1990", 10), pxAlpha("10:20:30", 8),
                              pxAlpha("03.00 W", 9), pxLogical(true), pxAlpha("23.33.00 S", 10),
                              pxAlpha("046.38.00 W", 11), pxAlpha("S\xE3o Paulo", 40),
                              pxAlpha("Fam\xEDlia", 20), pxMemo(kLongNote, 30, 4096),
                              pxNull(30)},
                             {pxAlpha("Sem data", 40), pxNull(10), pxAlpha("10:20:30", 8),
                              pxAlpha("03.00 W", 9), pxLogical(false), pxAlpha("23.33.00 S", 10),
                              pxAlpha("046.38.00 W", 11), pxNull(40), pxNull(20), pxNull(30),
                              pxNull(30)}}));
  write("MAPAS.MB", pxMemoFile({kLongNote}));
  write("MAPAS.PX", "");
  ImportReport b = importCharts(db, ImportFormat::LegacyB, source(), false);
  EXPECT_EQ(b.charts, 1);
  EXPECT_EQ(b.skipped, 1);
  const StoredChart rui = *db.chart(db.findByName("Rui"));
  EXPECT_EQ(rui.place, "São Paulo");
  EXPECT_EQ(db.groupName(rui.groupId), "Família");
  EXPECT_EQ(rui.history.toStdString(), kLongNoteRead);
  EXPECT_TRUE(rui.daylightSaving);
  EXPECT_EQ(birthDataOf(rui).dateText, "+02.05.1990");

  // Format D: the Julian day and the group codes of "IDENT.DB".
  write("IDENT.DB", paradoxTable({{"CodId", 0x16, 4}, {"NmId", 0x01, 20}},
                                 {{pxLong(4), pxAlpha("Pesquisa", 20)}}));
  write("IDENT.PX", "");
  // Format D through Paradox: IDENT's code is an autoincrement field, and MAPAS.DB is written
  // again with the Julian day as a number field and the group code as a long.
  write("MAPAS.DB",
        paradoxTable({{"Nome", 0x01, 40}, {"DJ", 0x06, 8}, {"Greg", 0x09, 1}, {"Fuso", 0x01, 9},
                      {"HorEspecial", 0x09, 1}, {"LatD", 0x06, 8}, {"LongD", 0x06, 8},
                      {"CodId", 0x04, 4}},
                     {{pxAlpha("Davi", 40), pxNumber(2446140.1), pxLogical(false),
                       pxAlpha("02.00 E", 9), pxLogical(true), pxNumber(31.77), pxNumber(-35.21),
                       pxLong(4)}}));
  ImportReport d = importCharts(db, ImportFormat::LegacyD, source(), false);
  EXPECT_EQ(d.charts, 1);
  const StoredChart davi = *db.chart(db.findByName("Davi"));
  EXPECT_DOUBLE_EQ(davi.julianDay, 2446140.1);
  EXPECT_FALSE(davi.gregorian);
  EXPECT_DOUBLE_EQ(davi.longitude, -35.21);
  EXPECT_EQ(db.groupName(davi.groupId), "Pesquisa");
}

TEST_F(ConversionTest, UnreadableTablesAreCountedNotFatal) {
  // 4096 bytes of one value make no Paradox table: the file is counted as unreadable and listed,
  // and the conversion goes on.
  write("MAPAS.DB", std::string(4096, '\x42'));
  write("MAPAS.PX", "");
  ImportReport r = importCharts(db, ImportFormat::LegacyB, source(), false);
  EXPECT_EQ(r.charts, 0);
  EXPECT_EQ(r.unreadable, 1);
  ASSERT_EQ(r.refusals.size(), 1u);
  EXPECT_EQ(r.refusals[0].second, "MAPAS.DB: no chart table");
}

// A conversion lists what it could not take: records by file and number, files that are none
// of the format, and charts whose day the ephemeris does not reach (they could never be cast).
TEST_F(ConversionTest, RefusedRecordsAndFilesAreListed) {
  LegacyARecord badDate = kMaria, farFuture = kMaria;
  badDate.day = 31;
  badDate.month = 4;
  // Year 8977 lies outside the ephemeris.
  farFuture.year = 8977;
  write("CLIENTES.MPP", legacyAFile({kMaria, badDate, farFuture}));
  // 100 bytes is shorter than the header of a chart file.
  write("BROKEN.MPP", std::string(100, 'x'));
  const ImportReport r = importCharts(db, ImportFormat::LegacyA, source(), false);
  EXPECT_EQ(r.charts, 1);
  // A file that cannot be read counts under unreadable, not under files.
  EXPECT_EQ(r.files, 1);
  EXPECT_EQ(r.unreadable, 1);
  EXPECT_EQ(r.skipped, 2);
  using Refusals = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(r.refusals,
            (Refusals{{0, "BROKEN.MPP: shorter than the header of a chart file"},
                      {0, "CLIENTES.MPP, record 2: no valid date"},
                      {0, "CLIENTES.MPP, record 3: date +15.03.8977 outside the ephemeris"}}));
  EXPECT_EQ(db.chartCount(), 1);
}

}  // namespace
}  // namespace velorin
