/*
 * Writes a computed ChartRecord either as one JSON line for programs or as an aligned text table
 * for people. chartJson builds its object by appending to one reserved string through TextOut,
 * with its own number formatting and string escaping, since a batch writes charts by the thousand.
 * techniqueChartJson reopens that object and appends the technique, its tables and any warnings,
 * and batchErrorJson writes the line of a batch record that failed. chartTable formats positions
 * and cusps through position and padRight, and names aspects from the domain texts.
 */
#include "app/chart_report.h"

#include <QJsonDocument>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "chart/aspects.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/domain_texts.h"
#include "foundations/text.h"
#include "techniques/aspect_patterns.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// As printf's "%.15g", several times faster: the batch writes some 250 numbers per chart.
std::string number(double v) {
  // Infinite and NaN values become JSON null, so the line stays valid JSON. With precision 15 in
  // general form, 2451545.0 prints as "2451545" and 0.1 as "0.1".
  if (!std::isfinite(v)) return "null";
  char buf[40];
  const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
  return std::string(buf, end);
}

template <typename Array>
std::string list(const Array& values, int from, int to) {
  // Writes elements `from` through `to` inclusive, so list(c.cusp, 1, 12) gives twelve values and
  // leaves out element 0. Floating-point elements go through number, integers through
  // std::to_string.
  std::string out = "[";
  for (int i = from; i <= to; ++i) {
    if (i > from) out += ",";
    if constexpr (std::is_floating_point_v<typename Array::value_type>)
      out += number(values[at(i)]);
    else
      out += std::to_string(values[at(i)]);
  }
  return out + "]";
}

// Text appended to a string: an output stream's formatting costs more than the chart's
// positions when charts are written by the thousand.
struct TextOut {
  std::string text;
  TextOut& operator<<(std::string_view s) {
    text += s;
    return *this;
  }
  // The integer is converted with std::to_chars into a stack buffer large enough for any int's
  // digits and sign.
  TextOut& operator<<(int v) {
    char buf[16];
    text.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    return *this;
  }
  // Moves the text out, so str is called once, after all the writing is done.
  std::string str() { return std::move(text); }
};

}  // namespace

std::string houseWarning(const ChartRecord& c) {
  // A negative fallbackHouseSystem means the chosen system was cast, and the warning is then
  // empty.
  if (c.fallbackHouseSystem < 0) return {};
  return "house system " + std::to_string(c.houseSystem) + " cannot be cast at latitude " + c.birth.latitudeText +
         "; the cusps are Porphyry's (" + std::to_string(c.fallbackHouseSystem) + ")";
}

std::string chartJson(const ChartRecord& c) {
  const BirthData& b = c.birth;
  const PositionBlock& p = c.positions;
  TextOut o;
  o.text.reserve(16384);
  // The date as entered, in the chart's own calendar ("calendar" says which); the record
  // keeps it as a Gregorian text.
  o << "{\"name\":" << jsonString(b.name) << ",\"place\":" << jsonString(b.place)
    << ",\"dateText\":" << jsonString(displayDate("+", b.dateText, b.calendar)) << ",\"timeText\":" << jsonString(b.timeText)
    << ",\"zoneText\":" << jsonString(b.zoneText)
    << ",\"latitudeText\":" << jsonString(b.latitudeText)
    << ",\"longitudeText\":" << jsonString(b.longitudeText) << ",\"calendar\":" << b.calendar
    << ",\"daylightSaving\":" << (b.daylightSaving ? "true" : "false")
    << ",\"jdUT\":" << number(c.jdUT) << ",\"ramc\":" << number(c.ramc)
    << ",\"zodiacMode\":" << c.zodiacMode << ",\"ayanamsa\":" << number(c.ayanamsa)
    << ",\"houseSystem\":" << c.houseSystem << ",\"cusps\":" << list(c.cusp, 1, 12)
    << ",\"bodies\":[";
  const std::array<bool, kBodySlots> outOfBounds = outOfBoundsBodies(c);
  // Body slots start at 1, and slot 0 is never written. A body that was not computed is still
  // listed, with "computed":false.
  for (int i = 1; i < kBodySlots; ++i) {
    auto k = at(i);
    if (i > 1) o << ",";
    o << "{\"index\":" << i << ",\"computed\":" << (p.computed[k] ? "true" : "false")
      << ",\"longitude\":" << number(p.longitude[k]) << ",\"latitude\":" << number(p.latitude[k])
      << ",\"speed\":" << number(p.speed[k]) << ",\"declination\":" << number(p.declination[k])
      << ",\"rightAscension\":" << number(p.rightAscension[k])
      << ",\"distance\":" << number(p.distance[k])
      << ",\"signLongitude\":" << number(p.signLongitude[k]) << ",\"house\":" << c.house[k]
      << ",\"houseByOrb\":" << c.houseByOrb[k]
      << ",\"housePosition\":" << number(c.housePosition[k])
      << ",\"outOfBounds\":" << (outOfBounds[k] ? "true" : "false") << "}";
  }
  o << "],\"aspects\":[";
  bool first = true;
  // Each unordered pair is visited once (bb > a), and kind 0 means no aspect, so only the aspects
  // found are written.
  for (int a = 1; a < kBodySlots; ++a)
    for (int bb = a + 1; bb < kBodySlots; ++bb) {
      int kind = c.aspects.kind[at(a)][at(bb)];
      if (kind == 0) continue;
      o << (first ? "" : ",") << "{\"a\":" << a << ",\"b\":" << bb << ",\"kind\":" << kind
        << ",\"strength\":" << c.aspects.strength[at(a)][at(bb)]
        << ",\"orb\":" << c.aspects.orb[at(a)][at(bb)];
      // Kinds from kParallel up include a declination aspect, labelled parallel or contra-parallel
      // from the two bodies' declinations.
      if (kind >= kParallel)
        o << ",\"declination\":"
          << (contraParallel(p.declination[at(a)], p.declination[at(bb)]) ? "\"contra-parallel\"" : "\"parallel\"");
      o << "}";
      first = false;
    }
  o << "],\"elementSums\":" << list(c.elementSums, 1, 7)
    << ",\"dignityMarks\":" << list(c.dignityMarks, 1, 10)
    << ",\"houseWeights\":" << list(c.houseWeights, 1, 12) << "}\n";
  return o.str();
}

std::string techniqueChartJson(const ChartRecord& chart, int code, const std::string& name,
                               const QJsonObject& tables, const std::string& zoneWarning) {
  std::string json = chartJson(chart);
  // chartJson ends with "}\n", and erasing from the last '}' removes both characters. The
  // technique, tables and warnings therefore join the same object, which is closed again with
  // "}\n".
  json.erase(json.find_last_of('}'));
  const QJsonObject technique{{"code", code}, {"name", QString::fromStdString(name)}};
  json += ",\"technique\":" + QJsonDocument(technique).toJson(QJsonDocument::Compact).toStdString() +
          ",\"tables\":" + QJsonDocument(tables).toJson(QJsonDocument::Compact).toStdString();
  if (!zoneWarning.empty()) json += ",\"zoneWarning\":\"" + zoneWarning + '"';
  // Uses the same test as houseWarning, so the key appears only when the cusps are the Porphyry
  // fallback's.
  if (chart.fallbackHouseSystem >= 0) json += ",\"houseWarning\":" + jsonString(houseWarning(chart));
  return json + "}\n";
}

std::string batchErrorJson(std::size_t record, int line, const std::string& error) {
  return "{\"record\":" + std::to_string(record) + ",\"line\":" + std::to_string(line) +
         ",\"error\":" + jsonString(error) + "}\n";
}

namespace {

// "15 Leão 30'12\" R": degree, sign name, minutes and seconds, the motion marker. The sign
// comes from the formatted text, so a second rounded up into the next sign names that sign.
std::string position(double longitude, double speed) {
  // Field 2 is a sign letter, so 'E' - 'A' + 1 gives sign 5. Field 5 is the motion marker, which
  // is empty when formatAngle writes none.
  std::string f = formatAngle("g P m s r", longitude, speed);  // "15 E 30 12 R"
  int sign = fieldN(f, 2, ' ').front() - 'A' + 1;
  std::string marker = fieldN(f, 5, ' ');
  return fieldN(f, 1, ' ') + " " + domainTexts().signName(sign) + " " + fieldN(f, 3, ' ') + "'" +
         fieldN(f, 4, ' ') + "\"" + (marker.empty() ? "" : " " + marker);
}

std::string padRight(const std::string& s, std::size_t width) {
  // Pads to the width as charCount counts it, and adds one space when the text already fills that
  // width, so neighbouring columns never touch.
  std::size_t n = charCount(s);
  return n >= width ? s + " " : s + std::string(width - n, ' ');
}

}  // namespace

std::string chartTable(const ChartRecord& c) {
  const BirthData& b = c.birth;
  const PositionBlock& p = c.positions;
  const DomainTexts& t = domainTexts();
  std::ostringstream o;
  // When the chart has no name, its two separating spaces are left out and the line starts with
  // the place.
  o << b.name << (b.name.empty() ? "" : "  ") << b.place << "\n"
    << displayDate("A J", b.dateText, b.calendar) << "  " << b.timeText << "  " << b.zoneText
    << "  " << b.latitudeText << "  " << b.longitudeText << "\n"
    << "JD " << number(c.jdUT) << " UT\n\n";
  for (int i = 1; i < kBodySlots; ++i) {
    auto k = at(i);
    o << padRight(t.bodyName(i), 18);
    // A body that was not computed shows a dash in place of its position and house.
    if (!p.computed[k]) {
      o << "-\n";
      continue;
    }
    o << padRight(position(p.longitude[k], p.speed[k]), 26)
      << roman(c.house[k]) << "\n";
  }
  o << "\n";
  for (int h = 1; h <= 12; ++h)
    o << padRight(roman(h), 6) << position(c.cusp[at(h)], 1) << "\n";
  if (c.fallbackHouseSystem >= 0) o << houseWarning(c) << "\n";
  o << "\n";
  for (int a = 1; a < kBodySlots; ++a)
    for (int bb = a + 1; bb < kBodySlots; ++bb) {
      int kind = c.aspects.kind[at(a)][at(bb)];
      if (kind == 0) continue;
      const std::string declination =
          contraParallel(p.declination[at(a)], p.declination[at(bb)]) ? t.text("Contraparalelo") : t.aspectName(16);
      // Kind 16 is the declination aspect alone, named contra-parallel or aspectName(16). A kind
      // above 16 joins aspect kind - 16 to it, so kind 17 prints aspectName(1) + " + " followed by
      // the declination name.
      std::string name = kind == 16 ? declination
                         : kind > 16 ? t.aspectName(kind - 16) + " + " + declination
                                     : t.aspectName(kind);
      int orb = c.aspects.orb[at(a)][at(bb)];
      o << padRight(t.bodyName(a), 18) << padRight(name, 30) << padRight(t.bodyName(bb), 18)
        << "orb " << std::abs(orb) << (orb > 0 ? " A" : orb < 0 ? " S" : "") << "\n";
    }
  return o.str();
}

}  // namespace velorin
