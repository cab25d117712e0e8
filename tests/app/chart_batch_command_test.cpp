// chart --batch: one JSON line per record of the file, in file order, each as `chart --json`
// prints the same birth; a record that gives no chart gives its number, line and error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/program_folder_fixture.h"
#include "foundations/text.h"

namespace velorin {
namespace {

// Every run goes in-process against the fixture folder. Batch output is compared line by line with
// single `chart --json` runs of the same births, so any field order or formatting difference shows
// up as a mismatch.
class ChartBatch : public velorin::testing::ProgramFolder {
 protected:
  // out and err are optional; a null pointer discards that stream.
  int run(std::vector<std::string> args, std::string* out, std::string* err = nullptr) {
    args.insert(args.begin(), {"--home", home()});
    std::ostringstream o, e;
    const int code = runCommandLine(args, o, e);
    if (out) *out = o.str();
    if (err) *err = e.str();
    return code;
  }
  std::string write(const std::string& name, const std::string& text) {
    const std::string file = path(name).string();
    // Binary mode writes the bytes exactly, with no newline translation, so the line numbers in
    // the errors count exactly the "\n" written.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // The output is split into lines and each gets its "\n" back, so a line compares byte for byte
  // with single(), whose JSON ends in a newline. A nonzero exit is reported, but the lines are
  // still returned.
  std::vector<std::string> batchLines(const std::string& file, const std::vector<std::string>& options = {}) {
    std::vector<std::string> args = {"chart", "--batch", file, "--json"};
    args.insert(args.end(), options.begin(), options.end());
    std::string out, err;
    EXPECT_EQ(run(args, &out, &err), 0) << err;
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    return lines;
  }
  // "chart --json" is prepended here, so callers pass only the birth and technique options.
  std::string single(std::vector<std::string> args) {
    args.insert(args.begin(), {"chart", "--json"});
    std::string out, err;
    EXPECT_EQ(run(args, &out, &err), 0) << err;
    return out;
  }
};

TEST_F(ChartBatch, BirthOptionCsvGivesTheLinesOfChartJson) {
  const std::string file = write("births.csv",
                                 "name,date,time,zone,lat,lon,place,julian,dst\n"
                                 "Ana,15.03.1985,14:30:00,03.00 W,23.33.00 S,046.38.00 W,São Paulo,,1\n"
                                 "Bad,31.02.1990,10:00:00,03.00 W,23.33.00 S,046.38.00 W,X,,\n"
                                 "\"Silva, \"\"Zé\"\"\",-15.03.0044,12:00:00,00.00 GMT,41.54.00 N,012.29.00 E,Roma,1,0\n"
                                 "No zone,01.01.2000,12:00:00,,41.54.00 N,012.29.00 E,Roma,,\n"
                                 "Bad flag,01.01.2000,12:00:00,01.00 E,41.54.00 N,012.29.00 E,Roma,maybe,\n");
  // --house-system applies to every record, so single() below has to be given it too.
  const std::vector<std::string> lines = batchLines(file, {"--house-system", "3"});
  // Five records give five lines: a failing record still yields its error line, in its place.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], single({"--name", "Ana", "--date", "15.03.1985", "--time", "14:30:00", "--zone", "03.00 W",
                              "--lat", "23.33.00 S", "--lon", "046.38.00 W", "--place", "São Paulo", "--dst",
                              "--house-system", "3"}));
  EXPECT_EQ(lines[1], "{\"record\":2,\"line\":3,\"error\":\"invalid date: 31.02.1990\"}\n");
  // The CSV field unquotes to: Silva, "Zé". julian 1 becomes --julian, and dst 0 means no --dst.
  EXPECT_EQ(lines[2], single({"--name", "Silva, \"Zé\"", "--date", "-15.03.0044", "--time", "12:00:00", "--zone",
                              "00.00 GMT", "--lat", "41.54.00 N", "--lon", "012.29.00 E", "--place", "Roma",
                              "--julian", "--house-system", "3"}));
  EXPECT_EQ(lines[3],
            "{\"record\":4,\"line\":5,\"error\":\"invalid zone: \"}\n");  // a zone is named
  // The julian column accepts only a flag, so "maybe" is refused with its value quoted.
  EXPECT_EQ(lines[4], "{\"record\":5,\"line\":6,\"error\":\"invalid julian: maybe\"}\n");
}

TEST_F(ChartBatch, ExchangeFilesOfTheChartTable) {
  // A nonzero return is taken as the stored chart's key.
  ASSERT_NE(storeSampleChart("Ana"), 0);
  const std::string stored = single({"--stored", "Ana"});
  struct Case {
    const char* format;
    const char* badRecord;  // appended to the export
    const char* error;
  };
  // A bad record is appended to each export format. For CSV the DJ column holds "abc"; for AAF the
  // date is 31.2.1990, and only the presence of an error field is checked.
  const Case cases[] = {
      {"csv", ",,Bad,abc,1,03.00 W,0,23.5,46.6,X,,,,,,,,,,,\r\n", "\"error\":\"bad DJ \\\"abc\\\"\"}"},
      {"aaf", "\n#A93:Bad,*,*,31.2.1990,10:00,Lisboa,P\n#B93:*,38n43,9w08,0hw00,0\n", "\"error\":\""},
  };
  for (const Case& c : cases) {
    const std::string file = path(std::string("charts.") + c.format).string();
    std::string out, err;
    ASSERT_EQ(run({"charts", "export", "--format", c.format, file}, &out, &err), 0) << err;
    // Append mode keeps the exported chart as record 1, so the bad one becomes record 2.
    std::ofstream(file, std::ios::app | std::ios::binary) << c.badRecord;
    const std::vector<std::string> lines = batchLines(file);
    ASSERT_EQ(lines.size(), 2u) << c.format;
    EXPECT_EQ(lines[0], stored) << c.format;
    // rfind(prefix, 0) == 0 is a starts-with test. Only the record number is pinned: AAF records
    // span two lines and the appended one starts with a blank line, so the line number differs
    // between formats.
    EXPECT_EQ(lines[1].rfind("{\"record\":2,\"line\":", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(c.error), std::string::npos) << lines[1];
  }
}

// A stray quote costs its own record, the records after it are charts; a row that names only its
// place takes coordinates and zone from the atlas, as --place alone does; a line beyond the
// bound is refused by its number.
TEST_F(ChartBatch, BrokenRowsCostOnlyThemselves) {
  // Without the atlas, the place-only row could not be resolved.
  std::filesystem::copy(std::filesystem::path(VELORIN_PROGRAM_DIR) / "_ATP", path("_ATP"));
  // The opening quote of record 1 never closes before the line ends. The reader still resumes at
  // the next line, so records 2 to 5 are read normally.
  const std::string file = write("rows.csv",
                                 "name,date,time,zone,lat,lon,place\n"
                                 "\"Open,01.01.2000,12:00:00,03.00 W,10.00.00 S,040.00.00 W\n"
                                 "Ana,15.03.1985,14:30:00,,,,Rio de Janeiro\n"
                                 "Nowhere,15.03.1985,14:30:00,,,,Xyzzy Town\n" +
                                     std::string(kMaxLineBytes + 10, 'x') +
                                     "\n"
                                     "Bia,01.01.2000,12:00:00,03.00 W,10.00.00 S,040.00.00 W\n");
  // The oversized line still counts as one record, which is why there are five lines for five data
  // rows.
  const std::vector<std::string> lines = batchLines(file);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "{\"record\":1,\"line\":2,\"error\":\"a quoted field never closes\"}\n");
  // A row with empty zone, lat and lon and only a place must equal `chart --place` with the same
  // name.
  EXPECT_EQ(lines[1], single({"--name", "Ana", "--date", "15.03.1985", "--time", "14:30:00",
                              "--place", "Rio de Janeiro"}));
  EXPECT_EQ(lines[2],
            "{\"record\":3,\"line\":4,\"error\":\"no place named Xyzzy Town in the atlas (give "
            "zone, lat and lon)\"}\n");
  // The oversized line is 10 bytes past the bound, and its error names the line in the file rather
  // than the record.
  EXPECT_EQ(lines[3],
            "{\"record\":4,\"line\":5,\"error\":\"line 5 is longer than 1048576 bytes\"}\n");
  EXPECT_EQ(lines[4].rfind("{\"name\":\"Bia\",", 0), 0u) << lines[4];
}

TEST_F(ChartBatch, ManyRecordsKeepTheirOrder) {
  std::string text = "name,date,time,zone,lat,lon\n";
  // The day is 10 + i % 18 (10 to 27) and the month is 0 followed by 1 + i % 9, so every date
  // exists. For i = 20, the date is 12.03.1920.
  for (int i = 0; i < 300; ++i)
    text += "P" + std::to_string(i) + "," + std::to_string(10 + i % 18) + ".0" + std::to_string(1 + i % 9) + "." +
            std::to_string(1900 + i) + ",12:00:00,03.00 W,10.00.00 S,040.00.00 W\n";
  const std::vector<std::string> lines = batchLines(write("many.csv", text));
  ASSERT_EQ(lines.size(), 300u);
  // The lines must come out in file order, whatever order the work was done in.
  for (int i = 0; i < 300; ++i)
    EXPECT_EQ(lines[static_cast<std::size_t>(i)].rfind("{\"name\":\"P" + std::to_string(i) + "\",", 0), 0u) << i;
}

// Each refusal exits with 2, writes exactly the expected message and prints nothing on stdout.
TEST_F(ChartBatch, Refusals) {
  const std::string good = write("good.csv", "name,date,time,zone,lat,lon\nA,01.01.2000,12:00:00,03.00 W,10.00.00 S,040.00.00 W\n");
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // 3 << 20 is 3,145,728 bytes, over the 1,048,576-byte line bound, yet the NUL message is the one
  // reported. A header followed only by a blank line, or an AAF file with only a comment, has no
  // records.
  const Case cases[] = {
      {{"--batch", good}, "chart --batch needs --json\n"},
      {{"--batch", good, "--json", "--date", "01.01.2000"},
       "chart --batch takes the births from its file: only technique options and --set go with "
       "it\n"},
      {{"--batch", good, "--json", "--technique", "transits"},
       "chart --batch takes the births from its file: only technique options and --set go with "
       "it\n"},
      {{"--batch", path("none.csv").string(), "--json"},
       "cannot read " + path("none.csv").string() + "\n"},
      {{"--batch", write("odd.csv", "name,date,time,zone,lat,long\n"), "--json"},
       path("odd.csv").string() + ": unknown column \"long\" in the header line (name, date, time, "
                                  "zone, lat, lon, place, julian, dst; or the chart export's)\n"},
      {{"--batch", write("short.csv", "name,date,time,zone,lat\n"), "--json"},
       path("short.csv").string() + ": no column \"lon\" in the header line\n"},
      {{"--batch", write("empty.csv", ""), "--json"},
       path("empty.csv").string() + ": no header line\n"},
      {{"--batch", write("header.csv", "name,date,time,zone,lat,lon\n\n"), "--json"},
       path("header.csv").string() + ": no records\n"},
      {{"--batch", write("blank.aaf", "# nothing but a comment\n"), "--json"},
       path("blank.aaf").string() + ": no records\n"},
      {{"--batch", write("zeros.csv", std::string(3 << 20, '\0')), "--json"},
       path("zeros.csv").string() + ": line 1 holds a NUL byte: not a text file\n"},
      {{"--batch", write("wide.csv", std::string(kMaxLineBytes + 1, 'n') + "\n"), "--json"},
       path("wide.csv").string() + ": line 1 is longer than 1048576 bytes\n"},
      {{"--batch", path("").string(), "--json"}, "cannot read " + path("").string() + "\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"chart"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string out, err;
    EXPECT_EQ(run(args, &out, &err), 2) << c.error;
    EXPECT_EQ(err, c.error);
    EXPECT_EQ(out, "");
  }
}

}  // namespace
}  // namespace velorin
