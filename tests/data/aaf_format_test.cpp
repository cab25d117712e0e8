// AAF exchange files: what the writer puts out comes back whole, records of other programs are
// read with their own conventions, and broken records are refused by line with the rest kept.
#include "data/aaf_format.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundations/calendar.h"
#include "foundations/text.h"

namespace velorin {
namespace {

ImportedChart chart(const char* name, const char* place, const char* date, const char* time,
                    const char* zone, bool dst, double lat, double lon, bool gregorian = true,
                    const char* comments = "") {
  ImportedChart c;
  c.name = name;
  c.place = place;
  c.dateText = date;
  c.timeText = time;
  c.zoneText = zone;
  c.daylightSaving = dst;
  c.latitude = lat;
  c.longitude = lon;
  c.gregorian = gregorian;
  c.comments = comments;
  return c;
}

// Charts that test the format's corners: names and places with commas, quotes and accents,
// Julian-calendar dates, years before Christ, half-hour and odd-minute zones, daylight saving,
// notes over several lines (one starting with "#"), the four quadrants of the globe.
std::vector<ImportedChart> sampleCharts() {
  return {
      chart("Maria da Silva", "São Paulo, SP", "+15.03.1985", "14:30:00", "02.00 W", true,
            -(23 + 33 / 60.0), 46 + 38 / 60.0 + 10 / 3600.0, true, "Obs: parto normal"),
      chart("Ferber, Tobias", "Kandel/Pfalz", "+27.09.1970", "11:04:07", "01.00 E", false,
            49 + 5 / 60.0, -(8 + 11 / 60.0)),
      chart("D'Ávila, José, Jr.", "Lisboa", "+01.01.1900", "00:00:00", "00.37 W", false,
            38 + 43 / 60.0, 9 + 8 / 60.0, true, "first line\n#second line, with a comma\n\nlast"),
      chart("\"Zé\" Müller,Ørsted", "Zürich", "+29.02.2000", "23:59:59", "00.00 GMT", false, 47.375,
            -8.5),
      chart("Newton", "Woolsthorpe", "+04.01.1643", "01:38:00", "00.01 E", false, 52.8, 0.65,
            false),
      chart("Júlio César", "Roma", "-15.03.0044", "11:00:00", "00.50 E", false, 41.9, -12.5, false),
      chart("Calcutá", "Kolkata", "+15.08.1947", "00:00:00", "05.30 E", false, 22.5725, -88.3639),
      chart("Kathmandu", "Nepal", "+01.06.1990", "06:15:30", "05.45 E", false, 27.7, -85.3),
      chart("Rio antigo", "Rio de Janeiro", "+10.05.1890", "08:00:00", "02.53 W", false, -22.9,
            43.2),
      chart("Auckland", "NZ", "+01.01.2020", "12:00:00", "13.00 E", true, -36.85, -174.7633),
  };
}

TEST(AafFormat, ExportThenImportGivesEveryChartBack) {
  const std::vector<ImportedChart> charts = sampleCharts();
  const ExchangeFile back = readAaf(writeAaf(charts));
  ASSERT_EQ(back.records.size(), charts.size());
  ASSERT_EQ(back.refused(), 0) << back.records[0].error;
  for (std::size_t i = 0; i < charts.size(); ++i) {
    const ImportedChart& a = charts[i];
    const ImportedChart& b = *back.records[i].chart;
    SCOPED_TRACE(a.name);
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.place, a.place);
    EXPECT_EQ(b.dateText, a.dateText);
    EXPECT_EQ(b.timeText, a.timeText);
    EXPECT_EQ(b.zoneText, a.zoneText);
    EXPECT_EQ(b.daylightSaving, a.daylightSaving);
    EXPECT_EQ(b.gregorian, a.gregorian);
    EXPECT_NEAR(b.latitude, a.latitude, 0.5 / 3600);
    EXPECT_NEAR(b.longitude, a.longitude, 0.5 / 3600);
    EXPECT_EQ(b.comments, a.comments);
  }
}

TEST(AafFormat, ReadsRecordsOfOtherPrograms) {
  // Zone without minutes, no Julian day; local mean time with seconds and a letter for the
  // daylight field; summer time as hours; a record spread over two lines; comments "#:".
  const std::string text =
      "#: a collection\n"
      "#A93:Ferber,Tobias,m,27.9.1970,11:04,Kandel/Pfalz,D\n"
      "#B93:*,49n05,8e11,1he,0\n"
      "#ZNAM:CET\n"
      "#COM:Programmer\n"
      "\n"
      "#A93:Cezanne,Paul,m,19.1.1839,1:00,Aix-En-Provence,F\n"
      "#B93:2392758.526528,43n31,5e27,0e21:48,m\n"
      "#A93:Garms,Martin,m,11.10.1958,\n"
      "  1.10,Brilon-Wald, D\n"
      "#B93: *,51n21,9e35,1he00,1\n";
  const ExchangeFile f = readAaf(text);
  ASSERT_EQ(f.records.size(), 3u);
  ASSERT_EQ(f.refused(), 0) << f.records[1].error << f.records[2].error;
  const ImportedChart& ferber = *f.records[0].chart;
  EXPECT_EQ(ferber.name, "Ferber, Tobias");
  EXPECT_EQ(ferber.place, "Kandel/Pfalz, D");
  EXPECT_EQ(ferber.dateText, "+27.09.1970");
  EXPECT_EQ(ferber.timeText, "11:04:00");
  EXPECT_EQ(ferber.zoneText, "01.00 E");
  EXPECT_NEAR(ferber.latitude, 49 + 5 / 60.0, 1e-9);
  EXPECT_NEAR(ferber.longitude, -(8 + 11 / 60.0), 1e-9);
  EXPECT_EQ(ferber.comments, "Programmer");
  EXPECT_EQ(f.records[0].line, 2);
  // The Julian day holds the seconds the written time lacks; the zone is kept to the minute.
  const ImportedChart& cezanne = *f.records[1].chart;
  EXPECT_EQ(cezanne.dateText, "+19.01.1839");
  EXPECT_EQ(cezanne.timeText.substr(0, 5), "01:00");
  EXPECT_EQ(cezanne.zoneText, "00.22 E");
  EXPECT_FALSE(cezanne.daylightSaving);
  EXPECT_EQ(f.records[1].line, 7);
  const ImportedChart& garms = *f.records[2].chart;
  EXPECT_EQ(garms.timeText, "01:10:00");
  EXPECT_EQ(garms.zoneText, "02.00 E");
  EXPECT_TRUE(garms.daylightSaving);
}

TEST(AafFormat, RefusesBrokenRecordsByLineAndKeepsTheRest) {
  const std::string good = "#A93:Good,*,*,1.2.1990,10:00,Lisboa,P\n#B93:*,38n43,9w08,0hw00,0\n";
  // The Julian day of 1.2.1990 10:00 UT is 2447923.916667.
  struct Case {
    const char* record;
    const char* error;
  };
  const Case cases[] = {
      {"#A93:No time,*,*,1.2.1990\n#B93:*,38n43,9w08,0hw00,0\n", "missing field"},
      {"#A93:Bad date,*,*,31.2.1990,10:00,Lisboa,P\n#B93:*,38n43,9w08,0hw00,0\n", "bad date"},
      {"#A93:Bad day,*,*,1.13.1990,10:00,Lisboa,P\n#B93:*,38n43,9w08,0hw00,0\n", "bad date"},
      {"#A93:Bad time,*,*,1.2.1990,25:00,Lisboa,P\n#B93:*,38n43,9w08,0hw00,0\n", "bad time"},
      {"#A93:Wrong day,*,*,1.2.1990,10:00,Lisboa,P\n#B93:2447923.958333,38n43,9w08,0hw00,0\n",
       "contradicts"},
      {"#A93:Wrong zone,*,*,1.2.1990,10:00,Lisboa,P\n#B93:2447923.916667,38n43,9w08,3hw00,0\n",
       "contradicts"},
      {"#A93:Pole,*,*,1.2.1990,10:00,Lisboa,P\n#B93:*,91n00,9w08,0hw00,0\n", "bad latitude"},
      {"#A93:Far,*,*,1.2.1990,10:00,Lisboa,P\n#B93:*,38n43,181w00,0hw00,0\n", "bad longitude"},
      {"#A93:Zone,*,*,1.2.1990,10:00,Lisboa,P\n#B93:*,38n43,9w08,25hw00,0\n", "bad zone"},
      {"#A93:Nowhere,*,*,1.2.1990,10:00,Atlantis,*\n", "place not found"},
  };
  std::string text = good;
  for (const Case& c : cases) text += c.record;
  text += good;
  const ExchangeFile f = readAaf(text);
  ASSERT_EQ(f.records.size(), std::size(cases) + 2);
  EXPECT_EQ(f.refused(), static_cast<int>(std::size(cases)));
  EXPECT_TRUE(f.records.front().chart && f.records.back().chart);
  EXPECT_EQ(f.charts().size(), 2u);
  int line = 3;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const ExchangeRecord& r = f.records[i + 1];
    SCOPED_TRACE(cases[i].record);
    EXPECT_FALSE(r.chart);
    EXPECT_NE(r.error.find(cases[i].error), std::string::npos) << r.error;
    EXPECT_EQ(r.line, line);
    line += std::string(cases[i].record).find("#B93") == std::string::npos ? 1 : 2;
  }
  // The Julian day that agrees is taken.
  EXPECT_TRUE(readAaf("#A93:Right,*,*,1.2.1990,10:00,L,P\n#B93:2447923.916667,38n43,9w08,0hw00,0\n")
                  .records[0]
                  .chart);
}

TEST(AafFormat, WithoutB93ThePlaceComesFromTheLookup) {
  std::vector<std::string> asked;
  const AafPlaceLookup lookup = [&](const std::string& place, const std::string& country,
                                    const std::string& date, const std::string& time, bool gregorian) {
    asked.push_back(place + "|" + country + "|" + date + "|" + time + (gregorian ? "|g" : "|j"));
    if (place != "Sao Paulo") return std::optional<AafPlace>();
    return std::optional<AafPlace>(AafPlace{-23.55, 46.63, "02.00 W", true});
  };
  const ExchangeFile f = readAaf(
      "#A93:Ana,*,f,15.12.1985,14:00,Sao Paulo,BR\n"
      "#A93:Bia,*,f,15.12.1985,14:00,Atlantis,*\n"
      "#A93:Cida,*,f,15.12.1985,14:00,Sao Paulo,BR\n#B93:*,10n00,20w00,*,*\n",
      lookup);
  ASSERT_EQ(f.records.size(), 3u);
  const ImportedChart& ana = *f.records[0].chart;
  EXPECT_EQ(ana.zoneText, "02.00 W");
  EXPECT_TRUE(ana.daylightSaving);
  EXPECT_DOUBLE_EQ(ana.latitude, -23.55);
  EXPECT_FALSE(f.records[1].chart);
  EXPECT_NE(f.records[1].error.find("Atlantis"), std::string::npos);
  // Coordinates of #B93 stay; only the zone it lacks is looked up.
  const ImportedChart& cida = *f.records[2].chart;
  EXPECT_DOUBLE_EQ(cida.latitude, 10);
  EXPECT_DOUBLE_EQ(cida.longitude, 20);
  EXPECT_EQ(cida.zoneText, "02.00 W");
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], "Sao Paulo|BR|+15.12.1985|14:00:00|g");
}

TEST(AafFormat, Latin1InputIsConverted) {
  const ExchangeFile f = readAaf(
      "#A93:M\xFCller,J\xFCrgen,m,1.5.1960,08:00,K\xF6ln,D\n#B93:*,50n56,6e57,1he00,0\n");
  ASSERT_EQ(f.charts().size(), 1u);
  EXPECT_EQ(f.charts()[0].name, "Müller, Jürgen");
  EXPECT_EQ(f.charts()[0].place, "Köln, D");
  // UTF-8 stays as it is, with or without a byte-order mark.
  EXPECT_EQ(utf8OrLatin1("\xEF\xBB\xBFK\xC3\xB6ln"), "Köln");
  EXPECT_EQ(utf8OrLatin1("K\xC3"), "K\xC3\x83");
}

}  // namespace
}  // namespace velorin
