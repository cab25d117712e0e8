/*
 * Each record builder first sizes its output to the format's fixed offsets and then writes fields
 * into it by index, so every put helper needs a string that is already long enough. The table
 * builders and the memo helpers grow their output by appending. putInt16, putDouble and the dbf
 * header write multi-byte numbers least significant byte first. The px* encoders write most
 * significant byte first with the sign flipped, and paradoxTable copies their bytes as they are,
 * only fitted to each field's size. The fuzz tests damage these outputs, so these layouts are the
 * starting point every reader must take.
 */
#pragma once
// Small chart files in the layouts of the import formats, written byte by byte, for the
// importer tests.
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace velorin::testing {

// Casts through int16 so negative values keep two's complement: -44 becomes 0xFFD4 and is written
// D4 FF. Values outside the int16 range wrap.
inline void putInt16(std::string& s, std::size_t at, int v) {
  const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
  s[at] = static_cast<char>(u & 0xFF);
  s[at + 1] = static_cast<char>(u >> 8);
}

// Copies the IEEE bits and writes them least significant first, so the bytes do not depend on the
// host's byte order.
inline void putDouble(std::string& s, std::size_t at, double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof v);
  for (int i = 0; i < 8; ++i) s[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Pads with spaces up to width and cuts longer text.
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
  // Layout: name length at 8 with 31 space-padded bytes from 9, then the place the same way at 40
  // and 41, the date and time bytes at 72 to 76, and four int16 values at 77 to 84. Bytes 0 to 7
  // and 85 to 88 keep the fill. A name over 31 bytes is cut in its field, but its length byte
  // still holds the full size.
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
  // The importer tests read a zone of 300 as "03.00 W" and a latitude of -2355 as -23.55, so both
  // are stored in hundredths.
  putInt16(s, 79, r.zoneHundredths);
  putInt16(s, 81, r.latitude100);
  putInt16(s, 83, r.longitude100);
  return s;
}

// Three header records, then the charts.
inline std::string legacyAFile(const std::vector<LegacyARecord>& charts) {
  // The header records are all zero bytes, 267 bytes in total before the first chart, so a file of
  // exactly 267 bytes holds no chart.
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
  // Layout in 720 zero bytes: name length at 0 and the name from 1, three int16 values at 26, 28
  // and 30, four doubles at 32 to 63, place length at 72 and the place from 73.
  std::string s(720, '\0');
  s[0] = static_cast<char>(r.name.size());
  // The name is cut to 25 bytes and not padded, so the rest stays zero. The place is not cut, so
  // it must fit in the 647 bytes after offset 73.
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
  // One byte per record for the deletion mark comes before the fields; with melkarFields each
  // record is 189 bytes.
  int recordSize = 1;
  for (const DbfField& f : fields) recordSize += f.length;
  // A 32-byte table header, one 32-byte descriptor per field and the one byte appended after them:
  // 513 bytes for the 15 Melkar fields.
  const int headerSize = 32 + 32 * static_cast<int>(fields.size()) + 1;
  std::string s(32, '\0');
  s[0] = 0x03;
  const auto n = static_cast<std::uint32_t>(rows.size());
  // The row count takes four bytes, least significant first.
  for (int i = 0; i < 4; ++i) s[4 + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
  putInt16(s, 8, headerSize);
  putInt16(s, 10, recordSize);
  for (const DbfField& f : fields) {
    std::string d(32, '\0');
    // Names are cut to 10 bytes. The rest of the descriptor stays zero apart from the type at 11
    // and the length at 16, which must be below 256 to fit its byte.
    std::memcpy(d.data(), f.name.data(), std::min<std::size_t>(f.name.size(), 10));
    d[11] = f.type;
    d[16] = static_cast<char>(f.length);
    s += d;
  }
  s += '\x0D';
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // A row marked in deleted gets '*' and every other row a space; a deleted list shorter than
    // rows leaves the remaining rows undeleted.
    s += r < deleted.size() && deleted[r] ? '*' : ' ';
    for (std::size_t c = 0; c < fields.size(); ++c) {
      // Missing values become empty, and each value is padded with spaces or cut to its field's
      // length.
      std::string v = c < rows[r].size() ? rows[r][c] : "";
      v.resize(static_cast<std::size_t>(fields[c].length), ' ');
      s += v;
    }
  }
  s += '\x1A';
  return s;
}

// Built once on the first call. The rows given to dbfTable must follow this order of columns.
inline const std::vector<DbfField>& melkarFields() {
  static const std::vector<DbfField> fields = {
      {"KEY", 'C', 10},    {"PROF", 'C', 10},   {"FULLNAME", 'C', 30}, {"ADDRESS", 'C', 30},
      {"CITY", 'C', 20},   {"STATE", 'C', 4},   {"ZIPCODE", 'C', 10},  {"PHONE", 'C', 15},
      {"BCITY", 'C', 20},  {"BSTATE", 'C', 4},  {"DATE", 'C', 10},     {"TIME", 'C', 6},
      {"SZONE", 'C', 6},   {"SLONG", 'C', 7},   {"SLAT", 'C', 6}};
  return fields;
}

// Paradox tables, the way the earlier versions stored their chart tables: values are the
// field's bytes, made by the px* encoders below.
struct PxField {
  std::string name;
  char type;  // 0x01 alpha, 0x02 date, 0x03 short, 0x04 long, 0x06 number, 0x09 logical,
              // 0x0C memo, 0x14 time, 0x16 autoincrement
  int size;
};

// Keeps only the low n bytes of v, most significant first: bigEndianBytes(0x1234, 2) gives 12 34.
inline std::string bigEndianBytes(std::uint64_t v, int n) {
  std::string s(static_cast<std::size_t>(n), '\0');
  for (int i = n - 1; i >= 0; --i, v >>= 8) s[static_cast<std::size_t>(i)] = static_cast<char>(v & 0xFF);
  return s;
}
inline std::string pxAlpha(const std::string& text, int size) {
  std::string s = text.substr(0, static_cast<std::size_t>(size));
  s.resize(static_cast<std::size_t>(size), '\0');
  return s;
}
// Flipping the top bit makes the unsigned bytes sort in the order of the signed values: -3 becomes
// 7F FD and 4 becomes 80 04. Zero becomes 80 00, which differs from the zero bytes of pxNull.
inline std::string pxShort(int v) { return bigEndianBytes((static_cast<std::uint16_t>(v) ^ 0x8000u), 2); }
inline std::string pxLong(int v) { return bigEndianBytes((static_cast<std::uint32_t>(v) ^ 0x80000000u), 4); }
inline std::string pxNumber(double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof v);
  // Positive numbers get the sign bit set and negative ones have every bit inverted, so byte order
  // follows numeric order for both; -0.25 ends up with a first byte below 0x80.
  bits = v >= 0 ? bits ^ (std::uint64_t{1} << 63) : ~bits;
  return bigEndianBytes(bits, 8);
}
inline std::string pxLogical(bool v) { return std::string(1, static_cast<char>(v ? 0x81 : 0x80)); }
inline std::string pxDate(int day, int month, int year) {
  // Days from 1 January of the year 1, through the Julian day number.
  const int a = (14 - month) / 12, y = year + 4800 - a, m = month + 12 * a - 3;
  // Worked: 1 January 2000 gives a = 1, y = 6799, m = 10 and jdn 2451545, so the stored count is
  // 730120 before the top bit is flipped.
  const long jdn = day + (153 * m + 2) / 5 + 365L * y + y / 4 - y / 100 + y / 400 - 32045;
  return bigEndianBytes(static_cast<std::uint32_t>(jdn - 1721425) ^ 0x80000000u, 4);
}
inline std::string pxTime(int h, int m, int s) {
  // Milliseconds since midnight: pxTime(10, 20, 30) stores 37230000.
  return bigEndianBytes(static_cast<std::uint32_t>(((h * 60 + m) * 60 + s) * 1000) ^ 0x80000000u, 4);
}
inline std::string pxNull(int size) { return std::string(static_cast<std::size_t>(size), '\0'); }
// A memo of `size` bytes in the row: the first size - 10 bytes of the text, then where its
// whole text lies in the memo file (a block of its own at `mbOffset`).
inline std::string pxMemo(const std::string& text, int size, std::uint32_t mbOffset) {
  // Worked: a size of 20 keeps 10 bytes of text, then adds 4 + 4 + 2 bytes, 20 in all. The offset
  // goes in with its low byte set to 0xFF, and both numbers are written least significant first,
  // unlike the px* field encoders.
  std::string s = pxAlpha(text, size - 10);
  for (std::uint32_t v : {mbOffset | 0xFFu, static_cast<std::uint32_t>(text.size())})
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  s += std::string(2, '\0');
  return s;
}
// The memo file with each text in a block of its own, the n-th at 4096 * (n + 1).
inline std::string pxMemoFile(const std::vector<std::string>& texts) {
  // The first 4096 bytes stay zero. Each block's first byte is 2, its bytes 3 to 6 hold the
  // length, and its text starts at byte 9. A text of 4087 bytes or more takes more than one block,
  // which moves every text after it.
  std::string s(4096, '\0');
  for (const std::string& t : texts) {
    std::string block(4096 * ((t.size() + 9) / 4096 + 1), '\0');
    block[0] = 2;
    const auto n = static_cast<std::uint32_t>(t.size());
    for (int i = 0; i < 4; ++i) block[3 + static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
    std::memcpy(block.data() + 9, t.data(), t.size());
    s += block;
  }
  return s;
}

inline std::string paradoxTable(const std::vector<PxField>& fields,
                                const std::vector<std::vector<std::string>>& rows,
                                int version = 0x0C) {
  // The record size is the sum of the field sizes; with the importer tests' kPxFields it is 63
  // bytes.
  std::size_t recordSize = 0;
  for (const PxField& f : fields) recordSize += static_cast<std::size_t>(f.size);
  const std::size_t blockSize = 2048;
  std::string names;
  for (const PxField& f : fields) names += f.name + '\0';
  // Versions 5 and up put the field info at 0x78, and versions 0x0C and up give the table name 261
  // bytes instead of 79; version 0x09 therefore uses 0x78 and 79.
  const std::size_t infoAt = version >= 5 ? 0x78 : 0x58;
  const std::size_t tableName = version >= 0x0C ? 261 : 79;
  // The header needs the type and size pairs, 4 bytes, 4 bytes per field, the table name area and
  // the NUL-ended names. The next line rounds this up past the next 2048 boundary and always
  // leaves a spare byte, so a need of exactly 2048 gives 4096.
  const std::size_t used = infoAt + 2 * fields.size() + 4 + 4 * fields.size() + tableName + names.size();
  const std::size_t headerSize = (used / 2048 + 1) * 2048;
  std::string h(headerSize, '\0');
  auto put16 = [&](std::size_t at, std::size_t v) {
    h[at] = static_cast<char>(v & 0xFF);
    h[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  // Each 2048-byte block starts with a 6-byte head, so 63-byte records fit 32 to a block (2042 /
  // 63), and 150 rows need 5 blocks.
  const std::size_t perBlock = (blockSize - 6) / recordSize;
  const std::size_t blocks = rows.empty() ? 0 : (rows.size() + perBlock - 1) / perBlock;
  put16(0x00, recordSize);
  put16(0x02, headerSize);
  h[0x04] = 0;
  h[0x05] = static_cast<char>(blockSize / 1024);
  for (int i = 0; i < 4; ++i) h[0x06 + static_cast<std::size_t>(i)] = static_cast<char>((rows.size() >> (8 * i)) & 0xFF);
  put16(0x0C, blocks);
  // Blocks are numbered from 1, so this is 1 when there is any block and 0 for a table with no
  // rows.
  put16(0x0E, blocks > 0 ? 1 : 0);
  put16(0x10, blocks);
  put16(0x21, fields.size());
  h[0x39] = static_cast<char>(version);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    h[infoAt + 2 * i] = fields[i].type;
    h[infoAt + 2 * i + 1] = static_cast<char>(fields[i].size);
  }
  // The table name goes past the 6 bytes per field and the 4 bytes, which leaves the 4 bytes per
  // field after the type and size pairs at zero. The field names follow the fixed-width name area.
  std::memcpy(h.data() + infoAt + 6 * fields.size() + 4, "MAPAS.DB", 8);
  std::memcpy(h.data() + infoAt + 6 * fields.size() + 4 + tableName, names.data(), names.size());
  std::string out = h;
  for (std::size_t b = 0; b < blocks; ++b) {
    std::string block(blockSize, '\0');
    const std::size_t first = b * perBlock, count = std::min(perBlock, rows.size() - first);
    // Block b is number b + 1. Its next link is b + 2, or 0 on the last block, and its prev link
    // is b, which is 0 for the first.
    const std::size_t next = b + 1 < blocks ? b + 2 : 0, prev = b;
    block[0] = static_cast<char>(next & 0xFF);
    block[1] = static_cast<char>(next >> 8);
    block[2] = static_cast<char>(prev & 0xFF);
    block[3] = static_cast<char>(prev >> 8);
    // The offset of the block's last record, counted from its first one. count is at least 1
    // because blocks is worked out from the rows.
    const std::size_t last = (count - 1) * recordSize;
    block[4] = static_cast<char>(last & 0xFF);
    block[5] = static_cast<char>(last >> 8);
    std::size_t at = 6;
    for (std::size_t r = first; r < first + count; ++r)
      for (std::size_t f = 0; f < fields.size(); ++f) {
        // Each row must hold a value for every field. Values are padded with NUL or cut to the
        // field size, then packed with no gap between them.
        std::string v = rows[r][f];
        v.resize(static_cast<std::size_t>(fields[f].size), '\0');
        std::memcpy(block.data() + at, v.data(), v.size());
        at += v.size();
      }
    out += block;
  }
  return out;
}

}  // namespace velorin::testing
