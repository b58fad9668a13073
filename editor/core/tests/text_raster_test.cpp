/*
 * Checks the built-in bitmap fonts, the decoder for their packed text form, and the rasterizer
 * that turns a string into a list of set pixels. Most raster tests fetch a font by id, rasterize a
 * short string and compare its width, height or points. Where the shape matters, the point list is
 * turned into rows of characters, so a failure can be read as a picture. The missing list is
 * checked separately, because characters without a glyph do not stop the rest from being drawn.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/text/bitmap_font.hpp"
#include "core/text/text_raster.hpp"

namespace zek {
namespace {

const BitmapFont& font(std::string_view id) {
  const BitmapFont* f = getFont(id);
  EXPECT_NE(f, nullptr) << id;
  return *f;
}

// The raster as rows of '#' and '.', width x height; points outside it fail the test.
std::vector<std::string> picture(const TextRaster& r) {
  std::vector<std::string> rows(static_cast<size_t>(r.height),
                                std::string(static_cast<size_t>(r.width), '.'));
  for (auto p : r.points) {
    // A stray point is reported and skipped, since using it as an index would reach outside the
    // rows.
    if (p.x < 0 || p.y < 0 || p.x >= r.width || p.y >= r.height) {
      ADD_FAILURE() << "point outside the block: " << p.x << "," << p.y;
      continue;
    }
    rows[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)] = '#';
  }
  return rows;
}

TEST(BitmapFonts, BuiltInRecords) {
  auto fonts = listFonts();
  ASSERT_EQ(fonts.size(), 3u);
  struct Record {
    const char* id;
    const char* name;
    int cellH, baseline, lineHeight;
    size_t glyphs;
  };
  const Record expected[] = {
      {"k4x6", "Fixed 4x6", 6, 5, 6, 918},
      {"k5x7", "Fixed 5x7", 7, 6, 7, 1847},
      {"misaki", "美咲ゴシック 8x8", 8, 6, 8, 7171},
  };
  for (size_t i = 0; i < fonts.size(); ++i) {
    const Record& e = expected[i];
    // The id table and the font list must stay in the same order, as both are compared by
    // position.
    EXPECT_EQ(fontIds[i], e.id);
    EXPECT_EQ(fonts[i].id, e.id);
    EXPECT_EQ(fonts[i].name, e.name);
    EXPECT_EQ(fonts[i].cellH, e.cellH);
    const BitmapFont& f = font(e.id);
    EXPECT_EQ(f.id, e.id);
    EXPECT_EQ(f.name, e.name);
    EXPECT_EQ(f.baseline, e.baseline);
    EXPECT_EQ(f.lineHeight, e.lineHeight);
    EXPECT_EQ(f.glyphs.size(), e.glyphs) << e.id;
    // Each glyph carries one row per cell line, blank ones included, so the rasterizer can rely on
    // a fixed count.
    for (const auto& [ch, g] : f.glyphs) ASSERT_EQ(g.rows.size(), static_cast<size_t>(e.cellH));
  }
  // Comparing pointers, not contents, shows that the second call returns the same object.
  EXPECT_EQ(getFont("k4x6"), getFont("k4x6"));  // decoded once, kept
  EXPECT_EQ(getFont("k8x8"), nullptr);
  EXPECT_EQ(getFont(""), nullptr);
}

TEST(BitmapFonts, CarryTheirRepertoireAndAdvances) {
  for (const char* id : {"k4x6", "k5x7"}) {
    const BitmapFont& f = font(id);
    for (char32_t ch : {U'A', U'é', U'Ж', U'Ω', U'א', U'\uFFFD'})
      EXPECT_TRUE(f.glyphs.count(ch)) << id << " " << int(ch);
    std::set<int> advances;
    for (const auto& [ch, g] : f.glyphs) advances.insert(g.w);
    // The second character of the id is the cell width, so "k4x6" must yield the single advance 4:
    // these two fonts are monospaced.
    EXPECT_EQ(advances, (std::set<int>{id[1] - '0'})) << id;
  }
  const BitmapFont& misaki = font("misaki");
  struct Case {
    char32_t ch;
    int advance;
  };
  // Half-width forms advance 4 and full-width ones 8. The same kana appears in both forms, so the
  // advance must come from the code point.
  const Case cases[] = {{U'a', 4},  {U'ｱ', 4},  {U'あ', 8}, {U'ア', 8},
                        {U'漢', 8}, {U'鬱', 8}, {U'Ａ', 8}, {U'Ж', 8}};
  for (auto c : cases) {
    auto it = misaki.glyphs.find(c.ch);
    ASSERT_NE(it, misaki.glyphs.end()) << int(c.ch);
    EXPECT_EQ(it->second.w, c.advance) << int(c.ch);
  }
}

TEST(RasterizeText, PlotsTheSetBitsOfEachGlyph) {
  auto r = rasterizeText("A", font("k5x7"));
  EXPECT_EQ(r.width, 5);
  EXPECT_EQ(r.height, 7);
  EXPECT_TRUE(r.missing.empty());
  EXPECT_EQ(picture(r), (std::vector<std::string>{".##..", "#..#.", "#..#.", "####.", "#..#.",
                                                  "#..#.", "....."}));
}

TEST(RasterizeText, ScaleTurnsEveryPixelIntoABlock) {
  auto one = rasterizeText("A", font("k5x7"));
  auto three = rasterizeText("A", font("k5x7"), {.scale = 3});
  EXPECT_EQ(three.width, 15);
  EXPECT_EQ(three.height, 21);
  // Each source pixel becomes 3 × 3 points. The first one, at (1, 0), starts its block at (3, 0);
  // the fourth point is (3, 1) because a block row has three.
  ASSERT_EQ(three.points.size(), one.points.size() * 9);
  auto big = picture(three);
  auto small = picture(one);
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 15; ++x) EXPECT_EQ(big[y][x], small[y / 3][x / 3]) << x << "," << y;
  // Each source pixel gives its block rows outer, columns inner.
  EXPECT_EQ(three.points[0], (PixelPoint{3, 0}));
  EXPECT_EQ(three.points[1], (PixelPoint{4, 0}));
  EXPECT_EQ(three.points[3], (PixelPoint{3, 1}));
}

TEST(RasterizeText, LetterSpacingMovesThePenAndLeavesNoTrailingGap) {
  // Spacing goes between glyphs only: 4 - 1 + 4 = 7 here, and 4 + 2 + 4 = 10 for a spacing of 2.
  // At -1 the second letter starts in the blank last column of the first.
  auto tight = rasterizeText("AB", font("k4x6"), {.letterSpacing = -1});
  EXPECT_EQ(tight.width, 7);
  EXPECT_EQ(picture(tight), (std::vector<std::string>{".#.##..", "#.##.#.", "#####..", "#.##.#.",
                                                      "#.###..", "......."}));
  auto wide = rasterizeText("AB", font("k4x6"), {.letterSpacing = 2});
  EXPECT_EQ(wide.width, 10);
  EXPECT_EQ(rasterizeText("A", font("k4x6"), {.letterSpacing = 5}).width, 4);
}

TEST(RasterizeText, LineFeedsStackLinesByTheLineHeight) {
  const BitmapFont& k4 = font("k4x6");
  struct Case {
    const char* text;
    TextOptions options;
    int width, height;
  };
  // Height is lines × line height × scale, so the line height option is given in unscaled pixels:
  // 2 × 7 × 2 = 28. A trailing line feed opens another line, and "\n" alone is 0 wide but 12 high.
  // Only the empty string has no line at all. Width is that of the longest line.
  const Case cases[] = {
      {"", {}, 0, 0},
      {"a\nb", {}, 4, 12},
      {"a\n", {}, 4, 12},
      {"\n", {}, 0, 12},
      {"ab\nabc", {}, 12, 12},
      {"a\nb", {.lineHeight = 10}, 4, 20},
      {"a\nb", {.scale = 2, .lineHeight = 7}, 8, 28},
  };
  for (const auto& c : cases) {
    auto r = rasterizeText(c.text, k4, c.options);
    EXPECT_EQ(r.width, c.width) << c.text;
    EXPECT_EQ(r.height, c.height) << c.text;
  }
  // The second line starts at the line height, at the left edge.
  auto two = rasterizeText("A\nA", k4, {.lineHeight = 10});
  auto first = rasterizeText("A", k4);
  ASSERT_EQ(two.points.size(), 2 * first.points.size());
  for (size_t i = 0; i < first.points.size(); ++i)
    EXPECT_EQ(two.points[first.points.size() + i],
              (PixelPoint{first.points[i].x, first.points[i].y + 10}));
}

TEST(RasterizeText, CarriageReturnsAreIgnored) {
  const BitmapFont& k5 = font("k5x7");
  auto lf = rasterizeText("ab\ncd\n", k5);
  auto crlf = rasterizeText("ab\r\ncd\r\n", k5);
  EXPECT_EQ(crlf.points, lf.points);
  EXPECT_EQ(crlf.width, lf.width);
  EXPECT_EQ(crlf.height, lf.height);
  // A carriage return is skipped anywhere, not just before a line feed, and does not break the
  // line.
  EXPECT_EQ(rasterizeText("a\rb", k5).points, rasterizeText("ab", k5).points);
}

TEST(RasterizeText, MissingCharactersAreListedOnceAndTakeNoRoom) {
  const BitmapFont& k4 = font("k4x6");
  auto r = rasterizeText("A😀B😀\n漢", k4, {.letterSpacing = 1});
  // Order is that of first appearance. A missing character adds neither its advance nor a letter
  // spacing, so the width stays 4 + 1 + 4 = 9. The second line holds nothing drawable but still
  // counts towards the height.
  EXPECT_EQ(r.missing, (std::vector<char32_t>{U'😀', U'漢'}));
  auto plain = rasterizeText("AB", k4, {.letterSpacing = 1});
  EXPECT_EQ(r.points, plain.points);
  EXPECT_EQ(r.width, plain.width);
  EXPECT_EQ(r.height, 12);
}

TEST(RasterizeText, TofuDrawsAHollowBoxForAMissingCharacter) {
  // misaki: box advance 6, a 5 x 7 outline; then the letter a at x = 6.
  auto r = rasterizeText("😀a", font("misaki"), {.tofu = true});
  // Drawing the box does not take the character off the missing list.
  EXPECT_EQ(r.missing, (std::vector<char32_t>{U'😀'}));
  EXPECT_EQ(r.width, 10);
  EXPECT_EQ(picture(r),
            (std::vector<std::string>{"#####.....", "#...#.....", "#...#..##.", "#...#.#.#.",
                                      "#...#.#.#.", "#...#..##.", "#####.....", ".........."}));
  struct Case {
    const char* id;
    int advance;
  };
  // The box has its own advance, which need not match the font's cell: it is 5 in the 4-wide font.
  for (auto c : {Case{"k4x6", 5}, Case{"k5x7", 5}, Case{"misaki", 6}}) {
    EXPECT_EQ(rasterizeText("😀", font(c.id), {.tofu = true}).width, c.advance) << c.id;
    EXPECT_EQ(rasterizeText("😀😀", font(c.id), {.tofu = true}).width, 2 * c.advance) << c.id;
  }
}

TEST(RasterizeText, MisakiMixesHalfAndFullWidth) {
  const BitmapFont& misaki = font("misaki");
  EXPECT_EQ(rasterizeText("aあ", misaki).width, 12);
  EXPECT_EQ(rasterizeText("ｱア漢", misaki).width, 20);
  auto r = rasterizeText("あ", misaki);
  EXPECT_EQ(picture(r), (std::vector<std::string>{"..#.....", ".#####..", "..#.....", "..####..",
                                                  ".##.#.#.", "#.##..#.", ".##..#..", "........"}));
}

TEST(RasterizeText, MalformedUtf8ReadsAsTheReplacementCharacter) {
  const BitmapFont& k4 = font("k4x6");
  // The string is built in two parts because a hex escape takes in every hex digit that follows,
  // and B is one. The byte C3 opens a two-byte sequence that B cannot complete, so it becomes one
  // U+FFFD and B is still read as a letter.
  auto bad = rasterizeText(std::string("A\xC3") + "B", k4);
  auto good = rasterizeText("A\uFFFDB", k4);
  EXPECT_EQ(bad.points, good.points);
  EXPECT_TRUE(bad.missing.empty());
}

TEST(DecodeFont, ReadsGlyphsAndLetsALaterDuplicateWin) {
  // A glyph is its character, one hex digit for the width, then two hex digits per row, here two
  // rows. The closing "a4" has no rows and is dropped, so it does not replace the complete first
  // glyph for a.
  auto glyphs = decodeFont("a4f00fb5ffffあ8123ba4", 2);
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs.at(U'a').w, 4);
  EXPECT_EQ(glyphs.at(U'a').rows, (std::vector<std::uint8_t>{0xf0, 0x0f}));
  EXPECT_EQ(glyphs.at(U'b').rows, (std::vector<std::uint8_t>{0xff, 0xff}));
  EXPECT_EQ(glyphs.at(U'あ').w, 8);
  EXPECT_EQ(glyphs.at(U'あ').rows, (std::vector<std::uint8_t>{0x12, 0x3b}));
  auto dup = decodeFont("a40102a40304", 2);
  EXPECT_EQ(dup.at(U'a').rows, (std::vector<std::uint8_t>{0x03, 0x04}));
  EXPECT_EQ(decodeFont("a4010", 2).size(), 0u);  // truncated glyph is dropped
  // A digit that is not hex drops the glyph too, even though its length is right.
  EXPECT_EQ(decodeFont("a40g02", 2).size(), 0u);
}

}  // namespace
}  // namespace zek
