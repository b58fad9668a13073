/*
 * Exercises the functions that report a document without editing it: reading pixels back as JSON,
 * listing frames that share one image, and summarising the whole document. Most documents here are
 * put together by hand, because the interesting states, such as a palette index that is too high,
 * a cel for a frame that does not exist or a terrain block off the canvas, are set most directly
 * in the data. Refusals come back as an answer with ok false and an error text, so the tests
 * compare JSON values.
 */
#include <gtest/gtest.h>

#include "core/util/json.hpp"
#include "op_fixture.hpp"
#include "ops/describe.hpp"

namespace zek {
namespace {

using test::OpFixture;

TEST(ReadPixels, LayerOrCompositeInIndexOrHexForm) {
  OpFixture f(2, 1);
  f.run(Json::parse(R"({"op":"drawPixels","pixels":[{"x":1,"y":0,"color":"#0000ff"}]})"));
  // The palette has indices 0 to 3. In the hex form of the composite this pixel appears as
  // "transparent", while reading the layer by index returns the raw 9.
  f.pixels()[0] = 9;  // an index beyond the palette
  auto hex = readPixels(f.doc(), {.format = "hex"});
  EXPECT_EQ(hex, Json::parse(R"({"ok":true,"width":2,"height":1,"format":"hex",
      "palette":["transparent","#ff0000","#00ff00","#0000ff"],
      "pixels":[["transparent","#0000ff"]]})"));
  auto index = readPixels(f.doc(), {.layerId = f.layer()});
  EXPECT_EQ(index["pixels"], Json::parse("[[9,3]]"));
  EXPECT_EQ(index["format"], "index");
  EXPECT_EQ(readPixels(f.doc(), {.frameId = "nope"}),
            (Json{{"ok", false}, {"error", "unknown frame: nope"}}));
  EXPECT_EQ(readPixels(f.doc(), {.layerId = "nope"})["error"], "unknown layer: nope");
}

// A document larger than one answer may hold is refused by its size before any pixel is read
// or flattened (the document below holds no cel at all); the answer at the limit is built.
TEST(ReadPixels, RefusesAnswersLargerThanTheBudget) {
  // The budget is 1024 * 1024 = 1048576 pixels. The second row is a single column over it, and the
  // third meets it exactly and is answered.
  const struct {
    int width, height;
    const char* error;  // none: answered
  } cases[] = {
      {16384, 16384,
       "readPixels would answer too many pixels: 268435456 (16384x16384), at most 1048576 in one "
       "answer (export the picture instead)"},
      {1025, 1024,
       "readPixels would answer too many pixels: 1049600 (1025x1024), at most 1048576 in one "
       "answer (export the picture instead)"},
      {1024, 1024, nullptr},
  };
  for (const auto& c : cases) {
    Document doc;
    doc.width = c.width;
    doc.height = c.height;
    doc.layers = {Layer{.id = "L"}};
    doc.frames = {Frame{"F", 100}};
    if (!c.error) {
      // Pixels are a list of rows, so the size counted here is the height.
      EXPECT_EQ(readPixels(doc)["pixels"].size(), 1024u);
      continue;
    }
    // The composite and the single layer are read in different ways, and both have to refuse with
    // the same message.
    for (const ReadPixelsOptions& options :
         {ReadPixelsOptions{}, ReadPixelsOptions{.layerId = "L"}}) {
      EXPECT_EQ(readPixels(doc, options), (Json{{"ok", false}, {"error", c.error}}));
    }
  }
}

TEST(LinkGroups, SortsFramesAndGroupsByPosition) {
  OpFixture f;
  Document& doc = f.doc();
  for (const char* id : {"f2", "f3", "f4"}) doc.frames.push_back(Frame{id, 100});
  const std::string layer = f.layer();
  const std::string f1 = f.frame();
  const Cel a = makeCel(layer, "f4", blankBuffer(8, 8));
  const Cel b = makeCel(layer, "f3", blankBuffer(8, 8));
  doc.cels.set(celKey(layer, "f4"), a);
  // Sharing the image id and the pixel buffer of another cel is what links two frames. Cels are
  // stored out of frame order on purpose: f4 comes before f2.
  doc.cels.set(celKey(layer, "f2"), Cel{layer, "f2", a.imageId, a.pixels});
  doc.cels.set(celKey(layer, "f3"), b);
  doc.cels.set(celKey(layer, f1), Cel{layer, f1, b.imageId, b.pixels});
  doc.cels.set(celKey(layer, "gone"), Cel{layer, "gone", b.imageId, b.pixels});
  // Groups are ordered by their first frame, so the one starting at the fixture's own frame comes
  // first although its image was stored later. The "gone" cel shares that image, but no such frame
  // exists in the document, so it is left out.
  EXPECT_EQ(linkGroups(doc), (std::vector<LinkGroup>{{layer, {f1, "f3"}}, {layer, {"f2", "f4"}}}));
}

TEST(DescribeDocument, SummarisesLayersAndTerrainErrors) {
  OpFixture f;
  Document& doc = f.doc();
  Layer terrain{.id = "t", .name = "Terrain 1", .kind = LayerKind::Terrain};
  // Tile size 4 with the base block at (6, 6) reaches to 10 on an 8 × 8 canvas. The summary still
  // lists the layer, with 8 / 4 = 2 columns, and adds an error entry.
  terrain.terrain = TerrainSettings{4, f.layer(), 6, 6};  // the block runs off the canvas
  doc.layers.push_back(terrain);
  doc.tile = "x";
  auto summary = describeDocument(doc);
  std::vector<std::string> keys;
  for (auto it = summary.begin(); it != summary.end(); ++it) keys.push_back(it.key());
  // The order of the keys is compared too, not just their presence.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"width", "height", "palette", "paletteNames", "layers",
                                      "frames", "deformers", "links", "tweens", "tags", "ramps",
                                      "variants", "slices", "selections", "meta", "tile"}));
  ASSERT_EQ(summary["layers"].size(), 2u);
  EXPECT_EQ(summary["layers"][0]["kind"], "image");
  EXPECT_EQ(summary["layers"][0]["clipBaseId"], nullptr);
  const auto& t = summary["layers"][1]["terrain"];
  EXPECT_EQ(t["cols"], 2);
  EXPECT_EQ(t["cells"], 0);
  EXPECT_TRUE(t.contains("error"));
}

}  // namespace
}  // namespace zek
