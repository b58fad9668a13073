/*
 * Checks layer outlines at two levels. The first tests call outlineMaps on raw index buffers and
 * count the cells of its two results, under for cells around the shape and over for cells on it.
 * The later ones put an outline on a layer or group of a small document and read it back through
 * flattenFrameIndices, buildDrawList and colorAt. Pictures are written as text, one character per
 * pixel in row order, with a dot for index 0.
 */
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>

#include "composite_fixture.hpp"
#include "core/color/color_value.hpp"
#include "core/composite/flatten.hpp"

namespace zek {
namespace {

using testing::compositeDoc;
using testing::pixelsFromText;
using testing::pixelsToText;

const std::vector<ColorValue> kColors = {0, packColor(255, 0, 0), packColor(0, 255, 0),
                                         packColor(0, 0, 255)};

// Counts the non-zero cells. A missing buffer counts as 0, so a case expecting no cells passes
// whether the map is absent or blank.
std::size_t count(const IndexBuffer& b) {
  return b ? static_cast<std::size_t>(std::count_if(b->begin(), b->end(), [](auto v) { return v; }))
           : 0;
}

TEST(OutlineMaps, CellCountsPerShapeAndPlace) {
  // Index 40 is row 4, column 4, so four free cells lie on every side and a width of 2 is never
  // cut by the edge.
  Bytes dot(81, 0);
  dot[40] = 1;  // centre of 9 × 9
  Bytes block(25, 0);
  for (int y = 1; y < 4; ++y)
    for (int x = 1; x < 4; ++x) block[y * 5 + x] = 1;
  // The outline fields are colour, width, shape and place. A square of width 2 around one pixel
  // covers 5 × 5 − 1 = 24 cells; the circle keeps those within distance 2, which is 4 + 4 + 4 =
  // 12. Inside the 3 × 3 block, width 1 takes the 8 rim cells, and width 2 reaches the centre as
  // well.
  struct Case {
    const Bytes* buffer;
    int size;
    LayerOutline outline;
    std::size_t under, over;
  } cases[] = {
      {&dot, 9, {2, 2, "square", "outside"}, 24, 0},
      {&dot, 9, {2, 2, "circle", "outside"}, 12, 0},
      {&dot, 9, {2, 2, "horizontal", "outside"}, 4, 0},
      {&dot, 9, {2, 1, "vertical", "outside"}, 2, 0},
      {&dot, 9, {2, 1, "square", "inside"}, 0, 1},
      {&dot, 9, {2, 1, "square", "both"}, 8, 1},
      {&block, 5, {2, 1, "square", "inside"}, 0, 8},
      {&block, 5, {2, 1, "circle", "inside"}, 0, 8},
      {&block, 5, {2, 2, "square", "inside"}, 0, 9},
      {&block, 5, {2, 3, "square", "outside"}, 16, 0},  // cut at the canvas edge
  };
  for (const Case& c : cases) {
    const OutlineMaps m = outlineMaps(*c.buffer, c.size, c.size, c.outline, std::nullopt);
    EXPECT_EQ(count(m.under), c.under) << outlineKey(c.outline);
    EXPECT_EQ(count(m.over), c.over) << outlineKey(c.outline);
  }
}

TEST(OutlineMaps, NothingForFullOrEmptyLayers) {
  // "both" could fill either map, so an empty result rules out both. The 3 × 3 layer full of 4 has
  // no transparent neighbour, and the canvas edge does not count as one. The last buffer has 8
  // cells where 3 × 3 needs 9, and gives nothing instead of being read past its end.
  const LayerOutline o{2, 1, "square", "both"};
  EXPECT_TRUE(outlineMaps(Bytes(9, 0), 3, 3, o, std::nullopt).empty());
  EXPECT_TRUE(outlineMaps(Bytes(9, 4), 3, 3, o, std::nullopt).empty());
  EXPECT_TRUE(outlineMaps(Bytes(8, 4), 3, 3, o, std::nullopt).empty());
}

TEST(OutlineMaps, WrapsOnTiledAxesOnly) {
  Bytes corner(15, 0);  // 5 × 3, pixel (0, 0)
  corner[0] = 1;
  struct Case {
    std::optional<TileMode> tile;
    std::size_t under;
  } cases[] = {{std::nullopt, 3}, {TileMode::X, 5}, {TileMode::Y, 5}, {TileMode::Both, 8}};
  // Untiled, the corner pixel has 3 neighbours: (1,0), (0,1) and (1,1). Wrapping in x adds (4,0)
  // and (4,1), wrapping in y adds (0,2) and (1,2), and wrapping in both also adds the opposite
  // corner (4,2), giving 8.
  for (const Case& c : cases) {
    const auto m = outlineMaps(corner, 5, 3, {2, 1, "square", "outside"}, c.tile);
    EXPECT_EQ(count(m.under), c.under);
  }
  // The map stores the outline's colour index itself, not a flag, hence the 2s at columns 1 and 4.
  const auto m = outlineMaps(corner, 5, 3, {2, 1, "horizontal", "outside"}, TileMode::X);
  EXPECT_EQ(pixelsToText(*m.under), ".2..2..........");
}

TEST(OutlineValidity, ColourMustLieInThePalette) {
  // With two palette entries, colour 1 is the one usable index: 0 is refused, and 2 lies past the
  // end. The other rows each break one further rule: the width, the shape name or the place name.
  struct Case {
    LayerOutline o;
    int paletteLength;
    bool valid;
  } cases[] = {
      {{1, 1, "square", "outside"}, 2, true},   {{2, 1, "square", "outside"}, 2, false},
      {{0, 1, "square", "outside"}, 2, false},  {{1, 9, "square", "outside"}, 2, false},
      {{1, 8, "diamond", "outside"}, 2, false}, {{1, 8, "circle", "around"}, 2, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isValidOutline(c.o, c.paletteLength), c.valid);
  EXPECT_EQ(outlineKey(defaultOutline()), "1:1:square:outside");
}

TEST(LayerOutlines, InsideOutlineDrawsOverTheLayer) {
  Document doc = compositeDoc(5, 5, kColors,
                              {{"a",
                                "....."
                                ".111."
                                ".111."
                                ".111."
                                "....."}});
  // The 3 × 3 square turns into colour 2 except for its centre, the one pixel without a
  // transparent neighbour.
  doc.layers[0].outline = LayerOutline{2, 1, "square", "inside"};
  EXPECT_EQ(pixelsToText(flattenFrameIndices(doc, "F")), "......222..212..222......");
  // The outline is no pixel of the layer: the eyedropper sees the layer's own colour.
  EXPECT_EQ(colorAt(doc, "F", 1, 1), "#ff0000");
}

TEST(LayerOutlines, OutlineColourBeyondThePaletteIsNotDrawn) {
  Document doc = compositeDoc(3, 1, kColors, {{"a", ".1."}});
  doc.layers[0].outline = LayerOutline{3, 1, "square", "outside"};
  EXPECT_EQ(pixelsToText(flattenFrameIndices(doc, "F")), "313");
  EXPECT_EQ(colorAt(doc, "F", 0, 0), "transparent");
  // The palette now ends at index 2. Drawing skips the outline while the layer keeps its setting,
  // so the stale index never reaches the flattened picture.
  doc.palette.colors.pop_back();  // the outline colour 3 is gone
  EXPECT_EQ(pixelsToText(flattenFrameIndices(doc, "F")), ".1.");
}

TEST(LayerOutlines, GroupOutlinesFrameTheirSubtreeWithoutSeams) {
  // g holds h, h holds a and b: both groups end at b.
  Document doc = compositeDoc(7, 1, kColors,
                              {{"g", "", "", false, true, LayerKind::Group},
                               {"h", "", "g", false, true, LayerKind::Group},
                               {"a", "..1....", "h"},
                               {"b", "...1...", "h"},
                               {"top", "1......"}});
  doc.layers[0].outline = LayerOutline{2, 1, "horizontal", "both"};    // g
  doc.layers[1].outline = LayerOutline{3, 1, "horizontal", "inside"};  // h
  const auto list = buildDrawList(doc, "F", {}, nullptr);
  // The order of the list is checked as well as the pixels, because g's over hides h's in the
  // flattened result: no 3 is left there. The groups are traced around a and b together, so g's
  // under lies at columns 1 and 4 and not between the two.
  std::vector<std::string> drawn;
  for (const auto& e : list) drawn.push_back(pixelsToText(*e.pixels));
  // g's under, a, b, then the overs waiting for b: the inner h first, g's above it, then top.
  const std::vector<std::string> want = {".2..2..", "..1....", "...1...",
                                         "..33...", "..22...", "1......"};
  EXPECT_EQ(drawn, want);
  EXPECT_EQ(pixelsToText(flattenFrameIndices(doc, "F")), "12222..");
}

// Outlines traced once are reused while the layer's content and outline stay the same; a change
// of either, pixels written in place into the same buffer included, is traced again.
TEST(LayerOutlines, TracedAgainAfterEveryChange) {
  Document doc = compositeDoc(5, 1, kColors, {{"a", "..1.."}});
  doc.layers[0].outline = LayerOutline{2, 1, "square", "outside"};
  // Steps build on each other: each change is applied to the document as the previous step left
  // it, so their order matters. The second step changes nothing, to draw once more from an
  // unchanged layer.
  struct Step {
    const char* what;
    std::function<void(Document&)> change;
    const char* want;
  };
  const Step steps[] = {
      {"first trace", [](Document&) {}, ".212."},
      {"the same again", [](Document&) {}, ".212."},
      {"a pixel written in place", [](Document& d) { (*getCel(d, "a", "F")->pixels)[4] = 1; },
       ".2121"},
      {"a wider outline", [](Document& d) { d.layers[0].outline->width = 2; }, "22121"},
      {"another colour", [](Document& d) { d.layers[0].outline->color = 3; }, "33131"},
      {"inside instead", [](Document& d) { d.layers[0].outline->place = "inside"; }, "..3.3"},
      {"the pixel taken back in place", [](Document& d) { (*getCel(d, "a", "F")->pixels)[4] = 0; },
       "..3.."},
      {"wrapping on a tiled canvas",
       [](Document& d) {
         // Colour 3 and width 2 remain from earlier steps. From the pixel at column 0 the outline
         // reaches columns 1 and 2 to the right and, across the wrapped edge, 4 and 3 to the left.
         d.layers[0].outline->place = "outside";
         (*getCel(d, "a", "F")->pixels)[2] = 0;
         (*getCel(d, "a", "F")->pixels)[0] = 1;
         d.tile = "x";
       },
       "13333"},
  };
  for (const Step& step : steps) {
    step.change(doc);
    EXPECT_EQ(pixelsToText(flattenFrameIndices(doc, "F")), step.want) << step.what;
  }
}

}  // namespace
}  // namespace zek
