/*
 * Checks terrain layers from settings to pixels: validation messages, grid size, neighbour masks,
 * rendering, single-pixel lookup, compositing and retiling. Most tests build the fixture document,
 * replace its cell grid with paintCells and render it. Every quarter of the base block has its own
 * value, so one output pixel tells which quarter was copied. The renderer serves as the reference
 * for both the pixel lookup and the flattened frame.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/color/color_value.hpp"
#include "core/composite/flatten.hpp"
#include "core/terrain/terrain.hpp"
#include "terrain_fixture.hpp"

namespace zek {
namespace {

using testing::baseQuarterValue;
using testing::paintCells;
using testing::terrainDoc;

// Relies on the fixture adding the terrain layer second. The reference points into doc.layers, so
// it must not be kept across a change to that vector.
const Layer& ter(const Document& doc) {
  return doc.layers[1];
}

// The value a rendered cell shows in quadrant q (its top-left pixel).
int quarterAt(const Bytes& out, int width, int tile, int cx, int cy, int q) {
  // The product is taken before the division, so odd q adds half a tile. For tile 4, cell (1, 1)
  // and q = 3 this reads pixel (6, 6).
  const int x = cx * tile + (q % 2) * tile / 2, y = cy * tile + (q / 2) * tile / 2;
  return out[static_cast<std::size_t>(y) * width + x];
}

TEST(TerrainSettings, ChecksInRuleOrder) {
  Document doc = terrainDoc(16, 16, 4);
  doc.layers.push_back(Layer{.id = "g", .name = "Folder", .kind = LayerKind::Group});
  // Several rows break more than one rule, and the expected text shows which rule is tested first:
  // size 5 with base "nope" reports the odd size, not the unknown layer. With no own id, the
  // self-reference rule cannot apply, so base "ter" fails for its kind instead.
  struct Case {
    TerrainSettings s;
    std::optional<std::string> own;
    std::optional<std::string> want;
  } cases[] = {
      {{6, "base", 0, 0}, "ter", std::nullopt},
      {{2, "base", 0, 0}, "ter", "the tile size must be an integer >= 4px (got 2)"},
      {{5, "nope", 0, 0}, "ter", "the tile size must be even (got 5px) — a quadrant is t/2"},
      {{4, "ter", 0, 0}, "ter", "a terrain layer cannot use itself as its base"},
      {{4, "ter", 0, 0}, std::nullopt, "the base layer must be an image layer: Ground"},
      {{4, "nope", 0, 0}, "ter", "unknown base layer: nope"},
      {{4, "g", 0, 0}, "ter", "the base layer must be an image layer: Folder"},
  };
  for (const Case& c : cases) EXPECT_EQ(checkTerrainSettings(doc, c.own, c.s), c.want);
}

TEST(TerrainSettings, ErrorCoversKindAndBlockPlacement) {
  Document doc = terrainDoc(16, 16, 4);
  EXPECT_EQ(terrainError(doc, doc.layers[0]), "layer is not a terrain layer: Base");
  // The block is 2t wide and 3t high. At x = INT_MAX - 1 adding the width 8 would overflow an int,
  // and for t = 2^30 the width 2^31 already does, so the bounds check and the message both need
  // wider arithmetic.
  struct Case {
    int tile, x, y;
    std::optional<std::string> want;
  } cases[] = {
      {4, 8, 4, std::nullopt},  // 8 × 12 block ending exactly on the edges
      {4, 9, 0, "the 8x12 base block at (9, 0) is not fully on the canvas"},
      {4, 0, -1, "the 8x12 base block at (0, -1) is not fully on the canvas"},
      {4, INT_MAX - 1, 0, "the 8x12 base block at (2147483646, 0) is not fully on the canvas"},
      {1 << 30, 0, 0, "the 2147483648x3221225472 base block at (0, 0) is not fully on the canvas"},
  };
  for (const Case& c : cases) {
    doc.layers[1].terrain = TerrainSettings{c.tile, "base", c.x, c.y};
    EXPECT_EQ(terrainError(doc, ter(doc)), c.want) << c.x;
  }
}

TEST(TerrainGrid, CutsTheLastColumnAndRow) {
  Document doc = terrainDoc(20, 24, 8);
  // A partial cell counts as a whole one: 20 / 8 rounds up to 3 columns, while 24 / 8 is exactly 3
  // rows.
  EXPECT_EQ(terrainGrid(doc, 8), (GridSize{3, 3}));
  paintCells(doc, {"...", "...", "..#"});
  const Bytes out = renderTerrainLayer(doc, ter(doc), "F");
  ASSERT_EQ(out.size(), 20u * 24u);
  // The last cell spans x 16–19 only: its left quarters (outer corners) and nothing else.
  EXPECT_EQ(out[16 * 20 + 16], baseQuarterValue(0, 1, 0));
  EXPECT_EQ(out[20 * 20 + 19], baseQuarterValue(0, 2, 2));
  EXPECT_EQ(out[15 * 20 + 19], 0);
}

TEST(TerrainRender, IsolatedAndSurroundedCells) {
  Document doc = terrainDoc(12, 12, 4);  // 3 × 3 grid
  paintCells(doc, {"...", ".#.", "..."});
  Bytes out = renderTerrainLayer(doc, ter(doc), "F");
  // Base tile for each quadrant of a cell with no painted neighbour. The four tiles form the lower
  // 2 × 2 of the block, and each gives its own outer corner: values 9, 14, 19 and 24.
  const int outer[4][2] = {{0, 1}, {1, 1}, {0, 2}, {1, 2}};
  for (int q = 0; q < 4; ++q) {
    EXPECT_EQ(quarterAt(out, 12, 4, 1, 1, q), baseQuarterValue(outer[q][0], outer[q][1], q));
  }
  EXPECT_EQ(out[0], 0);

  paintCells(doc, {"###", "###", "###"});
  out = renderTerrainLayer(doc, ter(doc), "F");
  // With all eight neighbours painted, each quadrant comes from the diagonally opposite tile, so
  // its pixels lie at the inside of the 2 × 2 group: values 21, 18, 15 and 12.
  const int fill[4][2] = {{1, 2}, {0, 2}, {1, 1}, {0, 1}};
  for (int q = 0; q < 4; ++q) {
    EXPECT_EQ(quarterAt(out, 12, 4, 1, 1, q), baseQuarterValue(fill[q][0], fill[q][1], q));
  }
}

TEST(TerrainRender, PaintingACellChangesItsNeighbour) {
  Document doc = terrainDoc(12, 12, 4);
  paintCells(doc, {"...", ".#.", "..."});
  const Bytes before = renderTerrainLayer(doc, ter(doc), "F");
  paintCells(doc, {"...", ".##", "..."});
  const Bytes after = renderTerrainLayer(doc, ter(doc), "F");
  // Cell (1, 1) now has a right neighbour: its right quarters are horizontal edges.
  EXPECT_EQ(quarterAt(before, 12, 4, 1, 1, 1), baseQuarterValue(1, 1, 1));
  // The top right quarter moves from value 14 to 10, while the top left one keeps 9 because
  // nothing on its side changed.
  EXPECT_EQ(quarterAt(after, 12, 4, 1, 1, 1), baseQuarterValue(0, 1, 1));
  EXPECT_EQ(quarterAt(after, 12, 4, 1, 1, 0), baseQuarterValue(0, 1, 0));
}

TEST(TerrainNeighbours, WrapOnlyOnTiledAxes) {
  const Bytes cells = {1, 0, 1,  //
                       0, 0, 0,  //
                       1, 0, 0};
  // Bits run in reading order around the cell, which is itself left out: 1, 2, 4 above, 8 left, 16
  // right, 32, 64, 128 below. Cell (0, 0) is painted yet gives 0. Tiling x brings in (2, 0) as its
  // left neighbour, and tiling y brings in (0, 2) as the one above.
  EXPECT_EQ(neighbourMask(cells, 3, 3, 0, 0, std::nullopt), 0);
  EXPECT_EQ(neighbourMask(cells, 3, 3, 0, 0, TileMode::X), 8);
  EXPECT_EQ(neighbourMask(cells, 3, 3, 0, 0, TileMode::Y), 2);
  EXPECT_EQ(neighbourMask(cells, 3, 3, 0, 0, TileMode::Both), 8 | 2);
  EXPECT_EQ(neighbourMask(cells, 3, 3, 1, 1, std::nullopt), 1 | 4 | 32);
}

TEST(TerrainPixelAt, MatchesTheRenderingEverywhere) {
  for (auto mode : {std::optional<std::string>{}, std::optional<std::string>{"both"}}) {
    Document doc = terrainDoc(22, 26, 6);  // 4 × 5 grid, last column and row cut
    doc.tile = mode;
    paintCells(doc, {"##.#", "#..#", ".###", "#.#.", "##.#"});
    const Bytes out = renderTerrainLayer(doc, ter(doc), "F");
    for (int y = 0; y < 26; ++y) {
      for (int x = 0; x < 22; ++x) {
        ASSERT_EQ(terrainPixelAt(doc, ter(doc), "F", x, y), out[y * 22 + x]) << x << "," << y;
      }
    }
    // Points outside the canvas read 0 even when both axes are tiled; wrapping applies to
    // neighbours, not to the queried pixel.
    EXPECT_EQ(terrainPixelAt(doc, ter(doc), "F", -1, 0), 0);
    EXPECT_EQ(terrainPixelAt(doc, ter(doc), "F", 22, 0), 0);
  }
}

TEST(TerrainRender, DrawsNothingFromBuffersOfTheWrongLength) {
  Document doc = terrainDoc(12, 12, 4);
  paintCells(doc, {"###", "###", "##"});  // 8 cells for a 3 × 3 grid
  // The count ignores the grid size, so a cel too short to be drawn still reports its 8 painted
  // cells.
  EXPECT_EQ(paintedCellCount(getCel(doc, "ter", "F")->pixels.get()), 8u);
  EXPECT_EQ(renderTerrainLayer(doc, ter(doc), "F"), Bytes(144, 0));
  EXPECT_EQ(terrainPixelAt(doc, ter(doc), "F", 0, 0), 0);

  paintCells(doc, {"###", "###", "###"});
  getCel(doc, "base", "F")->pixels = std::make_shared<Bytes>(10, 7);
  EXPECT_EQ(renderTerrainLayer(doc, ter(doc), "F"), Bytes(144, 0));
  EXPECT_EQ(terrainPixelAt(doc, ter(doc), "F", 5, 5), 0);
  EXPECT_EQ(paintedCellCount(nullptr), 0u);
}

TEST(TerrainCompositing, DrawsTheRenderingEvenWithTheBaseHidden) {
  Document doc = terrainDoc(12, 12, 4);
  // The largest quarter value is 24, so 25 entries cover the block. Each index gets its own
  // colour, which lets colorAt reveal a wrong index.
  doc.palette.colors.assign(25, 0);
  for (int i = 1; i < 25; ++i) doc.palette.colors[i] = 0x000000ffu | (i << 8);
  paintCells(doc, {"...", "...", "#.."});
  doc.layers[0].visible = false;
  const Bytes flat = flattenFrameIndices(doc, "F");
  EXPECT_EQ(flat, renderTerrainLayer(doc, ter(doc), "F"));
  EXPECT_EQ(flat[8 * 12], baseQuarterValue(0, 1, 0));
  EXPECT_EQ(colorAt(doc, "F", 0, 8), formatHexColor(doc.palette.colors[baseQuarterValue(0, 1, 0)]));
  EXPECT_EQ(colorAt(doc, "F", 0, 0), "transparent");  // the hidden base block itself
  // The raw cell grid is never drawn as a picture, even when no settings say how to read it.
  doc.layers[1].terrain.reset();
  EXPECT_EQ(flattenFrameIndices(doc, "F"), Bytes(144, 0));
}

}  // namespace
}  // namespace zek

namespace zek {
namespace {

TEST(TerrainRetile, EachNewCellTakesTheOldCellUnderItsCentre) {
  const Bytes cells = {1, 0, 0,  //
                       0, 1, 1};
  const TerrainGridSpec old{3, 2, 8};
  struct Case {
    // A new cell's centre picks the old cell. Going from 8 to 4 pixels, cell (2, 2) has its centre
    // at (10, 10), inside old cell (1, 1), so each old cell becomes a 2 × 2 group.
    TerrainGridSpec to;
    Bytes want;
  } cases[] = {
      {{6, 4, 4}, {1, 1, 0, 0, 0, 0,  //
                   1, 1, 0, 0, 0, 0,  //
                   0, 0, 1, 1, 1, 1,  //
                   0, 0, 1, 1, 1, 1}},
      {{2, 1, 16}, {1, 0}},  // centres (8, 8) and (24, 8): old (1, 1), and (3, 1) off the grid
      {{3, 2, 8}, cells},
  };
  for (const Case& c : cases) EXPECT_EQ(retileCells(&cells, old, c.to), c.want);
  // Five cells cannot fill a 3 × 2 grid, so the input is ignored and the result is blank, but it
  // still has the size of the new grid.
  const Bytes wrongLength(5, 1);
  EXPECT_EQ(retileCells(&wrongLength, old, {2, 2, 4}), Bytes(4, 0));
  EXPECT_EQ(retileCells(nullptr, old, {2, 2, 4}), Bytes(4, 0));
}

}  // namespace
}  // namespace zek
