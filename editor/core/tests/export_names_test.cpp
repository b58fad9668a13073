#include <gtest/gtest.h>

#include "core/export/autotile_sheet.hpp"
#include "core/export/export_names.hpp"
#include "core/export/slice_export.hpp"
#include "core/export/sprite_sheet.hpp"
#include "core/model/new_document.hpp"
#include "core/tests/extreme_slices.hpp"

namespace zek {
namespace {

TEST(SafeFileName, ReplacesOnlyUnsafeCharacters) {
  struct Case {
    std::string in, want;
  } cases[] = {
      {"walk", "walk"},
      {"a\\b:c*d?e\"f<g>h|i/j", "a_b_c_d_e_f_g_h_i_j"},
      {"tab\there\x01\x1f", "tab_here__"},
      {" spaced . ", " spaced . "},
      {"歩き", "歩き"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(safeFileName(c.in), c.want) << c.in;
}

TEST(ClipRectToCanvas, IntersectsWithTheCanvas) {
  struct Case {
    Rect in;
    std::optional<Rect> want;
  } cases[] = {
      {{2, 3, 4, 5}, Rect{2, 3, 4, 5}},
      {{-2, -1, 5, 4}, Rect{0, 0, 3, 3}},
      {{14, 6, 8, 8}, Rect{14, 6, 2, 4}},
      {{16, 0, 3, 3}, std::nullopt},
      {{-5, 0, 5, 3}, std::nullopt},
      {{0, 0, 0, 4}, std::nullopt},
      {{2147483000, 0, 2000, 2}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clipRectToCanvas(c.in, 16, 10), c.want) << c.in.x << "," << c.in.y;
  }
}

Document sliceDoc(std::vector<Slice> slices) {
  Document doc;
  doc.width = 8;
  doc.height = 8;
  doc.frames.push_back({"F", 100});
  doc.slices = std::move(slices);
  return doc;
}

TEST(SliceExportPlan, ClipsSkipsAndLeavesOutUnexportedSlices) {
  const auto plan = planSliceExport(sliceDoc({
      {"s1", "head", 6, 6, 4, 4, true},
      {"s2", "hitbox", 0, 0, 2, 2, false},
      {"s3", "gone", 9, 0, 2, 2, true},
      {"s4", "a/b", 0, 0, 1, 1, true},
  }));
  ASSERT_FALSE(plan.collision);
  ASSERT_EQ(plan.items.size(), 2u);
  EXPECT_EQ(plan.items[0].filename, "head.png");
  EXPECT_EQ(plan.items[0].rect, (Rect{6, 6, 2, 2}));
  EXPECT_EQ(plan.items[1].filename, "a_b.png");
  EXPECT_EQ(plan.skipped, std::vector<std::string>{"gone"});
}

// Slices anywhere an int reaches, as large as an int allows: an export takes what lies on
// the canvas and names the rest as skipped; none is a whole autotile block on it.
TEST(SliceExportPlan, SlicesAtTheEndsOfAnIntAreClippedOrSkipped) {
  Document doc = newDocument(8, 8);
  for (const test::ExtremeSlice& row : test::extremeSlices()) doc.slices.push_back(row.slice);
  const auto plan = planSliceExport(doc);
  std::vector<std::pair<std::string, Rect>> clipped;
  for (const SliceExportItem& item : plan.items) clipped.emplace_back(item.slice.name, item.rect);
  EXPECT_EQ(clipped, (std::vector<std::pair<std::string, Rect>>{{"s3", {0, 0, 8, 8}},
                                                                {"s8", {0, 0, 1, 2}},
                                                                {"s9", {1, 0, 2, 2}},
                                                                {"s10", {0, 0, 8, 8}}}));
  const std::vector<std::string> skipped{"s1", "s2", "s4", "s5", "s6", "s7"};
  EXPECT_EQ(plan.skipped, skipped);
  const auto sheet = renderSpriteSheet(doc, SpriteSheetOptions{});
  ASSERT_TRUE(sheet.ok());
  EXPECT_EQ(sheet->skippedSlices, skipped);
  for (const Slice& s : doc.slices)
    EXPECT_NE(autotileBaseRect(doc, s.id).error().find("is not fully on the canvas"),
              std::string::npos)
        << s.name;
}

TEST(SliceExportPlan, TwoNamesForOneFileExportNothing) {
  // The off-canvas slice collides too: the check runs before clipping.
  const auto plan = planSliceExport(sliceDoc({
      {"s1", "a/b", 0, 0, 2, 2, true},
      {"s2", "x", 1, 1, 2, 2, true},
      {"s3", "a:b", 40, 40, 2, 2, true},
  }));
  EXPECT_EQ(plan.collision, "a/b / a:b \u2192 a_b.png");
  EXPECT_TRUE(plan.items.empty());
  EXPECT_TRUE(plan.skipped.empty());

  // One name used twice is no collision.
  const auto same =
      planSliceExport(sliceDoc({{"s1", "a", 0, 0, 1, 1, true}, {"s2", "a", 2, 2, 1, 1, true}}));
  EXPECT_FALSE(same.collision);
  EXPECT_EQ(same.items.size(), 2u);
}

TEST(RenderFrameRegion, CropsAndReplicatesPixels) {
  Document doc = sliceDoc({});
  doc.width = 3;
  doc.height = 2;
  doc.palette.colors = {0, 0xff0000ff, 0x00ff00ff};
  doc.layers.push_back(Layer{.id = "L", .name = "L"});
  doc.cels.set("L:F", Cel{"L", "F", "img", std::make_shared<Bytes>(Bytes{0, 1, 2, 2, 1, 0})});
  const RgbaImage out = renderFrameRegion(doc, "F", {1, 0, 2, 2}, 2);
  ASSERT_EQ(out.width, 4);
  ASSERT_EQ(out.height, 4);
  auto red = [&](int x, int y) { return out.rgba[(static_cast<std::size_t>(y) * 4 + x) * 4]; };
  auto alpha = [&](int x, int y) {
    return out.rgba[(static_cast<std::size_t>(y) * 4 + x) * 4 + 3];
  };
  // Region pixels: (1,0)=red (2,0)=green / (1,1)=red (2,1)=clear.
  EXPECT_EQ(red(0, 0), 255);
  EXPECT_EQ(red(1, 1), 255);
  EXPECT_EQ(red(2, 0), 0);
  EXPECT_EQ(alpha(3, 1), 255);
  EXPECT_EQ(red(1, 3), 255);
  EXPECT_EQ(alpha(2, 2), 0);
  EXPECT_EQ(alpha(3, 3), 0);
}

TEST(ExportFileNames, GifAndSequenceNames) {
  EXPECT_EQ(gifFileName("hero", std::nullopt), "hero.gif");
  EXPECT_EQ(gifFileName("hero", "Run"), "hero_Run.gif");
  EXPECT_EQ(gifFileName("hero", ""), "hero.gif");
  EXPECT_EQ(gifFileName("", "a/b"), "untitled_a_b.gif");

  Document doc = sliceDoc({});
  doc.frames = {Frame{.id = "f1"}, Frame{.id = "f2"}, Frame{.id = "f3"}};
  const auto all = sequenceFileNames(doc, {.baseName = "walk"});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].frameId, "f1");
  EXPECT_EQ(all[2].filename, "walk_003.png");
  const auto tagged = sequenceFileNames(
      doc, {.frameIds = std::vector<EntityId>{"f3", "f1"}, .tagName = "Run", .baseName = "hero:1"});
  ASSERT_EQ(tagged.size(), 2u);
  EXPECT_EQ(tagged[0].frameId, "f3");
  EXPECT_EQ(tagged[0].filename, "hero_1_Run_001.png");
  std::vector<EntityId> many(1000, "f1");
  const auto padded = sequenceFileNames(doc, {.frameIds = many, .baseName = ""});
  EXPECT_EQ(padded.front().filename, "untitled_0001.png");
  EXPECT_EQ(padded.back().filename, "untitled_1000.png");
}

TEST(RenderFrameScaled, TheWholeFrameReplicated) {
  Document doc = sliceDoc({});
  doc.width = 2;
  doc.height = 1;
  doc.palette.colors = {0, 0xff0000ff};
  doc.layers.push_back(Layer{.id = "L", .name = "L"});
  doc.cels.set("L:F", Cel{"L", "F", "img", std::make_shared<Bytes>(Bytes{1, 0})});
  const RgbaImage out = renderFrameScaled(doc, "F", 3);
  ASSERT_EQ(out.width, 6);
  ASSERT_EQ(out.height, 3);
  EXPECT_EQ(out.rgba[(2 * 6 + 2) * 4], 255) << "bottom-right of the first pixel's block";
  EXPECT_EQ(out.rgba[(2 * 6 + 3) * 4 + 3], 0) << "the second pixel is clear";
  EXPECT_EQ(renderFrameScaled(doc, "F").width, 2);
}

TEST(AutotileTerrainColor, TheMostFrequentPaintedIndexFirstMetOnATie) {
  Palette palette;
  palette.colors = {0, 0xe5484dff, 0x30a46c80, 0x3e63ddff};
  const struct {
    Bytes indices;
    const char* expected;
  } cases[] = {
      {{0, 2, 1, 2, 1}, "#30a46c"},  // a tie: index 2 comes first; its alpha is left out
      {{1, 0, 3, 3, 1, 3}, "#3e63dd"}, {{0, 0, 0}, "#808080"}, {{}, "#808080"},
      {{7, 7, 1}, "#000000"},  // a slot past the palette's end
  };
  for (const auto& c : cases) {
    AutotileSheet sheet;
    sheet.indices = c.indices;
    EXPECT_EQ(autotileTerrainColor(sheet, palette), c.expected);
  }
}

}  // namespace
}  // namespace zek
