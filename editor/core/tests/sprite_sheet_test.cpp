/*
 * Sprite sheet export is tested in two stages: the layout, which only computes the grid and its
 * size, and the full render, which adds the pixels and the JSON description. All the documents
 * come from one helper whose frames differ in colour, duration and image id, so a misplaced or
 * wrongly merged frame shows up. The remaining cases cover frames that repeat, tags and slices
 * that can't be exported, and sheets too large to build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/export/sprite_sheet.hpp"
#include "core/util/json.hpp"
#include "core/util/json_write.hpp"

namespace zek {
namespace {

// A w × h document of one layer "L" and the frames f1 … fn; frame k shows a solid image of
// palette index k (own image id), so every frame looks different.
Document framesDoc(int w, int h, int frames) {
  Document doc;
  doc.width = w;
  doc.height = h;
  // Index 0 is filled first so that the colour pushed for frame k lands at index k.
  doc.palette.colors = {0};
  doc.layers.push_back(Layer{.id = "L", .name = "L"});
  for (int k = 1; k <= frames; ++k) {
    const std::string id = "f" + std::to_string(k);
    doc.palette.colors.push_back(packColor(10 * k, 20 * k, 30 * k));
    // Durations differ as well, 100 for f1 and 200 for f2, which lets the JSON checks tell which
    // frame an entry came from.
    doc.frames.push_back({id, 100.0 * k});
    // Cels are keyed by layer id and frame id joined with a colon; the tests below look them up
    // and erase them by the same key.
    doc.cels.set("L:" + id, Cel{"L", id, "img" + std::to_string(k),
                                std::make_shared<Bytes>(static_cast<std::size_t>(w) * h, k)});
  }
  return doc;
}

// Spacing surrounds every cell, so a side is spacing + n x (cell + spacing). For "hstrip" the cell
// is 16 x 2 = 32, giving 1 + 3 x 33 = 100 wide and 1 + 33 = 34 high. Auto takes the square root of
// the frame count rounded up, so 10 frames make 4 columns. A column count is cut to a whole number
// and held between 1 and the number of cells. The strip layouts ignore the wrap, and maxWidth
// counts the spacing too: 1 + 3 x 5 just fits 16.
TEST(SpriteSheetLayout, GridFollowsLayoutWrapScaleAndSpacing) {
  // An argument left out stays an empty optional, which is how the "missing" cases are made.
  auto wrapOf = [](std::string kind, std::optional<double> columns = {},
                   std::optional<double> maxWidth = {}) {
    return SheetWrap{std::move(kind), columns, maxWidth};
  };
  struct Case {
    const char* what;
    int w, frames, scale, spacing;
    std::string layout;
    SheetWrap wrap;
    int columns, rows;
    std::int64_t width, height;
  } cases[] = {
      {"auto is about square", 4, 10, 1, 0, "rows", wrapOf("auto"), 4, 3, 16, 12},
      {"one cell", 4, 1, 1, 0, "rows", wrapOf("auto"), 1, 1, 4, 4},
      {"hstrip", 16, 3, 2, 1, "hstrip", wrapOf("auto"), 3, 1, 100, 34},
      {"vstrip", 4, 3, 1, 2, "vstrip", wrapOf("columns", 3), 1, 3, 8, 20},
      {"columns", 4, 5, 1, 0, "rows", wrapOf("columns", 2), 2, 3, 8, 12},
      {"columns 0", 4, 5, 1, 0, "rows", wrapOf("columns", 0), 1, 5, 4, 20},
      {"columns past the cells", 4, 5, 1, 0, "rows", wrapOf("columns", 99), 5, 1, 20, 4},
      {"columns fractional", 4, 5, 1, 0, "rows", wrapOf("columns", 2.7), 2, 3, 8, 12},
      {"columns negative", 4, 5, 1, 0, "rows", wrapOf("columns", -3), 1, 5, 4, 20},
      {"columns missing", 4, 5, 1, 0, "rows", wrapOf("columns"), 1, 5, 4, 20},
      {"maxWidth", 4, 5, 1, 1, "rows", wrapOf("maxWidth", {}, 16), 3, 2, 16, 11},
      {"maxWidth below one cell", 4, 5, 1, 1, "rows", wrapOf("maxWidth", {}, 3), 1, 5, 6, 26},
      {"maxWidth missing is auto", 4, 5, 1, 0, "rows", wrapOf("maxWidth"), 3, 2, 12, 8},
      {"unknown kind is auto", 4, 5, 1, 0, "rows", wrapOf("spiral"), 3, 2, 12, 8},
  };
  for (const Case& c : cases) {
    SpriteSheetOptions o;
    o.scale = c.scale;
    o.spacing = c.spacing;
    o.layout = c.layout;
    o.wrap = c.wrap;
    // The canvas is square, so w serves for both the cell width and the cell height in the
    // expected sizes.
    const auto l = layoutSpriteSheet(framesDoc(c.w, c.w, c.frames), o);
    EXPECT_EQ(l.cells, c.frames) << c.what;
    EXPECT_EQ(l.columns, c.columns) << c.what;
    EXPECT_EQ(l.rows, c.rows) << c.what;
    EXPECT_EQ(l.width, c.width) << c.what;
    EXPECT_EQ(l.height, c.height) << c.what;
    EXPECT_EQ(l.cellW, std::int64_t{c.w} * c.scale) << c.what;
  }
}

// A list that is set but empty means no frames, unlike an unset list, which exports them all.
// Unknown ids are passed over, so both inputs succeed with a sheet of zero size in which only the
// cell size of 4 x 4 is kept. The JSON still holds an empty object and an empty array, not nulls.
TEST(SpriteSheetLayout, EmptyOrUnknownFrameListGivesAnEmptySheet) {
  for (std::vector<EntityId> ids : {std::vector<EntityId>{}, std::vector<EntityId>{"nope"}}) {
    SpriteSheetOptions o;
    o.frameIds = ids;
    const auto sheet = renderSpriteSheet(framesDoc(4, 4, 3), o);
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet->layout, (SpriteSheetLayout{0, 0, 0, 0, 0, 0, 4, 4}));
    EXPECT_TRUE(sheet->image.rgba.empty());
    EXPECT_EQ(sheet->json["frames"], Json::object());
    EXPECT_EQ(sheet->json["meta"]["frameTags"], Json::array());
  }
}

TEST(SpriteSheet, PixelsAreReplicatedIntoCellsAndSpacingStaysClear) {
  SpriteSheetOptions o;
  o.scale = 2;
  o.spacing = 1;
  o.layout = "hstrip";
  const auto sheet = renderSpriteSheet(framesDoc(2, 1, 2), o);
  ASSERT_TRUE(sheet.ok());
  const RgbaImage& img = sheet->image;
  ASSERT_EQ(img.width, 11);  // 1 + 2 × (4 + 1)
  ASSERT_EQ(img.height, 4);
  // The image is row by row with four bytes per pixel, red first and alpha last.
  auto red = [&](int x, int y) { return img.rgba[(static_cast<std::size_t>(y) * 11 + x) * 4]; };
  auto alpha = [&](int x, int y) {
    return img.rgba[(static_cast<std::size_t>(y) * 11 + x) * 4 + 3];
  };
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 11; ++x) {
      // Each 2 x 1 frame becomes a 4 x 2 cell at scale 2. The cells take x 1 to 4 and x 6 to 9 on
      // rows 1 and 2, which leaves columns 0, 5 and 10 and rows 0 and 3 clear.
      const bool inCell1 = x >= 1 && x < 5 && y >= 1 && y < 3;
      const bool inCell2 = x >= 6 && x < 10 && y >= 1 && y < 3;
      EXPECT_EQ(alpha(x, y), inCell1 || inCell2 ? 255 : 0) << x << "," << y;
      if (inCell1) {
        EXPECT_EQ(red(x, y), 10);
      }
      if (inCell2) {
        EXPECT_EQ(red(x, y), 20);
      }
    }
  }
}

TEST(SpriteSheet, RepeatedFramesMergeAndTagsUseLastPositions) {
  Document doc = framesDoc(4, 4, 3);
  // Tags are resolved against the exported list f2, f1, f2 and not against the document. f2 counts
  // at its last position, so "blink" becomes 2 to 2. "idle" spans f1 to f3, of which f1 is at 1
  // and f2 at 2, so it becomes 1 to 2. A tag with no exported frame or with an unknown end is
  // dropped.
  doc.tags.push_back({"t1", "blink", "f2", "f2", "pingpong", "#E5484D"});
  doc.tags.push_back({"t2", "idle", "f3", "f1", "reverse", "#30A46C"});  // ends given high to low
  doc.tags.push_back({"t3", "unused", "f3", "f3", "forward", "#000000"});
  doc.tags.push_back({"t4", "dangling", "f1", "gone", "forward", "#000000"});
  SpriteSheetOptions o;
  o.frameIds = std::vector<EntityId>{"f2", "f1", "f2"};

  const auto plain = renderSpriteSheet(doc, o);
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(plain->layout.cells, 3);
  EXPECT_EQ(plain->layout.frames, 3);
  const Json& pf = plain->json["frames"];
  ASSERT_EQ(pf.size(), 3u);
  EXPECT_EQ(pf.begin().key(), "0");
  // Without merging, the two copies of f2 each get their own cell.
  EXPECT_NE(pf["0"]["frame"], pf["2"]["frame"]);
  EXPECT_EQ(pf["1"]["duration"], 100);
  EXPECT_EQ(pf["0"]["duration"], 200);

  o.mergeDuplicates = true;
  const auto merged = renderSpriteSheet(doc, o);
  ASSERT_TRUE(merged.ok());
  // Merging shares cells but keeps one entry per exported frame: entries 0 and 2 point at the same
  // rectangle, and tag positions go on counting entries.
  EXPECT_EQ(merged->layout.cells, 2);
  EXPECT_EQ(merged->layout.frames, 3);
  const Json& mf = merged->json["frames"];
  EXPECT_EQ(mf["0"]["frame"], mf["2"]["frame"]);
  EXPECT_NE(mf["0"]["frame"], mf["1"]["frame"]);

  const Json want = Json::parse(R"([
    {"name":"blink","from":2,"to":2,"direction":"pingpong","color":"#E5484Dff"},
    {"name":"idle","from":1,"to":2,"direction":"reverse","color":"#30A46Cff"}])");
  EXPECT_EQ(merged->json["meta"]["frameTags"], want);
}

TEST(SpriteSheet, MergingComparesEveryLayersImage) {
  Document doc = framesDoc(2, 2, 2);
  // f2 links f1's image on L but differs on a second (hidden) layer: not a duplicate.
  doc.cels.set("L:f2", Cel{"L", "f2", "img1", doc.cels.find("L:f1")->second.pixels});
  doc.layers.push_back(Layer{.id = "H", .name = "H", .visible = false});
  doc.cels.set("H:f2", Cel{"H", "f2", "imgH", std::make_shared<Bytes>(4, 1)});
  SpriteSheetOptions o;
  o.mergeDuplicates = true;
  EXPECT_EQ(layoutSpriteSheet(doc, o).cells, 2);
  // With that cel gone both frames show only img1 and merge, although their durations are still
  // 100 and 200.
  doc.cels.erase("H:f2");
  EXPECT_EQ(layoutSpriteSheet(doc, o).cells, 1);
}

TEST(Json, EntriesAndMetaInTheirOrder) {
  Document doc = framesDoc(4, 4, 2);
  // Slice bounds are clipped to the canvas and then scaled. "head" starts at y = -1 and runs past
  // the right edge, so 2,-1 4 x 3 is cut to 2,0 2 x 2 and doubled to 4,0 4 x 4. "away" has nothing
  // left on the 4 x 4 canvas, so it is reported as skipped instead of written.
  doc.slices = {{"s1", "head", 2, -1, 4, 3, true},
                {"s2", "hitbox", 0, 0, 2, 2, false},
                {"s3", "away", 10, 10, 2, 2, true}};
  SpriteSheetOptions o;
  o.scale = 2;
  o.listType = "array";
  o.layout = "hstrip";
  o.appVersion = "0.15.0";
  o.imageFileName = "hero.png";
  const auto sheet = renderSpriteSheet(doc, o);
  ASSERT_TRUE(sheet.ok());
  const Json want = Json::parse(R"({
    "frames": [
      {"filename":"0","frame":{"x":0,"y":0,"w":8,"h":8},"rotated":false,"trimmed":false,
       "spriteSourceSize":{"x":0,"y":0,"w":8,"h":8},"sourceSize":{"w":8,"h":8},"duration":100},
      {"filename":"1","frame":{"x":8,"y":0,"w":8,"h":8},"rotated":false,"trimmed":false,
       "spriteSourceSize":{"x":0,"y":0,"w":8,"h":8},"sourceSize":{"w":8,"h":8},"duration":200}],
    "meta": {"app":"zekeditor","version":"0.15.0","image":"hero.png","format":"RGBA8888",
      "size":{"w":16,"h":8},"scale":"2","frameTags":[],
      "slices":[
        {"name":"head","keys":[{"frame":0,"bounds":{"x":4,"y":0,"w":4,"h":4}}]},
        {"name":"hitbox","keys":[{"frame":0,"bounds":{"x":0,"y":0,"w":4,"h":4}}]}]}})");
  // Comparing the dumped text pins the order of the keys as well as their values.
  EXPECT_EQ(dumpJson(sheet->json), want.dump());
  EXPECT_EQ(sheet->skippedSlices, std::vector<std::string>{"away"});

  // With no file name the image key is left out altogether, and in the hash form the entry's own
  // key takes the place of the filename field.
  o.imageFileName.reset();
  o.listType = "hash";
  const auto hash = renderSpriteSheet(doc, o);
  ASSERT_TRUE(hash.ok());
  EXPECT_FALSE(hash->json["meta"].contains("image"));
  EXPECT_FALSE(hash->json["frames"]["0"].contains("filename"));
}

TEST(SpriteSheet, RefusesSheetsTooLargeToHold) {
  SpriteSheetOptions o;
  // Each side would be 4 x 2147483647 = 8589934588 pixels, so the call has to return an error
  // instead of an image.
  o.scale = std::numeric_limits<int>::max();
  const auto huge = renderSpriteSheet(framesDoc(4, 4, 1), o);
  ASSERT_FALSE(huge.ok());
  // Searching backwards from position 0 can only match at the start, which makes this a prefix
  // test that leaves the rest of the message free.
  EXPECT_EQ(huge.error().rfind("sprite sheet too large (", 0), 0u) << huge.error();
  o.scale = 1;
  o.spacing = -4;  // counts as 0
  const auto fine = renderSpriteSheet(framesDoc(4, 4, 1), o);
  ASSERT_TRUE(fine.ok());
  EXPECT_EQ(fine->layout.width, 4);
}

}  // namespace
}  // namespace zek
