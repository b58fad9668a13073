/*
 * Runs setTerrainBase, paintTerrain and bakeTerrainLayer through an editor on one small document
 * and checks the answers, the resulting cells and the undo history. groundDoc builds the document,
 * setCells puts terrain cells in it without going through the editor, and cellsOf turns them into
 * text for comparison. A terrain cel holds one byte per grid cell, while the image it is baked
 * into holds one per pixel.
 */
#include <gtest/gtest.h>

#include "core/terrain/terrain.hpp"
#include "core/util/json.hpp"
#include "layer_fixture.hpp"

namespace zek {
namespace {

using test::LayerEditor;

// A 16 × 16 canvas: image layer "base" holding an 8 × 12 base block at (0, 0) (every pixel
// index 1 + its tile row), terrain layer "ter" (tile 4, a 4 × 4 grid); frames F1–F3.
Document groundDoc() {
  Document doc;
  doc.width = 16;
  doc.height = 16;
  doc.palette.colors = {0, packColor(255, 0, 0), packColor(0, 255, 0), packColor(0, 0, 255)};
  doc.layers = {Layer{.id = "base", .name = "Base"},
                Layer{.id = "ter",
                      .name = "Ground",
                      .kind = LayerKind::Terrain,
                      .terrain = TerrainSettings{4, "base", 0, 0}}};
  doc.frames = {Frame{"F1", 100}, Frame{"F2", 100}, Frame{"F3", 100}};
  auto block = blankBuffer(16, 16);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 8; ++x) (*block)[static_cast<std::size_t>(y * 16 + x)] = 1 + y / 4;
  }
  // All three frames share one buffer under one image id, so two frames that also share their
  // terrain cells can share a baked image.
  for (const char* f : {"F1", "F2", "F3"}) {
    doc.cels.set(celKey("base", f), Cel{"base", f, "iBase", block});
  }
  return doc;
}

// The cells of a frame as rows of '#' and '.'.
std::string cellsOf(const Document& doc, const char* frame, const char* layer = "ter") {
  const Cel* cel = getCel(doc, layer, frame);
  std::string out;
  // The grid follows the layer's current tile size, so after a switch from 4 to 8 the text shrinks
  // from 4 × 4 to 2 × 2. The layer must exist and still have terrain settings, which a baked layer
  // no longer has.
  const GridSize g = terrainGrid(doc, findLayer(doc, layer)->terrain->tile);
  for (int i = 0; i < g.cols * g.rows; ++i) {
    out += cel && (*cel->pixels)[static_cast<std::size_t>(i)] ? '#' : '.';
    if (i % g.cols == g.cols - 1) out += '\n';
  }
  return out;
}

// Writes the cel straight into the document, so no undo step is recorded and the revision stays
// put. The rows must spell out the full grid, as each character other than a newline becomes one
// cell.
void setCells(Document& doc, const char* frame, const std::string& rows, const char* image) {
  auto cells = std::make_shared<Bytes>();
  for (char c : rows) {
    if (c != '\n') cells->push_back(c == '#');
  }
  doc.cels.set(celKey("ter", frame), Cel{"ter", frame, image, cells});
}

TEST(TerrainOps, RefusalsAnswerTheirMessage) {
  // Some cases put a valid cell before the bad one, such as (0, 0) before (4, 0), to show that the
  // whole list is checked before anything is painted. The rectangle at x = 4 starts just past the
  // last column, so clipping leaves nothing of it.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"op":"setTerrainBase","layerId":"nope","terrain":{}})", "unknown layer: nope"},
      {R"({"op":"setTerrainBase","layerId":"base","terrain":{}})",
       "layer is not a terrain layer: Base"},
      {R"({"op":"setTerrainBase","layerId":"ter"})",
       "setTerrainBase needs a terrain patch: {tile?, baseLayerId?, baseX?, baseY?}"},
      {R"({"op":"setTerrainBase","layerId":"ter","terrain":[4]})",
       "setTerrainBase needs a terrain patch: {tile?, baseLayerId?, baseX?, baseY?}"},
      {R"({"op":"setTerrainBase","layerId":"ter","terrain":{"tile":5}})",
       "the tile size must be even (got 5px) \u2014 a quadrant is t/2"},
      {R"({"op":"setTerrainBase","layerId":"ter","terrain":{"tile":2}})",
       "the tile size must be an integer >= 4px (got 2)"},
      {R"({"op":"setTerrainBase","layerId":"ter","terrain":{"tile":null}})",
       "the tile size must be an integer >= 4px (got null)"},
      {R"({"op":"setTerrainBase","layerId":"ter","terrain":{"tile":1e12}})",
       "the tile size is too large (got 1000000000000px)"},
      {R"({"op":"setTerrainBase","layerId":"ter","terrain":{"baseX":"1"}})",
       "the base position must be integers (got \"1\", 0)"},
      {R"({"op":"setTerrainBase","layerId":"ter","terrain":{"baseLayerId":"ter"}})",
       "a terrain layer cannot use itself as its base"},
      {R"({"op":"setTerrainBase","layerId":"ter","terrain":{"baseLayerId":7}})",
       "unknown base layer: 7"},
      {R"({"op":"paintTerrain","layerId":"base","cells":[{"x":0,"y":0}]})",
       "layer is not a terrain layer: Base \u2014 paintTerrain only paints terrain layers"},
      {R"({"op":"paintTerrain","layerId":"ter","frameId":"F9","cells":[{"x":0,"y":0}]})",
       "unknown frame: F9"},
      {R"({"op":"paintTerrain","layerId":"ter"})",
       "paintTerrain needs exactly one of cells, rect or fill (all in CELL coordinates)"},
      {R"({"op":"paintTerrain","layerId":"ter","cells":null,"fill":{"x":0,"y":0}})",
       "paintTerrain needs exactly one of cells, rect or fill (all in CELL coordinates)"},
      {R"({"op":"paintTerrain","layerId":"ter","cells":[]})",
       "paintTerrain cells must be a non-empty array of {x,y}"},
      {R"({"op":"paintTerrain","layerId":"ter","cells":[{"x":0,"y":0},{"x":1}]})",
       "missing key 'y' in cells[1] of op 'paintTerrain'. Accepted: x, y"},
      {R"({"op":"paintTerrain","layerId":"ter","cells":[{"x":0,"y":0},{"x":1.5,"y":0}]})",
       "invalid terrain cell: {\"x\":1.5,\"y\":0}"},
      {R"({"op":"paintTerrain","layerId":"ter","cells":[{"x":0,"y":0},{"x":4,"y":0}]})",
       "terrain cell out of bounds: (4, 0) \u2014 the grid is 4x4"},
      {R"({"op":"paintTerrain","layerId":"ter","rect":{"x":0,"y":0,"w":"2","h":1}})",
       "invalid terrain rect: {\"x\":0,\"y\":0,\"w\":\"2\",\"h\":1}"},
      {R"({"op":"paintTerrain","layerId":"ter","rect":{"x":4,"y":0,"w":2,"h":2}})",
       "terrain rect does not intersect the grid (4x4)"},
      {R"({"op":"paintTerrain","layerId":"ter","fill":{"x":0}})",
       "invalid terrain fill origin: {\"x\":0}"},
      {R"({"op":"paintTerrain","layerId":"ter","fill":{"x":-1,"y":0}})",
       "terrain cell out of bounds: (-1, 0) \u2014 the grid is 4x4"},
      {R"({"op":"paintTerrain","layerId":"ter","fill":{"x":0,"y":0},"on":1})",
       "invalid parameter 'on' for op 'paintTerrain': expected a boolean"},
      {R"({"op":"bakeTerrainLayer","layerId":"base"})", "layer is not a terrain layer: Base"},
      {R"({"op":"bakeTerrainLayer","layerId":"nope"})", "unknown layer: nope"},
  };
  for (const auto& [op, message] : cases) {
    LayerEditor e(groundDoc());
    setCells(e.doc(), "F1", "#...\n....\n....\n....\n", "iT");
    const std::string before = test::fileText(e.doc());
    EXPECT_EQ(e.run(op).value("error", ""), message) << op;
    EXPECT_EQ(test::fileText(e.doc()), before) << op;
    EXPECT_EQ(e.editor->revision(), 0u) << op;
  }
  LayerEditor locked(groundDoc());
  locked.doc().layers[1].locked = true;
  EXPECT_EQ(locked.run(R"({"op":"paintTerrain","layerId":"ter","fill":{"x":0,"y":0}})")["error"],
            "layer is locked: Ground");
}

TEST(PaintTerrain, ListsRectanglesAndFloods) {
  LayerEditor e(groundDoc());
  OpResult rect =
      e.run(R"({"op":"paintTerrain","layerId":"ter","rect":{"x":-2,"y":-2,"w":4,"h":4}})");
  // The rectangle spans -2 to 1 on both axes and is clipped to 0 and 1, which leaves 2 × 2 = 4
  // changed cells. The op names no frame, and the answer reports F1 as the one it used.
  EXPECT_EQ(rect, (Json{{"ok", true}, {"changed", 4}, {"layerId", "ter"}, {"frameId", "F1"}}));
  EXPECT_EQ(e.editor->undoName(), "pixelDelta");
  EXPECT_EQ(cellsOf(e.doc(), "F1"), "##..\n##..\n....\n....\n");
  ASSERT_TRUE(opOk(e.run(
      R"({"op":"paintTerrain","layerId":"ter","cells":[{"x":3,"y":0},{"x":3,"y":1},{"x":2,"y":2},{"x":1,"y":3},{"x":0,"y":2}]})")));
  EXPECT_EQ(cellsOf(e.doc(), "F1"), "##.#\n##.#\n#.#.\n.#..\n");

  // The region bounded by painted cells, and nothing beyond it.
  EXPECT_EQ(e.run(R"({"op":"paintTerrain","layerId":"ter","fill":{"x":1,"y":2}})")["changed"], 1);
  // (1, 2) has painted cells on all four sides. The empty (0, 3) and (2, 3) touch it only at a
  // corner and stay empty, so the flood spreads through sides alone.
  EXPECT_EQ(cellsOf(e.doc(), "F1"), "##.#\n##.#\n###.\n.#..\n");
  const auto depth = e.editor->undoDepth();
  // The flood starts on a cell that is already painted, so nothing changes and no undo step is
  // added.
  EXPECT_EQ(e.run(R"({"op":"paintTerrain","layerId":"ter","fill":{"x":0,"y":0}})")["changed"], 0);
  EXPECT_EQ(e.editor->undoDepth(), depth);
  // With on set to false the flood follows painted cells and clears them: four at the top left,
  // three on the third row and (1, 3) make 8. (3, 1) meets (2, 2) only at a corner, so the
  // right-hand pair survives.
  EXPECT_EQ(
      e.run(R"({"op":"paintTerrain","layerId":"ter","fill":{"x":0,"y":0},"on":false})")["changed"],
      8);
  EXPECT_EQ(cellsOf(e.doc(), "F1"), "...#\n...#\n....\n....\n");
  ASSERT_TRUE(e.editor->undo());
  EXPECT_EQ(cellsOf(e.doc(), "F1"), "##.#\n##.#\n###.\n.#..\n");

  // Along a wrapping axis the flood crosses the edge.
  e.doc().tile = "x";
  // From (3, 3) the flood takes (3, 2) and (2, 3), then passes the right edge to (0, 3). It does
  // not leave through the bottom, since only x wraps, so (2, 0) stays empty.
  ASSERT_TRUE(opOk(e.run(R"({"op":"paintTerrain","layerId":"ter","fill":{"x":3,"y":3}})")));
  EXPECT_EQ(cellsOf(e.doc(), "F1"), "##.#\n##.#\n####\n####\n");
}

TEST(SetTerrainBase, NewTileKeepsThePaintedShapeAndLinks) {
  LayerEditor e(groundDoc());
  setCells(e.doc(), "F1", "##..\n##..\n....\n...#\n", "iT");
  e.doc().cels.set("ter:F2", Cel{"ter", "F2", "iT", getCel(e.doc(), "ter", "F1")->pixels});
  const std::string before = test::fileText(e.doc());

  EXPECT_EQ(e.run(R"({"op":"setTerrainBase","layerId":"ter","terrain":{"tile":8}})"),
            (Json{{"ok", true}, {"changed", 0}, {"layerId", "ter"}}));
  EXPECT_EQ(e.editor->undoName(), "setTerrainBase");
  EXPECT_EQ(e.doc().layers[1].terrain, (TerrainSettings{8, "base", 0, 0}));
  // Each new cell takes the old cell under its centre: (2, 2) → old (1, 1), (6, 6) → (3, 3)…
  EXPECT_EQ(cellsOf(e.doc(), "F1"), "#.\n.#\n");
  // Comparing the pointers checks for one shared buffer, not just equal contents.
  EXPECT_EQ(getCel(e.doc(), "ter", "F2")->pixels, getCel(e.doc(), "ter", "F1")->pixels);
  EXPECT_EQ(getCel(e.doc(), "ter", "F2")->imageId, "iT");
  ASSERT_TRUE(e.editor->undo());
  EXPECT_EQ(test::fileText(e.doc()), before);

  // The same values record nothing; a block moved off the canvas is accepted.
  ASSERT_TRUE(
      opOk(e.run(R"({"op":"setTerrainBase","layerId":"ter","terrain":{"tile":4,"baseX":0}})")));
  EXPECT_EQ(e.editor->undoDepth(), 0u);
  ASSERT_TRUE(
      opOk(e.run(R"({"op":"setTerrainBase","layerId":"ter","terrain":{"baseX":9,"tile":6}})")));
  // The block is 2 tiles wide and 3 high, so 6 px tiles make it 12 × 18, and from x = 9 it would
  // reach 21 on a canvas 16 wide. The op still stores such settings; terrainError is what reports
  // them.
  EXPECT_EQ(terrainError(e.doc(), e.doc().layers[1]),
            "the 12x18 base block at (9, 0) is not fully on the canvas");
}

TEST(BakeTerrainLayer, RenderingsBecomeCelsOfAnImageLayer) {
  LayerEditor e(groundDoc());
  setCells(e.doc(), "F2", "#...\n....\n....\n....\n", "iT");
  const std::string before = test::fileText(e.doc());
  // The rendering has to be taken before the bake, which drops the terrain settings it is drawn
  // from.
  const Bytes look = renderTerrainLayer(e.doc(), e.doc().layers[1], "F2");
  OpResult result = e.run(R"({"op":"bakeTerrainLayer","layerId":"ter"})");
  // A lone cell draws its four outer-corner quarters: 16 pixels, all painted in this block.
  EXPECT_EQ(result, (Json{{"ok", true}, {"changed", 16}, {"layerId", "ter"}}));
  EXPECT_EQ(e.editor->undoName(), "bakeTerrainLayer");
  const Layer& baked = e.doc().layers[1];
  EXPECT_EQ(baked.kind, LayerKind::Image);
  EXPECT_EQ(baked.terrain, std::nullopt);
  EXPECT_EQ(getCel(e.doc(), "ter", "F1"), nullptr);
  EXPECT_EQ(getCel(e.doc(), "ter", "F3"), nullptr);
  EXPECT_EQ(*getCel(e.doc(), "ter", "F2")->pixels, look);
  ASSERT_TRUE(e.editor->undo());
  EXPECT_EQ(test::fileText(e.doc()), before);

  // Frames whose cells and base share images share one baked image, counted per frame.
  e.doc().cels.set("ter:F3", Cel{"ter", "F3", "iT", getCel(e.doc(), "ter", "F2")->pixels});
  // F2 and F3 each count 16 pixels, though the image is stored once.
  EXPECT_EQ(e.run(R"({"op":"bakeTerrainLayer","layerId":"ter"})")["changed"], 32);
  EXPECT_EQ(getCel(e.doc(), "ter", "F2")->pixels, getCel(e.doc(), "ter", "F3")->pixels);
  // The baked pixels are new content and need an id of their own, since iT names the buffer of
  // cells.
  EXPECT_NE(getCel(e.doc(), "ter", "F2")->imageId, "iT");
}

// A layer that cannot draw would bake to nothing: the bake is refused and the cells stay.
TEST(BakeTerrainLayer, RefusesALayerThatCannotDraw) {
  struct Case {
    void (*breakIt)(Document&);
    const char* message;
  } cases[] = {
      {[](Document& d) { d.layers[0].kind = LayerKind::Group; },
       "the base layer must be an image layer: Base"},
      {[](Document& d) { d.layers[1].terrain->baseLayerId = "gone"; }, "unknown base layer: gone"},
      {[](Document& d) { d.layers[1].terrain->baseY = 8; },
       "the 8x12 base block at (0, 8) is not fully on the canvas"},
  };
  // Each case breaks the document without going through the editor, so a depth of 0 means the bake
  // recorded nothing. In the last one the block is 12 high and from y = 8 would end at 20, past
  // the canvas height of 16.
  for (const Case& c : cases) {
    LayerEditor e(groundDoc());
    setCells(e.doc(), "F1", "#...\n....\n....\n....\n", "iT");
    c.breakIt(e.doc());
    EXPECT_EQ(e.run(R"({"op":"bakeTerrainLayer","layerId":"ter"})")["error"], c.message);
    // cellsOf reads the layer's terrain settings, so this also needs the layer to be unconverted.
    EXPECT_EQ(cellsOf(e.doc(), "F1"), "#...\n....\n....\n....\n");
    EXPECT_EQ(e.editor->undoDepth(), 0u);
  }
}

}  // namespace
}  // namespace zek
