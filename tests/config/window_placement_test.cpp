// Where a remembered window goes on the screens there are now, and how its place is kept in the
// settings file.
#include "config/window_placement.h"

#include <gtest/gtest.h>

#include "config/ini_store.h"

namespace velorin {
namespace {

const QRect kLeft(0, 0, 1920, 1050);      // a full-HD screen less its task bar
const QRect kRight(1920, 0, 1280, 1000);  // a second screen to its right

TEST(WindowPlacement, APlaceIsTakenBackOnlyOntoAScreenThatHoldsItsTitleBar) {
  struct Case {
    const char* what;
    QRect saved;
    QList<QRect> screens;
    std::optional<QRect> placed;
  } cases[] = {
      {"on the screen", QRect(100, 80, 900, 640), {kLeft}, QRect(100, 80, 900, 640)},
      {"on the second screen",
       QRect(2000, 50, 900, 640),
       {kLeft, kRight},
       QRect(2000, 50, 900, 640)},
      {"the second screen is gone", QRect(2000, 50, 900, 640), {kLeft}, std::nullopt},
      {"title bar above every screen", QRect(100, -300, 900, 640), {kLeft}, std::nullopt},
      {"larger than its screen: shrunk onto it",
       QRect(1950, 10, 1600, 1200),
       {kLeft, kRight},
       QRect(1920, 0, 1280, 1000)},
      {"partly beyond the right edge: moved in",
       QRect(1700, 100, 900, 640),
       {kLeft},
       QRect(1020, 100, 900, 640)},
      {"no size", QRect(100, 80, 0, 0), {kLeft}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(placementOnScreens(c.saved, c.screens), c.placed) << c.what;
}

TEST(WindowPlacement, EachSetOfScreensKeepsItsOwnPlaceAndDamagedTextIsNone) {
  const QString one = screenSetKey({QRect(0, 0, 1920, 1080)});
  const QString two = screenSetKey({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)});
  EXPECT_EQ(one, "1920x1080+0+0");
  EXPECT_EQ(two, "1920x1080+0+0,1280x1024+1920+0");

  IniStore ini;
  const WindowPlacement alone{QRect(10, 20, 800, 600), false};
  const WindowPlacement beside{QRect(2000, 30, 1000, 700), true};
  writeWindowPlacement(ini, "FormP", one, alone);
  writeWindowPlacement(ini, "FormP", two, beside);
  writeSplitterState(ini, "FormP", "SPResultados", two, QByteArray("\x00\xff state", 8));
  IniStore reread;
  reread.loadText(ini.text());
  EXPECT_EQ(readWindowPlacement(reread, "FormP", one), alone);
  EXPECT_EQ(readWindowPlacement(reread, "FormP", two), beside);
  EXPECT_EQ(readWindowPlacement(reread, "FormB", one), std::nullopt);
  EXPECT_EQ(readSplitterState(reread, "FormP", "SPResultados", two),
            QByteArray("\x00\xff state", 8));
  EXPECT_TRUE(readSplitterState(reread, "FormP", "SPResultados", one).isEmpty());

  for (const char* damaged : {"10,20,800", "10,20,x,600,0", "10,20,0,600,0", ""}) {
    reread.writeString(kWindowsSection, "FormP@" + one.toStdString(), damaged);
    EXPECT_EQ(readWindowPlacement(reread, "FormP", one), std::nullopt) << damaged;
  }
}

}  // namespace
}  // namespace velorin
