// The clocks of a chart's place from the built atlas: which city's zone history a chart's place
// name and coordinates find, and the zones those clocks keep through the years.
#include "data/place_zone.h"

#include <gtest/gtest.h>

#include "data/atlas.h"
#include "foundations/calendar.h"

namespace velorin {
namespace {

class PlaceZone : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(atlas.open(VELORIN_BUILD_PROGRAM_DIR "_ATP/")) << atlas.lastError().toStdString();
  }
  Atlas atlas;
};

TEST_F(PlaceZone, ThePlaceNameAtItsCoordinatesElseTheNearestCity) {
  const struct {
    const char* place;
    double latitude, longitudeWest;
    const char* zone;
  } cases[] = {
      {"São Paulo", -23.55, 46.6333, "America/Sao_Paulo"},
      {"sao paulo", -23.55, 46.6333, "America/Sao_Paulo"},
      // A place the atlas lacks, a few kilometres out of town.
      {"Fazenda Boa Vista", -23.70, 46.80, "America/Sao_Paulo"},
      // A name whose coordinates are elsewhere: the coordinates decide.
      {"Lisboa", -23.55, 46.6333, "America/Sao_Paulo"},
      {"São Paulo", 38.72, 9.14, "Europe/Lisbon"},
      // The open ocean: no city near, the chart's own zone stays.
      {"", 0.0, 30.0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ianaZoneOfPlace(atlas, c.place, c.latitude, c.longitudeWest).toStdString(), c.zone)
        << c.place << " " << c.latitude;
}

TEST_F(PlaceZone, TheClocksOfAChartKeepTheZoneInForceAtEachDate) {
  BirthData chart;
  chart.place = "São Paulo";
  chart.dateText = "+15.12.1985";
  chart.timeText = "14:00:00";
  chart.zoneText = "02.00 W";
  chart.daylightSaving = true;
  chart.latitudeText = "23.33.00 S";
  chart.longitudeText = "046.38.00 W";
  const PlaceClock clock = placeClockOf(&atlas, chart);
  ASSERT_TRUE(clock.followsHistory());
  EXPECT_EQ(clock.zoneName(), "America/Sao_Paulo");
  EXPECT_EQ(clock.atLocal("+13.12.2026", "14:00:00"), (ClockZone{"03.00 W", false}));
  EXPECT_EQ(clock.atLocal("+15.12.1988", "00:00:00"), (ClockZone{"02.00 W", true}));
  EXPECT_EQ(clock.atLocal("+15.07.1988", "00:00:00"), (ClockZone{"03.00 W", false}));
  // A list across the end of summer time (29 January 1989 at midnight, 02:00 UT): each
  // instant on the clocks of its day, two hours apart in UT and one on the clocks.
  const double end = julianDayOf("+29.01.1989", "02:00:00", "00.00 GMT");
  EXPECT_EQ(clock.moment("dH", end - 1.0 / 24), "+28.01.1989|23:00:00");
  EXPECT_EQ(clock.moment("dH", end + 1.0 / 24), "+29.01.1989|00:00:00");

  // Without an atlas, at a place it lacks, or with a zone typed by hand (not the one in force
  // at the birth), the clocks keep the chart's zone at every date.
  BirthData atSea = chart;
  atSea.place.clear();
  atSea.latitudeText = "00.00.00 N";
  atSea.longitudeText = "030.00.00 W";
  BirthData typed = chart;
  typed.zoneText = "03.00 W";
  typed.daylightSaving = false;
  for (const BirthData* c : {&chart, &atSea, &typed}) {
    const PlaceClock fixed = placeClockOf(c == &chart ? nullptr : &atlas, *c);
    EXPECT_FALSE(fixed.followsHistory()) << c->zoneText;
    EXPECT_EQ(fixed.atLocal("+13.12.2026", "14:00:00"),
              (ClockZone{c->zoneText, c->daylightSaving}));
    EXPECT_EQ(fixed.atLocal("+15.12.1988", "14:00:00"),
              (ClockZone{c->zoneText, c->daylightSaving}));
    EXPECT_EQ(fixed.zoneName(), c->zoneText);
  }
}

}  // namespace
}  // namespace velorin
