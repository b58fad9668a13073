/*
 * Covers the palette helpers: finding and adding colours, variants laid over the base colours,
 * index tables for removing and moving entries, ranges and sorting of placed cells, shifted
 * variant colours and export file names. Entry 0 has a special role throughout: it stands for
 * transparent, takes no variant colour and is refused by range picking and sorting. A colour's
 * index links the palette's lists, so colours, positions and variant slots are all read by the
 * same number.
 */
#include <gtest/gtest.h>

#include "core/color/export_names.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/color/palette_remap.hpp"
#include "core/color/palette_sort.hpp"
#include "core/color/variant_shift.hpp"

namespace zek {
namespace {

// Sets nothing but the colours; names, positions and variants keep their defaults until a test
// fills them in.
Palette paletteOf(std::vector<ColorValue> colors) {
  Palette p;
  p.colors = std::move(colors);
  return p;
}

TEST(PaletteLookup, ExactNearestAndFindOrAdd) {
  // Red sits at both 1 and 3, so the lookups must settle on the lower index. Entry 4 is half
  // transparent.
  Palette p = paletteOf({0, 0xFF0000FF, 0x00FF00FF, 0xFF0000FF, 0x0000FF80});
  EXPECT_EQ(exactColorIndex(p, 0xFF0000FF), 1);
  EXPECT_EQ(exactColorIndex(p, 0x123456FF), -1);
  EXPECT_EQ(nearestColorIndex(p, 0xF00000FF), 1);  // the first of two equal matches
  EXPECT_EQ(nearestColorIndex(p, 0x0000FF90), 4);  // translucent colours are candidates
  EXPECT_EQ(nearestColorIndex(p, 0x00000000), 0);
  EXPECT_EQ(nearestColorIndex(emptyPalette(), 0xFFFFFFFF), 0);
  // A colour already present returns its index without growing the palette. The one unknown colour
  // is appended at 5, giving six entries, and the optional names and positions are not created
  // along the way.
  EXPECT_EQ(findOrAddColor(p, 0x00FF00FF), 2);
  EXPECT_EQ(findOrAddColor(p, 0), 0);
  EXPECT_EQ(findOrAddColor(p, 0x123456FF), 5);
  EXPECT_EQ(p.colors.size(), 6u);
  EXPECT_FALSE(p.names);
  EXPECT_FALSE(p.positions);
}

TEST(PaletteLookup, FindOrAddStopsAtTheFullPalette) {
  Palette p = emptyPalette();
  // The empty palette starts with one entry, so these 254 make 255 and index i holds packColor(i,
  // 0, 0). After one more colour the palette is full at 256: an unknown colour then gives -1 and
  // is not stored, while a known one is still found.
  for (int i = 1; i < 255; ++i) p.colors.push_back(packColor(i, 0, 0));
  EXPECT_EQ(findOrAddColor(p, 0xABCDEFFF), 255);  // the 255-entry palette takes one more
  EXPECT_EQ(findOrAddColor(p, 0x010203FF), -1);
  EXPECT_EQ(findOrAddColor(p, packColor(7, 0, 0)), 7);
  EXPECT_EQ(p.colors.size(), 256u);
}

TEST(PaletteVariants, EffectiveColorsAndOverrides) {
  Palette p = paletteOf({0, 0x111111FF, 0x222222FF, 0x333333FF});
  // A variant slot either overrides the base colour at its index or, as nullopt, inherits it.
  // Slots past the end of the list inherit too, so index 3 keeps 0x333333FF.
  p.variants = std::vector<PaletteVariant>{
      {"variant-a", "Night", {0xFFFFFFFF, 0xAAAAAAFF, std::nullopt}}};  // shorter than colors
  // Having a variant is not enough; it takes effect once activeVariantId names it.
  EXPECT_EQ(activeVariant(p), nullptr);
  p.activeVariantId = "variant-a";
  const PaletteVariant* v = activeVariant(p);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(effectiveColors(p, v),
            (std::vector<ColorValue>{0, 0xAAAAAAFF, 0x222222FF, 0x333333FF}));  // index 0 inherits
  EXPECT_EQ(effectiveColors(p, nullptr), p.colors);
  // The white in slot 0 is ignored and the empty slot 2 inherits, which leaves slot 1 as the
  // single override.
  EXPECT_EQ(variantOverrideCount(p, *v), 1);
  EXPECT_EQ(variantColorsOf(p, *v).size(), 4u);
  EXPECT_EQ(findVariant(p, ""), nullptr);
  // The search runs over the colours as shown: the override at index 1 hides the base 0x111111FF,
  // which is found again when no variant is given.
  EXPECT_EQ(exactColorIndexInVariant(p, v, 0xAAAAAAFF), 1);
  EXPECT_EQ(exactColorIndexInVariant(p, v, 0x111111FF), -1);
  EXPECT_EQ(exactColorIndexInVariant(p, nullptr, 0x111111FF), 1);
}

TEST(PaletteRemap, RemovalAndMoveTables) {
  // Position i of a table holds the new index of old index i. Removing 2 in favour of 4 shifts 3
  // and 4 down by one, so 2 must map to 3, the replacement's index after the removal, not to 4.
  EXPECT_EQ(removalRemap(5, 2, 4), (std::vector<int>{0, 1, 3, 2, 3}));
  EXPECT_EQ(removalRemap(5, 2, 0), (std::vector<int>{0, 1, 0, 2, 3}));
  EXPECT_EQ(removalRemap(5, 3, 1), (std::vector<int>{0, 1, 2, 1, 3}));
  // Moving 1 to 3 pulls 2 and 3 down by one; the opposite move pushes 1 and 2 up.
  EXPECT_EQ(moveRemap(5, 1, 3), (std::vector<int>{0, 3, 1, 2, 4}));
  EXPECT_EQ(moveRemap(5, 3, 1), (std::vector<int>{0, 2, 3, 1, 4}));
  EXPECT_EQ(moveRemap(3, 2, 2), (std::vector<int>{0, 1, 2}));
}

TEST(PaletteIndicesBetween, GridRectanglesTrayRunsAndRefusals) {
  // Grid (x, y): 1 at (0,0), 2 at (1,0), 3 at (0,1), 4 at (1,1); 5 and 6 in the tray; 7 at (5,5).
  std::vector<std::optional<PaletteCell>> pos = {
      std::nullopt,      PaletteCell{0, 0}, PaletteCell{1, 0}, PaletteCell{0, 1},
      PaletteCell{1, 1}, std::nullopt,      std::nullopt,      PaletteCell{5, 5}};
  struct Case {
    // The ends are doubles so that a fractional index such as 1.5 can be passed and refused. The
    // result runs from a to b, so swapping the ends reverses it. Nullopt is expected for a grid
    // and tray mix, for index 0 and for 8, one past the last colour.
    double a, b;
    std::optional<std::vector<int>> want;
  } cases[] = {
      {1, 4, std::vector<int>{1, 2, 3, 4}},
      {4, 1, std::vector<int>{4, 3, 2, 1}},  // rows upwards, columns leftwards
      {2, 3, std::vector<int>{2, 1, 4, 3}},  // down, then leftwards
      {5, 6, std::vector<int>{5, 6}},
      {6, 5, std::vector<int>{6, 5}},
      {1, 5, std::nullopt},
      {0, 2, std::nullopt},
      {1, 8, std::nullopt},
      {1.5, 2, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(paletteIndicesBetween(pos, 8, c.a, c.b), c.want) << c.a << "→" << c.b;
}

// Four placed colours (red, grey, blue, green) in the first row and one tray colour.
struct SortFixture : ::testing::Test {
  Palette p = paletteOf({0, 0xFF0000FF, 0x808080FF, 0x0000FFFF, 0x00FF00FF, 0xFFFF00FF});
  void SetUp() override {
    // In reading order the row is blue, grey, green, red (3, 2, 4, 1), deliberately different from
    // index order, so an unsorted result would show.
    p.positions = std::vector<std::optional<PaletteCell>>{std::nullopt,      PaletteCell{3, 0},
                                                          PaletteCell{1, 0}, PaletteCell{0, 0},
                                                          PaletteCell{2, 0}, std::nullopt};
  }
  std::vector<int> order(PaletteSortKey key, const PaletteVariant* v = nullptr) {
    // Index 1 is passed twice and 5 has no cell. Both are accepted, but the sorted result lists
    // each placed colour once and leaves the tray colour out.
    auto r = sortPaletteCells(p, v, {1, 2, 3, 4, 5, 1}, key);
    EXPECT_TRUE(r.ok()) << r.error();
    std::vector<int> out;
    if (!r.ok()) return out;
    for (const auto& c : *r) {
      out.push_back(c.index);
      // The colours are dealt out again over the cells they already occupied, so the result at
      // position i must sit in column i.
      EXPECT_EQ(c.cell.x, static_cast<int>(out.size()) - 1);  // cells in reading order
    }
    return out;
  }
};

TEST_F(SortFixture, KeysOrderTheCandidates) {
  EXPECT_EQ(order(PaletteSortKey::Hue), (std::vector<int>{1, 4, 3, 2}));  // grey last
  EXPECT_EQ(order(PaletteSortKey::Reverse), (std::vector<int>{1, 4, 2, 3}));
  EXPECT_EQ(order(PaletteSortKey::Lightness).front(), 3);  // blue is darkest
  // Sorting follows the variant's colours: with slot 1 overridden by black, index 1 becomes the
  // darkest.
  PaletteVariant v{"variant-x", "x", {std::nullopt, 0x000000FF}};
  EXPECT_EQ(order(PaletteSortKey::Lightness, &v).front(), 1);  // red shown black
}

TEST_F(SortFixture, RefusesBadIndicesAndTooFewPlacedColours) {
  auto zero = sortPaletteCells(p, nullptr, {0, 1}, PaletteSortKey::Hue);
  EXPECT_EQ(zero.error(), "index out of range: 0");
  EXPECT_EQ(sortPaletteCells(p, nullptr, {1, 2.5}, PaletteSortKey::Hue).error(),
            "index out of range: 2.5");
  EXPECT_EQ(sortPaletteCells(p, nullptr, {6}, PaletteSortKey::Hue).error(),
            "index out of range: 6");
  // This list is shorter than the palette, and colours beyond its end count as unplaced. Just
  // index 1 has a cell, one fewer than sorting needs.
  p.positions = std::vector<std::optional<PaletteCell>>{std::nullopt, PaletteCell{0, 0}};
  EXPECT_EQ(sortPaletteCells(p, nullptr, {1, 2, 3, 4}, PaletteSortKey::Hue).error(),
            "need at least 2 placed colors to sort (tray colors have no cell)");
  EXPECT_EQ(parsePaletteSortKey("alpha"), PaletteSortKey::Alpha);
  EXPECT_FALSE(parsePaletteSortKey("Hue"));
}

TEST(ShiftedVariantColors, ShiftsKeepAlphaAndLeaveUnchangedSlotsInheriting) {
  Palette p = paletteOf({0, 0xFF000080, 0x808080FF, 0x3E63DDFF});
  PaletteVariant v{"variant-a", "a", {std::nullopt, std::nullopt, std::nullopt, 0x3E63DDFF}};
  // A zero shift writes no new overrides, and slot 3 keeps the one it had even though it equals
  // the base colour. Indices 0 and 9 are passed over without an error.
  const auto none = shiftedVariantColors(p, v, {1, 2, 3, 0, 9}, 0, 0, 0);
  EXPECT_EQ(none, (std::vector<std::optional<ColorValue>>{std::nullopt, std::nullopt, std::nullopt,
                                                          0x3E63DDFF}));
  // The large last shift takes red to white but leaves its alpha at 0x80. Index 2 was not listed,
  // so it still inherits.
  const auto white = shiftedVariantColors(p, v, {1, 1}, 0, 0, 200);
  EXPECT_EQ(white[1], std::optional<ColorValue>(0xFFFFFF80));
  EXPECT_FALSE(white[2]);
}

TEST(VariantExportNames, NamesFilesAndReportsTheFirstCollision) {
  Palette p = emptyPalette();
  // The two names differ only in case, which would be one file on a case-insensitive file system.
  // The later of the clashing names is reported.
  p.variants = std::vector<PaletteVariant>{{"variant-1", "Night", {}}, {"variant-2", "night", {}}};
  const auto names = variantExportNames(p, "sprite");
  ASSERT_EQ(names.items.size(), 3u);
  EXPECT_EQ(names.items[0].filename, "sprite.png");
  EXPECT_FALSE(names.items[0].variantId);
  EXPECT_EQ(names.items[1].filename, "sprite_Night.png");
  EXPECT_EQ(names.collision, std::optional<std::string>("sprite_night.png"));
  // A blank base name falls back to "untitled"; the extension is png unless one is given.
  EXPECT_EQ(variantExportNames(emptyPalette(), "  ", "gif").items[0].filename, "untitled.gif");
  EXPECT_FALSE(variantExportNames(emptyPalette(), "a").collision);
}

TEST(FileNamePart, ReplacesReservedAndControlCharacters) {
  // Each reserved character and the tab become one underscore, while the outer spaces, the
  // trailing no-break space included, are trimmed. Characters beyond ASCII are kept.
  EXPECT_EQ(fileNamePart("  a/b\\c?d%e*f:g|h\"i<j>k\tl\u00a0"), "a_b_c_d_e_f_g_h_i_j_k_l");
  EXPECT_EQ(fileNamePart("\u591c\u306e\u7d75"), "\u591c\u306e\u7d75");
}

}  // namespace
}  // namespace zek
