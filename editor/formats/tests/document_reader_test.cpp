#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/util/json.hpp"
#include "formats/zek/document_file.hpp"
#include "test_data_dir.hpp"

namespace zek {
namespace {

using Motion = decltype(TweenSpan::motion);

Document readFixture(const std::string& name) {
  std::ifstream in(std::string(ZEK_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = parseDocumentFileText(text.str());
  EXPECT_TRUE(parsed) << name << ": " << parsed.error();
  if (!parsed) return {};
  auto doc = readDocumentFile(*parsed);
  EXPECT_TRUE(doc) << name << ": " << doc.error();
  return doc ? std::move(*doc) : Document{};
}

Bytes bytes(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

TEST(DocumentReaderV4, ReadsThePaletteByItsRules) {
  const Document doc = readFixture("v5-dropped-entries.zek");
  const Palette& p = doc.palette;
  EXPECT_EQ(p.colors, (std::vector<ColorValue>{0, 0xff0000ff, 0x00ff00ff, 0x0000ffff}));
  EXPECT_EQ(p.names, (std::vector<std::optional<std::string>>{std::nullopt, "Red", std::nullopt,
                                                              std::nullopt}));
  EXPECT_FALSE(p.gridCols);  // 0 is out of range: 16 columns
  EXPECT_EQ(p.gridRows, 2);
  // Index 2 asks for the cell index 1 holds; index 3 lies outside the grid.
  EXPECT_EQ(p.positions, (std::vector<std::optional<PaletteCell>>{std::nullopt, PaletteCell{1, 0},
                                                                  std::nullopt, std::nullopt}));
  ASSERT_TRUE(p.variants);
  ASSERT_EQ(p.variants->size(), 1u);
  const PaletteVariant& v = (*p.variants)[0];
  EXPECT_EQ(v.id, "variant-a");
  EXPECT_EQ(v.name, "Dusk");
  EXPECT_EQ(v.colors, (std::vector<std::optional<ColorValue>>{std::nullopt, 0x111111ff,
                                                              std::nullopt, std::nullopt}));
  EXPECT_FALSE(p.activeVariantId);
}

TEST(DocumentReaderV4, ReadsLayersAndCelsAtTheLengthTheirLayerNeeds) {
  const Document doc = readFixture("v5-dropped-entries.zek");
  ASSERT_EQ(doc.layers.size(), 3u);
  EXPECT_FALSE(doc.layers[0].outline);  // colour 4 is past the 4-colour palette
  EXPECT_EQ(doc.layers[1].kind, LayerKind::Terrain);
  EXPECT_EQ(doc.layers[1].opacity, 0.1);
  const Layer& fresh = doc.layers[2];
  EXPECT_EQ(fresh.id.rfind("layer-", 0), 0u);
  EXPECT_GT(fresh.id.size(), 10u);
  EXPECT_EQ(fresh.kind, LayerKind::Image);
  EXPECT_FALSE(fresh.visible);
  EXPECT_EQ(fresh.outline, (LayerOutline{3, 2, "circle", "inside"}));

  ASSERT_EQ(doc.cels.size(), 4u);
  const Cel* base0 = getCel(doc, "layer-base", doc.frames[0].id);
  const Cel* base1 = getCel(doc, "layer-base", doc.frames[1].id);
  const Cel* ground = getCel(doc, "layer-terrain", doc.frames[0].id);
  const Cel* short0 = getCel(doc, fresh.id, doc.frames[0].id);
  ASSERT_TRUE(base0 && base1 && ground && short0);
  EXPECT_EQ(*base0->pixels, bytes({1, 2, 3, 4, 5, 6, 7, 8}));  // nine bytes cut to eight
  EXPECT_EQ(base0->pixels, base1->pixels);
  EXPECT_EQ(base0->imageId, base1->imageId);
  // The same image on the 1 × 1 terrain grid is a buffer of its own length.
  EXPECT_EQ(*ground->pixels, bytes({1}));
  EXPECT_NE(ground->imageId, base0->imageId);
  EXPECT_EQ(*short0->pixels, bytes({1, 2, 3, 0, 0, 0, 0, 0}));  // padded with zeros
  for (const auto& [key, cel] : doc.cels) {
    EXPECT_EQ(cel.pixels->size(), celLengthFor(doc, cel.layerId)) << key;
  }
}

TEST(DocumentReaderV4, DropsSpansThatFailTheirTests) {
  const Document doc = readFixture("v5-dropped-entries.zek");
  ASSERT_EQ(doc.tweens.size(), 3u);
  const TweenSpan& pose = doc.tweens[0];
  EXPECT_EQ(pose.fromFrameId, doc.frames[0].id);  // written the wrong way round
  EXPECT_EQ(pose.toFrameId, doc.frames[2].id);
  EXPECT_EQ(pose.easing, "linear");
  EXPECT_EQ(pose.motion, Motion(RotateParams{10}));
  EXPECT_EQ(doc.tweens[1].easing, "easeOut");
  EXPECT_EQ(doc.tweens[1].motion, Motion(TweenPath{{{0, 0}, {2.5, 1}}, true, false}));
  EXPECT_EQ(doc.tweens[2].motion, Motion(TweenWave{"x", 2, 8, 1, std::string("high")}));

  ASSERT_EQ(doc.deformers.size(), 1u);
  EXPECT_EQ(doc.deformers[0].id, "deformer-a");
}

TEST(DocumentReaderV4, DropsTagsRampsSlicesAndSelectionsThatFailTheirTests) {
  const Document doc = readFixture("v5-dropped-entries.zek");
  ASSERT_EQ(doc.tags.size(), 3u);
  EXPECT_EQ(doc.tags[0].color, "#6E7074");
  EXPECT_EQ(doc.tags[1].direction, "sideways");
  EXPECT_EQ(doc.tags[1].fromFrameId, doc.frames[2].id);
  EXPECT_EQ(doc.tags[2].name, "c");
  EXPECT_EQ(doc.tags[2].color, "#5B7A6E");

  ASSERT_EQ(doc.ramps.size(), 2u);
  EXPECT_EQ(doc.ramps[0].name, "r1");
  EXPECT_FALSE(doc.ramps[0].cycle);
  EXPECT_EQ(doc.ramps[1].name, " spaced ");
  EXPECT_EQ(doc.ramps[1].indices, (std::vector<int>{3, 1}));
  EXPECT_EQ(doc.ramps[1].cycle, (RampCycle{40, "pingpong", false}));

  ASSERT_EQ(doc.slices.size(), 2u);
  EXPECT_EQ(doc.slices[0].name, "a");
  EXPECT_EQ(doc.slices[0].x, 0);
  EXPECT_TRUE(doc.slices[0].exported);
  EXPECT_EQ(doc.slices[1].name, "e");
  EXPECT_FALSE(doc.slices[1].exported);

  ASSERT_EQ(doc.selections.size(), 1u);
  EXPECT_EQ(doc.selections[0].name, "eye");
  EXPECT_EQ(doc.selections[0].mask, bytes({0, 1, 1, 0, 0, 0, 0, 0}));

  EXPECT_EQ(doc.meta, (DocumentMeta{"iso", std::nullopt, std::nullopt}));
  EXPECT_EQ(doc.symmetry, (Symmetry{8, 3, {"x", "d"}}));
  EXPECT_FALSE(doc.tile);
  EXPECT_EQ(doc.frames[0].durationMs, 80);
  EXPECT_EQ(doc.frames[2].durationMs, 100);
}

TEST(DocumentReaderV3, ReadsPlainLayersAndUnlinkedCels) {
  const Document doc = readFixture("v3-plain-layers.zek");
  ASSERT_EQ(doc.layers.size(), 2u);
  EXPECT_EQ(doc.layers[0].id, "layer-x");
  EXPECT_EQ(doc.layers[0].kind, LayerKind::Image);
  EXPECT_FALSE(doc.layers[0].locked);
  EXPECT_FALSE(doc.layers[1].parentId);
  EXPECT_EQ(doc.layers[0].opacity, 0.5);
  ASSERT_EQ(doc.cels.size(), 2u);
  const Cel* x = getCel(doc, "layer-x", doc.frames[0].id);
  const Cel* y = getCel(doc, doc.layers[1].id, doc.frames[0].id);
  ASSERT_TRUE(x && y);
  EXPECT_EQ(*x->pixels, *y->pixels);
  EXPECT_NE(x->pixels, y->pixels);
  EXPECT_NE(x->imageId, y->imageId);
  EXPECT_EQ(doc.frames[0].durationMs, 50);
  EXPECT_TRUE(doc.tags.empty());
  ASSERT_EQ(doc.deformers.size(), 1u);
  EXPECT_EQ(doc.meta.role, "tile");
}

TEST(DocumentReaderGrid, BuildsThePaletteInReadingOrder) {
  const Document doc = readFixture("v2-grid-layers.zek");
  EXPECT_EQ(doc.palette.colors, (std::vector<ColorValue>{0, 0x00ff00ff, 0xff0000ff, 0x0000ff80}));
  ASSERT_EQ(doc.layers.size(), 2u);
  EXPECT_EQ(doc.layers[1].name, "Front");
  EXPECT_FALSE(doc.layers[1].visible);
  ASSERT_EQ(doc.frames.size(), 1u);
  EXPECT_EQ(*getCel(doc, doc.layers[0].id, doc.frames[0].id)->pixels, bytes({1, 0, 0, 2, 1, 0}));
  EXPECT_EQ(*getCel(doc, doc.layers[1].id, doc.frames[0].id)->pixels, bytes({0, 3, 2, 0, 0, 0}));

  const Document single = readFixture("v1-single-grid.vurle");
  ASSERT_EQ(single.layers.size(), 1u);
  EXPECT_EQ(single.layers[0].name, "Layer 1");
  EXPECT_TRUE(single.layers[0].visible);
  EXPECT_EQ(single.palette.colors, (std::vector<ColorValue>{0, 0xabcdefff}));
}

TEST(DocumentReaderGrid, TakesAVersionGivenAsTextAndANearColourOnceThePaletteIsFull) {
  auto text = readDocumentFile(Json::parse(
      R"({"version": "4", "width": 1, "height": 1, "palette": [], "frames": [], "cels": [],
          "layers": [{"name": "L", "pixels": [["#ff0000"]]}]})"));
  ASSERT_TRUE(text) << text.error();
  EXPECT_EQ(text->palette.colors.size(), 2u);
  EXPECT_EQ(text->layers[0].name, "L");

  Json row = Json::array();
  for (int i = 1; i <= 256; ++i) row.push_back(formatHexColor(packColor(i, 0, 0)));
  auto full = readDocumentFile(Json{{"width", 256}, {"height", 1}, {"pixels", Json::array({row})}});
  ASSERT_TRUE(full) << full.error();
  const Bytes& pixels = *full->cels.begin()->second.pixels;
  EXPECT_EQ(full->palette.colors.size(), 256u);
  EXPECT_EQ(pixels[254], 255);
  // #000000 (256 modulo 256) no longer fits: the nearest colour is #010000 at index 1.
  EXPECT_EQ(pixels[255], 1);
}

}  // namespace
}  // namespace zek
