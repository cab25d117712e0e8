// `velorin print`: every printed page to PDF, read back through poppler (page count, text, and
// the page's drawing rasterised), in colour and in black, with the page frame on every sheet.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/program_folder_fixture.h"
#include "printing/chart_page.h"
#include "printing/print_job.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

// Runs a poppler tool and returns what it printed; empty when it failed.
QByteArray poppler(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return p.readAllStandardOutput();
}

// A copy of a printed page kept when VELORIN_LOOK names a folder (to look at it).
void keep(const fs::path& pdf) {
  if (const char* folder = std::getenv("VELORIN_LOOK"))
    fs::copy_file(pdf, fs::path(folder) / pdf.filename(), fs::copy_options::overwrite_existing);
}

int pdfPages(const fs::path& pdf) {
  const QString info = QString::fromUtf8(poppler("pdfinfo", {QString::fromStdString(pdf.string())}));
  const QRegularExpressionMatch m = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString pdfText(const fs::path& pdf) {
  return QString::fromUtf8(poppler("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"}));
}

// Page `page` (1-based) at `dpi`; a second try when the machine was too busy for the first.
QImage pdfImage(const fs::path& pdf, int page, int dpi) {
  const fs::path png = pdf.parent_path() / ("raster-" + std::to_string(page) + ".png");
  const QString prefix = QString::fromStdString((pdf.parent_path() / ("raster-" + std::to_string(page))).string());
  const QString n = QString::number(page);
  QImage image;
  for (int attempt = 0; attempt < 2 && image.isNull(); ++attempt) {
    fs::remove(png);
    QProcess p;
    p.start("pdftoppm", {"-r", QString::number(dpi), "-f", n, "-l", n, "-png", "-singlefile",
                         QString::fromStdString(pdf.string()), prefix});
    p.waitForFinished(120000);
    image = QImage(QString::fromStdString(png.string()));
  }
  return image;
}

bool dark(QRgb c) { return qGray(c) < 160; }

// The share of a row's (column's) pixels that are dark, over the middle 90 % of the page.
double darkRowShare(const QImage& image, int y) {
  int count = 0, total = 0;
  for (int x = image.width() / 20; x < image.width() * 19 / 20; ++x, ++total) count += dark(image.pixel(x, y));
  return double(count) / total;
}
double darkColumnShare(const QImage& image, int x) {
  int count = 0, total = 0;
  for (int y = image.height() / 10; y < image.height() * 9 / 10; ++y, ++total) count += dark(image.pixel(x, y));
  return double(count) / total;
}
// Whether a full-width line runs within `slack` pixels of row y.
bool lineNear(const QImage& image, int y, int slack) {
  for (int r = y - slack; r <= y + slack; ++r)
    if (r >= 0 && r < image.height() && darkRowShare(image, r) > 0.8) return true;
  return false;
}

class Print : public velorin::testing::ProgramFolder {
 protected:
  void SetUp() override {
    ProgramFolder::SetUp();
    // The language table for the page titles, the Arabic parts, and the settings with a framed
    // page.
    for (const char* folder : {"_LNG", "_PTA"})
      fs::copy(fs::path(VELORIN_PROGRAM_DIR) / folder, path(folder), fs::copy_options::recursive);
    std::ifstream in(fs::path(VELORIN_PROGRAM_DIR) / "_CFG" / "V0Def.INI");
    std::stringstream text;
    text << in.rdbuf();
    std::string ini = text.str();
    ini.replace(ini.find("Moldura=0"), 9, "Moldura=1");
    std::ofstream(path("_CFG/V0.INI")) << ini;
  }

  int run(std::vector<std::string> args, std::string* err = nullptr) {
    args.insert(args.begin(), {"--home", home(), "print", "--name", "Teste", "--date", "15.03.1985", "--time",
                               "14:30:00", "--zone", "03.00 W", "--lat", "23.33.00 S", "--lon",
                               "046.38.00 W", "--at", "10.05.2026"});
    std::ostringstream out, error;
    const int code = runCommandLine(args, out, error);
    if (err) *err = error.str();
    return code;
  }
};

// Every printed page, with the sheets it takes.
struct PrintedPage {
  std::vector<std::string> args;
  int sheets;
};
const PrintedPage kPages[] = {
    {{"--technique", "natal"}, 1},
    {{"--technique", "harmonic", "--param", "5"}, 1},
    {{"--technique", "return"}, 1},
    {{"--technique", "return", "--page", "21"}, 1},
    {{"--technique", "synastry", "--partner-date", "01.01.1980"}, 1},
    {{"--technique", "composite", "--partner-date", "01.01.1980"}, 1},
    {{"--technique", "relationship", "--partner-date", "01.01.1980"}, 1},
    {{"--technique", "synastry", "--partner-date", "01.01.1980", "--page", "33"}, 1},
    {{"--technique", "solar-arc"}, 1},
    {{"--technique", "naibod", "--converse"}, 1},
    {{"--technique", "progressions"}, 1},
    {{"--technique", "diurnal"}, 1},
    {{"--technique", "synodic"}, 1},
    {{"--technique", "fatum"}, 1},
    {{"--technique", "primary"}, 1},
    {{"--technique", "lunations"}, 1},
    {{"--technique", "transits"}, 1},
    {{"--technique", "fast-transits", "--param", "2"}, 1},
    {{"--technique", "slow-transits"}, 1},
    {{"--technique", "local-space"}, 1},
    {{"--technique", "midpoints"}, 1},
    {{"--technique", "stars"}, 3},  // 107 stars, forty a sheet
    {{"--technique", "parts"}, 3},  // 105 Arabic parts
    {{"--technique", "sensitive"}, 1},
    {{"--technique", "phase", "--param", "2"}, 1},
    {{"--technique", "ingress", "--param", "1", "--param2", "1"}, 1},
    {{"--technique", "development", "--param", "1"}, 1},
    {{"--technique", "hair-care", "--param", "10"}, 1},
    {{"--technique", "vimshottari"}, 1},
};

TEST_F(Print, EveryPageInColourAndBlackWithItsFrameOnEverySheet) {
  for (const PrintedPage& page : kPages) {
    for (const bool black : {false, true}) {
      const std::string name = page.args[1] + (page.args.size() > 2 ? page.args.back() : "") + (black ? "-black" : "");
      const fs::path pdf = path(name + ".pdf");
      std::vector<std::string> args = page.args;
      if (black) args.push_back("--black");
      args.insert(args.end(), {"--pdf", pdf.string()});
      std::string err;
      ASSERT_EQ(run(args, &err), 0) << name << ": " << err;
      ASSERT_EQ(pdfPages(pdf), page.sheets) << name;
      keep(pdf);
      // The page frame (a line around the drawing area) on every sheet.
      for (int sheet = 1; sheet <= page.sheets; ++sheet) {
        const QImage image = pdfImage(pdf, sheet, 40);
        ASSERT_FALSE(image.isNull()) << name;
        int framed = 0;
        for (int x = 0; x < image.width() / 20; ++x) framed = std::max(framed, int(darkColumnShare(image, x) > 0.9));
        EXPECT_EQ(framed, 1) << name << " sheet " << sheet;
      }
    }
  }
}

TEST_F(Print, NoTableTextIsShortenedInTheLongerLanguages) {
  // Below each sheet's header block no title or cell ends in "...": a column too narrow for its
  // title takes room from its neighbours, and narrow titles have words that fit.
  for (const PrintedPage& page : kPages)
    for (const char* language : {"2", "5", "6"}) {  // French, Italian, German
      const fs::path pdf = path("shortened.pdf");
      std::vector<std::string> args = page.args;
      args.insert(args.end(), {"--language", language, "--pdf", pdf.string()});
      ASSERT_EQ(run(args), 0) << page.args[1];
      const QStringList sheets = pdfText(pdf).split('\f');
      for (const QString& sheet : sheets) {
        const QStringList lines = sheet.split('\n');
        for (qsizetype i = 3; i < lines.size(); ++i)  // the header block: name, date, place
          EXPECT_FALSE(lines[i].contains("...")) << page.args[1] << " language " << language << ": "
                                                  << lines[i].simplified().toStdString();
      }
    }
}

TEST_F(Print, TheChartPageGeometryInPageFractions) {
  const fs::path colour = path("natal.pdf"), black = path("black.pdf");
  ASSERT_EQ(run({"--pdf", colour.string()}), 0);
  ASSERT_EQ(run({"--black", "--pdf", black.string()}), 0);
  const int dpi = 100;
  const QImage image = pdfImage(colour, 1, dpi);
  ASSERT_FALSE(image.isNull());
  // A4 with 5 mm margins: the fractions are of the printable 200 x 287 mm.
  auto row = [&](double fractionOfHeight) { return int((5 + 287 * fractionOfHeight) / 25.4 * dpi + 0.5); };
  const double header = 0.0480, band = 0.0240;
  EXPECT_TRUE(lineNear(image, row(header), 2)) << "the header's bottom";
  EXPECT_TRUE(lineNear(image, row(header + band), 2)) << "the title band's bottom";
  // The wheel's box: 0.30 % under the band, 62.50 % high, the tables' header row 0.30 % under it.
  EXPECT_TRUE(lineNear(image, row(header + band + 0.0030 + 0.6250 + 0.0030), 2)) << "the tables' header row";
  // Inside the title band: the scheme's title colour in colour, white in black.
  const int inside = row(header + band / 2), x = image.width() / 20;
  EXPECT_NE(image.pixel(x, inside), qRgb(255, 255, 255));
  const QImage bw = pdfImage(black, 1, dpi);
  EXPECT_EQ(bw.pixel(x, inside), qRgb(255, 255, 255));
}

TEST_F(Print, AReturnPagePrintsTheReturnsOwnMomentAndBody) {
  const fs::path pdf = path("moon-return.pdf");
  ASSERT_EQ(run({"--technique", "return", "--param", "2", "--pdf", pdf.string()}), 0);
  std::ostringstream out, err;
  ASSERT_EQ(runCommandLine({"--home", home(), "chart", "--name", "Teste", "--date", "15.03.1985", "--time",
                            "14:30:00", "--zone", "03.00 W", "--lat", "23.33.00 S", "--lon", "046.38.00 W",
                            "--at", "10.05.2026", "--technique", "return", "--param", "2", "--json"},
                           out, err),
            0);
  // The return's local time, to the minute, stands in the title band.
  const QRegularExpressionMatch time =
      QRegularExpression(R"("timeText":"(\d\d:\d\d))").match(QString::fromStdString(out.str()));
  ASSERT_TRUE(time.hasMatch());
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains("Lunar")) << text.left(400).toStdString();
  EXPECT_TRUE(text.contains(time.captured(1))) << text.left(400).toStdString();
  // The spooler's title names the return body too.
  const QString info = QString::fromUtf8(poppler("pdfinfo", {QString::fromStdString(pdf.string())}));
  EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Velorin- .*Lunar.*\\[Teste\\]"))) << info.toStdString();
}

TEST_F(Print, TheTablesPageInTheZoneOfItsTimes) {
  // The header gives the zone the table's times are in, chosen or the chart's own; the title band
  // the kind of table; a row per aspect, its weekday beside the date.
  const fs::path pdf = path("tables.pdf");
  ASSERT_EQ(run({"--technique", "hair-care", "--param", "4", "--at-zone", "05.30 E", "--pdf", pdf.string()}), 0);
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains("05.30 E")) << text.left(400).toStdString();
  EXPECT_FALSE(text.contains("03.00 W")) << text.left(400).toStdString();
  EXPECT_TRUE(text.contains("beleza")) << text.left(400).toStdString();
  EXPECT_GT(text.count(QRegularExpression(R"(\d\d\.\w+\.20\d\d - \w+)")), 40) << text.left(800).toStdString();
}

TEST_F(Print, TheRectificationFactsOverSeveralSheets) {
  ASSERT_GT(storeSampleChart("Teste"), 0);
  // Thirty facts: a sheet holds 28.
  for (int i = 1; i <= 30; ++i) {
    std::ostringstream out, err;
    const std::string date = QString("%1.%2.%3").arg(1 + i % 28, 2, 10, QChar('0')).arg(1 + i % 12, 2, 10, QChar('0'))
                                 .arg(1990 + i).toStdString();
    ASSERT_EQ(runCommandLine({"--home", home(), "charts", "facts", "add", "--stored", "Teste", "--fact",
                              "Fato " + std::to_string(i), "--date", date},
                             out, err),
              0)
        << err.str();
  }
  const fs::path pdf = path("rectification.pdf");
  std::string err;
  ASSERT_EQ(run({"--stored", "Teste", "--technique", "rectification", "--pdf", pdf.string()}, &err), 0) << err;
  ASSERT_EQ(pdfPages(pdf), 2);
  keep(pdf);
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains("Página 1 de 2")) << text.left(300).toStdString();
  EXPECT_TRUE(text.contains("Página 2 de 2"));
  EXPECT_TRUE(text.contains("Fato 30"));
  // Each column headed by what it holds: the description, and the importance (not a value of it).
  EXPECT_TRUE(text.contains("Descrição") && text.contains("Importância")) << text.left(600).toStdString();
  for (int sheet = 1; sheet <= 2; ++sheet) {
    const QImage image = pdfImage(pdf, sheet, 40);
    int framed = 0;
    for (int x = 0; x < image.width() / 20; ++x) framed = std::max(framed, int(darkColumnShare(image, x) > 0.9));
    EXPECT_EQ(framed, 1) << "sheet " << sheet;
  }
}

TEST_F(Print, TitlesOfThePartnerPage) {
  // Shown as a bi-wheel, the partner's page is titled as the two charts; its header names the
  // partner, and a name beginning with a blank is prefixed with "Nome:".
  const fs::path pdf = path("partner.pdf");
  ASSERT_EQ(run({"--technique", "synastry", "--partner-date", "01.01.1980", "--partner-name", " Ana",
                 "--display-mode", "1", "--pdf", pdf.string()}),
            0);
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains(QRegularExpression("Mapa 1\\s+x\\s+Mapa 2"))) << text.left(400).toStdString();
  EXPECT_TRUE(text.contains("Nome: Ana")) << text.left(400).toStdString();
}

// The words of a printed page with their boxes, points from the top left.
struct PrintedWord {
  QString text;
  QRectF box;
};
std::vector<PrintedWord> pdfWords(const fs::path& pdf) {
  std::vector<PrintedWord> out;
  const QString words = QString::fromUtf8(poppler("pdftotext", {"-bbox", QString::fromStdString(pdf.string()), "-"}));
  const QRegularExpression word(R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]+)<)re");
  for (auto m = word.globalMatch(words); m.hasNext();) {
    const auto w = m.next();
    out.push_back({w.captured(5), QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                         QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))});
  }
  return out;
}
const PrintedWord* findWord(const std::vector<PrintedWord>& words, const QString& text) {
  for (const PrintedWord& w : words)
    if (w.text == text) return &w;
  return nullptr;
}

TEST_F(Print, HeaderLinesWholeAndApart) {
  // The header's right block: the shipped texts whole, smaller where the block is narrow (framed
  // pages, a return's place in the middle); a name with descenders clear of the date line; the
  // return's coordinates line with its zone inside the middle block.
  for (const char* technique : {"natal", "return"}) {
    const fs::path pdf = path(std::string("header-") + technique + ".pdf");
    ASSERT_EQ(run({"--name", "Ágata Quércia Pyrgos", "--technique", technique, "--at-zone", "02.00 W", "--pdf",
                   pdf.string()}),
              0);
    keep(pdf);
    const QString text = pdfText(pdf);
    for (const char* whole : {"Helena Prado, astróloga", "São Paulo - SP", "helena.prado@example.com"})
      EXPECT_TRUE(text.contains(whole)) << technique << ": " << whole << "\n" << text.left(600).toStdString();
    const std::vector<PrintedWord> words = pdfWords(pdf);
    const PrintedWord* tel = findWord(words, "Tel.");
    ASSERT_TRUE(tel) << technique;
    if (std::string(technique) == "return") {
      // The zone's "W" on the line of "Tel.".
      const PrintedWord* west = nullptr;
      for (const PrintedWord& w : words)
        if (w.text == "W" && std::fabs(w.box.center().y() - tel->box.center().y()) < tel->box.height()) west = &w;
      ASSERT_TRUE(west);
      EXPECT_LT(west->box.right() + 4, tel->box.left()) << "the zone runs into the right block";
    }
    // Between the name's ink and the date's a blank row of pixels.
    const PrintedWord* name = findWord(words, "Pyrgos");
    const PrintedWord* date = findWord(words, "15.Mar.1985");
    ASSERT_TRUE(name && date) << technique;
    const int dpi = 200;
    const QImage image = pdfImage(pdf, 1, dpi);
    ASSERT_FALSE(image.isNull());
    auto px = [&](double points) { return static_cast<int>(points * dpi / 72); };
    auto blankRow = [&](int y) {
      for (int x = px(date->box.left()); x < px(name->box.right()); ++x)
        if (dark(image.pixel(x, y))) return false;
      return true;
    };
    // Below the middle of the name's line, a blank row with the date's ink further down.
    bool parted = false;
    for (int y = px(name->box.center().y()); y < px(date->box.bottom()) && !parted; ++y)
      if (blankRow(y))
        for (int below = y + 1; below < px(date->box.bottom()) && !parted; ++below) parted = !blankRow(below);
    EXPECT_TRUE(parted) << technique << ": the name's descenders touch the date line";
  }
}

TEST(PageFrame, PortraitAndLandscapeBlocks) {
  tAreaImpressao area;
  area.left = 100;
  area.top = 50;
  area.rightEdge = 10100;
  area.bottomEdge = 14050;
  area.printableWidth = 10000;
  area.printableHeight = 14000;
  const PageFrame portrait = pageFrame(area, false, 3);
  EXPECT_EQ(portrait.headerLeft.y2 - area.top, 672);  // 4.80 % of the height
  EXPECT_EQ(portrait.titleBand.height(), 336);        // 2.40 %
  EXPECT_EQ(portrait.headerRight.x1, area.rightEdge - 2700);
  EXPECT_EQ(portrait.headerLeft.x2, area.left + 3620);
  EXPECT_EQ(portrait.headerMiddle.x1, portrait.headerLeft.x2 + 30);
  EXPECT_EQ(portrait.lines, (std::array<int, 3>{50, 274, 498}));
  const PageFrame landscape = pageFrame(area, true, 2);
  EXPECT_EQ(landscape.headerLeft.y2 - area.top, 826);  // 5.90 %
  EXPECT_EQ(landscape.titleBand.height(), 364);        // 2.60 %
  EXPECT_EQ(landscape.headerRight.x1, area.rightEdge - 2000);
  EXPECT_EQ(landscape.lines[1], landscape.lines[2]);  // two header lines
}

TEST_F(Print, TableLabelsSayWhatTheCellsHold) {
  // The comparison's inter-aspect square holds person 1's bodies down the side: person 1's name
  // runs down beside the rows (the only name set on its side), the partner's over the columns.
  const fs::path comparison = path("comparison.pdf");
  ASSERT_EQ(run({"--name", "Ana Primeira", "--technique", "synastry", "--page", "33", "--partner-date", "01.01.1980",
                 "--partner-name", "Bruno Segundo", "--pdf", comparison.string()}),
            0);
  keep(comparison);
  QStringList upright, sideways;
  const QString words = QString::fromUtf8(poppler("pdftotext", {"-bbox", QString::fromStdString(comparison.string()), "-"}));
  const QRegularExpression word(R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]+)<)re");
  for (auto m = word.globalMatch(words); m.hasNext();) {
    const auto w = m.next();
    const double width = w.captured(3).toDouble() - w.captured(1).toDouble();
    const double height = w.captured(4).toDouble() - w.captured(2).toDouble();
    (height > 1.5 * width ? sideways : upright) << w.captured(5);
  }
  EXPECT_TRUE(sideways.contains("Primeira")) << sideways.join(' ').toStdString();
  EXPECT_FALSE(sideways.contains("Segundo")) << sideways.join(' ').toStdString();
  EXPECT_TRUE(upright.contains("Segundo"));

  // The primary directions as the screen lists them: significator, aspect, promissor, headed.
  const fs::path primary = path("primary.pdf");
  ASSERT_EQ(run({"--technique", "primary", "--pdf", primary.string()}), 0);
  EXPECT_TRUE(pdfText(primary).contains(QRegularExpression(R"(Sig\.\s+Asp\.\s+Prom\.\s+Arco)"))) << pdfText(primary).left(2000).toStdString();
}

TEST_F(Print, Refusals) {
  std::string err;
  EXPECT_EQ(run({"--technique", "natal"}, &err), 2);
  EXPECT_NE(err.find("--pdf"), std::string::npos);
  EXPECT_EQ(run({"--technique", "natal", "--page", "33", "--pdf", path("x.pdf").string()}, &err), 2);
  EXPECT_EQ(run({"--technique", "return", "--param", "2", "--page", "21", "--pdf", path("x.pdf").string()}, &err), 2);
  EXPECT_EQ(run({"--display-mode", "3", "--pdf", path("x.pdf").string()}, &err), 2);
  EXPECT_EQ(run({"--pdf", path("no/such/folder/x.pdf").string()}, &err), 1);
}

TEST(PrintedChartPage, TheWheelAndTheGridFollowThePageNotTheDisplayMode) {
  // Only returns, the partner and the synodic, diurnal and Fatum charts print as bi-wheels, and
  // only in the display modes 1 and 2; the harmonic chart and the composite stay single wheels.
  const struct {
    int code, mode, kind;
  } cases[] = {{1, 1, 1}, {3, 1, 2}, {3, 2, 2}, {20, 0, 1}, {20, 1, 12}, {30, 2, 12},
               {31, 1, 1}, {32, 2, 1}, {35, 1, 1}, {67, 1, 12}, {69, 2, 12}, {100, 1, 1}};
  for (const auto& c : cases) EXPECT_EQ(chartPageKind(c.code, c.mode), c.kind) << c.code << " mode " << c.mode;
  // The harmonic chart's grid shows glyphs only: its strengths are the radix's.
  EXPECT_FALSE(shadesAspectCells(3));
  EXPECT_FALSE(shadesAspectCells(55));
  EXPECT_TRUE(shadesAspectCells(1));
}

TEST(PrintedChartPage, ElementScale) {
  std::array<int, 33> weights{};
  for (int b = 1; b <= 12; ++b) weights[static_cast<std::size_t>(b)] = b <= 2 ? 3 : 1;  // total 16
  std::array<int, 8> sums{0, 4, 4, 4, 4, 6, 5, 5};
  EXPECT_EQ(elementScale(weights, sums), 14);  // round(16 x 0.85)
  sums[1] = 13;
  EXPECT_EQ(elementScale(weights, sums), 16);  // a group above round(16 x 0.75)
}

}  // namespace
}  // namespace velorin
