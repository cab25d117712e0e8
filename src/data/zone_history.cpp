#include "data/zone_history.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>

namespace velorin {

namespace {

// The zone of the previous lookup: typing a date or time asks for the same zone again and
// again, and opening a zone reads its file.
const QTimeZone& zoneNamed(const QByteArray& ianaZone) {
  thread_local QByteArray lastName;
  thread_local QTimeZone last;
  if (ianaZone != lastName) {
    lastName = ianaZone;
    last = QTimeZone::isTimeZoneIdAvailable(ianaZone) ? QTimeZone(ianaZone) : QTimeZone();
  }
  return last;
}

struct Offset {
  int seconds = 0;  // east of Greenwich, as the database counts
  bool daylight = false;
  bool localMean = false;
};

Offset offsetAt(const QTimeZone& zone, qint64 utcSeconds) {
  const QTimeZone::OffsetData d =
      zone.offsetData(QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC));
  return {d.offsetFromUtc, d.daylightTimeOffset != 0, d.abbreviation == QLatin1String("LMT")};
}

// Before the first standard time the clocks kept the mean time of their own meridian.
ZoneReading readingOf(const Offset& o, double longitudeWest) {
  if (o.localMean) return {longitudeWest / 15.0, false};
  return {-o.seconds / 3600.0, o.daylight};
}

}  // namespace

std::string ZoneReading::zoneText() const { return zoneTextOfHours(hoursWest); }

ZoneInForce zoneInForce(const QByteArray& ianaZone, const CivilDate& date, const ClockTime& time,
                        double longitudeWest) {
  ZoneInForce result;
  const QTimeZone& zone = zoneNamed(ianaZone);
  const QDate day(date.year, date.month, date.day);
  const QTime clock(time.hours, time.minutes, time.seconds);
  if (!zone.isValid() || !day.isValid() || !clock.isValid()) return result;
  // The local clock reading counted as if it were UT; the UT of the birth is this minus the
  // offset east, for whichever offset really was in force then.
  const qint64 local =
      QDateTime(day, clock, Qt::UTC)
          .toSecsSinceEpoch();
  constexpr qint64 kDay = 86400;  // wider than any offset, so a change lies between the two
  const Offset before = offsetAt(zone, local - kDay);
  const Offset after = offsetAt(zone, local + kDay);
  const auto fits = [&](const Offset& o) {
    return offsetAt(zone, local - o.seconds).seconds == o.seconds;
  };
  const bool beforeFits = fits(before);
  const bool afterFits = fits(after);

  if (before.seconds == after.seconds || beforeFits != afterFits) {
    // One reading: what was in force at the UT of the offset that fits (its daylight flag, too,
    // may differ from the day before when a zone turned its summer time into standard time).
    const Offset fitting = beforeFits || !afterFits ? before : after;
    const Offset in = offsetAt(zone, local - fitting.seconds);
    result.kind = in.localMean ? ZoneInForce::Kind::LocalMean : ZoneInForce::Kind::Single;
    result.reading = readingOf(in, longitudeWest);
  } else {
    result.kind = beforeFits ? ZoneInForce::Kind::Repeated : ZoneInForce::Kind::Skipped;
    result.reading = readingOf(before, longitudeWest);
    result.other = readingOf(after, longitudeWest);
  }
  return result;
}

ZoneInForce zoneInForce(const QByteArray& ianaZone, std::string_view dateText,
                        std::string_view timeText, double longitudeWest, int calendar) {
  const std::string gregorian = calendar == kGregorianCalendar
                                    ? std::string(dateText)
                                    : calendarConvert(calendar, kGregorianCalendar, dateText);
  const std::optional<CivilDate> date = parseDate(1, gregorian);
  const std::optional<ClockTime> time = parseTime(1, timeText);
  if (!date || !time) return {};
  return zoneInForce(ianaZone, *date, *time, longitudeWest);
}

ZoneInForce zoneAtInstant(const QByteArray& ianaZone, double jdUT, double longitudeWest) {
  ZoneInForce result;
  const QTimeZone& zone = zoneNamed(ianaZone);
  if (!zone.isValid() || !std::isfinite(jdUT)) return result;
  constexpr double kUnixEpoch = 2440587.5;  // 1 January 1970, 0h UT
  const Offset in = offsetAt(zone, std::llround((jdUT - kUnixEpoch) * 86400.0));
  result.kind = in.localMean ? ZoneInForce::Kind::LocalMean : ZoneInForce::Kind::Single;
  result.reading = readingOf(in, longitudeWest);
  return result;
}

std::string zoneWarning(const ZoneInForce& zone) {
  if (!zone.ambiguous()) return {};
  const auto named = [](const ZoneReading& r) {
    return r.zoneText() + (r.daylight ? " (daylight saving)" : "");
  };
  return std::string(zone.kind == ZoneInForce::Kind::Skipped ? "local time skipped: "
                                                             : "local time repeated: ") +
         named(zone.reading) + " or " + named(zone.other);
}

}  // namespace velorin
