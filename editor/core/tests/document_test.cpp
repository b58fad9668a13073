#include <gtest/gtest.h>

#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/new_document.hpp"
#include "core/util/ids.hpp"

namespace zek {
namespace {

TEST(NewDocument, HoldsOneBlankCelUnderItsLayerAndFrame) {
  const Document doc = newDocument(7, 5);
  ASSERT_EQ(doc.layers.size(), 1u);
  ASSERT_EQ(doc.frames.size(), 1u);
  EXPECT_EQ(doc.layers[0].name, "Layer 1");
  EXPECT_TRUE(doc.layers[0].visible);
  EXPECT_EQ(doc.layers[0].opacity, 1);
  EXPECT_EQ(doc.layers[0].id.rfind("layer-", 0), 0u);
  EXPECT_EQ(doc.frames[0].durationMs, 100);
  EXPECT_EQ(doc.palette.colors, std::vector<ColorValue>{0});
  ASSERT_EQ(doc.cels.size(), 1u);
  const Cel* cel = getCel(doc, doc.layers[0].id, doc.frames[0].id);
  ASSERT_NE(cel, nullptr);
  EXPECT_EQ(cel->pixels->size(), 35u);
  EXPECT_EQ(*cel->pixels, Bytes(35, 0));
  EXPECT_EQ(doc.cels.begin()->first, doc.layers[0].id + ":" + doc.frames[0].id);
  EXPECT_FALSE(doc.symmetry);
  EXPECT_FALSE(doc.tile);
}

// Two frames whose cels share one image, plus an independent third cel.
struct LinkedFixture : ::testing::Test {
  Document doc = newDocument(2, 2);
  std::string layer, f1, f2, f3;
  void SetUp() override {
    layer = doc.layers[0].id;
    f1 = doc.frames[0].id;
    doc.frames.push_back({newId("frame"), 100});
    doc.frames.push_back({newId("frame"), 100});
    f2 = doc.frames[1].id;
    f3 = doc.frames[2].id;
    const Cel& first = *getCel(doc, layer, f1);
    doc.cels.set(celKey(layer, f3), Cel{layer, f3, first.imageId, first.pixels});
    ensureCel(doc, layer, f2);
  }
};

TEST_F(LinkedFixture, CloneKeepsLinksAndSharesNothingWithTheSource) {
  Document copy = cloneDocument(doc);
  Cel* c1 = getCel(copy, layer, f1);
  Cel* c3 = getCel(copy, layer, f3);
  ASSERT_TRUE(c1 && c3);
  EXPECT_EQ(c1->imageId, c3->imageId);
  EXPECT_EQ(c1->pixels, c3->pixels);
  EXPECT_NE(c1->pixels, getCel(copy, layer, f2)->pixels);
  (*c1->pixels)[0] = 9;
  EXPECT_EQ((*c3->pixels)[0], 9);
  EXPECT_EQ((*getCel(doc, layer, f1)->pixels)[0], 0);
  // Insertion order of the cel map survives the copy.
  std::vector<std::string> keys, copyKeys;
  for (const auto& [k, c] : doc.cels) keys.push_back(k);
  for (const auto& [k, c] : copy.cels) copyKeys.push_back(k);
  EXPECT_EQ(keys, copyKeys);
}

TEST_F(LinkedFixture, LinkedFrameIdsFollowFrameOrder) {
  EXPECT_EQ(linkedFrameIds(doc, layer, f3), (std::vector<std::string>{f1, f3}));
  EXPECT_EQ(linkedFrameIds(doc, layer, f2), (std::vector<std::string>{f2}));
  doc.cels.erase(celKey(layer, f2));
  EXPECT_EQ(linkedFrameIds(doc, layer, f2), (std::vector<std::string>{f2}));
}

TEST(EnsureCel, MakesATerrainGridSizedCelOnATerrainLayer) {
  Document doc = newDocument(10, 10);
  Layer terrain;
  terrain.id = "layer-t";
  terrain.kind = LayerKind::Terrain;
  terrain.terrain = TerrainSettings{4, doc.layers[0].id, 0, 0};
  doc.layers.push_back(terrain);
  Cel& cel = ensureCel(doc, "layer-t", doc.frames[0].id);
  EXPECT_EQ(cel.pixels->size(), 9u);
  EXPECT_EQ(&ensureCel(doc, "layer-t", doc.frames[0].id), &cel);
  EXPECT_EQ(doc.cels.size(), 2u);
}

TEST(TerrainGridSize, RoundsUpAndRefusesBadTiles) {
  struct Case {
    int w, h;
    double tile;
    GridSize want;
  } cases[] = {{10, 10, 4, {3, 3}},
               {8, 12, 4, {2, 3}},
               {10, 10, 0, {0, 0}},
               {10, 10, 2.5, {0, 0}},
               {10, 10, -4, {0, 0}}};
  for (const auto& c : cases) EXPECT_EQ(terrainGridSize(c.w, c.h, c.tile), c.want) << c.tile;
}

TEST(FindLayer, FindsByIdOrNothing) {
  Document doc = newDocument(1, 1);
  EXPECT_EQ(findLayer(doc, doc.layers[0].id), &doc.layers[0]);
  EXPECT_EQ(findLayer(doc, "layer-missing"), nullptr);
}

}  // namespace
}  // namespace zek
