// The workstation as a whole process, headless, in a program folder of its own.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QImage>
#include <QSet>
#include <filesystem>

#include "config/ini_store.h"
#include "program_home.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

class Workstation : public ::testing::Test {
 protected:
  fs::path home() const { return program.path(); }

  struct Run {
    int code;
    QString out, err;
  };
  Run start(QStringList extra = {}, const QString& scale = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (!scale.isEmpty()) env.insert("QT_SCALE_FACTOR", scale);
    p.setProcessEnvironment(env);
    p.start(VELORIN_EXECUTABLE, QStringList{"--home", QString::fromStdString(home().string())} + extra);
    EXPECT_TRUE(p.waitForFinished(20000)) << "the workstation did not end";
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
  }

  ProgramHome program;
};

TEST_F(Workstation, HeadlessItStartsShowsTheChartAndShutsDown) {
  Run r = start();
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.startsWith("velorin: started in ")) << r.out.toStdString();
  // The settings file was made, and the shut-down wrote the desktop into it.
  EXPECT_TRUE(fs::exists(home() / "_CFG" / "V0.INI"));
}

TEST_F(Workstation, ScreenshotSavesTheWindowsWithTheStartUpChart) {
  const QString file = QString::fromStdString((home() / "screen.png").string());
  Run r = start({"--screenshot", file});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  QImage shot(file);
  ASSERT_FALSE(shot.isNull());
  EXPECT_GE(shot.width(), 800);
  // The launcher's bar on top (its grey gradient, light at the top), the main window below.
  EXPECT_GE(shot.height(), 64 + 400);
  const QColor top = shot.pixelColor(2, 2), bottom = shot.pixelColor(2, 58);
  EXPECT_EQ(top.red(), top.blue());
  EXPECT_GT(top.red(), bottom.red() + 60);
  // The wheel is drawn: the image holds many colours, not a blank form.
  QSet<QRgb> colours;
  for (int y = 0; y < shot.height(); y += 7)
    for (int x = 0; x < shot.width(); x += 7) colours.insert(shot.pixel(x, y));
  EXPECT_GT(colours.size(), 40);

  // A file that cannot be written is an error.
  Run bad = start({"--screenshot", "/nonexistent-folder/screen.png"});
  EXPECT_EQ(bad.code, 1);
}

// On a screen scaled by half as much again the picture has every device pixel: half as large
// again each way, and the windows fill it to the right and bottom edges (not a copy shrunk into
// its top-left two thirds on the grey ground).
TEST_F(Workstation, AScaledScreenshotKeepsEveryDevicePixel) {
  const QString plain = QString::fromStdString((home() / "plain.png").string());
  const QString scaled = QString::fromStdString((home() / "scaled.png").string());
  ASSERT_EQ(start({"--screenshot", plain}).code, 0);
  Run r = start({"--screenshot", scaled}, "1.5");
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QImage one(plain), big(scaled);
  ASSERT_FALSE(one.isNull());
  ASSERT_FALSE(big.isNull());
  EXPECT_NEAR(big.width(), one.width() * 1.5, 3);
  EXPECT_NEAR(big.height(), one.height() * 1.5, 6);
  // The last third each way is drawn, not the ground it lies on.
  QSet<QRgb> colours;
  for (int y = big.height() * 2 / 3; y < big.height(); y += 3)
    for (int x = big.width() * 2 / 3; x < big.width(); x += 3) colours.insert(big.pixel(x, y));
  EXPECT_GT(colours.size(), 20);
}

TEST_F(Workstation, TheLastChartOfOneRunIsTheStartUpChartOfTheNext) {
  const std::string settings = (home() / "_CFG" / "V0.INI").string();
  // First run, "MapaInicial" 1: the chart of now at the default place, saved at shut-down.
  ASSERT_EQ(start().code, 0);
  IniStore ini;
  ASSERT_TRUE(ini.load(settings));
  const std::string name = ini.readString("Último Mapa", "Nome", "");
  const std::string date = ini.readString("Último Mapa", "Data", "");
  const std::string time = ini.readString("Último Mapa", "Hora", "");
  ASSERT_FALSE(name.empty());
  // Second run with "MapaInicial" 3 and another default chart: the last chart again, which the
  // shut-down writes back unchanged.
  ini.writeInt("Display", "MapaInicial", 3);
  ini.writeString("Mapa Padrão", "Nome", "Outro Padrão");
  ini.writeString("Mapa Padrão", "Data", "+01.01.1950");
  ASSERT_TRUE(ini.save(settings));
  Run r = start({"--screenshot", QString::fromStdString((home() / "shot.png").string())});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  IniStore after;
  ASSERT_TRUE(after.load(settings));
  EXPECT_EQ(after.readString("Último Mapa", "Nome", ""), name);
  EXPECT_EQ(after.readString("Último Mapa", "Data", ""), date);
  EXPECT_EQ(after.readString("Último Mapa", "Hora", ""), time);
}

TEST_F(Workstation, AFailedStartEndsWithTheMessage) {
  fs::remove(home() / "_CFG" / "V0Def.INI");
  Run r = start();
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("Impossível iniciar o Velorin Brisel!")) << r.err.toStdString();
}

}  // namespace
}  // namespace velorin
