// CSV of the chart table: RFC 4180 quoting both ways, rows by the line where they start, and the
// chart columns read by name with bad rows refused by line.
#include "data/csv_format.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

TEST(CsvFormat, QuotedCellsSurviveBothWays) {
  const std::vector<std::string> cells = {
      "plain", "", "with, comma", "with \"quotes\"", "two\nlines", "crlf\r\nlines", " padded ",
      "São Paulo", "\"", ","};
  const std::string line = csvLine(cells);
  EXPECT_EQ(line.substr(0, 18), "plain,,\"with, comm");
  EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
  const CsvTable t = readCsv(line + csvLine({"next"}));
  ASSERT_TRUE(t.error.empty());
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0].cells, cells);
  EXPECT_EQ(t.rows[1].line, 4);  // after the two line breaks inside the first row
}

TEST(CsvFormat, ReadsWhatOtherProgramsWrite) {
  struct Case {
    const char* text;
    std::vector<std::vector<std::string>> rows;
  };
  const Case cases[] = {
      {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},                 // no line end at the end
      {"a,b\r\n\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},        // a blank line is no row
      {"\"a\"\"b\",\"\"\n", {{"a\"b", ""}}},                   // doubled quote, empty quoted
      {"a,\n", {{"a", ""}}},                                   // last cell empty
      {"x\"y,z\n", {{"x\"y", "z"}}},                           // a quote inside a bare cell
  };
  for (const Case& c : cases) {
    const CsvTable t = readCsv(c.text);
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(t.error.empty());
    ASSERT_EQ(t.rows.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(t.rows[i].cells, c.rows[i]);
  }
  const CsvTable open = readCsv("a,b\n\"never closed,c\n");
  EXPECT_NE(open.error.find("line 2"), std::string::npos) << open.error;
}

TEST(CsvFormat, ChartRowsAreReadByColumnNameAndCheckedByLine) {
  const std::string text =
      "nome,LATD,longd,dj,fuso,greg,horespecial,Local,Grupo,Coment\n"
      "Ana,-23.5,46.6,2446140.1041666665,03.00 W,1,0,\"São Paulo, SP\",Clientes,\"a\nb\"\n"
      "Bia,91,46.6,2446139.1,03.00 W,1,0,,,\n"
      "Cida,-23.5,46.6,2446139.1,25.00 W,1,0,,,\n"
      "Dora,-23.5,46.6,x,03.00 W,1,0,,,\n"
      "Eva,-23.5,181,2446139.1,03.00 W,1,0,,,\n"
      "Fia,-23.5,46.6,2446139.1,03.00 W,talvez,0,,,\n"
      "Gil,-23.5,46.6,1720000.25,00.00,0,1,,,\n";
  const ExchangeFile f = readChartCsv(text);
  ASSERT_TRUE(f.error.empty()) << f.error;
  ASSERT_EQ(f.records.size(), 7u);
  const ImportedChart& ana = *f.records[0].chart;
  EXPECT_EQ(ana.name, "Ana");
  EXPECT_EQ(ana.dateText, "+15.03.1985");
  EXPECT_EQ(ana.timeText, "14:30:00");
  EXPECT_EQ(ana.place, "São Paulo, SP");
  EXPECT_EQ(ana.group, "Clientes");
  EXPECT_EQ(ana.comments, "a\nb");
  const char* errors[] = {"LatD", "Fuso", "DJ", "LongD", "Greg"};
  for (int i = 0; i < 5; ++i) {
    const ExchangeRecord& r = f.records[static_cast<std::size_t>(i) + 1];
    EXPECT_FALSE(r.chart);
    EXPECT_NE(r.error.find(errors[i]), std::string::npos) << r.error;
    EXPECT_EQ(r.line, i + 4);
  }
  const ImportedChart& gil = *f.records[6].chart;
  EXPECT_EQ(gil.zoneText, "00.00 GMT");
  EXPECT_FALSE(gil.gregorian);
  EXPECT_TRUE(gil.daylightSaving);
  EXPECT_EQ(gil.dateText.front(), '-');

  EXPECT_NE(readChartCsv("Nome,DJ,Fuso,LatD\nAna,1,03.00 W,1\n").error.find("LongD"), std::string::npos);
  EXPECT_FALSE(readChartCsv("").error.empty());
}

TEST(CsvFormat, NumbersAreWrittenExactly) {
  for (double v : {2446139.1041666665, -23.55, 46.633333333333333, 0.0, 1e-7})
    EXPECT_EQ(std::stod(exactNumber(v)), v);
}

}  // namespace
}  // namespace velorin
