/*
 * Pins down which JSON values count as export scales and sheet spacings, and how paths are cut
 * into names. Both tests are plain tables of inputs and expected answers.
 */
#include <gtest/gtest.h>

#include "core/util/json.hpp"
#include "file_service/export_values.hpp"
#include "file_service/file_names.hpp"

namespace zek {
namespace {

TEST(ExportValues, ScalesAndSpacingsAreNumbersFromTheirLists) {
  struct Case {
    Json value;
    bool scale, spacing;
  };
  // The columns differ on purpose: 0 is a spacing but no scale, 4 and 8 the reverse. 2.0 passes as
  // 2, while "2" and true are refused.
  const Case cases[] = {
      {0, false, true},     {1, true, true},    {2, true, true},     {2.0, true, true},
      {3, false, false},    {4, true, false},   {8, true, false},    {16, false, false},
      {1.5, false, false},  {-1, false, false}, {"2", false, false}, {nullptr, false, false},
      {true, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isExportScale(c.value), c.scale) << c.value.dump();
    EXPECT_EQ(isSheetSpacing(c.value), c.spacing) << c.value.dump();
  }
}

TEST(FileNames, SegmentsExtensionsAndPlainNames) {
  EXPECT_EQ(lastPathSegment("/a/b/c.png"), "c.png");
  EXPECT_EQ(lastPathSegment("C:\\x\\hero.png", "/\\"), "hero.png");
  // With the default "/" alone, a backslash is an ordinary character.
  EXPECT_EQ(lastPathSegment("C:\\x\\hero.png"), "C:\\x\\hero.png");
  EXPECT_EQ(withoutLastExtension("a.b.png"), "a.b");
  EXPECT_EQ(withoutLastExtension("README"), "README");
  EXPECT_EQ(withoutSuffixIgnoringCase("Hero.PNG", ".png"), "Hero");
  EXPECT_EQ(withoutSuffixIgnoringCase("hero.jpg", ".png"), "hero.jpg");
  for (const char* bad : {"", ".", "..", "a/b.png", "..\\x", "../x.png"}) {
    EXPECT_FALSE(isPlainFileName(bad)) << bad;
  }
  // The explicit length keeps the NUL inside the view; a plain literal would be read as "a" and
  // pass.
  EXPECT_FALSE(isPlainFileName(std::string_view("a\0b", 3)));
  // "..a" is accepted because only the exact names "." and ".." are special.
  for (const char* good : {"a.png", "..a", "hero idle.png", "\u30d2\u30fc\u30ed\u30fc.png"}) {
    EXPECT_TRUE(isPlainFileName(good)) << good;
  }
}

}  // namespace
}  // namespace zek
