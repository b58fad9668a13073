/*
 * Tests the autotile sheet export in three stages: the layout computed from sizes, the choice of
 * the base rectangle, and the rendered indices, colours and JSON. Small documents are built in
 * memory, and the base block gives each quarter its own index, so a wrong quarter shows up as a
 * wrong value. The expected sheet is rebuilt from the same blob tables the terrain code uses, with
 * a few tiles also checked against fixed quarters.
 */
#include <gtest/gtest.h>

#include "core/autotile/blob47.hpp"
#include "core/color/color_value.hpp"
#include "core/export/autotile_sheet.hpp"
#include "core/util/json.hpp"
#include "core/util/json_write.hpp"
#include "terrain_fixture.hpp"

namespace zek {
namespace {

using testing::baseQuarterValue;

// A canvas of exactly the 2t × 3t base block on layer "base" (every quarter its own index),
// with a palette holding every index the block uses.
Document blockDoc(int tile) {
  Document doc = testing::terrainDoc(2 * tile, 3 * tile, tile);
  doc.layers.pop_back();  // the terrain layer
  doc.palette.colors = {0};
  // There are 24 entries because the block has 2 × 3 tiles of four quarters. Red equals the index,
  // and alpha 200 shows whether transparency is carried over instead of being forced to opaque.
  for (int k = 1; k <= 24; ++k) doc.palette.colors.push_back(packColor(k, 2 * k, 3 * k, 200));
  return doc;
}

// Has a frame but no layers, which is enough for checks that depend on the canvas size alone.
Document sizedDoc(int w, int h) {
  Document doc;
  doc.width = w;
  doc.height = h;
  doc.frames.push_back(Frame{.id = "F"});
  return doc;
}

TEST(AutotileLayout, SizesAndRefusals) {
  // In the first row, 16 / 2 gives tile 8 and scale 2 a cell of 16, so the width is 8 · 16 + 9 · 1
  // = 137 and the height 6 · 16 + 7 · 1 = 103: spacing also runs along the outer edges.
  struct Case {
    int w, h, scale, spacing;
    std::int64_t tile, width, height;
    std::optional<std::string> error;
  } cases[] = {
      {16, 24, 2, 1, 8, 137, 103, std::nullopt},
      {16, 24, 1, 0, 8, 64, 48, std::nullopt},
      {12, 18, 1, 0, 6, 48, 36, std::nullopt},
      {4, 6, 1, 0, 2, 16, 12, std::nullopt},     // 1-pixel quadrants
      {16, 24, 0, -3, 8, 64, 48, std::nullopt},  // scale and spacing held at 1 and 0
      {10, 15, 1, 0, 0, 0, 0, "the tile size must be even (got 5px) \u2014 a quadrant is t/2"},
      {16, 16, 1, 0, 0, 0, 0, "the autotile base must be 2:3 (got 16x16)"},
  };
  for (const Case& c : cases) {
    AutotileOptions options;
    options.scale = c.scale;
    options.spacing = c.spacing;
    const AutotileLayout l = layoutAutotileSheet(sizedDoc(c.w, c.h), options);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(l.error, c.error);
    EXPECT_EQ(l.tile, c.tile);
    EXPECT_EQ(l.width, c.width);
    EXPECT_EQ(l.height, c.height);
    // A refused layout carries no rectangle and a cell of 0, yet still reports its 8 columns and 6
    // rows.
    EXPECT_EQ(l.rect.has_value(), !c.error);
    EXPECT_EQ(l.cell, c.error ? 0 : c.tile * std::max(c.scale, 1));
    EXPECT_EQ(l.columns, 8);
    EXPECT_EQ(l.rows, 6);
  }
}

TEST(AutotileLayout, SliceSources) {
  Document doc = sizedDoc(20, 20);
  // On the 20 × 20 canvas "Edge" ends at 13 + 8 = 21, one pixel too far, while "Wide" fits but has
  // the wrong proportions.
  doc.slices = {
      {"s1", "Grass", 2, 1, 8, 12}, {"s2", "Edge", 13, 0, 8, 12}, {"s3", "Wide", 0, 0, 9, 9}};
  struct Case {
    const char* slice;
    std::optional<Rect> rect;
    std::string error;
  } cases[] = {
      {"s1", Rect{2, 1, 8, 12}, ""},
      {"s2", std::nullopt,
       "slice \"Edge\" is not fully on the canvas \u2014 the whole 2:3 block must be inside it"},
      {"s3", std::nullopt, "the autotile base must be 2:3 (got 9x9)"},
      {"s9", std::nullopt, "unknown slice: s9"},
  };
  for (const Case& c : cases) {
    // A successful result has an empty error text, so one comparison serves both outcomes.
    auto rect = autotileBaseRect(doc, std::string(c.slice));
    EXPECT_EQ(rect.error(), c.error) << c.slice;
    if (c.rect) {
      EXPECT_EQ(*rect, *c.rect);
    }
  }
  // Without a slice, the whole canvas is the base.
  EXPECT_EQ(*autotileBaseRect(sizedDoc(8, 12), std::nullopt), (Rect{0, 0, 8, 12}));
}

// Every quarter of every tile comes from the quarter the table names, replicated by the
// scale; spacing, the 48th cell and index 0 stay transparent.
TEST(AutotileRender, QuartersFollowTheTableAtScaleAndSpacing) {
  const int tile = 4, scale = 2, spacing = 1;
  Document doc = blockDoc(tile);
  AutotileOptions options;
  options.scale = scale;
  options.spacing = spacing;
  auto sheet = renderAutotileSheet(doc, options);
  ASSERT_TRUE(sheet.ok()) << sheet.error();
  // A cell is 4 · 2 = 8 pixels, and one pixel of spacing makes the stride 9.
  ASSERT_EQ(sheet->width, 1 + 8 * 9);
  ASSERT_EQ(sheet->indices.size(), static_cast<std::size_t>(sheet->width * sheet->height));
  // Side of one quarter on the sheet: 4 / 2 · 2 = 4 pixels.
  const std::int64_t block = tile / 2 * scale;
  Bytes expected(sheet->indices.size(), 0);
  // Stops at 47 of the 8 × 6 = 48 cells, so the last one keeps the zeros it was filled with.
  for (int i = 0; i < 47; ++i) {
    const SheetPoint o = autotileCellOrigin(i, sheet->cell, spacing);
    // Tile 9 sits in column 1, row 1, and starts at (10, 10).
    EXPECT_EQ(o, (SheetPoint{1 + (i % 8) * 9, 1 + (i / 8) * 9}));
    for (int q = 0; q < 4; ++q) {
      const auto quad = quadrantOrder[static_cast<std::size_t>(q)];
      const BlobXY from = quadrantTile(quad, quadrantCase(blobMasks[i], quad));
      for (std::int64_t r = 0; r < block; ++r) {
        for (std::int64_t c = 0; c < block; ++c) {
          // q % 2 selects the right half and q / 2 the bottom half, which relies on the quadrants
          // being ordered tl, tr, bl, br.
          const std::int64_t x = o.x + (q % 2) * block + c, y = o.y + (q / 2) * block + r;
          expected[static_cast<std::size_t>(y * sheet->width + x)] =
              static_cast<std::uint8_t>(baseQuarterValue(from.x, from.y, q));
        }
      }
    }
  }
  EXPECT_EQ(sheet->indices, expected);
  // Tile 0 is the four outer corners, tile 46 the four fill quarters.
  auto at = [&](int i, int q) {
    // Reads the first pixel of quarter q; the full comparison above already covers the rest of the
    // quarter.
    const SheetPoint o = autotileCellOrigin(i, sheet->cell, spacing);
    return sheet->indices[static_cast<std::size_t>((o.y + (q / 2) * block) * sheet->width + o.x +
                                                   (q % 2) * block)];
  };
  EXPECT_EQ(at(0, 0), baseQuarterValue(0, 1, 0));
  EXPECT_EQ(at(0, 3), baseQuarterValue(1, 2, 3));
  EXPECT_EQ(at(46, 0), baseQuarterValue(1, 2, 0));
  EXPECT_EQ(at(46, 3), baseQuarterValue(0, 1, 3));
  for (std::size_t p = 0; p < expected.size(); ++p) {
    // Index 0 must come out fully transparent, while other indices take their palette colour with
    // its alpha.
    const Rgba c = expected[p] ? unpackColor(doc.palette.colors[expected[p]]) : Rgba{0, 0, 0, 0};
    ASSERT_EQ(sheet->rgba[p * 4 + 3], c.a);
    ASSERT_EQ(sheet->rgba[p * 4], c.r) << p;
  }
}

TEST(AutotileRender, ReadsWhatTheFrameShows) {
  Document doc = blockDoc(4);
  Layer hidden{.id = "hid", .name = "Hidden", .visible = false};
  Layer over{.id = "top", .name = "Top"};
  doc.layers.push_back(hidden);
  doc.layers.push_back(over);
  // The hidden layer is filled with 3, so any use of it would be visible, and the top layer is 0
  // except for one dot, so the base must show through everywhere else.
  auto full = std::make_shared<Bytes>(8 * 12, 3);
  auto dot = std::make_shared<Bytes>(8 * 12, 0);
  (*dot)[4 * 8 + 6] = 9;  // tile (1, 1), quarter tr, pixel (0, 0)
  doc.cels.set("hid:F", Cel{"hid", "F", "i1", full});
  doc.cels.set("top:F", Cel{"top", "F", "i2", dot});
  auto sheet = renderAutotileSheet(doc, {});
  ASSERT_TRUE(sheet.ok());
  // Tile 0 (mask 0): quarter tr is the outer corner, tile (1, 1).
  EXPECT_EQ(sheet->indices[2], 9);
  EXPECT_EQ(sheet->indices[0], baseQuarterValue(0, 1, 0));  // not the hidden layer's 3
}

TEST(AutotileRender, JsonDescribesTilesInMaskOrder) {
  Document doc = blockDoc(4);
  // The two frames get different durations, so the JSON reveals which one was exported.
  doc.frames[0].durationMs = 250;
  doc.frames.push_back(Frame{.id = "G"});
  AutotileOptions options;
  options.scale = 3;
  options.spacing = 2;
  options.imageFileName = "grass.png";
  options.appVersion = "0.15.0";
  options.frameId = "G";
  auto sheet = renderAutotileSheet(doc, options);
  ASSERT_TRUE(sheet.ok());
  const auto& json = sheet->json;
  ASSERT_EQ(json["frames"].size(), 47u);
  // Tile 9 is in column 1, row 1: 2 + (12 + 2) = 16 on both axes. The duration is that of frame G,
  // which sets none of its own, and not the 250 of the first frame.
  EXPECT_EQ(dumpJson(json["frames"]["9"]),
            R"({"frame":{"x":16,"y":16,"w":12,"h":12},"rotated":false,"trimmed":false,)"
            R"("spriteSourceSize":{"x":0,"y":0,"w":12,"h":12},"sourceSize":{"w":12,"h":12},)"
            R"("duration":100})");
  Json meta = json["meta"];
  // Taken as a copy before the erase below, which keeps the long tile list out of the text
  // comparison; its entries are checked one by one afterwards.
  const auto tiles = meta["autotile"]["tiles"];
  meta["autotile"].erase("tiles");
  EXPECT_EQ(dumpJson(meta),
            R"({"app":"zekeditor","version":"0.15.0","image":"grass.png","format":"RGBA8888",)"
            R"("size":{"w":114,"h":86},"scale":"3","autotile":{"format":"blob47","tileW":12,)"
            R"("tileH":12,"bits":{"tl":1,"t":2,"tr":4,"l":8,"r":16,"bl":32,"b":64,"br":128}}})");
  ASSERT_EQ(tiles.size(), 47u);
  for (std::size_t i = 0; i < 47; ++i) {
    EXPECT_EQ(dumpJson(tiles[i]), "{\"index\":" + std::to_string(i) +
                                      ",\"mask\":" + std::to_string(blobMasks[i]) + "}");
  }
  // With no frame chosen, the export falls back to the first one and its 250 ms.
  options.frameId.reset();
  EXPECT_EQ(renderAutotileSheet(doc, options)->json["frames"]["0"]["duration"], 250);
}

TEST(AutotileRender, Refusals) {
  AutotileOptions options;
  options.frameId = "nope";
  EXPECT_EQ(renderAutotileSheet(blockDoc(4), options).error(), "unknown frame: nope");
  EXPECT_EQ(renderAutotileSheet(sizedDoc(9, 9), {}).error(),
            "the autotile base must be 2:3 (got 9x9)");
  AutotileOptions huge;
  // Tile 4 at this scale gives a cell of 4194304 pixels, and so the 33554432 × 25165824 sheet
  // named in the refusal.
  huge.scale = 1 << 20;
  EXPECT_EQ(renderAutotileSheet(blockDoc(4), huge).error(),
            "autotile sheet too large (33554432x25165824)");
}

}  // namespace
}  // namespace zek
