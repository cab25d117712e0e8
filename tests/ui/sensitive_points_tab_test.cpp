// The sensitive points in the main window, offscreen: the "Pontos" tab computes the points at
// midnight of the prediction date and draws their picture (the table, the house systems of the
// settings, the Age Point's dates and the natal wheel) in IMMapa, again on every step of the date.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cmath>

#include "config/ini_store.h"
#include "drawing/sensitive_points_view.h"
#include "technique_tab_fixture.h"
#include "techniques/sensitive_points.h"
#include "ui/image_control.h"
#include "ui/main_window.h"

namespace velorin {
namespace {

class SensitivePointsTab : public velorin::testing::TechniqueTab {
 protected:
  void language(int index) {
    ws->language.initialise(index);
    window->applyLanguage();
  }
  const ChartRecord& natal() { return ws->workspace->natal(); }
  const ChartRecord& slot2() { return ws->workspace->slot(2); }
  QImage picture() { return child<ImageControl>("IMMapa")->image(); }
};

TEST_F(SensitivePointsTab, PointsFollowThePredictionDate) {
  clickTab(kSensitiveTechnique);
  ASSERT_EQ(window->techniqueCode(), kSensitiveTechnique);
  for (const char* name : {"PNMapaG", "IMMapa", "PNDataPrev"}) EXPECT_TRUE(visible(name)) << name;
  EXPECT_FALSE(visible("PNRadical"));
  EXPECT_EQ(ws->workspace->currentSlot(), 2);
  EXPECT_EQ(window->lastWheelType(), 7);

  QImage before;
  for (const char* date : {"+15.03.2015", "+02.11.2031"}) {
    predictOn(date);
    // The points stand at 00:00 of the day, in the natal zone.
    EXPECT_EQ(slot2().birth.timeText, "00:00:00") << date;
    const SensitivePoints& p = window->sensitivePoints();
    const double age = (slot2().jdUT - natal().jdUT) / 365.25;
    EXPECT_NEAR(p.age, age, 1e-9) << date;
    // Six years a house from the Ascendant; its golden-section days lie in that house's years.
    const int house = static_cast<int>(age / 6) % 12 + 1;
    EXPECT_EQ(p.houseCode[kAgePoint], 2 * house) << date;
    const double start = natal().jdUT + std::trunc(age / 6) * 6 * 365.25;
    EXPECT_NEAR(p.balanceJd, start + kBalanceFraction * 6 * 365.25, 1e-6) << date;
    // Slot 2 holds the points as its bodies.
    for (int point = 1; point <= 6; ++point)
      EXPECT_DOUBLE_EQ(slot2().positions.longitude[static_cast<std::size_t>(point)],
                       p.longitude[static_cast<std::size_t>(point)])
          << date << " " << point;
    // The whole picture in the image, drawn again for the new date.
    const QImage image = picture();
    EXPECT_GE(image.width(), sensitivePointsLayout(200).size.width());
    EXPECT_NE(image, before) << date;
    before = image;
  }
  look("sensitive-points-pt");
  language(kGerman);
  look("sensitive-points-de");
  // In the window as laid out, 800 pixels wide, the wheel gives way so that nothing scrolls.
  window->resize(800, 482);
  QApplication::processEvents();
  EXPECT_LE(picture().width(), child<QWidget>("PNMapaG")->width());
  look("sensitive-points-800-de");
}

TEST_F(SensitivePointsTab, HouseSystemsComeFromTheSettings) {
  IniStore ini;
  ASSERT_TRUE(ini.load(ws->paths.settingsFile()));
  ini.writeInt("Técnica", "SCProLuna", 2);
  ini.writeInt("Técnica", "SCAgePoint", 14);
  ASSERT_TRUE(ini.save(ws->paths.settingsFile()));
  clickTab(kSensitiveTechnique);
  const SensitivePoints& p = window->sensitivePoints();
  EXPECT_EQ(p.proLunaHouseSystem, 2);
  EXPECT_EQ(p.agePointHouseSystem, 14);
  // The names the box shows, two digits in the key.
  const struct {
    int language, system;
    const char* name;
  } cases[] = {{kPortugueseBrazil, 2, "Iguais"}, {kPortugueseBrazil, 14, "Signos inteiros"}, {kGerman, 3, "Koch"},
               {kGerman, 14, "Ganzzeichen"}};
  for (const auto& c : cases) {
    language(c.language);
    EXPECT_EQ(houseSystemName(c.system).toStdString(), c.name) << c.system;
  }
  look("sensitive-points-systems-de");
}

}  // namespace
}  // namespace velorin
