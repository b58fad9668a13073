// The import builder: palettes from pictures (reduced by median cut), documents from import
// trees, and the picture tools and checks the importers and the image dialog share.

#include <gtest/gtest.h>

#include <set>

#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/util/json.hpp"
#include "formats/import/import_result.hpp"

namespace zek {
namespace {

// An RGBA picture of the canvas size w × h where pixel i has colour colorOf(i).
template <class F>
ImportBuffer pixels(int w, int h, F colorOf) {
  const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  Bytes out(n * 4);
  for (std::size_t i = 0; i < n; ++i) {
    const Rgba c = unpackColor(colorOf(i));
    out[4 * i] = static_cast<std::uint8_t>(c.r);
    out[4 * i + 1] = static_cast<std::uint8_t>(c.g);
    out[4 * i + 2] = static_cast<std::uint8_t>(c.b);
    out[4 * i + 3] = static_cast<std::uint8_t>(c.a);
  }
  return canvasPicture(w, h, std::move(out));
}

ImportBuffer distinctColors(int count) {
  return pixels(count, 1, [](std::size_t i) {
    return packColor(static_cast<int>(i % 256), static_cast<int>(i / 256), 7);
  });
}

ImportNode layerNode(std::string name, ImportBuffer rgba) {
  ImportNode node;
  node.name = std::move(name);
  node.rgba = std::move(rgba);
  return node;
}

TEST(ImportBuilder, ColourCountsDecideBetweenKeepingReducingAndRefusing) {
  struct Case {
    int colors;
    std::optional<int> quantize;
    bool ok;
    bool reduced;
  };
  const std::vector<Case> cases = {
      {300, std::nullopt, false, false},
      {300, 255, true, true},
      {200, 255, true, false},
      {200, 16, true, true},
      {200, 0, false, false},
      {255, std::nullopt, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.colors) + " colours, quantize " +
                 (c.quantize ? std::to_string(*c.quantize) : "none"));
    ImportBuildOptions options;
    if (c.quantize) options.quantize = QuantizeOptions{*c.quantize};
    auto result =
        buildImportedDocument(c.colors, 1, {layerNode("L", distinctColors(c.colors))}, options);
    ASSERT_EQ(result.ok(), c.ok);
    if (!c.ok) {
      EXPECT_EQ(*result.error, "tooManyColors");
      EXPECT_EQ(result.colorCount, c.colors);
      continue;
    }
    const int kept = static_cast<int>(result.doc.palette.colors.size()) - 1;
    if (!c.reduced) {
      EXPECT_EQ(kept, c.colors);
      EXPECT_TRUE(result.report.empty());
      continue;
    }
    EXPECT_LE(kept, *c.quantize);
    ASSERT_EQ(result.report.size(), 1u);
    EXPECT_EQ(result.report[0],
              (Json{{"kind", "quantized"}, {"fromColors", c.colors}, {"toColors", kept}}));
    // Every pixel shows a palette colour, none of them transparent.
    const Cel& cel = result.doc.cels.begin()->second;
    for (std::uint8_t index : *cel.pixels) EXPECT_GE(index, 1);
  }
}

TEST(ImportBuilder, MedianCutSplitsByCountAndNeverLeavesAnEmptyHalf) {
  const ColorValue a = packColor(10, 0, 0), b = packColor(200, 0, 0);
  MedianCut cut = medianCut({a, b}, {{a, 10}, {b, 90}}, 2);
  EXPECT_EQ(cut.palette, (std::vector<ColorValue>{a, b}));
  EXPECT_EQ(cut.map.at(a), a);
  EXPECT_EQ(cut.map.at(b), b);

  // Three reds, weighted: the split lands where twice the running count reaches the total; the
  // representative is the count-weighted mean, halves rounded up; boxes keep first-seen order.
  const ColorValue r1 = packColor(0, 0, 0), r2 = packColor(1, 0, 0), r3 = packColor(100, 0, 0);
  MedianCut weighted = medianCut({r3, r1, r2}, {{r1, 1}, {r2, 1}, {r3, 2}}, 2);
  EXPECT_EQ(weighted.palette, (std::vector<ColorValue>{r3, packColor(1, 0, 0)}));
  EXPECT_EQ(weighted.map.at(r1), packColor(1, 0, 0));  // (0 + 1) / 2 = 0.5 rounds up

  // Boxes of one colour are never split again: k above the colour count stops early.
  EXPECT_EQ(medianCut({a, b}, {}, 5).palette.size(), 2u);
}

TEST(ImportBuilder, TheTreeBecomesLayersInPreOrderWithLinkedCelsForSharedBuffers) {
  ImportBuffer shared = pixels(2, 2, [](std::size_t) { return packColor(1, 2, 3); });
  ImportNode linked;
  linked.name = "Linked";
  linked.rgbaFrames = std::vector<ImportBuffer>{shared, nullptr, shared, shared};
  ImportNode copies;
  copies.name = "Copies";
  copies.clipped = true;
  copies.label = "#E5484D";
  copies.rgbaFrames = std::vector<ImportBuffer>{};
  for (int i = 0; i < 4; ++i)
    copies.rgbaFrames->push_back(pixels(2, 2, [](std::size_t) { return packColor(1, 2, 3); }));
  ImportNode group;
  group.name = "Group";
  group.collapsed = true;
  group.label = "#e5484d";  // not the stored letter case: dropped
  group.opacity = 0.05;
  group.children = std::vector<ImportNode>{linked, copies};
  ImportNode top =
      layerNode("Top", pixels(2, 2, [](std::size_t i) { return i ? 0 : packColor(9, 9, 9, 128); }));
  top.opacity = 1.5;

  ImportBuildOptions options;
  options.frameDurations = {5, 33.4, 20000, 100};
  options.report = {{{"kind", "skippedLayer"}, {"name", "x"}}};
  auto result = buildImportedDocument(2, 2, {group, top}, options);
  ASSERT_TRUE(result.ok());
  const Document& doc = result.doc;

  std::vector<double> durations;
  for (const Frame& f : doc.frames) durations.push_back(f.durationMs);
  EXPECT_EQ(durations, (std::vector<double>{10, 33, 10000, 100}));

  ASSERT_EQ(doc.layers.size(), 4u);
  EXPECT_EQ(doc.layers[0].name, "Group");
  EXPECT_EQ(doc.layers[0].kind, LayerKind::Group);
  EXPECT_TRUE(doc.layers[0].collapsed);
  EXPECT_FALSE(doc.layers[0].label);
  EXPECT_EQ(doc.layers[0].opacity, 0.1);
  EXPECT_EQ(doc.layers[1].parentId, doc.layers[0].id);
  EXPECT_EQ(doc.layers[2].parentId, doc.layers[0].id);
  EXPECT_TRUE(doc.layers[2].clipped);
  EXPECT_EQ(doc.layers[2].label, "#E5484D");
  EXPECT_FALSE(doc.layers[3].parentId);
  EXPECT_EQ(doc.layers[3].opacity, 1);

  auto imageIds = [&](const Layer& layer) {
    std::set<std::string> ids;
    int cels = 0;
    for (const Frame& f : doc.frames)
      if (const Cel* cel = getCel(doc, layer.id, f.id)) {
        ids.insert(cel->imageId);
        ++cels;
      }
    return std::pair{cels, ids.size()};
  };
  EXPECT_EQ(imageIds(doc.layers[1]), (std::pair<int, std::size_t>{3, 1}));
  EXPECT_EQ(imageIds(doc.layers[2]), (std::pair<int, std::size_t>{4, 4}));
  EXPECT_EQ(imageIds(doc.layers[3]), (std::pair<int, std::size_t>{4, 1}));
  const Cel* first = getCel(doc, doc.layers[1].id, doc.frames[0].id);
  const Cel* third = getCel(doc, doc.layers[1].id, doc.frames[2].id);
  EXPECT_EQ(first->pixels, third->pixels);  // one buffer, not two equal ones

  // The importer's notes, then the palette's, then the raised opacities in layer order.
  ASSERT_EQ(result.report.size(), 2u);
  EXPECT_EQ(result.report[0]["kind"], "skippedLayer");
  EXPECT_EQ(result.report[1],
            (Json{{"kind", "clampedOpacity"}, {"name", "Group"}, {"from", 0.05}}));
  // Palette: slot 0, then colours first seen; the half-transparent pixel keeps its alpha.
  EXPECT_EQ(doc.palette.colors,
            (std::vector<ColorValue>{0, packColor(1, 2, 3), packColor(9, 9, 9, 128)}));
  EXPECT_EQ(*getCel(doc, doc.layers[3].id, doc.frames[0].id)->pixels, (Bytes{2, 0, 0, 0}));
}

TEST(ImportBuilder, ATreeWithoutImageLayersGetsABlankLayerOne) {
  ImportNode group;
  group.name = "Empty";
  group.children = std::vector<ImportNode>{};
  for (const auto& nodes : {std::vector<ImportNode>{}, std::vector<ImportNode>{group}}) {
    ImportBuildOptions options;
    options.frameDurations = {100, 100};
    auto result = buildImportedDocument(3, 2, nodes, options);
    ASSERT_TRUE(result.ok());
    const Layer& last = result.doc.layers.back();
    EXPECT_EQ(last.name, "Layer 1");
    EXPECT_EQ(last.kind, LayerKind::Image);
    const Cel* a = getCel(result.doc, last.id, result.doc.frames[0].id);
    const Cel* b = getCel(result.doc, last.id, result.doc.frames[1].id);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->imageId, b->imageId);
    EXPECT_EQ(*a->pixels, Bytes(6, 0));
  }
}

TEST(ImportBuilder, IndexedBuffersKeepTheirIndicesAndLoseThoseThePaletteLacks) {
  Palette palette;
  palette.colors = {0, packColor(255, 0, 0), packColor(0, 255, 0)};
  auto indices = canvasPicture(3, 2, Bytes{0, 1, 2, 3, 200, 2});
  auto result = buildIndexedDocument(3, 2, {layerNode("L", indices)}, palette, {});
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(*result.doc.cels.begin()->second.pixels, (Bytes{0, 1, 2, 0, 0, 2}));
  // A picture placed partly off the canvas leaves its index where it lies; the rest is cut.
  auto placed = placedPicture(-1, 1, 2, 2, std::make_shared<const Bytes>(Bytes{1, 2, 2, 1}));
  auto cut = buildIndexedDocument(3, 2, {layerNode("L", placed)}, palette, {});
  EXPECT_EQ(*cut.doc.cels.begin()->second.pixels, (Bytes{0, 0, 0, 2, 0, 0}));
  EXPECT_EQ(result.doc.palette.colors, palette.colors);
}

TEST(ImportBuilder, CompositeOverFollowsTheStraightAlphaFormula) {
  struct Case {
    std::array<int, 4> dst, src, want;
  };
  const std::vector<Case> cases = {
      {{10, 20, 30, 255}, {200, 100, 0, 0}, {10, 20, 30, 255}},    // transparent source
      {{10, 20, 30, 40}, {200, 100, 0, 255}, {200, 100, 0, 255}},  // opaque source
      {{0, 0, 255, 255}, {255, 0, 0, 128}, {128, 0, 127, 255}},    // half over opaque
      {{0, 0, 0, 0}, {90, 60, 30, 100}, {90, 60, 30, 100}},        // over nothing
      {{255, 255, 255, 128}, {0, 0, 0, 128}, {85, 85, 85, 192}},   // half over half
  };
  for (const auto& c : cases) {
    Bytes dst(c.dst.begin(), c.dst.end()), src(c.src.begin(), c.src.end());
    compositeOver(dst, src);
    EXPECT_EQ(dst, Bytes(c.want.begin(), c.want.end())) << c.src[3] << " over " << c.dst[3];
  }
}

// A w × h picture of uniform f × f blocks, each of its own colour.
Bytes blocks(int w, int h, int f) {
  const int colorsPerRow = 1000;
  Bytes out(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int block = (y / f) * colorsPerRow + x / f;
      std::uint8_t* p = out.data() + (static_cast<std::size_t>(y) * w + x) * 4;
      p[0] = static_cast<std::uint8_t>(block);
      p[1] = static_cast<std::uint8_t>(block >> 8);
      p[2] = 5;
      p[3] = 255;
    }
  return out;
}

TEST(ImportBuilder, UpscaleFactorAndImportIntent) {
  EXPECT_EQ(detectUpscaleFactor(blocks(160, 160, 10), 160, 160), 10);
  EXPECT_EQ(detectUpscaleFactor(blocks(32, 32, 8), 32, 32), 4);  // 8 leaves only 4 blocks a side
  EXPECT_EQ(detectUpscaleFactor(blocks(30, 30, 1), 30, 30), 1);

  // 600 × 100 in 3 colours, not enlarged: too large to edit.
  Bytes wide(600 * 100 * 4);
  for (std::size_t i = 0; i < 600 * 100; ++i) {
    wide[4 * i] = static_cast<std::uint8_t>(i % 3);
    wide[4 * i + 3] = 255;
  }
  EXPECT_EQ(suggestImportIntent(wide, 600, 100), "reference");
  // 100 × 100 with 64 opaque colours: editable; one transparent pixel is the 65th colour.
  Bytes art(100 * 100 * 4);
  for (std::size_t i = 0; i < 100 * 100; ++i) {
    art[4 * i] = static_cast<std::uint8_t>(i % 64);
    art[4 * i + 3] = 255;
  }
  EXPECT_EQ(suggestImportIntent(art, 100, 100), "edit");
  art[3] = 0;  // its colour is still on 155 other pixels
  EXPECT_EQ(suggestImportIntent(art, 100, 100), "reference");
}

TEST(ImportBuilder, ResampleNearestSamplesUnderEachTargetCentre) {
  Bytes row(10 * 4);
  for (int x = 0; x < 10; ++x) row[4 * static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(x);
  Bytes out = resampleNearest(row, 10, 1, 4, 1);
  ASSERT_EQ(out.size(), 16u);
  // Centres 0.5, 1.5, 2.5, 3.5 of 4 over 10 source pixels: 1.25, 3.75, 6.25, 8.75.
  EXPECT_EQ((std::vector<int>{out[0], out[4], out[8], out[12]}), (std::vector<int>{1, 3, 6, 8}));
}

}  // namespace
}  // namespace zek
