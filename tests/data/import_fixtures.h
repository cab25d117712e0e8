#pragma once
// Small chart files in the layouts of the import formats, written byte by byte, for the
// importer tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace velorin::testing {

inline void putInt16(std::string& s, std::size_t at, int v) {
  const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
  s[at] = static_cast<char>(u & 0xFF);
  s[at + 1] = static_cast<char>(u >> 8);
}

inline void putDouble(std::string& s, std::size_t at, double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof v);
  for (int i = 0; i < 8; ++i) s[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

inline void putText(std::string& s, std::size_t at, const std::string& text, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) s[at + i] = i < text.size() ? text[i] : ' ';
}

struct LegacyARecord {
  std::string name, place;
  int day, month, hour, minute, second, year;
  int zoneHundredths, latitude100, longitude100;
};

// One 89-byte record; the bytes the reader does not use hold a pattern.
inline std::string legacyARecord(const LegacyARecord& r) {
  std::string s(89, '\x5A');
  s[8] = static_cast<char>(r.name.size());
  putText(s, 9, r.name, 31);
  s[40] = static_cast<char>(r.place.size());
  putText(s, 41, r.place, 31);
  s[72] = static_cast<char>(r.day);
  s[73] = static_cast<char>(r.month);
  s[74] = static_cast<char>(r.hour);
  s[75] = static_cast<char>(r.minute);
  s[76] = static_cast<char>(r.second);
  putInt16(s, 77, r.year);
  putInt16(s, 79, r.zoneHundredths);
  putInt16(s, 81, r.latitude100);
  putInt16(s, 83, r.longitude100);
  return s;
}

// Three header records, then the charts.
inline std::string legacyAFile(const std::vector<LegacyARecord>& charts) {
  std::string s(3 * 89, '\0');
  for (const LegacyARecord& r : charts) s += legacyARecord(r);
  return s;
}

struct TarvoRecord {
  std::string name;
  int day, month, year;
  double zone, time, latitude, longitude;
  std::string place;
};

inline std::string tarvoRecord(const TarvoRecord& r) {
  std::string s(720, '\0');
  s[0] = static_cast<char>(r.name.size());
  putText(s, 1, r.name, std::min<std::size_t>(r.name.size(), 25));
  putInt16(s, 26, r.day);
  putInt16(s, 28, r.month);
  putInt16(s, 30, r.year);
  putDouble(s, 32, r.zone);
  putDouble(s, 40, r.time);
  putDouble(s, 48, r.latitude);
  putDouble(s, 56, r.longitude);
  s[72] = static_cast<char>(r.place.size());
  putText(s, 73, r.place, r.place.size());
  return s;
}

// A dBASE III table of character fields.
struct DbfField {
  std::string name;
  char type;
  int length;
};
inline std::string dbfTable(const std::vector<DbfField>& fields,
                            const std::vector<std::vector<std::string>>& rows,
                            const std::vector<bool>& deleted = {}) {
  int recordSize = 1;
  for (const DbfField& f : fields) recordSize += f.length;
  const int headerSize = 32 + 32 * static_cast<int>(fields.size()) + 1;
  std::string s(32, '\0');
  s[0] = 0x03;
  const auto n = static_cast<std::uint32_t>(rows.size());
  for (int i = 0; i < 4; ++i) s[4 + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
  putInt16(s, 8, headerSize);
  putInt16(s, 10, recordSize);
  for (const DbfField& f : fields) {
    std::string d(32, '\0');
    std::memcpy(d.data(), f.name.data(), std::min<std::size_t>(f.name.size(), 10));
    d[11] = f.type;
    d[16] = static_cast<char>(f.length);
    s += d;
  }
  s += '\x0D';
  for (std::size_t r = 0; r < rows.size(); ++r) {
    s += r < deleted.size() && deleted[r] ? '*' : ' ';
    for (std::size_t c = 0; c < fields.size(); ++c) {
      std::string v = c < rows[r].size() ? rows[r][c] : "";
      v.resize(static_cast<std::size_t>(fields[c].length), ' ');
      s += v;
    }
  }
  s += '\x1A';
  return s;
}

inline const std::vector<DbfField>& melkarFields() {
  static const std::vector<DbfField> fields = {
      {"KEY", 'C', 10},    {"PROF", 'C', 10},   {"FULLNAME", 'C', 30}, {"ADDRESS", 'C', 30},
      {"CITY", 'C', 20},   {"STATE", 'C', 4},   {"ZIPCODE", 'C', 10},  {"PHONE", 'C', 15},
      {"BCITY", 'C', 20},  {"BSTATE", 'C', 4},  {"DATE", 'C', 10},     {"TIME", 'C', 6},
      {"SZONE", 'C', 6},   {"SLONG", 'C', 7},   {"SLAT", 'C', 6}};
  return fields;
}

}  // namespace velorin::testing
