/*
 * These tests drive the `render` command and check the pictures it writes: PNG wheels in each
 * colour scheme, a PDF, an SVG with its symbol font embedded, the local-space map and the side
 * panels. They also check the exit codes and messages of refusals. Each test gets its own program
 * folder from ProgramFolder. `run` fixes the birth date and time, so every picture shows the same
 * moment. The last test runs the built executable in a child shell to see its raw standard error.
 */
#include "app/render.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/command_line.h"
#include "app/program_folder_fixture.h"
#include "drawing/glyphs.h"
#include "drawing/local_space_map.h"

namespace velorin {
namespace {

class Render : public velorin::testing::ProgramFolder {
 protected:
  // Returns only the exit code. Standard error is handed back when `err` is given, replacing its
  // previous text.
  int run(std::vector<std::string> args, std::string* err = nullptr) {
    args.insert(args.begin(), {"--home", home(), "render", "--date", "15.03.1985", "--time", "14:30:00"});
    std::ostringstream out, error;
    int code = runCommandLine(args, out, error);
    if (err) *err = error.str();
    return code;
  }
};

TEST_F(Render, PngOfTheWheelInEveryShippedScheme) {
  for (const char* scheme : {"Mandala", "Cinza Base", "Elementos", "Arco-Íris", "Aurora", "Tubo",
                             "Tubo dos Signos", "Gomos", "Gomos dos Signos", "Papel Clássico"}) {
    // The same file is overwritten for each scheme and read back right after.
    const std::string file = path("wheel.png").string();
    std::string err;
    ASSERT_EQ(run({"--scheme", scheme, "--size", "300", "--png", file}, &err), 0) << scheme << ": " << err;
    QImage image(QString::fromStdString(file));
    ASSERT_EQ(image.size(), QSize(300, 300)) << scheme;
    // Something was drawn: the band's colours differ from the corner's background.
    QColor corner = image.pixelColor(2, 2);
    int differing = 0;
    for (int x = 0; x < 300; x += 7)
      if (image.pixelColor(x, 150) != corner) ++differing;
    EXPECT_GT(differing, 10) << scheme;
  }
}

TEST_F(Render, PdfPage) {
  const std::string file = path("wheel.pdf").string();
  ASSERT_EQ(run({"--pdf", file}), 0);
  QFile pdf(QString::fromStdString(file));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  // A PDF file starts with the five bytes "%PDF-". The size bound checks that more than a bare
  // header was written.
  QByteArray head = pdf.read(5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_GT(pdf.size(), 5000);
}

TEST_F(Render, SvgIsThePngPictureWithItsGlyphFontInside) {
  const std::string svgFile = path("wheel.svg").string(), pngFile = path("wheel.png").string();
  std::string err;
  ASSERT_EQ(run({"--size", "400", "--svg", svgFile}, &err), 0) << err;
  ASSERT_EQ(run({"--size", "400", "--png", pngFile}, &err), 0) << err;
  QFile file(QString::fromStdString(svgFile));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray svg = file.readAll();

  // Well-formed XML whose glyphs are text in the symbol font, and that font's file inline.
  QXmlStreamReader xml(svg);
  int glyphTexts = 0;
  QString style;
  // Walks every start element. It keeps the text of the last style element and counts text
  // elements set in the symbol font.
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"style") style = xml.readElementText();
    else if (xml.name() == u"text" && xml.attributes().value("font-family") == QLatin1String(kFontSymbols)) ++glyphTexts;
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_GT(glyphTexts, 12);  // at least the signs
  // The expected start of an @font-face rule whose source is the TTF file inlined as a base64 data
  // URL.
  const QString head = QStringLiteral("@font-face{font-family:\"%1\";src:url(data:font/ttf;base64,").arg(QLatin1String(kFontSymbols));
  const qsizetype from = style.indexOf(head);
  ASSERT_GE(from, 0) << style.left(200).toStdString();
  const qsizetype start = from + head.size();
  // The base64 runs from the end of that rule's start to the next ')'. Once decoded, it must match
  // the font file byte for byte.
  const QByteArray embedded = QByteArray::fromBase64(style.mid(start, style.indexOf(u')', start) - start).toLatin1());
  QFile font(glyphFontFile(QString::fromStdString(path("_ARQ").string()), kFontSymbols));
  ASSERT_TRUE(font.open(QIODevice::ReadOnly));
  EXPECT_EQ(embedded, font.readAll());

  // Drawn back, it is the PNG's picture: few pixels differ beyond the smoothing of edges.
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  const QImage png(QString::fromStdString(pngFile));
  // Filled white first because a new QImage's pixels are not initialised.
  QImage drawn(png.size(), QImage::Format_RGB32);
  drawn.fill(Qt::white);
  {
    QPainter painter(&drawn);
    renderer.render(&painter);
  }
  // Setting VELORIN_LOOK to a folder saves the redrawn SVG there for a look by eye.
  if (const char* folder = std::getenv("VELORIN_LOOK")) drawn.save(QString(folder) + "/wheel-svg.png");
  int differing = 0;
  for (int y = 0; y < png.height(); ++y)
    for (int x = 0; x < png.width(); ++x) {
      const QRgb a = png.pixel(x, y), b = drawn.pixel(x, y);
      // A pixel counts as differing when its red, green and blue differences sum above 96 out of
      // 765. At 400 × 400, fewer than 8000 of the 160000 pixels (5%) may differ.
      if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 96) ++differing;
    }
  EXPECT_LT(differing, png.width() * png.height() / 20) << differing;
}

TEST_F(Render, RefusalsAndFailures) {
  std::string err;
  // Refused arguments exit with 2, and a file that cannot be written exits with 1, as the last two
  // runs show.
  EXPECT_EQ(run({"--scheme", "Nenhum", "--png", path("x.png").string()}, &err), 2);
  EXPECT_EQ(err, "unknown scheme: Nenhum\n");
  // Two outputs at once are refused. Only the second run's message is checked, since each run
  // replaces `err`.
  EXPECT_EQ(run({"--png", path("x.png").string(), "--pdf", path("x.pdf").string()}, &err), 2);
  EXPECT_EQ(run({"--svg", path("x.svg").string(), "--png", path("x.png").string()}, &err), 2);
  EXPECT_EQ(err, "render needs one of --png FILE, --svg FILE or --pdf FILE\n");
  EXPECT_EQ(run({"--panels", "--svg", path("x.svg").string()}, &err), 2);
  EXPECT_EQ(err, "render --panels needs --png FILE\n");
  // An unknown scheme is refused before anything is written, so no SVG file is left behind.
  EXPECT_EQ(run({"--scheme", "Nenhum", "--svg", path("x.svg").string()}, &err), 2);
  EXPECT_FALSE(std::filesystem::exists(path("x.svg")));
  // Size 12 is refused, while 200, 300, 400 and 720 pass in other tests.
  EXPECT_EQ(run({"--size", "12", "--png", path("x.png").string()}, &err), 2);
  EXPECT_EQ(err, "invalid size: 12\n");
  EXPECT_EQ(run({"--png", path("no/such/folder/x.png").string()}, &err), 1);
  EXPECT_EQ(run({"--svg", path("no/such/folder/x.svg").string()}, &err), 1);
  // The message ends with the system's error text for the failed write.
  EXPECT_EQ(err, "velorin: cannot write " + path("no/such/folder/x.svg").string() + ": No such file or directory\n");
}

TEST_F(Render, LocalSpaceMap) {
  const std::string file = path("map.png").string();
  std::string err;
  ASSERT_EQ(run({"--technique", "local-space", "--map", "--size", "720", "--png", file}, &err), 0) << err;
  const QImage map(QString::fromStdString(file));
  // A width of 720 gives 2 pixels per degree, so the map is 360 pixels high.
  ASSERT_EQ(map.size(), QSize(720, 360));
  // The birth place (23.55° S, 46.63° W) is marked in red where the plate carrée puts it.
  const QColor home = map.pixelColor(static_cast<int>((180 - 46.63) * 2), static_cast<int>((90 + 23.55) * 2));
  EXPECT_GT(home.red(), 150);
  EXPECT_LT(home.green(), 80);
  // `--map` is refused with any other technique.
  EXPECT_EQ(run({"--technique", "natal", "--map", "--png", file}, &err), 2);
  EXPECT_EQ(err, "render --map goes with --technique local-space and --png FILE\n");
}

TEST(LocalSpaceMapLines, GreatCirclesFromThePlace) {
  // Due East along the equator; due North over the pole; half a circle ends at the antipode.
  const auto east = greatCircle(0, 10, 90, 180);
  EXPECT_NEAR(east[90].x(), 100, 1e-9);
  EXPECT_NEAR(east[90].y(), 0, 1e-9);
  const auto north = greatCircle(50, 10, 0, 180);
  EXPECT_NEAR(north[40].y(), 90, 1e-9);
  // Twenty degrees past the pole the longitude is 10 + 180 = 190, which is written as -170.
  EXPECT_NEAR(north[60].x(), -170, 1e-9);  // over the pole, down the other side
  // After 180 steps the path reaches the antipode of (−23.55, −46.63), which is (23.55, 133.37).
  const auto any = greatCircle(-23.55, -46.63, 73, 180);
  EXPECT_NEAR(any.back().y(), 23.55, 1e-9);
  EXPECT_NEAR(any.back().x(), 133.37, 1e-9);
}

TEST_F(Render, TechniqueCodes) {
  struct Case {
    const char* code;
    int exit;
    const char* error;
  };
  // Techniques are accepted by number or name. 99 is not available yet, 62 has no picture, and
  // "horary" is refused as unknown, without any reason given.
  const Case cases[] = {
      {"1", 0, ""},
      {"natal", 0, ""},
      {"99", 2, "invalid technique: 99 (not available yet)\n"},
      {"62", 2, "invalid technique: 62 (its picture is not available yet)\n"},  // rectification: no picture
      {"60", 0, ""},
      {"harmonic", 0, ""},
      {"72", 0, ""},
      {"slow-transits", 0, ""},
      {"horary", 2, "invalid technique: horary\n"},
  };
  for (const Case& c : cases) {
    std::string err;
    // Each technique writes its own file named after its code, so the pictures can be compared
    // afterwards. `--at` gives the date the transit wheels are drawn for.
    EXPECT_EQ(run({"--technique", c.code, "--size", "200", "--at", "01.06.2027", "--png",
                   path(std::string("t") + c.code + ".png").string()}, &err), c.exit) << c.code;
    EXPECT_EQ(err, c.error) << c.code;
  }
  // The transit wheels are pictures of their own: the daily bi-wheel and the path rings.
  const QImage natal(QString::fromStdString(path("t1.png").string()));
  EXPECT_NE(QImage(QString::fromStdString(path("t72.png").string())), natal);
  EXPECT_NE(QImage(QString::fromStdString(path("tslow-transits.png").string())), natal);
  // The harmonic chart is a wheel of its own.
  EXPECT_NE(QImage(QString::fromStdString(path("tharmonic.png").string())), natal);
}

// The number of pixels in a rectangle that differ from the window grey around the pictures.
int inkIn(const QImage& image, const QRect& r) {
  int n = 0;
  // Every second pixel is sampled in each direction, so a fully drawn rectangle counts about width
  // × height / 4. The caller asks for more than half of that.
  for (int y = r.top(); y <= r.bottom(); y += 2)
    for (int x = r.left(); x <= r.right(); x += 2)
      if (image.pixel(x, y) != qRgb(0xC0, 0xC0, 0xC0)) ++n;
  return n;
}

TEST_F(Render, PanelsBesideTheWheelInTheChosenLanguage) {
  // The fixture copies only _CFG, _ARQ and _ZOD, so the language files are copied in here.
  std::filesystem::copy(std::filesystem::path(VELORIN_PROGRAM_DIR) / "_LNG", path("_LNG"));
  // The rectangles and picture size the layout gives for a 440-pixel wheel, which each written
  // picture must match.
  const PanelsLayout layout = panelsLayout(440);  // the shipped layout's wheel
  QImage pictures[2];
  const char* languages[2] = {"0", "6"};
  for (int i = 0; i < 2; ++i) {
    const std::string file = path("panels.png").string();
    std::string err;
    ASSERT_EQ(run({"--panels", "--language", languages[i], "--png", file}, &err), 0) << err;
    pictures[i] = QImage(QString::fromStdString(file));
    ASSERT_EQ(pictures[i].size(), layout.size);
  }
  const QImage& image = pictures[0];
  // Every region is drawn over, and the gaps between them stay the window's grey.
  for (const QRect& r : {layout.wheel, layout.houses, layout.coordinates, layout.aspects})
    EXPECT_GT(inkIn(image, r), r.width() * r.height() / 4 / 2) << r.x() << "," << r.y();
  // A 4-pixel-wide strip starting 2 pixels right of the wheel, and one right of the coordinates
  // panel, must show no ink at all.
  EXPECT_EQ(inkIn(image, QRect(layout.wheel.right() + 2, 0, 4, layout.size.height())), 0);
  EXPECT_EQ(inkIn(image, QRect(layout.coordinates.right() + 2, 0, 4, layout.size.height())), 0);
  // The language changes the texts ("Longitude", "Länge") and not the wheel, but for the
  // modalities' initials over the element bars in its lower left corner.
  const QRect header(layout.coordinates.topLeft(), QSize(layout.coordinates.width(), layout.rowHeight));
  EXPECT_NE(pictures[0].copy(header), pictures[1].copy(header));
  QImage wheels[2] = {pictures[0].copy(layout.wheel), pictures[1].copy(layout.wheel)};
  for (QImage& wheel : wheels) {
    QPainter painter(&wheel);
    // Blacks out the 90 × 90 lower-left corner, where the modality initials change with the
    // language, so the rest of the wheels can be compared exactly.
    painter.fillRect(QRect(0, wheel.height() - 90, 90, 90), Qt::black);
  }
  EXPECT_EQ(wheels[0], wheels[1]);

  std::string err;
  EXPECT_EQ(run({"--panels", "--pdf", path("p.pdf").string()}, &err), 2);
  EXPECT_EQ(err, "render --panels needs --png FILE\n");
  // Languages 0 and 6 are accepted above, while 7 is refused.
  EXPECT_EQ(run({"--panels", "--language", "7", "--png", path("p.png").string()}, &err), 2);
  EXPECT_EQ(err, "invalid language: 7\n");
}

// Without XDG_RUNTIME_DIR a drawing command's refusal is the only line on standard error: no
// warning of the toolkit comes before it.
TEST_F(Render, ARefusalIsTheOnlyLineWithoutARuntimeFolder) {
  // The shell removes XDG_RUNTIME_DIR for the child process only, and 2>&1 merges standard error
  // into the captured output.
  const std::string command =
      "env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen '" VELORIN_EXECUTABLE "' --home '" +
      home() + "' render --png '" + path("x.png").string() + "' --date garbage 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  // WEXITSTATUS takes the child's exit code from the status that pclose returns.
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(output, "invalid date: garbage\n");
}

}  // namespace
}  // namespace velorin
