/*
 * Reads chart files of older programs into ImportedFile values, and decodes two table formats into
 * rows of text. Each chart reader counts the file's records and turns each record's date, clock
 * and zone into texts through importDateText, importTimeText and importZoneText. missingValue then
 * picks the first value that failed; the chart is either pushed or recorded as a refusal through
 * refuse. Names and places pass from Latin-1 through latin1ToUtf8, optionally recased first.
 * readDbf and readParadox yield tables of text cells found by a case-blind column lookup;
 * readMelkar builds its charts on readDbf. No state is shared between calls.
 */
#include "data/importers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "foundations/calendar.h"

namespace velorin {

namespace {

// Byte size of one legacy A record; the first kLegacyAHeaderRecords records of a file carry no
// chart.
constexpr std::size_t kLegacyARecord = 89;
constexpr int kLegacyAHeaderRecords = 3;
// Byte size of one readTarvoRecords record. kTarvo4MaxCharts caps the count a Tarvo text file may
// announce, and kTarvo4DefaultExtra is the number of extra lines per chart when the file has no
// TARVO header.
constexpr std::size_t kTarvoRecord = 720;
constexpr int kTarvo4MaxCharts = 700;
constexpr int kTarvo4DefaultExtra = 73;


// Upper-cases ASCII only: bytes above 0x7F pass unchanged, so name comparisons ignore case only
// for a..z.
std::string upper(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

// Latin-1 capitals and small letters, for the recasing of legacy files.
bool isCapitalLatin1(unsigned char c) {
  // In Latin-1 the capitals 0xC0..0xDE lie 32 below their small forms, except the pair 0xD7/0xF7,
  // which are not letters; for example 0xC9 and 0xE9.
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}
unsigned char smallLatin1(unsigned char c) {
  return isCapitalLatin1(c) ? static_cast<unsigned char>(c + 32) : c;
}
unsigned char capitalLatin1(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
    return static_cast<unsigned char>(c - 32);
  return c;
}

std::string_view trimView(std::string_view s) {
  const char* blanks = " \t\r\n";
  const std::size_t a = s.find_first_not_of(blanks);
  if (a == std::string_view::npos) return {};
  const std::size_t b = s.find_last_not_of(blanks);
  return s.substr(a, b - a + 1);
}

std::string trimmed(std::string_view s) { return std::string(trimView(s)); }

// A fixed-width text field: up to the first NUL, blanks trimmed.
std::string_view fixedText(std::string_view bytes) {
  // The field ends at its first NUL, or at its end when there is none: "AB\0junk" gives "AB".
  const std::size_t nul = bytes.find('\0');
  return trimView(bytes.substr(0, nul));
}

// A text with a length byte in front, within `width` bytes (the length byte included).
std::string_view prefixedText(std::string_view bytes, std::size_t width) {
  // Example: width 26 and a first byte of 40. At most 25 bytes follow the length byte, so the text
  // is bytes 1..25, cut at a NUL and trimmed.
  if (bytes.empty() || width == 0) return {};
  const std::size_t available = std::min(bytes.size(), width) - 1;
  const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(bytes[0]), available);
  return fixedText(bytes.substr(1, length));
}

// Little-endian readers. The caller must keep offset plus 2, 4 or 8 inside bytes; nothing is
// checked here.
std::int16_t int16At(std::string_view bytes, std::size_t offset) {
  const auto lo = static_cast<unsigned char>(bytes[offset]);
  const auto hi = static_cast<unsigned char>(bytes[offset + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

std::uint32_t uint32At(std::string_view bytes, std::size_t offset) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return v;
}

// The eight bytes are taken as the little-endian bit pattern of a double, which may come out NaN
// or infinite; callers test with isfinite or the valid* checks.
double doubleAt(std::string_view bytes, std::size_t offset) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[offset + i]);
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// A number of a text file; a decimal comma is taken as a point.
std::optional<double> parseReal(std::string_view text) {
  // Example: " -3,5 " becomes "-3.5", which reads as -3.5. from_chars takes no leading plus, hence
  // the erase. It does read "inf" and "nan", which the isfinite test refuses. Trailing characters,
  // as in "3.5x", refuse the whole text.
  std::string t = trimmed(text);
  std::replace(t.begin(), t.end(), ',', '.');
  if (!t.empty() && t.front() == '+') t.erase(0, 1);
  double v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

// Like parseReal but for whole numbers only: "12.0" or "1e3" refuse, and values beyond long long
// refuse through ec.
std::optional<long long> parseWhole(std::string_view text) {
  std::string t = trimmed(text);
  if (!t.empty() && t.front() == '+') t.erase(0, 1);
  long long v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

// Reads exactly `count` decimal digits from `at`, with no sign or blank: "07" gives 7, while "7a"
// or a text too short gives nullopt.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int v = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

// Range checks in degrees; NaN fails isfinite, so a garbage double never passes.
bool validLatitude(double v) { return std::isfinite(v) && std::fabs(v) <= 90; }
bool validLongitude(double v) { return std::isfinite(v) && std::fabs(v) <= 180; }

// Counts `count` records that gave no chart, from record `record` on (0: not one by number).
void refuse(ImportedFile& file, int record, std::string reason, int count = 1) {
  // A record of 0 names no single record. Bulk refusals of cut-off files use it with count above
  // 1, so skipped still counts every chart lost.
  file.skipped += count;
  file.refusals.emplace_back(record, std::move(reason));
}

// The first of a chart's values that is missing, as a refusal's reason; empty when all are read.
std::string missingValue(const ImportedChart& c, bool latitude, bool longitude) {
  // Date, time and zone are empty when their import* call refused them, so the order of these
  // tests decides which single reason a bad record gets.
  if (c.dateText.empty()) return "no valid date";
  if (c.timeText.empty()) return "no valid time";
  if (c.zoneText.empty()) return "no valid zone";
  if (!latitude) return "no valid latitude";
  if (!longitude) return "no valid longitude";
  return {};
}

std::string twoDigits(int v) {
  // Only the last two digits are written: 1987 becomes twoDigits(19) + twoDigits(87), and 123
  // would give "23".
  return std::string(1, static_cast<char>('0' + v / 10 % 10)) + static_cast<char>('0' + v % 10);
}

// Splits a text file into lines (LF, CR LF or CR).
std::vector<std::string_view> lines(std::string_view text) {
  // "a\r\nb\rc\n" gives "a", "b", "c". CR LF counts as one break, a final break adds no empty
  // line, and text after the last break is kept.
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    out.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

// "hh", a letter, "mm" (as "05W00", "23S33", "046W38"): the signed value; the letters
// `negative` make it negative, `positive` leave it positive, any other letter refuses.
std::optional<double> hoursLetterMinutes(std::string_view text, char positive, char negative) {
  // Trace "23S33" with 'N','S': the first non-digit, non-blank character is 'S' at 2, whole is 23
  // and minutes 33, giving -(23 + 33/60) = -23.55. "046W38" with 'W','E' gives 46.633. A missing
  // minute part counts as 0. A leading letter, no letter, minutes over 59 or a whole part over 180
  // refuse. Small letters pass, since the text is upper-cased first.
  const std::string t = upper(trimView(text));
  const std::size_t letter = t.find_first_not_of("0123456789 ");
  if (letter == std::string::npos || letter == 0) return std::nullopt;
  const char l = t[letter];
  if (l != positive && l != negative) return std::nullopt;
  auto whole = parseWhole(trimView(std::string_view(t).substr(0, letter)));
  std::string_view rest = trimView(std::string_view(t).substr(letter + 1));
  auto minutes = rest.empty() ? std::optional<long long>(0) : parseWhole(rest);
  if (!whole || !minutes || *whole < 0 || *whole > 180 || *minutes < 0 || *minutes > 59)
    return std::nullopt;
  const double v = static_cast<double>(*whole) + static_cast<double>(*minutes) / 60;
  return l == negative ? -v : v;
}

}  // namespace

std::optional<ImportFormat> importFormatNamed(std::string_view name) {
  // Case-blind match against the name of each value 0..kImportFormatCount-1, so "TARVO5" finds
  // Tarvo5.
  const std::string n = upper(name);
  for (int i = 0; i < kImportFormatCount; ++i) {
    const auto f = static_cast<ImportFormat>(i);
    if (n == upper(importFormatName(f))) return f;
  }
  return std::nullopt;
}

const char* importFormatName(ImportFormat format) {
  switch (format) {
    case ImportFormat::LegacyA: return "A";
    case ImportFormat::LegacyB: return "B";
    case ImportFormat::LegacyC: return "C";
    case ImportFormat::LegacyD: return "D";
    case ImportFormat::Tarvo4: return "tarvo4";
    case ImportFormat::Tarvo5: return "tarvo5";
    case ImportFormat::Tarvo6: return "tarvo6";
    case ImportFormat::Melkar: return "melkar";
  }
  // Reached only for a value outside the listed enumerators.
  return "";
}

// Copies, in record order, the charts of the records that have one; refused counts the rest, so
// the two always add up to records.size().
std::vector<ImportedChart> ExchangeFile::charts() const {
  std::vector<ImportedChart> out;
  for (const ExchangeRecord& r : records)
    if (r.chart) out.push_back(*r.chart);
  return out;
}

int ExchangeFile::refused() const {
  int n = 0;
  for (const ExchangeRecord& r : records) n += r.chart ? 0 : 1;
  return n;
}

bool setClockOf(ImportedChart& chart, double localDay) {
  // "+dd.mm.yyyy|hh:mm:ss|m"
  const std::string moment = formatMoment("dHM", "00.00 GMT", localDay);
  const std::size_t bar1 = moment.find('|'), bar2 = moment.rfind('|');
  // "+dd.mm.yyyy" is 11 characters and "hh:mm:ss" 8, so the bars must sit at 11 and 20. Any other
  // layout, such as a year of more than four digits, leaves the chart untouched and returns false.
  if (bar1 == std::string::npos || bar2 == bar1 || bar1 != 11 || bar2 != 20) return false;
  chart.dateText = moment.substr(0, bar1);
  chart.timeText = moment.substr(bar1 + 1, bar2 - bar1 - 1);
  return true;
}

std::string importDateText(int day, int month, int year) {
  // Validity is judged in the Gregorian calendar. The year's absolute value is split into two
  // pairs, so 5 March of -44 gives "-05.03.0044".
  if (!isCalendarDate(day, month, year, kGregorianCalendar)) return {};
  const int y = std::abs(year);
  return std::string(year < 0 ? "-" : "+") + twoDigits(day) + "." + twoDigits(month) + "." +
         twoDigits(y / 100) + twoDigits(y % 100);
}

std::string importTimeText(double hours) {
  // Example: 13.9999 h gives h 13 and minutes lround(59.994) = 60, which carries to 14:00:00. Both
  // 24.0 and 23.9999 carry to 24 and are clamped to 23:59:00. A negative, non-finite or over-24
  // value gives "".
  if (!std::isfinite(hours) || hours < 0 || hours > 24) return {};
  int h = static_cast<int>(std::floor(hours));
  int m = static_cast<int>(std::lround((hours - h) * 60));
  if (m == 60) {
    ++h;
    m = 0;
  }
  if (h >= 24) {  // the last minute of the day, not the next day's midnight
    h = 23;
    m = 59;
  }
  return twoDigits(h) + ":" + twoDigits(m) + ":00";
}

std::string importZoneText(double hours) {
  // Example: -3.5 becomes "-03.30" before zoneFromSigned. 23.9999 rounds up to 24 hours and is
  // refused with "".
  if (!std::isfinite(hours) || std::fabs(hours) >= 24) return {};
  const double a = std::fabs(hours);
  int h = static_cast<int>(std::floor(a));
  int m = static_cast<int>(std::lround((a - h) * 60));
  if (m == 60) {
    ++h;
    m = 0;
  }
  if (h >= 24) return {};
  return zoneFromSigned(std::string(hours < 0 ? "-" : "+") + twoDigits(h) + "." + twoDigits(m));
}

std::string latin1ToUtf8(std::string_view bytes) {
  // Each byte maps to the code point of the same value, so 0xE3 becomes the two bytes C3 A3.
  // Control bytes 0x00..0x1F, 0x7F and 0x80..0x9F become spaces, so tabs or line breaks never
  // reach a text.
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
      out += ' ';
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string recaseLatin1(std::string_view text, RecaseKind kind) {
  // Works on single Latin-1 bytes. Commas become points first. The first loop lowers every capital
  // not after a blank, "(", "." or apostrophe, and never the first character, so "JOSE DA SILVA"
  // becomes "Jose Da Silva". A FileName keeps only the part before its first point.
  std::string s(text);
  if (kind == RecaseKind::FileName) s = s.substr(0, s.find('.'));
  std::replace(s.begin(), s.end(), ',', '.');
  std::string out = s;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char before = s[i - 1];
    const auto c = static_cast<unsigned char>(s[i]);
    if (isCapitalLatin1(c) && before != ' ' && before != '(' && before != '.' && before != '\'')
      out[i] = static_cast<char>(smallLatin1(c));
  }
  // The Portuguese particles "da", "de", "do", "das", "dos" (and "di") stay small.
  for (std::size_t i = 1; i < s.size(); ++i) {
    // Tests the upper-case source s. Only a particle followed by a blank is lowered, so "JOSE DA
    // SILVA" ends as "Jose da Silva", while a "DA" ending the text stays "Da".
    if (s[i] != 'D' || s[i - 1] != ' ') continue;
    const std::string_view after = std::string_view(s).substr(i + 1);
    for (const char* word : {"A ", "E ", "I ", "O ", "AS ", "OS "})
      if (after.substr(0, std::strlen(word)) == word) out[i] = 'd';
  }
  // "SAO " only at the very start becomes the Latin-1 "São " (byte E3), before latin1ToUtf8 sees
  // it.
  if (s.compare(0, 4, "SAO ") == 0) out.replace(0, 4, "S\xE3o ");
  // A Name gets a blank after each point not followed by one, so "J.SILVA" becomes "J. Silva". For
  // a Place, everything after the first point is capitalized again, so "CAMPINAS,SP" ends as
  // "Campinas.SP".
  if (kind == RecaseKind::Name) {
    for (std::size_t i = 0; i < out.size(); ++i)
      if (out[i] == '.' && i + 1 < out.size() && out[i + 1] != ' ') out.insert(i + 1, " ");
  } else if (kind == RecaseKind::Place) {
    const std::size_t dot = out.find('.');
    if (dot != std::string::npos)
      for (std::size_t i = dot + 1; i < out.size(); ++i)
        out[i] = static_cast<char>(capitalLatin1(static_cast<unsigned char>(out[i])));
  }
  return trimmed(out);
}

// The file is whole 89-byte records; the first three are skipped, and a trailing partial record
// counts as one more. Example: 89·10 + 20 bytes gives whole 10 and records 10 − 3 + 1 = 8; seven
// are read and the eighth is refused as cut short.
ImportedFile readLegacyA(std::string_view bytes, std::string_view fileStem, bool lowercase) {
  ImportedFile file;
  const std::size_t whole = bytes.size() / kLegacyARecord;
  const bool partial = bytes.size() % kLegacyARecord != 0;
  if (whole < static_cast<std::size_t>(kLegacyAHeaderRecords)) {
    file.error = "shorter than the header of a chart file";
    return file;
  }
  file.records = static_cast<int>(whole) - kLegacyAHeaderRecords + (partial ? 1 : 0);
  std::string group = lowercase ? recaseLatin1(fileStem, RecaseKind::FileName)
                                : std::string(fileStem);
  group = latin1ToUtf8(group);
  for (std::size_t r = kLegacyAHeaderRecords; r < whole; ++r) {
    const std::string_view rec = bytes.substr(r * kLegacyARecord, kLegacyARecord);
    // Record layout: name text at 9..39 and place at 41..71. Then one byte each for day, month,
    // hour, minute and second, and 16-bit little-endian year, zone, latitude and longitude. The
    // last three are in hundredths, so a stored 350 is 3.5 h.
    const int day = static_cast<unsigned char>(rec[72]);
    const int month = static_cast<unsigned char>(rec[73]);
    const int hour = static_cast<unsigned char>(rec[74]);
    const int minute = static_cast<unsigned char>(rec[75]);
    const int second = static_cast<unsigned char>(rec[76]);
    const int year = int16At(rec, 77);
    ImportedChart c;
    c.dateText = importDateText(day, month, year);
    c.zoneText = importZoneText(int16At(rec, 79) / 100.0);
    c.latitude = int16At(rec, 81) / 100.0;
    c.longitude = int16At(rec, 83) / 100.0;
    // Numbers start at 1 after the header records, which makes the partial record's number equal
    // to file.records.
    c.record = static_cast<int>(r) - kLegacyAHeaderRecords + 1;
    if (validTime(hour, minute, second))
      c.timeText = twoDigits(hour) + ":" + twoDigits(minute) + ":" + twoDigits(second);
    const std::string missing =
        missingValue(c, validLatitude(c.latitude), validLongitude(c.longitude));
    if (!missing.empty()) {
      refuse(file, c.record, missing);
      continue;
    }
    // Name and place are read only for records that passed, and are recased while still Latin-1,
    // since recaseLatin1 works byte by byte.
    std::string name(fixedText(rec.substr(9, 31)));
    std::string place(fixedText(rec.substr(41, 31)));
    if (lowercase) {
      name = recaseLatin1(name, RecaseKind::Name);
      place = recaseLatin1(place, RecaseKind::Place);
    }
    c.name = latin1ToUtf8(name);
    c.place = latin1ToUtf8(place);
    c.group = group;
    file.charts.push_back(std::move(c));
  }
  if (partial) refuse(file, file.records, "cut short by the end of the file");
  return file;
}

ImportedFile readTarvo4(std::string_view text, std::string_view fileStem) {
  ImportedFile file;
  const std::vector<std::string_view> ls = lines(text);
  auto lineAt = [&](std::size_t i) { return i < ls.size() ? ls[i] : std::string_view(); };
  std::size_t next = 0;
  long long extra = kTarvo4DefaultExtra;
  bool withPlace = false;
  std::optional<long long> count;
  if (trimView(lineAt(0)).substr(0, 5) == "TARVO") {
    auto a = parseWhole(lineAt(2));
    auto b = parseWhole(lineAt(3));
    count = parseWhole(lineAt(4));
    if (!a || !b || *a < 0 || *b < 0 || *a > 100000 || *b > 100000) {
      file.error = "no valid Tarvo header";
      return file;
    }
    extra = *a + *b;
    withPlace = true;
    next = 5;
  } else {
    count = parseWhole(lineAt(0));
    next = 1;
  }
  if (!count || *count < 0) {
    file.error = "no valid count of charts";
    return file;
  }
  const int n = static_cast<int>(std::min<long long>(*count, kTarvo4MaxCharts));
  file.records = n;
  const std::string group = latin1ToUtf8(fileStem);
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back(latin1ToUtf8(fixedText(lineAt(next + i).substr(0, 31))));
  next += static_cast<std::size_t>(n);
  // Example without a header: perChart = 8 + 73 = 81, so chart i starts 81·i lines after the
  // names. Its lines are day, month, year, hours, zone, latitude and longitude; with a header, the
  // place is the ninth.
  const long long perChart = 8 + (withPlace ? 1 : 0) + extra;
  for (int i = 0; i < n; ++i) {
    const long long start = static_cast<long long>(next) + i * perChart;
    // The file ends inside this chart: it and the ones after it are lost.
    if (start + 8 + (withPlace ? 1 : 0) > static_cast<long long>(ls.size())) {
      // Example: n = 10 and chart 8 (i = 7) runs past the end. The three left are refused in one
      // entry numbered 0, "records 8 to 10 cut off…", while a lone last chart keeps its own
      // number.
      refuse(file, n - i == 1 ? i + 1 : 0,
             n - i == 1 ? "cut short by the end of the file"
                        : "records " + std::to_string(i + 1) + " to " + std::to_string(n) +
                              " cut off by the end of the file",
             n - i);
      break;
    }
    const auto at = static_cast<std::size_t>(start);
    auto day = parseWhole(ls[at]);
    auto month = parseWhole(ls[at + 1]);
    auto year = parseWhole(ls[at + 2]);
    auto time = parseReal(ls[at + 3]);
    auto zone = parseReal(ls[at + 4]);
    auto lat = parseReal(ls[at + 5]);
    auto lon = parseReal(ls[at + 6]);
    ImportedChart c;
    // Day and month are only range-checked here; importDateText still refuses dates such as 31
    // April.
    if (day && month && year && *day >= 1 && *day <= 31 && *month >= 1 && *month <= 12 &&
        *year >= -30000 && *year <= 30000)
      c.dateText = importDateText(static_cast<int>(*day), static_cast<int>(*month),
                                  static_cast<int>(*year));
    if (time) c.timeText = importTimeText(*time);
    if (zone) c.zoneText = importZoneText(*zone);
    c.record = i + 1;
    const std::string missing =
        missingValue(c, lat && validLatitude(*lat), lon && validLongitude(*lon));
    if (!missing.empty()) {
      refuse(file, c.record, missing);
      continue;
    }
    // The latitude's sign is turned, as in the binary Tarvo records, so a stored 23.5 becomes
    // -23.5.
    c.latitude = -*lat;
    c.longitude = *lon;
    if (withPlace) c.place = latin1ToUtf8(fixedText(ls[at + 8].substr(0, 31)));
    c.name = names[static_cast<std::size_t>(i)];
    c.group = group;
    file.charts.push_back(std::move(c));
  }
  return file;
}

ImportedFile readTarvoRecords(std::string_view bytes, std::string_view fileStem) {
  ImportedFile file;
  const std::size_t whole = bytes.size() / kTarvoRecord;
  const bool partial = bytes.size() % kTarvoRecord != 0;
  // Fixed 720-byte records with no header; record r starts at 720·r, and a trailing partial record
  // is counted and refused.
  file.records = static_cast<int>(whole) + (partial ? 1 : 0);
  const std::string group = latin1ToUtf8(fileStem);
  for (std::size_t r = 0; r < whole; ++r) {
    const std::string_view rec = bytes.substr(r * kTarvoRecord, kTarvoRecord);
    ImportedChart c;
    // Layout: a length-prefixed name in bytes 0..25, then 16-bit day, month and year at 26, 28 and
    // 30. Little-endian doubles for zone, hours, latitude and longitude follow at 32, 40, 48 and
    // 56, and a length-prefixed place starts at 72.
    c.dateText = importDateText(int16At(rec, 26), int16At(rec, 28), int16At(rec, 30));
    c.zoneText = importZoneText(doubleAt(rec, 32));
    c.timeText = importTimeText(doubleAt(rec, 40));
    const double lat = doubleAt(rec, 48);
    const double lon = doubleAt(rec, 56);
    c.record = static_cast<int>(r) + 1;
    const std::string missing = missingValue(c, validLatitude(lat), validLongitude(lon));
    if (!missing.empty()) {
      refuse(file, c.record, missing);
      continue;
    }
    // The files keep latitudes south positive.
    c.latitude = lat == 0 ? 0 : -lat;
    c.longitude = lon;
    c.name = latin1ToUtf8(prefixedText(rec, 26));
    c.place = latin1ToUtf8(prefixedText(rec.substr(72), kTarvoRecord - 72));
    c.group = group;
    file.charts.push_back(std::move(c));
  }
  if (partial) refuse(file, file.records, "cut short by the end of the file");
  return file;
}

namespace {

// Big-endian reader of up to four bytes for table values; unlike uint32At it reads the high byte
// first.
std::uint32_t bigEndian(std::string_view b, std::size_t at, std::size_t n) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Table values use all-zero bytes for an empty field.
bool allZero(std::string_view b) {
  return std::all_of(b.begin(), b.end(), [](char c) { return c == 0; });
}

std::string shortest(double v) {
  char buf[32];
  // to_chars without a precision gives the shortest text that reads back as the same double.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

// The Gregorian date of a day count from 1 January of the year 1 (day 1).
std::string dateOfDays(std::int64_t days) {
  // Day 1 is 1 January of the year 1; adding 1721425 gives its Julian day number. Trace for day 1:
  // l = 1789995, n = 49, l = 306, i = 0, l = 337, j = 11, then day 1, month 1, year 1, so
  // "01/01/0001". Counts outside 1..3,700,000 give "".
  if (days < 1 || days > 3'700'000) return {};
  // Julian day number, then the civil date (Fliegel and Van Flandern).
  std::int64_t l = days + 1721425 + 68569;
  const std::int64_t n = 4 * l / 146097;
  l -= (146097 * n + 3) / 4;
  const std::int64_t i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const std::int64_t j = 80 * l / 2447;
  const int day = static_cast<int>(l - 2447 * j / 80);
  l = j / 11;
  const int month = static_cast<int>(j + 2 - 12 * l);
  const int year = static_cast<int>(100 * (n - 49) + i + l);
  return twoDigits(day) + "/" + twoDigits(month) + "/" + twoDigits(year / 100) +
         twoDigits(year % 100);
}

// The text of a memo: from the memo file when its block can be found, else the leader kept in
// the row, cut to the memo's length.
std::string memoText(std::string_view field, std::string_view memo) {
  // The field ends in ten bytes holding a little-endian offset and a little-endian length at 0 and
  // 4; the bytes before them are the leader. The offset's low byte is an index, and the rest is a
  // block's start in the memo file.
  if (field.size() < 10) return {};
  const std::string_view leader = field.substr(0, field.size() - 10);
  const std::string_view tail = field.substr(field.size() - 10);
  const std::uint32_t offset = uint32At(tail, 0);
  const std::uint32_t length = uint32At(tail, 4);
  if (length == 0) return latin1ToUtf8(fixedText(leader));
  const std::size_t block = offset & 0xFFFFFF00u;
  const unsigned index = offset & 0xFFu;
  // A block whose first byte is 2 holds its text from byte 9 and is used when the index is 0xFF. A
  // block whose first byte is 3 has five-byte entries from byte 12; an entry's first byte times 16
  // gives the text's start, so index 2 reads the byte at block + 22. The text is taken only when
  // all of it lies inside memo.
  if (!memo.empty() && block + 12 <= memo.size()) {
    std::size_t at = 0;
    if (index == 0xFF && memo[block] == 2) {
      at = block + 9;
    } else if (index < 64 && memo[block] == 3 && block + 12 + index * 5 + 5 <= memo.size()) {
      at = block + 16 * static_cast<unsigned char>(memo[block + 12 + index * 5]);
    }
    if (at > 0 && at < memo.size() && length <= memo.size() - at)
      return latin1ToUtf8(memo.substr(at, length));
  }
  // Otherwise the leader stands in, cut to the memo's length when that is shorter: a 40-byte
  // leader and a length of 12 yield its first 12 bytes.
  return latin1ToUtf8(fixedText(leader.substr(0, std::min<std::size_t>(length, leader.size()))));
}

std::string paradoxValue(char type, std::string_view v, std::string_view memo) {
  // Numbers are stored big-endian with the top bit flipped; all-zero bytes, or a value of the
  // wrong size, give "". Example for a short: 80 05 gives 5 and 7F FB gives -5.
  switch (static_cast<unsigned char>(type)) {
    case 0x01: return latin1ToUtf8(fixedText(v));  // alpha
    case 0x02: {                                   // date: days from 1 January of the year 1
      if (v.size() != 4 || allZero(v)) return {};
      return dateOfDays(static_cast<std::int32_t>(bigEndian(v, 0, 4) ^ 0x80000000u));
    }
    case 0x03:  // short
      if (v.size() != 2 || allZero(v)) return {};
      return std::to_string(static_cast<std::int16_t>(bigEndian(v, 0, 2) ^ 0x8000u));
    case 0x04:  // long
    case 0x16:  // autoincrement
      if (v.size() != 4 || allZero(v)) return {};
      return std::to_string(static_cast<std::int32_t>(bigEndian(v, 0, 4) ^ 0x80000000u));
    case 0x05:  // money
    case 0x06:  // number
    case 0x15: {  // timestamp
      if (v.size() != 8 || allZero(v)) return {};
      std::string b(v);
      // A set top bit marks a non-negative double, and only that bit is cleared; otherwise every
      // byte is inverted, which restores a negative double's bits.
      if (static_cast<unsigned char>(b[0]) & 0x80) {
        b[0] = static_cast<char>(b[0] ^ 0x80);
      } else {
        for (char& c : b) c = static_cast<char>(~c);
      }
      std::uint64_t bits = 0;
      for (char c : b) bits = (bits << 8) | static_cast<unsigned char>(c);
      double d = 0;
      std::memcpy(&d, &bits, sizeof d);
      return std::isfinite(d) ? shortest(d) : std::string();
    }
    case 0x09:  // logical
      if (v.size() != 1 || v[0] == 0) return {};
      // 0x81 gives "T", 0x80 gives "F", and 0 gives an empty value.
      return (static_cast<unsigned char>(v[0]) ^ 0x80) ? "T" : "F";
    case 0x14: {  // time: milliseconds from midnight
      if (v.size() != 4 || allZero(v)) return {};
      // Example: 3,723,000 ms gives 01:02:03; a whole day's worth or more is refused.
      const std::uint32_t ms = bigEndian(v, 0, 4) ^ 0x80000000u;
      if (ms >= 86'400'000u) return {};
      const int sec = static_cast<int>(ms / 1000);
      return twoDigits(sec / 3600) + ":" + twoDigits(sec / 60 % 60) + ":" + twoDigits(sec % 60);
    }
    case 0x0C:  // memo
    case 0x0E:  // formatted memo
      return memoText(v, memo);
    default: return {};
  }
}

// The field names after the table name, which takes 79 or 261 bytes by version: the reading
// whose names are all printable and end inside the header.
bool fieldNames(std::string_view header, std::size_t at, std::size_t count,
                std::vector<std::string>& names) {
  // Each name must be 1..64 non-control bytes ended by a NUL inside the header. The first failure
  // returns false with names partly filled; the next attempt clears them again.
  names.clear();
  for (std::size_t i = 0; i < count; ++i) {
    if (at >= header.size()) return false;
    const std::size_t nul = header.find('\0', at);
    if (nul == std::string_view::npos || nul == at || nul - at > 64) return false;
    const std::string_view name = header.substr(at, nul - at);
    if (!std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x20; }))
      return false;
    names.push_back(latin1ToUtf8(name));
    at = nul + 1;
  }
  return true;
}

}  // namespace

// Case-blind only for a..z; the first field with the name wins, and -1 means none.
int ParadoxTable::column(std::string_view name) const {
  const std::string n = upper(name);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (upper(fields[i]) == n) return static_cast<int>(i);
  return -1;
}

ParadoxTable readParadox(std::string_view bytes, std::string_view memo) {
  ParadoxTable t;
  if (bytes.size() < 0x78) return t;
  // Little-endian header values: record size, header size, file type, block size in KiB, the
  // announced record count, the first data block, the field count and the version byte.
  const std::size_t recordSize = static_cast<std::uint16_t>(int16At(bytes, 0x00));
  const std::size_t headerSize = static_cast<std::uint16_t>(int16At(bytes, 0x02));
  const int fileType = static_cast<unsigned char>(bytes[0x04]);
  const std::size_t blockSize = static_cast<unsigned char>(bytes[0x05]) * std::size_t{1024};
  const std::uint32_t announced = uint32At(bytes, 0x06);
  const std::size_t firstBlock = static_cast<std::uint16_t>(int16At(bytes, 0x0E));
  const std::size_t fieldCount = static_cast<std::uint16_t>(int16At(bytes, 0x21));
  const int version = static_cast<unsigned char>(bytes[0x39]);
  if ((fileType != 0 && fileType != 2) || recordSize == 0 || blockSize == 0 ||
      blockSize > 32 * 1024 || fieldCount == 0 || fieldCount > 255 || headerSize > bytes.size())
    return t;
  const std::string_view header = bytes.substr(0, headerSize);
  const std::size_t infoAt = version >= 5 ? 0x78 : 0x58;
  // Each field has a type byte and a size byte, and the sizes must add up to the record size, else
  // the table stays invalid; fields of 20 and 4 bytes need recordSize 24.
  if (infoAt + 2 * fieldCount > header.size()) return t;
  std::vector<char> types;
  std::vector<std::size_t> sizes;
  std::size_t total = 0;
  for (std::size_t i = 0; i < fieldCount; ++i) {
    types.push_back(header[infoAt + 2 * i]);
    sizes.push_back(static_cast<unsigned char>(header[infoAt + 2 * i + 1]));
    total += sizes.back();
  }
  if (total != recordSize) return t;
  // The table name's pointer and the field names' pointers, then the table name.
  const std::size_t namesAt = infoAt + 2 * fieldCount + 4 + 4 * fieldCount;
  // Names are first sought past a table name of the width the version byte suggests, then past the
  // other width.
  const bool wide = version >= 0x0C;
  if (!fieldNames(header, namesAt + (wide ? 261 : 79), fieldCount, t.fields) &&
      !fieldNames(header, namesAt + (wide ? 79 : 261), fieldCount, t.fields))
    return t;
  t.valid = true;
  // The announced count, capped at ten million; rows may be fewer when blocks are missing.
  t.records = static_cast<int>(std::min<std::uint32_t>(announced, 10'000'000));
  // The data blocks, numbered from 1, chained from the first.
  const std::size_t blockCount = (bytes.size() - headerSize) / blockSize + 1;
  std::size_t block = firstBlock;
  for (std::size_t visited = 0; block != 0 && visited <= blockCount; ++visited) {
    const std::size_t at = headerSize + (block - 1) * blockSize;
    if (at + 6 > bytes.size()) {
      t.complete = false;
      break;
    }
    const std::size_t next = static_cast<std::uint16_t>(int16At(bytes, at));
    const int lastOffset = int16At(bytes, at + 4);
    // Each block starts with the next block's number (0 ends the chain) and, at byte 4, the offset
    // of its last record. With recordSize 24 a last offset of 48 gives 3 records, and a negative
    // offset gives an empty block.
    const std::size_t count =
        lastOffset < 0 ? 0 : static_cast<std::size_t>(lastOffset) / recordSize + 1;
    for (std::size_t r = 0; r < count; ++r) {
      const std::size_t rec = at + 6 + r * recordSize;
      // A record must lie inside both the file and its block. Running out marks the table
      // incomplete and ends the chain walk after this block.
      if (rec + recordSize > bytes.size() || 6 + (r + 1) * recordSize > blockSize) {
        t.complete = false;
        break;
      }
      std::vector<std::string> row;
      std::size_t offset = rec;
      for (std::size_t f = 0; f < fieldCount; ++f) {
        row.push_back(paradoxValue(types[f], bytes.substr(offset, sizes[f]), memo));
        offset += sizes[f];
      }
      t.rows.push_back(std::move(row));
    }
    if (!t.complete) break;
    block = next;
  }
  return t;
}

int DbfTable::column(std::string_view name) const {
  const std::string n = upper(name);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (upper(fields[i]) == n) return static_cast<int>(i);
  return -1;
}

// Header: record count at 4, header size at 8, record size at 10, little-endian. Descriptors of 32
// bytes run from byte 32 up to a 0x0D byte, each with an 11-byte name, its type at 11 and its
// length at 16.
DbfTable readDbf(std::string_view bytes) {
  DbfTable t;
  if (bytes.size() < 32) return t;
  const std::uint32_t announced = uint32At(bytes, 4);
  const std::size_t headerSize = static_cast<unsigned char>(bytes[8]) |
                                 (static_cast<unsigned char>(bytes[9]) << 8);
  const std::size_t recordSize = static_cast<unsigned char>(bytes[10]) |
                                 (static_cast<unsigned char>(bytes[11]) << 8);
  struct Field {
    char type;
    std::size_t offset, length;
  };
  std::vector<Field> fields;
  // Field offsets start past the deletion mark, so fields of length 8 and 30 sit at 1 and 9.
  std::size_t offset = 1;  // the deletion mark
  bool terminated = false;
  for (std::size_t at = 32; at + 32 <= std::min(bytes.size(), headerSize); at += 32) {
    if (bytes[at] == '\x0D') {
      terminated = true;
      break;
    }
    const std::string_view d = bytes.substr(at, 32);
    Field f{d[11], offset, static_cast<unsigned char>(d[16])};
    t.fields.push_back(std::string(fixedText(d.substr(0, 11))));
    fields.push_back(f);
    offset += f.length;
  }
  // If the loop ended without meeting 0x0D, a 0x0D as the header's last byte still counts as its
  // end.
  if (!terminated && headerSize < bytes.size() && headerSize >= 33 &&
      bytes[headerSize - 1] == '\x0D')
    terminated = true;
  // Also refused when the fields need more bytes than one record holds.
  if (!terminated || fields.empty() || recordSize == 0 || offset > recordSize ||
      headerSize > bytes.size())
    return t;
  t.valid = true;
  t.records = static_cast<int>(std::min<std::uint32_t>(announced, 10'000'000));
  // Loops over the announced count, not the capped one, stopping at the file's end.
  for (std::uint32_t r = 0; r < announced; ++r) {
    const std::size_t at = headerSize + static_cast<std::size_t>(r) * recordSize;
    if (at + recordSize > bytes.size()) {
      // The end-of-file mark alone may follow the last row.
      t.complete = false;
      break;
    }
    const std::string_view rec = bytes.substr(at, recordSize);
    // A row marked "*" is counted in deleted and gives no row.
    if (rec[0] == '*') {
      ++t.deleted;
      continue;
    }
    std::vector<std::string> row;
    for (const Field& f : fields) {
      std::string value = latin1ToUtf8(fixedText(rec.substr(f.offset, f.length)));
      // Example: "19870315" becomes "15/03/1987"; values of any other length, such as a blank
      // date, are left as read.
      if (f.type == 'D' && value.size() == 8)  // yyyymmdd
        value = value.substr(6, 2) + "/" + value.substr(4, 2) + "/" + value.substr(0, 4);
      row.push_back(std::move(value));
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

ImportedFile readMelkar(std::string_view bytes) {
  ImportedFile file;
  const DbfTable t = readDbf(bytes);
  if (!t.valid) {
    file.error = "no dBASE table";
    return file;
  }
  file.records = t.records;
  // Records announced but not delivered: 50 announced, 2 deleted and 45 rows give 3, refused in
  // one entry without a number. Deleted rows are neither charts nor refusals.
  const int lost = t.records - t.deleted - static_cast<int>(t.rows.size());
  if (lost > 0)
    refuse(file, 0, std::to_string(lost) + " records lost past the end of the file", lost);
  // A missing column reads as "", which then fails as a missing value.
  auto value = [&](const std::vector<std::string>& row, const char* name) -> std::string {
    const int c = t.column(name);
    return c >= 0 ? row[static_cast<std::size_t>(c)] : std::string();
  };
  auto joined = [](const std::string& a, const std::string& b) {
    return b.empty() ? a : a + ". " + b;
  };
  int rowNumber = 0;
  for (const std::vector<std::string>& row : t.rows) {
    ImportedChart c;
    // Numbers count only the rows read, leaving out deleted ones, so they can differ from a
    // record's place in the file.
    c.record = ++rowNumber;
    // "dd/mm/yy" (years 1900..1999) or "dd/mm/yyyy".
    const std::string date = value(row, "DATE");
    auto day = digitsAt(date, 0, 2);
    auto month = digitsAt(date, 3, 2);
    std::optional<int> year;
    // An 8-character date such as "15/03/87" takes 1987. Any other length needs four year digits
    // at 6, as readDbf writes "15/03/1987".
    if (date.size() == 8) {
      if (auto yy = digitsAt(date, 6, 2)) year = 1900 + *yy;
    } else {
      year = digitsAt(date, 6, 4);
    }
    if (day && month && year) c.dateText = importDateText(*day, *month, *year);
    // "hhmmss"; missing seconds or minutes are zero.
    const std::string time = value(row, "TIME");
    auto part = [&](std::size_t at) -> std::optional<int> {
      // Example: "1430" gives 14:30:00 and "14" gives 14:00:00; an empty TIME leaves the time
      // missing.
      return at >= time.size() ? std::optional<int>(0) : digitsAt(time, at, 2);
    };
    auto h = part(0), m = part(2), s = part(4);
    if (!time.empty() && h && m && s && validTime(*h, *m, *s))
      c.timeText = twoDigits(*h) + ":" + twoDigits(*m) + ":" + twoDigits(*s);
    // West zones and longitudes come out positive and east ones negative, and north latitudes
    // positive; "05W00" as SZONE gives 5.0.
    auto zone = hoursLetterMinutes(value(row, "SZONE"), 'W', 'E');
    if (zone) c.zoneText = importZoneText(*zone);
    auto lat = hoursLetterMinutes(value(row, "SLAT"), 'N', 'S');
    auto lon = hoursLetterMinutes(value(row, "SLONG"), 'W', 'E');
    const std::string missing =
        missingValue(c, lat && validLatitude(*lat), lon && validLongitude(*lon));
    if (!missing.empty()) {
      refuse(file, c.record, missing);
      continue;
    }
    c.latitude = *lat;
    c.longitude = *lon;
    c.name = value(row, "FULLNAME");
    // joined adds ". " and the state only when the state is not empty, so "Recife" and "PE" give
    // "Recife. PE".
    c.place = joined(value(row, "BCITY"), value(row, "BSTATE"));
    c.group = value(row, "KEY");
    c.address = value(row, "ADDRESS");
    c.city = joined(value(row, "CITY"), value(row, "STATE"));
    c.postalCode = value(row, "ZIPCODE");
    c.phone = value(row, "PHONE");
    file.charts.push_back(std::move(c));
  }
  return file;
}

}  // namespace velorin
