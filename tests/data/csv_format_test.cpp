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
  ASSERT_TRUE(t.rows.front().error.empty());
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
    for (const CsvRow& row : t.rows) EXPECT_TRUE(row.error.empty());
    ASSERT_EQ(t.rows.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(t.rows[i].cells, c.rows[i]);
  }
}

// A quote that never closes costs its own row only: reading goes on at the next line, and the
// chart rows after it are read (and refused) by their own lines.
TEST(CsvFormat, AQuoteThatNeverClosesCostsOneRow) {
  const CsvTable open = readCsv("a,b\n\"never closed,c\nd,e\r\nf,g\n");
  ASSERT_EQ(open.rows.size(), 4u);
  EXPECT_EQ(open.rows[1].line, 2);
  EXPECT_EQ(open.rows[1].error, "a quoted field never closes");
  EXPECT_TRUE(open.rows[1].cells.empty());
  EXPECT_EQ(open.rows[2].line, 3);
  EXPECT_EQ(open.rows[2].cells, (std::vector<std::string>{"d", "e"}));
  EXPECT_EQ(open.rows[3].line, 4);

  const ExchangeFile f = readChartCsv(
      "Nome,DJ,Fuso,LatD,LongD\n\"Ana,2446140.1,03.00 W,1,2\n"
      "Bia,2446140.1,03.00 W,1,2\nCida,x\x1b[2J,03.00 W,1,2\n");
  EXPECT_TRUE(f.error.empty());
  ASSERT_EQ(f.records.size(), 3u);
  EXPECT_EQ(f.records[0].line, 2);
  EXPECT_FALSE(f.records[0].chart);
  ASSERT_TRUE(f.records[1].chart);
  EXPECT_EQ(f.records[1].chart->name, "Bia");
  EXPECT_EQ(f.records[2].error, "bad DJ \"x\\x1b[2J\"");    // the escape sequence shown, not sent
  EXPECT_FALSE(readChartCsv("\"Nome,DJ\n").error.empty());  // no header line to read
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

TEST(CsvFormat, TextsThatWouldRunAsFormulasAreWrittenAsTextAndReadBackWhole) {
  struct Case {
    const char* text;
    const char* written;
  };
  const Case cases[] = {
      {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
      {"+55 11 5555", "'+55 11 5555"},
      {"-Ana", "'-Ana"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tcmd", "'\tcmd"},
      {"\rcmd", "'\rcmd"},
      {"'=already", "''=already"},  // an apostrophe of its own survives too
      {"'Tis", "'Tis"},             // no formula: left alone both ways
      {"Ana = Bia", "Ana = Bia"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(spreadsheetText(c.text), c.written);
    EXPECT_EQ(plainText(spreadsheetText(c.text)), c.text);
  }
  // A chart row: the texts come back without the apostrophe, the numbers were never touched.
  std::vector<std::string> header = chartCsvColumns(), row(header.size());
  auto set = [&](const char* column, const std::string& value) {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == column) row[i] = value;
  };
  set("Nome", spreadsheetText("=1+1"));
  set("Local", spreadsheetText("@Rio"));
  set("Grupo", spreadsheetText("-old"));
  set("Fone", spreadsheetText("+55 21"));
  set("DJ", "2446140.1");
  set("Fuso", "03.00 W");
  set("LatD", "-22.9");
  set("LongD", "43.2");
  const ExchangeFile f = readChartCsv(csvLine(header) + csvLine(row));
  ASSERT_EQ(f.records.size(), 1u);
  ASSERT_TRUE(f.records[0].chart) << f.records[0].error;
  const ImportedChart& c = *f.records[0].chart;
  EXPECT_EQ(c.name, "=1+1");
  EXPECT_EQ(c.place, "@Rio");
  EXPECT_EQ(c.group, "-old");
  EXPECT_EQ(c.phone, "+55 21");
  EXPECT_DOUBLE_EQ(c.latitude, -22.9);
}

TEST(CsvFormat, NumbersAreWrittenExactly) {
  for (double v : {2446139.1041666665, -23.55, 46.633333333333333, 0.0, 1e-7})
    EXPECT_EQ(std::stod(exactNumber(v)), v);
}

}  // namespace
}  // namespace velorin
