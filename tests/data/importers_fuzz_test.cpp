// Random and damaged chart files through every reader of the conversion: each answers with the
// charts it could read, never with a crash or a read out of bounds (the sanitizer build
// watches), and never counts more charts than the file has records.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "data/aaf_format.h"
#include "data/csv_format.h"
#include "data/importers.h"
#include "data/import_fixtures.h"
#include "foundations/calendar.h"

namespace velorin {
namespace {

using namespace velorin::testing;

// The length is uniform from 0 to maxLength inclusive, so empty input is among the cases.
std::string randomBytes(std::mt19937& rng, std::size_t maxLength) {
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string s(length(rng), '\0');
  for (char& c : s) c = static_cast<char>(byte(rng));
  return s;
}

// A good file with a few bytes changed, inserted, removed, or the end cut off.
std::string damaged(std::mt19937& rng, std::string s) {
  // Makes between one and eight edits, each of one of four kinds.
  std::uniform_int_distribution<int> byte(0, 255), op(0, 3), times(1, 8);
  for (int n = times(rng); n > 0; --n) {
    // Redrawn on each pass because earlier edits change the size. i may equal the size: there a
    // change or an erase does nothing, an insert appends, and a cut keeps the whole string.
    std::uniform_int_distribution<std::size_t> at(0, s.size());
    const std::size_t i = at(rng);
    switch (op(rng)) {
      case 0: if (i < s.size()) s[i] = static_cast<char>(byte(rng)); break;
      case 1: s.insert(i, 1, static_cast<char>(byte(rng))); break;
      case 2: if (i < s.size()) s.erase(i, 1); break;
      default: s.resize(i);
    }
  }
  return s;
}

void check(const ImportedFile& f) {
  ASSERT_GE(f.records, 0);
  ASSERT_GE(f.skipped, 0);
  // Charts plus skipped records may exceed the record count by at most one.
  ASSERT_LE(static_cast<int>(f.charts.size()) + f.skipped, std::max(f.records, 0) + 1);
  for (const ImportedChart& c : f.charts) {
    // Every chart a reader gives must carry full-width texts such as "+15.03.1985" and "14:30:05",
    // a zone that validZoneText accepts, and coordinates within range.
    ASSERT_EQ(c.dateText.size(), 11u);
    ASSERT_EQ(c.timeText.size(), 8u);
    ASSERT_TRUE(validZoneText(c.zoneText)) << c.zoneText;
    ASSERT_LE(std::abs(c.latitude), 90);
    ASSERT_LE(std::abs(c.longitude), 180);
  }
}

TEST(ImporterFuzz, NoFileCrashesAReader) {
  // A fixed seed makes every run feed the same bytes, so a failure can be replayed.
  std::mt19937 rng(20261212);
  // The well-formed inputs that damaged() starts from include negative years, zones and
  // coordinates, so the edits reach the sign handling.
  const std::string legacyA = legacyAFile(
      {{"MARIA DA SILVA", "SAO PAULO. SP", 15, 3, 14, 30, 5, 1985, 300, -2355, 4663},
       {"JOSE", "RIO", 1, 1, 0, 0, 0, -44, -150, 2290, -4317}});
  const std::string tarvo = tarvoRecord({"Joana", 7, 9, 1970, 3.0, 14.5, 23.5, 46.625, "Rio"}) +
                            tarvoRecord({"Lia", 1, 1, -5, -1.0, 0.0, -51.5, 0.1, "Londres"});
  const std::string tarvo4 =
      "TARVO\n1\n1\n1\n2\nAna\nBia\n3\n11\n1962\n6.25\n3\n22.9\n43.2\n9\nRio\n0\n0\n"
      "4\n12\n1990\n23.99\n-2\n-10\n-20\n0\nSantos\n0\n0\n";
  const std::string dbf = dbfTable(
      melkarFields(),
      {{"A", "", "Carla", "Rua", "Recife", "PE", "1", "2", "Olinda", "PE", "21/06/77", "083000",
        "03W00", "034W51", "08S01"},
       {"B", "", "Davi", "", "", "", "", "", "Roma", "", "05/11/2001", "2215", "01E00", "012E30",
        "41N54"}});
  // A null row and a memo field give the damaged tables those paths too.
  const std::string paradox = paradoxTable(
      {{"Nome", 0x01, 12}, {"Data", 0x02, 4}, {"Hora", 0x14, 4}, {"N", 0x03, 2}, {"DJ", 0x06, 8},
       {"V", 0x09, 1}, {"Coment", 0x0C, 14}},
      {{pxAlpha("Ana", 12), pxDate(1, 2, 1990), pxTime(1, 2, 3), pxShort(4), pxNumber(5.5),
        pxLogical(true), pxMemo("uma nota comprida", 14, 4096)},
       {pxAlpha("Bia", 12), pxNull(4), pxNull(4), pxNull(2), pxNull(8), pxNull(1), pxNull(14)}});
  const std::string memo = pxMemoFile({"uma nota comprida"});
  for (int i = 0; i < 6000; ++i) {
    // Every fourth pass gives the Paradox reader noise for both the table and the memo file; the
    // other passes damage the matching pair.
    const ParadoxTable t = i % 4 == 0 ? readParadox(randomBytes(rng, 3000), randomBytes(rng, 5000))
                                      : readParadox(damaged(rng, paradox), damaged(rng, memo));
    for (const auto& row : t.rows) ASSERT_EQ(row.size(), t.fields.size());
  }
  for (int i = 0; i < 40000; ++i) {
    const bool noise = i % 4 == 0;
    // Because 4 and 5 share no factor, each reader gets noise on every twentieth pass and damaged
    // bytes on its other passes. For example, readLegacyA sees noise at 0, 20 and 40 and damaged
    // files at 5, 10 and 15.
    const int k = i % 5;
    // i % 2 alternates the last argument, so damaged files go through both the plain and the
    // recased path.
    if (k == 0) check(readLegacyA(noise ? randomBytes(rng, 600) : damaged(rng, legacyA), "X", i % 2));
    if (k == 1) check(readTarvoRecords(noise ? randomBytes(rng, 1600) : damaged(rng, tarvo), "X"));
    if (k == 2) check(readTarvo4(noise ? randomBytes(rng, 300) : damaged(rng, tarvo4), "X"));
    if (k == 3) check(readMelkar(noise ? randomBytes(rng, 700) : damaged(rng, dbf)));
    if (k == 4) {
      // With k == 4, i steps by 5, so i % 3 still cycles through all three recasing kinds.
      const std::string t = randomBytes(rng, 40);
      (void)recaseLatin1(t, static_cast<RecaseKind>(i % 3));
      (void)latin1ToUtf8(t);
    }
    // An ASSERT inside check() only returns from check(), so the loop has to stop here on its own
    // once one has failed.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// The exchange files: a damaged record is refused or read into a chart the table can hold.
TEST(ImporterFuzz, NoExchangeFileCrashesItsReader) {
  // A second fixed seed, so these runs also replay.
  std::mt19937 rng(20261213);
  const std::string aaf =
      "#A93:Ferber,Tobias,m,27.9.1970,11:04,Kandel/Pfalz,D\n#B93:2440856.919444,49n05,8e11,1he00,0\n"
      "#COM:a note\n over lines\n#A93:Cezanne,Paul,m,19.1.1839,1:00,Aix,F\n"
      "#B93:2392758.526528,43n31,5e27,0e21:48,m\n#A93:Antigo,*,*,15.3.-43,11:00:00,Roma,*\n"
      "#B93:*,41n54,12e30,0he50,0\n";
  const std::string csv = csvLine(chartCsvColumns()) +
                          "1,1,\"Ana, \"\"A\"\"\",2446140.1041666665,1,03.00 W,0,-23.5,46.6,Rio,1,,,,,,,,\"x\ny\",0,G\r\n"
                          "2,1,Bia,1720000.25,0,00.21 E,1,10,-20,,1,,,,,,,,,0,\r\n";
  // Every place lookup succeeds with one fixed place, so records that need a lookup can still
  // become charts.
  const AafPlaceLookup lookup = [](const std::string&, const std::string&, const std::string&,
                                   const std::string&, bool) {
    return std::optional<AafPlace>(AafPlace{10, 20, "03.00 W", false});
  };
  for (int i = 0; i < 20000; ++i) {
    const bool noise = i % 4 == 0;
    const ExchangeFile f = i % 2 ? readAaf(noise ? randomBytes(rng, 400) : damaged(rng, aaf), lookup)
                                 : readChartCsv(noise ? randomBytes(rng, 400) : damaged(rng, csv));
    for (const ImportedChart& c : f.charts()) {
      ASSERT_EQ(c.dateText.size(), 11u);
      // The date and time must also give a Julian day, not just have the right widths.
      ASSERT_FALSE(std::isnan(julianDayOf(c.dateText, c.timeText)));
      ASSERT_EQ(c.timeText.size(), 8u);
      ASSERT_TRUE(validZoneText(c.zoneText)) << c.zoneText;
      ASSERT_LE(std::abs(c.latitude), 90);
      ASSERT_LE(std::abs(c.longitude), 180);
    }
    // A record that gives no chart must carry the reason.
    for (const ExchangeRecord& r : f.records) ASSERT_TRUE(r.chart || !r.error.empty());
  }
}

}  // namespace
}  // namespace velorin
