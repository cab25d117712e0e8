#include "foundations/calendar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundations/domain_texts.h"

namespace velorin {
namespace {

TEST(Calendar, ParseDateInEveryOrder) {
  struct Case {
    int order;
    const char* text;
    int d, m, y;
  };
  const Case cases[] = {
      {1, "+15.03.2000", 15, 3, 2000}, {2, "+03.15.2000", 15, 3, 2000},
      {3, "+2000.03.15", 15, 3, 2000}, {4, "+15.2000.03", 15, 3, 2000},
      {5, "+03.2000.15", 15, 3, 2000}, {6, "+2000.15.03", 15, 3, 2000},
      {1, "15.03.2000", 15, 3, 2000},  {1, "-15.03.0044", 15, 3, -44},
      {1, "+15/03/2000", 15, 3, 2000},
  };
  for (const Case& c : cases) {
    auto date = parseDate(c.order, c.text);
    ASSERT_TRUE(date) << c.order << " " << c.text;
    EXPECT_EQ(date->day, c.d);
    EXPECT_EQ(date->month, c.m);
    EXPECT_EQ(date->year, c.y);
  }
  const std::pair<int, const char*> refused[] = {
      {1, "15.03.200"}, {1, "*15.03.2000"}, {1, "+1503.2000."}, {3, "+15.03.2000"},
      {1, "+15.+3.2000"}, {1, "+15. 3.2000"}, {0, "+15.03.2000"}, {7, "+15.03.2000"}, {1, ""}};
  for (auto [order, text] : refused) EXPECT_FALSE(parseDate(order, text)) << order << " " << text;
}

TEST(Calendar, ValidDateUsesTheCalendarAndTheEphemerisRange) {
  struct Case {
    int d, m, y, calendar;
    bool want;
  };
  const Case cases[] = {
      {29, 2, 1900, kGregorianCalendar, false}, {29, 2, 2000, kGregorianCalendar, true},
      {31, 4, 2001, kGregorianCalendar, false}, {29, 2, 1500, kGregorianCalendar, false},
      {29, 2, 1500, kJulianCalendar, true},     {1, 1, 0, kGregorianCalendar, false},
      {1, 1, -1, kGregorianCalendar, true},     {0, 1, 2000, kGregorianCalendar, false},
      {1, 13, 2000, kGregorianCalendar, false}, {1, 1, 5401, kGregorianCalendar, false},
      {1, 1, -5500, kGregorianCalendar, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(validDate(c.d, c.m, c.y, c.calendar), c.want) << c.d << "." << c.m << "." << c.y;
}

TEST(Calendar, YearBeforeChristIsAstronomicalForTheLibrary) {
  EXPECT_EQ(astronomicalYear(-1), 0);
  EXPECT_EQ(astronomicalYear(-44), -43);
  EXPECT_EQ(historicalYear(0), -1);
  EXPECT_EQ(historicalYear(2000), 2000);
  // 1 January 1 BC (Gregorian) is the day before 1 January AD 1 minus one year of days.
  EXPECT_DOUBLE_EQ(julianDayOf("-01.01.0001"), julianDayAt0h(1, 1, -1));
  EXPECT_DOUBLE_EQ(julianDayAt0h(1, 1, 1) - julianDayAt0h(1, 1, -1), 366);  // year 0 is leap
}

TEST(Calendar, JulianDayOfLocalTimeAndZone) {
  EXPECT_DOUBLE_EQ(julianDayOf("+01.01.2000", "12:00:00", "00.00 GMT"), 2451545.0);
  // 21:00 at three hours West is 0h UT of the next day.
  EXPECT_DOUBLE_EQ(julianDayOf("+01.01.2000", "21:00:00", "03.00 W"), 2451545.5);
  EXPECT_DOUBLE_EQ(julianDayOf("+01.01.2000", "05:30:00", "05.30 E"), 2451544.5);
  EXPECT_DOUBLE_EQ(julianDayOf("01.01.2000"), 2451544.5);
  EXPECT_TRUE(std::isnan(julianDayOf("garbage")));
}

TEST(Calendar, ZonesAndLocalMeanTime) {
  EXPECT_DOUBLE_EQ(zoneHours("03.00 W"), 3);
  EXPECT_DOUBLE_EQ(zoneHours("05.30 E"), -5.5);
  EXPECT_DOUBLE_EQ(zoneHours("00.00 GMT"), 0);
  EXPECT_EQ(zoneFromSigned("+03.00"), "03.00 W");
  EXPECT_EQ(zoneFromSigned("-05.30"), "05.30 E");
  EXPECT_EQ(zoneFromSigned("+00.00"), "00.00 GMT");
  EXPECT_EQ(localMeanZone("046.38.00 W"), "03.07 W");
  EXPECT_EQ(localMeanZone("000.00.00 W"), "00.00 GMT");
  EXPECT_EQ(localMeanZone("139.45.00 E"), "09.19 E");
  const std::pair<const char*, bool> zones[] = {{"03.00 W", true},  {"05.30 E", true},
                                                {"00.00 GMT", true}, {"24.00 W", false},
                                                {"03.60 W", false},  {"3.00 W", false},
                                                {"03.00 X", false},  {"", false}};
  for (auto [text, want] : zones) EXPECT_EQ(validZoneText(text), want) << text;
}

TEST(Calendar, TwelveHourClock) {
  const std::tuple<int, const char*, const char*> toInternal[] = {
      {2, "12:15:00 AM", "00:15:00"}, {2, "12:15:00 PM", "12:15:00"},
      {2, "01:00:00 PM", "13:00:00"}, {2, "11:59:59 am", "11:59:59"},
      {4, "12:30 AM", "00:30:00"},    {1, "17:45:00", "17:45:00"},
  };
  for (auto [format, text, want] : toInternal) EXPECT_EQ(timeToInternal(format, text), want) << text;
  EXPECT_EQ(timeFromInternal(2, "00:15:00"), "12:15:00 AM");
  EXPECT_EQ(timeFromInternal(2, "12:15:00"), "12:15:00 PM");
  EXPECT_EQ(timeFromInternal(2, "13:00:00"), "01:00:00 PM");
  EXPECT_EQ(timeFromInternal(4, "13:00:00"), "01:00 PM");
  EXPECT_EQ(timeFromInternal(1, "13:00:00"), "13:00:00");

  const std::tuple<int, const char*, bool> valid[] = {
      {1, "23:59:59", true},     {1, "24:00:00", false},    {1, "25:10:00", false},
      {1, "12:60:00", false},    {3, "12:00", true},
      {2, "12:15:00 PM", true},  {2, "12:30:00 AM", true},  {2, "13:00:00 PM", false},
      {2, "00:30:00 AM", false}, {2, "11:00:00 XM", false}, {4, "12:59 PM", true},
      {1, "1a:00:00", false},    {2, "AA:00:00 AM", false}, {5, "12:00:00", false}};
  for (auto [format, text, want] : valid) EXPECT_EQ(validTimeText(text, format), want) << text;
}

TEST(Calendar, CalendarMonthsKeepTheDayOrTakeTheMonthsLast) {
  const std::tuple<const char*, int, const char*> cases[] = {
      {"+13.12.2026", 1, "+13.01.2027"},  {"+13.12.2026", 12, "+13.12.2027"},
      {"+31.01.2024", 1, "+29.02.2024"},  {"+31.01.2023", 1, "+28.02.2023"},
      {"+31.03.2026", -1, "+28.02.2026"}, {"+15.01.0001", -1, "-15.12.0001"},
      {"-15.12.0001", 1, "+15.01.0001"},  {"+29.02.2024", -12, "+28.02.2023"},
      {"31.02.2024", 1, ""}};
  for (auto [date, months, want] : cases) EXPECT_EQ(addCalendarMonths(date, months), want) << date << " " << months;
}

TEST(Calendar, TimesReadWithoutTheirSeconds) {
  // What a time field holds after "14:00", "1400" or "9:30" typed into its mask, and the
  // forms typed on the command line; the whole time, or nothing.
  const std::tuple<int, const char*, const char*> cases[] = {
      {1, "14:00", "14:00:00"},       {1, "14:00:__", "14:00:00"},  {1, "1400", "14:00:00"},
      {1, "14:00:00", "14:00:00"},    {1, "143015", "14:30:15"},    {1, "9_:30:__", "09:30:00"},
      {1, "14.00", "14:00:00"},       {2, "02:30:__ PM", "14:30:00"}, {2, "0230 am", "02:30:00"},
      {3, "14:00", "14:00:00"},       {1, "25:00", ""},             {1, "14:__:__", ""},
      {1, "14", ""},                  {1, "140", ""},               {1, "1_:3_:00", "01:03:00"},
      {1, "14::00", ""},              {3, "14:00:00", ""},          {1, "", ""}};
  for (auto [format, text, want] : cases) {
    const auto t = parseTime(format, text);
    const bool valid = t && validTime(t->hours, t->minutes, t->seconds);
    EXPECT_EQ(valid ? clockText(*t) : "", std::string(want)) << format << " " << text;
  }
}

TEST(Calendar, DayOfWeekKeepsTheCivilDay) {
  EXPECT_EQ(dayOfWeek(2451544.5), 7);  // 1 January 2000, 0h UT: Saturday
  EXPECT_EQ(dayOfWeek(2451545.3), 7);  // the same day after noon
  EXPECT_EQ(dayOfWeek(2451545.5), 1);  // Sunday
  EXPECT_EQ(dayOfWeekOfDate("+11.12.2026"), 6);
}

TEST(Calendar, DayNumbersAndCounts) {
  EXPECT_EQ(dayNumber(1, 1, 2000), 2451545);
  EXPECT_EQ(dayCount(31, 12, 1899), 0);
  CivilDate d = dateOfDayCount(dayCount(15, 3, 2000));
  EXPECT_EQ(d.day, 15);
  EXPECT_EQ(d.month, 3);
  EXPECT_EQ(d.year, 2000);
  ClockTime t = splitHours(13.5 + 15.0 / 3600);
  EXPECT_EQ(t.hours, 13);
  EXPECT_EQ(t.minutes, 30);
  EXPECT_EQ(t.seconds, 15);
}

TEST(Calendar, DateOrdersRoundTrip) {
  for (int order = 1; order <= 6; ++order) {
    std::string user = dateFromInternal(order, "-15.03.0044");
    EXPECT_EQ(dateToInternal(order, user), "+15.03.0044") << order << " " << user;
  }
  EXPECT_EQ(dateFromInternal(2, "+15.03.2000"), "03.15.2000");
  EXPECT_EQ(dateFromInternal(6, "+15.Mar.2000"), "2000.15.Mar");
  EXPECT_EQ(dateToInternal(3, "2000.03.15"), "+15.03.2000");
}

TEST(Calendar, CalendarConversion) {
  EXPECT_EQ(calendarConvert(kJulianCalendar, kGregorianCalendar, "+04.10.1582"), "+14.10.1582");
  EXPECT_EQ(calendarConvert(kGregorianCalendar, kJulianCalendar, "+15.10.1582"), "+05.10.1582");
  EXPECT_EQ(calendarConvert(kJulianCalendar, kGregorianCalendar, "+29.02.1500"), "+10.03.1500");
  // The Ides of March, 44 BC (Julian), in the proleptic Gregorian calendar.
  EXPECT_EQ(calendarConvert(kJulianCalendar, kGregorianCalendar, "-15.03.0044"), "-13.03.0044");
}

TEST(Calendar, FormatMomentAndDisplay) {
  double jd = julianDayOf("+15.03.2000", "14:30:45", "03.00 W");
  EXPECT_EQ(formatMoment("dH", "03.00 W", jd), "+15.03.2000|14:30:45");
  EXPECT_EQ(formatMoment("DHM", "03.00 W", jd), "+15.Mar.2000|14:30:45|03");
  EXPECT_EQ(formatMoment("H", "00.00 GMT", jd), "17:30:45");
  EXPECT_EQ(formatMoment("", "", julianDayOf("-15.03.0044")), "-15.03.0044");
  EXPECT_EQ(formatMoment("d/m/a h.n", "00.00 GMT", 2451545.25), "01/01/2000 18.00");
  // Half a second before midnight rounds into the next day, never to "24:00:00".
  EXPECT_EQ(formatMoment("dH", "00.00 GMT", 2451545.5 - 0.3 / 86400), "+02.01.2000|00:00:00");

  EXPECT_EQ(displayDate("", "+15.03.2000", kGregorianCalendar), "15.03.2000");
  EXPECT_EQ(displayDate("m+", "+15.03.2000", kGregorianCalendar), "+15.Mar.2000");
  EXPECT_EQ(displayDate("A", "-13.03.0044", kGregorianCalendar), "13.03.0044 a.C.");
  EXPECT_EQ(displayDate("J", "+14.10.1582", kJulianCalendar), "04.10.1582 J");
  EXPECT_EQ(shortMonthDate("-13.03.0044"), "13.Mar.0044 a.C.");
  EXPECT_EQ(shortMonthDate("+01.12.1999"), "01.Dez.1999");
}

// A language other than the default, to see the month names and era words come from it.
class GermanTexts : public DefaultDomainTexts {
 public:
  std::string monthName(int m) const override { return m == 3 ? "Mär" : "X"; }
  std::string text(std::string_view key) const override {
    return key == "AC" ? "v.Chr." : "XXXXX";
  }
};

TEST(Calendar, TextsComeFromTheInstalledLanguage) {
  GermanTexts german;
  setDomainTexts(&german);
  EXPECT_EQ(displayDate("MA", "-13.03.0044", kGregorianCalendar), "13.Mär.0044 v.Chr.");
  EXPECT_EQ(displayDate("J", "+14.10.1582", kJulianCalendar), "04.10.1582 XXXXX");
  setDomainTexts(nullptr);
  EXPECT_EQ(domainTexts().monthName(3), "Mar");
}

TEST(Calendar, DateCheck) {
  NatalAnchor natal{julianDayOf("+10.05.1980", "15:00:00", "03.00 W"), "+10.05.1980"};
  struct Case {
    int code;
    const char* date;
    int calendar;
    bool want;
    const char* after;  // the text after the check
  };
  const Case cases[] = {
      {1, "+29.02.1500", kGregorianCalendar, false, "+29.02.1500"},
      {1, "+29.02.1500", kJulianCalendar, true, "+29.02.1500"},
      {1, "+31.04.2001", kGregorianCalendar, false, "+31.04.2001"},
      {1, "-01.01.5500", kGregorianCalendar, false, "-01.01.5500"},
      {72, "+01.01.2010", kGregorianCalendar, true, "+01.01.2010"},
      // The birth day at 0h UT precedes the birth: a substitute date 3000 days on.
      {72, "+10.05.1980", kGregorianCalendar, false, "X27.07.1988"},
      {72, "+01.01.1970", kGregorianCalendar, false, "X27.07.1988"},
      {100, "+01.01.1970", kGregorianCalendar, true, "+01.01.1970"},
      {100, "+01.01.5401", kGregorianCalendar, false, "X27.07.1988"},
  };
  for (const Case& c : cases) {
    std::string text = c.date;
    EXPECT_EQ(dateCheck(c.code, natal, text, c.calendar), c.want) << c.code << " " << c.date;
    EXPECT_EQ(text, c.after) << c.code << " " << c.date;
  }
  NatalAnchor ancient{julianDayOf("-01.01.0500"), "-01.01.0500"};
  std::string text = "-01.01.0600";
  EXPECT_FALSE(dateCheck(72, ancient, text));
  EXPECT_EQ(text.front(), 'x');
}

}  // namespace
}  // namespace velorin
