#include <gtest/gtest.h>

#include "composite_fixture.hpp"
#include "core/color/color_value.hpp"
#include "core/composite/flatten.hpp"
#include "core/model/layer_tree.hpp"

namespace zek {
namespace {

using testing::compositeDoc;
using testing::LayerSpec;
using testing::pixelsToText;

const std::vector<ColorValue> kColors = {0, packColor(255, 0, 0), packColor(0, 255, 0),
                                         packColor(0, 0, 255), packColor(9, 9, 9)};
constexpr auto G = LayerKind::Group;

struct ClipCase {
  const char* what;
  std::vector<LayerSpec> layers;  // bottom first, 4 × 1 canvas
  std::string want;               // flattened indices
};

const ClipCase kClipCases[] = {
    {"clipped to the base below", {{"a", "11.."}, {"b", "2222", "", true}}, "22.."},
    {"hidden base hides the clipped layer",
     {{"a", "11..", "", false, false}, {"b", "2222", "", true}},
     "...."},
    {"lowest layer clipped shows in full", {{"b", "2222", "", true}, {"a", "1..."}}, "1222"},
    {"stacked clipped layers share one base",
     {{"a", ".11."}, {"b", "2...", "", true}, {"c", "...3", "", true}, {"d", "3.3.", "", true}},
     ".13."},
    {"group base is the union of its visible children, each clipped",
     {{"g", "", "", false, true, G},
      {"g1", "1...", "g"},
      {"g2", "..1.", "g", false, false},
      {"g3", ".2.2", "g"},
      {"g4", "4444", "g", true},
      {"top", "3333", "", true}},
     "33.3"},
    {"clipped group clips its whole subtree",
     {{"a", "1.1."}, {"g", "", "", true, true, G}, {"c", "2222", "g"}, {"d", ".3.3", "g"}},
     "2.2."},
    {"clipped member inside a clipped group meets both bases",
     {{"a", "111."}, {"g", "", "", true, true, G}, {"c", ".1.1", "g"}, {"d", "2222", "g", true}},
     "121."},
};

TEST(Clipping, IndexFlattenRgbaFlattenAndColourPickAgree) {
  for (const ClipCase& c : kClipCases) {
    const Document doc = compositeDoc(4, 1, kColors, c.layers);
    const Bytes flat = flattenFrameIndices(doc, "F");
    EXPECT_EQ(pixelsToText(flat), c.want) << c.what;
    // The RGBA flatten draws through the same clip masks (every colour here is opaque).
    const Bytes rgba = flattenFrame(doc, "F");
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(colorAt(doc, "F", x, 0), formatHexColor(kColors[flat[x]])) << c.what << " @" << x;
      EXPECT_EQ(rgbaColorTextAt(rgba, x), formatHexColor(kColors[flat[x]])) << c.what << " @" << x;
    }
  }
}

TEST(Clipping, ClippedLayerPixelsAndDependence) {
  const Document doc = compositeDoc(
      4, 1, kColors,
      {{"a", "11.."}, {"b", "2222", "", true}, {"g", "", "", true, true, G}, {"c", ".3..", "g"}});
  EXPECT_EQ(pixelsToText(*clippedLayerPixels(doc, "b", "F")), "22..");
  EXPECT_EQ(pixelsToText(*clippedLayerPixels(doc, "a", "F")), "11..");
  EXPECT_EQ(clippedLayerPixels(doc, "nobody", "F"), nullptr);
  struct Case {
    const char* id;
    bool depends;
  } cases[] = {{"a", false}, {"b", true}, {"g", true}, {"c", true}};
  for (const Case& c : cases) {
    EXPECT_EQ(dependsOnOtherLayers(doc, *findLayer(doc, c.id)), c.depends) << c.id;
  }
}

TEST(Clipping, NoClippedLayerBuildsNoMasks) {
  const Document doc = compositeDoc(2, 1, kColors, {{"a", "1."}, {"b", ".2"}});
  EXPECT_EQ(buildClipMasks(doc, "F", {}), nullptr);
}

}  // namespace
}  // namespace zek
