#include "foundations/text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velorin {
namespace {

TEST(Text, NumbersAreReadTolerantly) {
  const std::pair<const char*, std::int64_t> ints[] = {
      {"42", 42}, {" -7 ", -7}, {"+5", 5}, {"", 0}, {"12a", 0}, {"--1", 0}, {"+-1", 0},
      {"99999999999999999999", 0}};
  for (auto [text, want] : ints) EXPECT_EQ(parseInt(text), want) << text;
  const std::pair<const char*, double> reals[] = {
      {"3.25", 3.25}, {"3,25", 3.25}, {"1.5,2", 0}, {"x", 0}, {" -0.5 ", -0.5}, {"", 0}};
  for (auto [text, want] : reals) EXPECT_DOUBLE_EQ(parseReal(text), want) << text;
}

TEST(Text, FormatNumberPadsAndSigns) {
  EXPECT_EQ(formatInt(2, '0', 7), "07");
  EXPECT_EQ(formatInt(4, '0', -7), "-007");
  EXPECT_EQ(formatInt(2, '0', -7), "-7");
  EXPECT_EQ(formatInt(1, '0', -7), "-7");
  EXPECT_EQ(formatNumber(6, 2, ' ', 3.14159), "  3.14");
  EXPECT_EQ(formatNumber(6, 2, '\0', -3.14159), "-3.14");
  EXPECT_EQ(formatNumber(3, 0, '0', -0.2), "000");
}

TEST(Text, ListFieldsAndTags) {
  EXPECT_EQ(fieldN("a,b,c", 1), "a");
  EXPECT_EQ(fieldN("a,b,c", 3), "c");
  EXPECT_EQ(fieldN("a,b,c", 4), "");
  EXPECT_EQ(fieldN("a,b,c", 0), "");
  EXPECT_EQ(fieldN("a,,c", 2), "");
  EXPECT_EQ(fieldInt("10,20,x", 2), 20);
  EXPECT_EQ(fieldInt("10,20,x", 3), 0);
  EXPECT_EQ(fieldN("1;2", 2, ';'), "2");

  EXPECT_EQ(tagValue("L10,T20,H300", "H"), "300");
  EXPECT_EQ(tagValue("L10,T20,FH5,H300", "H"), "5");  // the tag matches inside "FH"
  EXPECT_EQ(tagValue("L10", "Q"), "");
  EXPECT_EQ(tagInt("L10,T20", "T"), 20);
}

TEST(Text, SmallHelpers) {
  EXPECT_EQ(removeBlanks(" 1 2 3 "), "123");
  EXPECT_EQ(baseName("dir/V0Def.INI"), "V0Def");
  EXPECT_EQ(baseName("Mapas"), "Mapas");
  EXPECT_EQ(charCount("Gêmeos"), 6u);
  EXPECT_EQ(leftChars("Gêmeos", 2), "Gê");
  EXPECT_EQ(leftChars("ab", 5), "ab");
}

// One unit per character, so that widths are easy to read.
class CharWidth : public TextMeasure {
 public:
  double width(std::string_view text) const override { return static_cast<double>(charCount(text)); }
};

TEST(Text, EllipsisCutsWholeCharacters) {
  CharWidth canvas;
  EXPECT_EQ(ellipsis(canvas, 10, "Saturno"), "Saturno");
  EXPECT_EQ(ellipsis(canvas, 6, "Saturno"), "Sat...");
  EXPECT_EQ(ellipsis(canvas, 5, "Gêmeos"), "Gê...");
  EXPECT_EQ(ellipsis(canvas, 1, "Gêmeos"), "...");
  EXPECT_TRUE(fitsWidth(canvas, 3, "abc"));
  EXPECT_FALSE(fitsWidth(canvas, 2, "abc"));
}

// A bad value in a message stays one short line a terminal shows as it is.
TEST(Text, QuotedValuesAreShortEscapedAndOneLine) {
  struct Case {
    std::string value, quoted;
  };
  const Case cases[] = {
      {"Gêmeos", "\"Gêmeos\""},
      {"a\nb\tc\r", "\"a\\nb\\tc\\r\""},
      {"\x1b[2Jclear", "\"\\x1b[2Jclear\""},
      {"\xC2\x9B"
       "31m",
       "\"\\u009b31m\""},  // a C1 control in UTF-8
      {std::string("nul\0x", 5), "\"nul\\x00x\""},
      {"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
      {"\xE9t\xE9", "\"\\xe9t\\xe9\""},  // Latin-1, not UTF-8
      {std::string(100, 'x'), "\"" + std::string(80, 'x') + "\"..."},
      {std::string(40, 'x') + std::string(60, '\n'), "\"" + std::string(40, 'x') +
                                                         [] {
                                                           std::string s;
                                                           for (int i = 0; i < 40; ++i) s += "\\n";
                                                           return s;
                                                         }() +
                                                         "\"..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quoted);
    EXPECT_EQ(quotedValue(c.value), c.quoted);
  }
  // 80 characters, not bytes: 100 emoji give 80 whole ones.
  std::string emoji;
  for (int i = 0; i < 100; ++i) emoji += "\xF0\x9F\x98\x80";
  EXPECT_EQ(quotedValue(emoji), "\"" + emoji.substr(0, 320) + "\"...");
}

// A stream read with a bound on a line's length: the lines within it as they were, a longer one
// empty in its place and named, and a NUL byte ends the reading.
TEST(Text, BoundedTextKeepsLineNumbersAndStopsAtNoText) {
  std::istringstream in("a,b\r\n" + std::string(20, 'x') + "\nc\n" + std::string(30, 'y'));
  const BoundedText t = readBoundedText(in, 10);
  EXPECT_EQ(t.text, "a,b\r\n\nc\n");
  EXPECT_EQ(t.longLines, (std::vector<int>{2, 4}));
  EXPECT_TRUE(t.error.empty());

  std::istringstream zeros("ok\nstill ok\n" + std::string(1 << 20, '\0'));
  const BoundedText z = readBoundedText(zeros);
  EXPECT_EQ(z.error, "line 3 holds a NUL byte: not a text file");

  EXPECT_EQ(messageLine("bad\nvalue\x1b"), "bad\\nvalue\\x1b");
  EXPECT_EQ(messageLine(std::string(500, 'm')), std::string(400, 'm') + "...");
  EXPECT_EQ(shownValue("25:00\t"), "25:00\\t");
}

}  // namespace
}  // namespace velorin
