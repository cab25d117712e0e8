#include "foundations/text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <vector>

namespace velorin {

std::string trim(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return std::string(text.substr(b, e - b));
}

std::string upperAscii(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::optional<double> parseExactReal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string t(text);
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::int64_t parseInt(std::string_view text) {
  std::string t = trim(text);
  std::string_view v = t;
  // One optional sign, then digits only.
  std::size_t digits = !v.empty() && (v.front() == '+' || v.front() == '-') ? 1 : 0;
  if (digits == v.size() || !std::isdigit(static_cast<unsigned char>(v[digits]))) return 0;
  if (v.front() == '+') v.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (ec != std::errc() || end != v.data() + v.size()) return 0;
  return value;
}

double parseReal(std::string_view text) {
  std::string t = trim(text);
  if (t.find('.') == std::string::npos) {
    auto comma = t.find(',');
    if (comma != std::string::npos) t[comma] = '.';
  }
  std::string_view v = t;
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty()) return 0;
  double value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(value)) return 0;
  return value;
}

std::string formatNumber(int width, int decimals, char pad, double x) {
  if (!std::isfinite(x)) x = 0;
  decimals = decimals < 0 ? 0 : (decimals > 17 ? 17 : decimals);
  width = width < 0 ? 0 : (width > 64 ? 64 : width);
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, std::fabs(x));
  std::string s = buffer;
  // "-0" is no number an astrologer wants to read: only a non-zero text carries the sign.
  bool negative = x < 0 && s.find_first_of("123456789") != std::string::npos;
  if (pad == '\0') {
    s = trim(s);
    return negative ? "-" + s : s;
  }
  for (char& c : s)
    if (c == ' ') c = pad;
  if (negative) {
    if (!s.empty() && s.front() == pad)
      s.front() = '-';
    else
      s.insert(s.begin(), '-');
  }
  return s;
}

std::string fieldN(std::string_view text, int n, char separator) {
  if (n <= 0) return "";
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) {
    auto p = text.find(separator, start);
    if (p == std::string_view::npos) return "";
    start = p + 1;
  }
  auto end = text.find(separator, start);
  return std::string(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
}

std::int64_t fieldInt(std::string_view text, int n, char separator) {
  return parseInt(fieldN(text, n, separator));
}

std::string tagValue(std::string_view text, std::string_view tag, char separator) {
  if (tag.empty()) return "";
  auto p = text.find(tag);
  if (p == std::string_view::npos) return "";
  auto start = p + tag.size();
  auto end = text.find(separator, start);
  return std::string(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
}

std::int64_t tagInt(std::string_view text, std::string_view tag, char separator) {
  return parseInt(tagValue(text, tag, separator));
}

std::string removeBlanks(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ') s += c;
  return s;
}

std::string baseName(std::string_view fileName) {
  auto slash = fileName.find_last_of("/\\");
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  auto dot = fileName.rfind('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? fileName
                                                               : fileName.substr(0, dot));
}

namespace {
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

bool isValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra;
    std::uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += extra + 1;
  }
  return true;
}

std::string utf8OrLatin1(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (isValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::size_t charCount(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if (!isContinuation(c)) ++n;
  return n;
}

std::string leftChars(std::string_view text, std::size_t count) {
  std::size_t i = 0, seen = 0;
  for (; i < text.size(); ++i) {
    if (!isContinuation(text[i])) {
      if (seen == count) break;
      ++seen;
    }
  }
  return std::string(text.substr(0, i));
}

namespace {

// The first `kShown` characters of a text with control characters escaped, "..." after a
// longer one; inside quotes, the quote and the backslash are escaped too.
std::string escapedValue(std::string_view text, bool quoted, std::size_t kShown = 80) {
  static const char* const hex = "0123456789abcdef";
  auto escaped = [](unsigned char c) {
    switch (c) {
      case '\n':
        return std::string("\\n");
      case '\r':
        return std::string("\\r");
      case '\t':
        return std::string("\\t");
      case '"':
        return std::string("\\\"");
      case '\\':
        return std::string("\\\\");
      default:
        return std::string("\\x") + hex[c >> 4] + hex[c & 15];
    }
  };
  std::string out;
  std::size_t shown = 0, i = 0;
  for (; i < text.size() && shown < kShown; ++shown) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The length of a well-formed UTF-8 sequence starting here; 0 for a stray byte.
    std::size_t length = c < 0x80                 ? 1
                         : c >= 0xC2 && c <= 0xDF ? 2
                         : c >= 0xE0 && c <= 0xEF ? 3
                         : c >= 0xF0 && c <= 0xF4 ? 4
                                                  : 0;
    if (length > 1 && (i + length > text.size() || !isValidUtf8(text.substr(i, length))))
      length = 0;
    // The C1 controls U+0080..U+009F steer a terminal as the C0 ones do.
    const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (c1) {
      out += "\\u00";
      out += hex[static_cast<unsigned char>(text[i + 1]) >> 4];
      out += hex[static_cast<unsigned char>(text[i + 1]) & 15];
      i += 2;
    } else if (length > 1) {
      out += text.substr(i, length);
      i += length;
    } else {
      const bool special = quoted && (c == '"' || c == '\\');
      const bool plain = length == 1 && c >= 0x20 && c != 0x7F && !special;
      out += plain ? std::string(1, static_cast<char>(c)) : escaped(c);
      ++i;
    }
  }
  if (quoted) out = '"' + out + '"';
  if (i < text.size()) out += "...";
  return out;
}

}  // namespace

std::string quotedValue(std::string_view text) { return escapedValue(text, true); }

std::string shownValue(std::string_view text) { return escapedValue(text, false); }

std::string messageLine(std::string_view message) { return escapedValue(message, false, 400); }

BoundedText readBoundedText(std::istream& in, std::size_t maxLineBytes) {
  BoundedText out;
  std::string line;
  int number = 1;
  bool tooLong = false;
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    const std::streamsize got = in.gcount();
    for (std::streamsize i = 0; i < got; ++i) {
      const char c = buffer[i];
      if (c == '\0') {
        out.error = "line " + std::to_string(number) + " holds a NUL byte: not a text file";
        return out;
      }
      if (!tooLong) line += c;
      if (c == '\n') {
        out.text += tooLong ? "\n" : line;
        line.clear();
        tooLong = false;
        ++number;
      } else if (!tooLong && line.size() > maxLineBytes) {
        tooLong = true;
        line.clear();
        out.longLines.push_back(number);
      }
    }
  }
  if (!tooLong) out.text += line;
  return out;
}

bool fitsWidth(const TextMeasure& canvas, double width, std::string_view text) {
  return canvas.width(text) <= width;
}

std::string ellipsis(const TextMeasure& canvas, double width, std::string_view text) {
  if (fitsWidth(canvas, width, text)) return std::string(text);
  std::string head(text);
  while (!head.empty()) {
    // Drop the last whole character, never half of a UTF-8 sequence.
    std::size_t cut = head.size() - 1;
    while (cut > 0 && isContinuation(head[cut])) --cut;
    head.erase(cut);
    if (head.empty() || fitsWidth(canvas, width, head + "...")) break;
  }
  return head + "...";
}

}  // namespace velorin
