#include <gtest/gtest.h>

#include "core/util/utf16.hpp"

namespace zek {
namespace {

TEST(Utf16, LengthsCountCodeUnits) {
  struct Case {
    const char* text;
    std::size_t units;
  } cases[] = {{"", 0},           {"abc", 3},   {"\u3042\u3044", 2},
               {"\U0001F600", 2}, {"a\xff", 2}, {"\xe3\x81", 2}};
  for (const auto& c : cases) EXPECT_EQ(utf16Length(c.text), c.units) << c.text;
}

TEST(Utf16, RoundTripsAndReplacesBrokenText) {
  const std::string text = "x\u00e9\u3042\U0001F600";
  EXPECT_EQ(toUtf8(toUtf16(text)), text);
  EXPECT_EQ(toUtf16("\U0001F600"), (std::u16string{0xD83D, 0xDE00}));
  EXPECT_EQ(toUtf8(std::u16string{u'a', 0xD83D}), "a\uFFFD");
  EXPECT_EQ(toUtf8(toUtf16("\xc0\x80")), "\uFFFD\uFFFD");  // overlong
}

TEST(TrimSpaces, UsesTheBrowserWhiteSpaceSet) {
  struct Case {
    const char* text;
    const char* trimmed;
  } cases[] = {{"  a b  ", "a b"},
               {"\u00a0\ufeffname\u3000", "name"},
               {"\u2028\u2029\u202f\u205f\u2000\u200ax\t\n\v\f\r", "x"},
               {"\u200bx", "\u200bx"},  // zero-width space is not white space
               {"\u1680", ""},
               {" \xff a\xe3\x81 ", "\uFFFD a\uFFFD\uFFFD"},  // broken bytes kept as U+FFFD
               {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(trimSpaces(c.text), c.trimmed) << c.text;
    EXPECT_EQ(trimmedUtf16Length(c.text), utf16Length(c.trimmed)) << c.text;
  }
  EXPECT_EQ(trimSpacesStart("  a  "), "a  ");
  EXPECT_EQ(trimSpacesEnd("  a  "), "  a");
  EXPECT_EQ(trimSpacesEnd("   "), "");
  EXPECT_TRUE(isBlank(" \u00a0 "));
  EXPECT_FALSE(isBlank(" . "));
}

TEST(Utf16Prefix, CutsAtCodeUnits) {
  EXPECT_EQ(utf16Prefix("abcdef", 3), "abc");
  EXPECT_EQ(utf16Prefix("a\U0001F600b", 3), "a\U0001F600");
  EXPECT_EQ(utf16Prefix("a\U0001F600b", 2), "a\uFFFD");
  EXPECT_EQ(utf16Prefix("ab", 10), "ab");
  EXPECT_EQ(utf16Prefix("\xffx\xe3\x81", 3), "\uFFFDx\uFFFD");
}

}  // namespace
}  // namespace zek
