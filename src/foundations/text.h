#pragma once
// Small text utilities: tolerant number reading and writing, comma lists and tagged items,
// and fitting a text into a width. Texts are UTF-8; lengths count characters.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// Trimmed text as an integer (optional sign, digits only); 0 when unreadable or out of range.
std::int64_t parseInt(std::string_view text);
// The whole text as a finite real (no blanks around it); none when it is anything else.
std::optional<double> parseExactReal(std::string_view text);
// Trimmed text as a real; the first "." (or, with none, the first ",") is the decimal point.
// 0 when unreadable.
double parseReal(std::string_view text);

// |x| right-aligned in `width` characters with `decimals` decimals; blanks become `pad`. For a
// negative x a leading pad character becomes "-", otherwise "-" is prefixed. With pad '\0' the
// text is trimmed instead.
std::string formatNumber(int width, int decimals, char pad, double x);
inline std::string formatInt(int width, char pad, std::int64_t x) {
  return formatNumber(width, 0, pad, static_cast<double>(x));
}

// The n-th field (1-based) of a list; empty for n <= 0 or a shorter list.
std::string fieldN(std::string_view text, int n, char separator = ',');
std::int64_t fieldInt(std::string_view text, int n, char separator = ',');
// The text after the first occurrence of `tag` up to the next separator; empty when absent.
// The tag is matched as plain letters anywhere, so item order matters.
std::string tagValue(std::string_view text, std::string_view tag, char separator = ',');
std::int64_t tagInt(std::string_view text, std::string_view tag, char separator = ',');

std::string trim(std::string_view text);
std::string upperAscii(std::string_view text);
std::string removeBlanks(std::string_view text);
// The file name without its extension (and without its folder).
std::string baseName(std::string_view fileName);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);
// Bytes as UTF-8: valid UTF-8 as it is (without a leading byte-order mark), anything else read
// as Latin-1, one character a byte. Line ends and control characters are kept.
std::string utf8OrLatin1(std::string_view bytes);

// Number of characters (code points) in a UTF-8 text.
std::size_t charCount(std::string_view text);
// The first `count` characters of a UTF-8 text (a longer text is cut, never rejected).
std::string leftChars(std::string_view text, std::size_t count);

// A value as a message quotes it, in one line: in double quotes, its first 80 characters with
// control characters escaped ("\n", "\t", "\x1b"), "..." after a longer one. Bytes that are not
// UTF-8 are escaped as well.
std::string quotedValue(std::string_view text);
// The same without the quotes, for messages that show a value bare ("invalid zone: 25:00").
std::string shownValue(std::string_view text);
// A whole message as one line: control characters escaped, at most 400 characters.
std::string messageLine(std::string_view message);

// A text file read as a stream, with a bound on a line's length: a huge or endless input costs
// no more memory than its lines within the bound. A longer line is kept as an empty line, so
// that the numbers of the lines after it hold, and refused by its number; a NUL byte ends the
// reading (the input is no text: a binary file, UTF-16, a device of zeros).
inline constexpr std::size_t kMaxLineBytes = 1 << 20;
struct BoundedText {
  std::string text;            // the lines kept, each with its line break
  std::vector<int> longLines;  // the numbers (from 1) of the lines longer than the bound
  std::string error;           // why the reading stopped before the end, else empty
};
BoundedText readBoundedText(std::istream& in, std::size_t maxLineBytes = kMaxLineBytes);

// Measures a text's width on some canvas; the drawing layer supplies the real one.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual double width(std::string_view text) const = 0;
};

bool fitsWidth(const TextMeasure& canvas, double width, std::string_view text);
// A text wider than `width` loses characters from its end behind a "..." until it fits;
// "..." alone when nothing fits. Narrower texts come back unchanged.
std::string ellipsis(const TextMeasure& canvas, double width, std::string_view text);

}  // namespace velorin
