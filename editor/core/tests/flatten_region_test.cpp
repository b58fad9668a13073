#include <gtest/gtest.h>

#include <functional>

#include "composite_fixture.hpp"
#include "core/color/color_value.hpp"
#include "core/composite/flatten.hpp"
#include "core/composite/variant_view.hpp"

namespace zek {
namespace {

using testing::compositeDoc;
using testing::LayerSpec;

constexpr int kW = 7, kH = 6;

// Rows of 7, bottom layer first.
const char* const kBlob =
    "......."
    ".1111.."
    ".1221.."
    ".1111.."
    "......."
    ".......";
const char* const kStripe =
    "3333333"
    "......."
    "3333333"
    "......."
    "3333333"
    ".......";
const char* const kFull =
    "4444444"
    "4444444"
    "4444444"
    "4444444"
    "4444444"
    "4444444";

std::vector<ColorValue> colors() {
  return {0,
          packColor(200, 10, 10),
          packColor(10, 200, 10, 128),
          packColor(10, 10, 200, 77),
          packColor(90, 90, 90),
          packColor(250, 250, 0)};
}

LayerSpec layer(std::string id, const char* px, std::string parent = "", bool clipped = false,
                bool visible = true, LayerKind kind = LayerKind::Image, double opacity = 1) {
  return {std::move(id), px ? px : "", std::move(parent), clipped, visible, kind, opacity};
}

LayerOutline outline(int width, std::string place, std::string shape = "square") {
  return LayerOutline{5, width, std::move(shape), std::move(place)};
}

struct Case {
  const char* what;
  std::vector<LayerSpec> layers;
  std::function<void(Document&)> tweak;  // outlines, variants, tile
  std::string layerId;                   // the layer whose pixel changes
  int x, y, value;
  bool shows = true;  // the change is visible in the composite
};

std::vector<Case> cases() {
  auto none = [](Document&) {};
  return {
      {"nothing drawn: the only layer is hidden",
       {layer("a", kBlob, "", false, false)},
       none,
       "a",
       2,
       2,
       3,
       false},
      {"the bottom layer, drawn first, translucent at low opacity",
       {layer("a", kBlob, "", false, true, LayerKind::Image, 0.4), layer("b", kStripe)},
       none,
       "a",
       2,
       1,
       5},
      {"translucent layer at half opacity",
       {layer("a", kFull), layer("b", kStripe, "", false, true, LayerKind::Image, 0.5)},
       none,
       "b",
       3,
       1,
       2},
      {"pixel in a hidden group",
       {layer("a", kBlob), layer("g", nullptr, "", false, false, LayerKind::Group),
        layer("c", kStripe, "g")},
       none,
       "c",
       0,
       1,
       1,
       false},
      {"clip base gains a pixel under its clipped layer",
       {layer("base", kBlob), layer("clip", kStripe, "", true)},
       none,
       "base",
       5,
       0,
       4},
      {"clipped group over a base losing a pixel",
       {layer("base", kBlob), layer("g", nullptr, "", true, true, LayerKind::Group),
        layer("c", kFull, "g", false, true, LayerKind::Image, 0.4)},
       none,
       "base",
       2,
       2,
       0},
      {"outside outline two wide grows around a new pixel",
       {layer("a", kStripe), layer("b", kBlob)},
       [](Document& d) { d.layers[1].outline = outline(2, "outside"); },
       "b",
       5,
       5,
       1},
      {"inside outline appears when a full layer loses a pixel",
       {layer("a", kBlob), layer("b", kFull, "", false, true, LayerKind::Image, 0.7)},
       [](Document& d) { d.layers[1].outline = outline(1, "inside", "circle"); },
       "b",
       3,
       3,
       0},
      {"group outline around a child outline",
       {layer("g", nullptr, "", false, true, LayerKind::Group), layer("c", kBlob, "g")},
       [](Document& d) {
         d.layers[0].outline = outline(1, "both");
         d.layers[1].outline = outline(1, "outside", "horizontal");
       },
       "c",
       4,
       4,
       2},
      {"active palette variant",
       {layer("a", kStripe), layer("b", kBlob)},
       [](Document& d) {
         d.palette.variants =
             std::vector<PaletteVariant>{{"v",
                                          "night",
                                          {std::nullopt, packColor(1, 2, 3, 40), std::nullopt,
                                           std::nullopt, packColor(7, 8, 9)}}};
         d.palette.activeVariantId = "v";
       },
       "b",
       6,
       0,
       4},
  };
}

Bytes viewed(const Document& doc) {
  return flattenRgba(withPaletteVariant(doc, VariantSelector::active()), "F", {}, true);
}

// Inside the rectangle the region flatten writes what the whole flatten gives; outside it
// leaves the buffer alone.
TEST(FlattenRgbaRegion, MatchesTheWholeFlattenInsideAndKeepsTheRest) {
  const Rect rects[] = {{1, 1, 3, 2}, {-2, 4, 4, 9}, {0, 0, kW, kH}, {6, 5, 1, 1}};
  for (const Case& c : cases()) {
    Document doc = compositeDoc(kW, kH, colors(), c.layers);
    c.tweak(doc);
    const Document seen = withPaletteVariant(doc, VariantSelector::active());
    const Bytes full = flattenRgba(seen, "F", {}, true);
    for (const Rect& r : rects) {
      Bytes out(full.size(), 0xAB);
      flattenRgbaRegion(seen, "F", {}, true, r, out);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
          for (int k = 0; k < 4; ++k) {
            const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 4 + k;
            ASSERT_EQ(out[i], inside ? full[i] : 0xAB)
                << c.what << " at " << x << "," << y << " rect " << r.x << "," << r.y;
          }
        }
    }
  }
}

// Redrawing the changed pixel grown by compositeReach over the old composite gives the new
// composite everywhere: nothing the change touches lies outside that rectangle.
TEST(FlattenRgbaRegion, ReachCoversEverythingOnePixelChanges) {
  for (const Case& c : cases()) {
    Document doc = compositeDoc(kW, kH, colors(), c.layers);
    c.tweak(doc);
    Bytes out = viewed(doc);
    (*doc.cels.get(celKey(c.layerId, "F"))->pixels)[c.y * kW + c.x] =
        static_cast<std::uint8_t>(c.value);
    const Bytes want = viewed(doc);
    ASSERT_EQ(out != want, c.shows) << c.what << ": whether the change shows";
    const auto reach = compositeReach(doc);
    ASSERT_TRUE(reach) << c.what;
    const Rect r{c.x - *reach, c.y - *reach, 1 + 2 * *reach, 1 + 2 * *reach};
    flattenRgbaRegion(withPaletteVariant(doc, VariantSelector::active()), "F", {}, true, r, out);
    EXPECT_EQ(out, want) << c.what;
  }
}

TEST(FlattenRgbaRegion, LeavesABufferOfAnotherSizeAlone) {
  Document doc = compositeDoc(kW, kH, colors(), {layer("a", kFull)});
  Bytes out(8, 7);
  flattenRgbaRegion(doc, "F", {}, true, {0, 0, kW, kH}, out);
  EXPECT_EQ(out, Bytes(8, 7));
}

TEST(CompositeReach, AddsOutlineWidthsAndRefusesWrappingOutlines) {
  struct Reach {
    const char* what;
    std::optional<std::string> tile;
    std::vector<LayerOutline> outlines;  // one per layer
    std::optional<int> want;
  } table[] = {
      {"no outlines", std::nullopt, {}, 0},
      {"tile mode without outlines", "both", {}, 0},
      {"nested widths add up", std::nullopt, {outline(2, "outside"), outline(3, "inside")}, 5},
      {"an outline the palette cannot draw",
       std::nullopt,
       {LayerOutline{9, 4, "square", "both"}},
       0},
      {"outline that wraps", "x", {outline(1, "outside")}, std::nullopt},
  };
  for (const Reach& c : table) {
    Document doc = compositeDoc(kW, kH, colors(), {layer("a", kBlob), layer("b", kBlob)});
    doc.tile = c.tile;
    for (std::size_t i = 0; i < c.outlines.size(); ++i) doc.layers[i].outline = c.outlines[i];
    EXPECT_EQ(compositeReach(doc), c.want) << c.what;
  }
}

}  // namespace
}  // namespace zek
