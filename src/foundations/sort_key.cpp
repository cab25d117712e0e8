#include "foundations/sort_key.h"

#include <algorithm>
#include <cctype>

namespace velorin {

namespace {

// The base letters of U+00C0..U+00FF (Latin-1) in lower case; "" for the signs among them.
constexpr const char* kLatin1[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // À..Ï
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",  // Ð..ß
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // à..ï
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",  // ð..ÿ
};

// The base letters of Latin Extended-A (U+0100..U+017F) in lower case.
constexpr std::string_view kExtendedA =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkkllllllllllnnnnnnnnnoooooooorrrrrrsss"
    "sssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(kExtendedA.size() == 0x80);

// The code point at `i` and the number of bytes it takes; a broken sequence counts as one byte.
char32_t decode(std::string_view s, std::size_t i, std::size_t& length) {
  const auto c = static_cast<unsigned char>(s[i]);
  length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (i + length > s.size()) length = 1;
  if (length == 1) return c;
  char32_t code = c & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return code;
}

}  // namespace

std::string alphabeticalKey(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (std::size_t i = 0, length = 1; i < name.size(); i += length) {
    const char32_t c = decode(name, i, length);
    if (c < 0x80) key += static_cast<char>(std::tolower(static_cast<int>(c)));
    else if (c >= 0xC0 && c <= 0xFF && *kLatin1[c - 0xC0]) key += kLatin1[c - 0xC0];
    else if (c == 0x152 || c == 0x153) key += "oe";
    else if (c >= 0x100 && c <= 0x17F) key += kExtendedA[c - 0x100];
    else key.append(name.substr(i, length));
  }
  return key;
}

std::vector<std::size_t> alphabeticalOrder(const std::vector<std::string>& names) {
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) keys.emplace_back(alphabeticalKey(names[i]), i);
  std::stable_sort(keys.begin(), keys.end(), [&](const auto& x, const auto& y) {
    return x.first != y.first ? x.first < y.first : names[x.second] < names[y.second];
  });
  std::vector<std::size_t> order;
  order.reserve(keys.size());
  for (const auto& k : keys) order.push_back(k.second);
  return order;
}

}  // namespace velorin
