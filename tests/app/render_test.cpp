#include "app/render.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <sstream>

#include "app/command_line.h"
#include "app/program_folder_fixture.h"

namespace velorin {
namespace {

class Render : public velorin::testing::ProgramFolder {
 protected:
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
  QByteArray head = pdf.read(5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_GT(pdf.size(), 5000);
}

TEST_F(Render, RefusalsAndFailures) {
  std::string err;
  EXPECT_EQ(run({"--scheme", "Nenhum", "--png", path("x.png").string()}, &err), 2);
  EXPECT_EQ(err, "unknown scheme: Nenhum\n");
  EXPECT_EQ(run({"--png", path("x.png").string(), "--pdf", path("x.pdf").string()}, &err), 2);
  EXPECT_EQ(run({"--size", "12", "--png", path("x.png").string()}, &err), 2);
  EXPECT_EQ(err, "invalid size: 12\n");
  EXPECT_EQ(run({"--png", path("no/such/folder/x.png").string()}, &err), 1);
}

}  // namespace
}  // namespace velorin
