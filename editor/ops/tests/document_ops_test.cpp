// Slices, saved selections, the document metadata, the tile mode and the canvas size.
#include <gtest/gtest.h>

#include "core/tests/extreme_slices.hpp"
#include "core/util/json.hpp"
#include "op_fixture.hpp"
#include "ops/describe.hpp"

namespace zek {
namespace {

using test::OpFixture;

Json parse(const char* text) {
  return Json::parse(text);
}

TEST(DocumentOps, RefusalsAnswerTheirMessage) {
  // Each entry is a list of ops for a fresh 8 × 8 document, of which the last one has to be
  // refused; the ones before it only prepare the state. Names are trimmed before they are
  // compared, so " a" collides with "a". The largest scale factor is 200 / 8 = 25. The rect at
  // (-5, -5) of size 3 ends before x = 0 and so misses the canvas.
  const std::pair<const char*, const char*> cases[] = {
      {R"([{"op":"addSlice","name":" ","x":0,"y":0,"w":1,"h":1}])", "slice name must not be empty"},
      {R"([{"op":"addSlice","name":"a","x":0,"y":0,"w":1,"h":1},
           {"op":"addSlice","name":" a","x":0,"y":0,"w":1,"h":1}])",
       "duplicate slice name: a"},
      {R"([{"op":"addSlice","name":"a","x":0.5,"w":1,"h":1}])",
       "slice x must be an integer, got: 0.5"},
      {R"([{"op":"addSlice","name":"a","x":0,"w":1,"h":1}])",
       "slice y must be an integer, got: undefined"},
      {R"([{"op":"addSlice","name":"a","x":2147483648,"y":0,"w":1,"h":1}])",
       "parameter 'x' of op 'addSlice' is out of range: 2147483648 (an integer from -2147483648 to "
       "2147483647)"},
      {R"([{"op":"addSlice","name":"a","x":0,"y":-2147483649,"w":1,"h":1}])",
       "parameter 'y' of op 'addSlice' is out of range: -2147483649 (an integer from -2147483648 "
       "to "
       "2147483647)"},
      {R"([{"op":"addSlice","name":"a","x":0,"y":0,"w":2147483648,"h":1}])",
       "parameter 'w' of op 'addSlice' is out of range: 2147483648 (an integer from -2147483648 to "
       "2147483647)"},
      {R"([{"op":"addSlice","name":"a","x":0,"y":0,"w":0,"h":5}])",
       "slice size must be at least 1x1, got: 0x5"},
      {R"([{"op":"addSlice","name":"a","x":0,"y":0,"w":1,"h":1,"export":"true"}])",
       "export must be a boolean, got: string"},
      {R"([{"op":"addSlice","name":"a","x":0,"y":0,"w":1,"h":1,"export":null}])",
       "export must be a boolean, got: object"},
      {R"([{"op":"setSlice","sliceId":"slice-1"}])", "unknown slice: slice-1"},
      {R"([{"op":"deleteSlice"}])",
       "missing parameter 'sliceId' for op 'deleteSlice': it is required"},
      {R"([{"op":"addSlice","name":"a","x":0,"y":0,"w":2,"h":2},
           {"op":"setSlice","sliceId":"$0.sliceId","h":-1}])",
       "slice size must be at least 1x1, got: 2x-1"},
      {R"([{"op":"saveSelection","name":"","mask":{"rect":{"x":0,"y":0,"w":1,"h":1}}}])",
       "selection name must not be empty"},
      {R"([{"op":"saveSelection","name":"s","mask":{"rect":{"x":-5,"y":-5,"w":3,"h":3}}}])",
       "mask rect does not intersect the canvas"},
      {R"([{"op":"saveSelection","name":"s","mask":{"selection":true}}])",
       "mask {selection:true} requires the GUI bridge (no active selection reached the core)"},
      {R"([{"op":"saveSelection","name":"s"}])",
       "invalid mask (need rect, points, or selection:true)"},
      {R"([{"op":"saveSelection","name":"s","mask":{"rle":[]}}])", "selection mask is empty"},
      {R"([{"op":"saveSelection","name":"s","mask":{"rle":[0,1]}},
           {"op":"saveSelection","name":"s","mask":{"rle":[0,2]}}])",
       "duplicate selection name: s"},
      {R"([{"op":"renameSelection","selectionId":"sel-x","name":"t"}])",
       "unknown selection: sel-x"},
      {R"([{"op":"deleteSelection","selectionId":3}])", "unknown selection: 3"},
      {R"([{"op":"setDocMeta","meta":[]}])", "setDocMeta needs a meta object"},
      {R"([{"op":"setDocMeta"}])", "setDocMeta needs a meta object"},
      {R"([{"op":"setDocMeta","meta":{"role":"tile","color":1,"size":2}}])",
       "unknown meta field 'color'. Accepted: perspective, baseSize, role"},
      {R"([{"op":"setDocMeta","meta":{"perspective":"back"}}])",
       "invalid perspective: \"back\". One of: front, side, top, iso"},
      {R"([{"op":"setDocMeta","meta":{"role":7}}])",
       "invalid role: 7. One of: character, tile, object, building"},
      {R"([{"op":"setDocMeta","meta":{"baseSize":"8"}}])",
       "invalid baseSize (integer 4\u2013256): \"8\""},
      {R"([{"op":"setTileMode","tile":"xy"}])",
       "invalid tile mode: \"xy\". One of: x, y, both, or null to turn it off"},
      {R"([{"op":"resizeCanvas","width":201,"height":"4"}])",
       "invalid canvas size (integers 1\u2013200): 201x\"4\""},
      {R"([{"op":"resizeCanvas","width":4}])",
       "invalid canvas size (integers 1\u2013200): 4xundefined"},
      {R"([{"op":"resizeCanvas","width":4,"height":4,"offsetY":"1"}])",
       "invalid offsets (integers): undefined,\"1\""},
      {R"([{"op":"scaleDocument","factor":1}])", "factor must be an integer >= 2, got: 1"},
      {R"([{"op":"scaleDocument","factor":"2"}])", "factor must be an integer >= 2, got: \"2\""},
      {R"([{"op":"scaleDocument","factor":1e300}])",
       "scaled size 8e+300x8e+300 exceeds the canvas limit (200); max factor for this document is "
       "25"},
  };
  for (const auto& [ops, message] : cases) {
    OpFixture f;
    std::vector<Json> results;
    // The op is copied out of the parsed list so that its values can be replaced before it runs.
    for (Json op : parse(ops)) {
      for (auto& [key, value] : op.items()) {
        // Ids are made at run time and cannot be written into the table, so this placeholder is
        // replaced by the id that the first op answered.
        if (value == "$0.sliceId") value = results.at(0).at("sliceId");
      }
      results.push_back(f.run(op));
    }
    // The whole answer is compared, so a refusal may hold nothing besides ok and error.
    EXPECT_EQ(results.back(), (Json{{"ok", false}, {"error", message}})) << ops;
    // This also holds for the rows whose first op succeeds: adding a slice or saving a selection
    // changes the document without an undo step.
    EXPECT_EQ(f.editor->undoDepth(), 0u) << ops;
  }
}

// A slice may lie anywhere an int reaches and be as large as an int allows; the agent's
// description lists it as it is.
TEST(DocumentOps, SlicesAtTheEndsOfAnIntAreTakenAndDescribed) {
  OpFixture f;
  // The slices pile up in one document, which is why the one just added is read from the end of
  // the list.
  for (const test::ExtremeSlice& row : test::extremeSlices()) {
    const Slice& s = row.slice;
    const auto added = f.run(
        {{"op", "addSlice"}, {"name", s.name}, {"x", s.x}, {"y", s.y}, {"w", s.w}, {"h", s.h}});
    ASSERT_TRUE(opOk(added)) << added.dump();
    // The description is kept in a variable because the next line holds a reference into it; taken
    // from a temporary, that reference would dangle.
    const Json described = describeDocument(f.doc());
    const Json& listed = described["slices"].back();
    EXPECT_EQ(Json::array({listed["x"], listed["y"], listed["w"], listed["h"]}),
              Json::array({s.x, s.y, s.w, s.h}))
        << s.name;
  }
}

TEST(DocumentOps, SlicesAndSavedSelectionsInPlace) {
  OpFixture f;
  // The name is stored trimmed, the export flag is true when not given, and the rectangle is kept
  // as it is although it starts left of the canvas and is far wider than its 8 pixels.
  const auto added =
      f.run(parse(R"({"op":"addSlice","name":" head ","x":-5,"y":0,"w":500,"h":3})"));
  ASSERT_TRUE(opOk(added)) << added.dump();
  const std::string id = added.at("sliceId");
  EXPECT_EQ(id.rfind("slice-", 0), 0u);
  EXPECT_EQ(f.doc().slices[0], (Slice{id, "head", -5, 0, 500, 3, true}));
  // Only w given: the new w is checked with the stored x, y and h.
  EXPECT_TRUE(opOk(
      f.run({{"op", "setSlice"}, {"sliceId", id}, {"w", 2}, {"export", false}, {"name", "head"}})));
  EXPECT_EQ(f.doc().slices[0], (Slice{id, "head", -5, 0, 2, 3, false}));
  // x = 1 is fine by itself, but w = 0 is not. The refusal shows that the op checks the combined
  // values before it stores any of them.
  EXPECT_EQ(f.run({{"op", "setSlice"}, {"sliceId", id}, {"x", 1}, {"w", 0}})["error"],
            "slice size must be at least 1x1, got: 0x3");
  EXPECT_EQ(f.doc().slices[0].x, -5) << "a refused set writes nothing";

  const std::string eyes =
      f.run(parse(R"({"op":"saveSelection","name":"eyes","mask":{"points":[{"x":1,"y":2}]}})"))
          .at("selectionId");
  EXPECT_EQ(eyes.rfind("sel-", 0), 0u);
  // A mask can refer to a saved selection by its name, and the new selection then holds the same
  // pixels.
  const auto copy = f.run(parse(R"({"op":"saveSelection","name":"copy","mask":{"saved":"eyes"}})"));
  ASSERT_TRUE(opOk(copy));
  EXPECT_EQ(f.doc().selections[1].mask, f.doc().selections[0].mask);
  // Masks hold one value per pixel, row by row: point (1, 2) is index 2 * 8 + 1 = 17.
  EXPECT_EQ(f.doc().selections[0].mask[2 * 8 + 1], 1);
  // A selection may be given its own name again, here with outer spaces, without counting as a
  // duplicate of itself. The next call takes the name of the other selection and is refused.
  EXPECT_TRUE(opOk(f.run({{"op", "renameSelection"}, {"selectionId", eyes}, {"name", " eyes "}})));
  EXPECT_EQ(f.run({{"op", "renameSelection"}, {"selectionId", eyes}, {"name", "copy"}})["error"],
            "duplicate selection name: copy");
  EXPECT_TRUE(opOk(f.run({{"op", "deleteSelection"}, {"selectionId", eyes}})));
  EXPECT_TRUE(opOk(f.run({{"op", "deleteSlice"}, {"sliceId", id}})));
  EXPECT_EQ(f.doc().selections.size(), 1u);
  EXPECT_TRUE(f.doc().slices.empty());
  EXPECT_EQ(f.editor->undoDepth(), 0u);
}

// A refused key leaves the metadata as it was, even after valid ones.
TEST(DocumentOps, MetaAndTileMode) {
  OpFixture f;
  // 16.0 passes as an integer because its value is whole, even though it is written as a fraction.
  EXPECT_TRUE(opOk(f.run(parse(R"({"op":"setDocMeta","meta":{"role":"tile","baseSize":16.0}})"))));
  EXPECT_EQ(f.doc().meta, (DocumentMeta{std::nullopt, "tile", 16}));
  // The perspective is valid and comes first, but baseSize 3 is below the minimum of 4, so neither
  // is stored.
  EXPECT_FALSE(
      opOk(f.run(parse(R"({"op":"setDocMeta","meta":{"perspective":"front","baseSize":3}})"))));
  EXPECT_EQ(f.doc().meta, (DocumentMeta{std::nullopt, "tile", 16}));
  // The given keys are merged into the stored ones: null clears the role, the perspective is set,
  // and baseSize keeps its 16 because it is not mentioned.
  EXPECT_TRUE(
      opOk(f.run(parse(R"({"op":"setDocMeta","meta":{"role":null,"perspective":"iso"}})"))));
  EXPECT_EQ(f.doc().meta, (DocumentMeta{"iso", std::nullopt, 16}));
  EXPECT_TRUE(opOk(f.run(parse(R"({"op":"setTileMode","tile":"y"})"))));
  EXPECT_EQ(f.doc().tile, "y");
  EXPECT_TRUE(opOk(f.run(parse(R"({"op":"setTileMode","tile":null})"))));
  EXPECT_FALSE(f.doc().tile);
}

// A 4 × 2 document: layer "a" with two linked frames, a terrain layer of tile 4 (one cell row
// of one painted cell), a slice, a saved selection and a tween span.
struct CanvasDoc : OpFixture {
  CanvasDoc() : OpFixture(4, 2) {
    Bytes& px = pixels();
    px = {1, 2, 3, 1, 0, 2, 0, 3};
    doc().frames.push_back(Frame{"F2", 100});
    // A copy of the cel keeps the image id and the pointer to the pixels, so F2 shares its picture
    // with the first frame instead of having an equal one.
    Cel linked = *getCel(doc(), layer(), frame());
    linked.frameId = "F2";
    doc().cels.set(celKey(layer(), "F2"), linked);
    Layer terrain{.id = "T", .name = "Terrain", .kind = LayerKind::Terrain};
    terrain.terrain = TerrainSettings{4, layer(), 1, 2};
    doc().layers.push_back(terrain);
    // A terrain cel holds one value per cell, not per pixel. With tile 4 the 4 × 2 canvas is one
    // cell wide, and its two rows of pixels still make one cell row, hence a single byte.
    doc().cels.set(celKey("T", frame()), makeCel("T", frame(), std::make_shared<Bytes>(Bytes{1})));
    // Starts in the last column and is 2 wide, so it already reaches past the right edge. Slices
    // are not cut to the canvas.
    doc().slices.push_back(Slice{"s", "head", 3, 1, 2, 2, true});
    // The one selected pixel is index 3, which is (3, 0), the last in the top row.
    doc().selections.push_back(SavedSelection{"m", "dot", {0, 0, 0, 1, 0, 0, 0, 0}});
    doc().tweens.push_back(TweenSpan{"tw", layer(), frame(), "F2", "linear", TweenWave{}});
  }
  // Returns a copy of the pixels of the given frame, or of the first frame when none is named.
  Bytes image(const char* frameId = nullptr) {
    return *getCel(doc(), layer(), frameId ? frameId : frame().c_str())->pixels;
  }
  // Compares the pointers, not the contents: two separate buffers with equal pixels would not
  // count as linked.
  bool linked() {
    return getCel(doc(), layer(), "F2")->pixels == getCel(doc(), layer(), frame())->pixels;
  }
};

TEST(DocumentOps, ResizeShiftsEverythingByTheOffsetAndUndoesAsOneStep) {
  CanvasDoc f;
  // Same size, one pixel to the right: the rightmost column falls off.
  EXPECT_EQ(f.run(parse(R"({"op":"resizeCanvas","width":4,"height":2,"offsetX":1})")),
            (Json{{"ok", true}, {"changed", 0}}));
  // Each row moves by one, with 0 filling the first column: 1 2 3 1 becomes 0 1 2 3.
  EXPECT_EQ(f.image(), (Bytes{0, 1, 2, 3, 0, 0, 2, 0}));
  EXPECT_TRUE(f.linked());
  // 3 + 1 = 4 puts the slice entirely outside the canvas, and it is still kept. The selection, in
  // contrast, is removed once none of its pixels are left.
  EXPECT_EQ(f.doc().slices[0].x, 4);
  EXPECT_TRUE(f.doc().selections.empty()) << "its one pixel fell off";
  EXPECT_TRUE(f.doc().tweens.empty());
  // The base block moves with the picture, 1 + 1 = 2.
  EXPECT_EQ(f.doc().layers[1].terrain->baseX, 2);
  EXPECT_EQ(f.editor->undoName(), "resizeCanvas");
  // A single undo has to bring back the pixels, the tween and the selection together, and the two
  // frames have to share one buffer again.
  ASSERT_TRUE(f.editor->undo());
  EXPECT_EQ(f.image(), (Bytes{1, 2, 3, 1, 0, 2, 0, 3}));
  EXPECT_EQ(f.doc().tweens.size(), 1u);
  EXPECT_EQ(f.doc().selections.size(), 1u);
  EXPECT_TRUE(f.linked());

  // Grow to 6 × 3 with the old top-left at (2, 1); nothing is clipped.
  EXPECT_TRUE(
      opOk(f.run(parse(R"({"op":"resizeCanvas","width":6,"height":3,"offsetX":2,"offsetY":1})"))));
  EXPECT_EQ(f.image("F2"), (Bytes{0, 0, 0, 0, 0, 0,  //
                                  0, 0, 1, 2, 3, 1,  //
                                  0, 0, 0, 2, 0, 3}));
  // The selected pixel (3, 0) moves by (2, 1) to (5, 1), and its index is now counted with the new
  // width of 6.
  EXPECT_EQ(f.doc().selections[0].mask[1 * 6 + 5], 1);
  EXPECT_EQ(f.doc().slices[0], (Slice{"s", "head", 5, 2, 2, 2, true}));
  // The terrain grid, 2 × 1 cells of tile 4 now: 2/4 rounds up to one cell.
  EXPECT_EQ(*getCel(f.doc(), "T", f.frame())->pixels, (Bytes{0, 1}));
  // The base block moves by whole pixels, 2 + 1 = 3, while the cells can only move by whole cells:
  // 1/4 rounds down to 0, so they stay in their row.
  EXPECT_EQ(f.doc().layers[1].terrain->baseY, 3);
  const auto depth = f.editor->undoDepth();
  // Same size and no offset. The op succeeds, but adds no step that would undo nothing.
  EXPECT_EQ(f.run(parse(R"({"op":"resizeCanvas","width":6,"height":3,"offsetX":0})"))["changed"],
            0);
  EXPECT_EQ(f.editor->undoDepth(), depth) << "nothing to do: nothing recorded";
}

// Tile 8, dx = 4: the cell grid moves by one cell (4/8 rounds up), the base block by 4 pixels.
TEST(DocumentOps, ResizeMovesTerrainCellsByTheRoundedCellOffset) {
  // At tile 8 this canvas has 2 × 1 cells, and only the first is painted. A width of 24 gives
  // three cells, so after moving by one the painted cell is the middle one.
  OpFixture f(16, 8);
  Layer terrain{.id = "T", .name = "Terrain", .kind = LayerKind::Terrain};
  terrain.terrain = TerrainSettings{8, f.layer(), 0, 0};
  f.doc().layers.push_back(terrain);
  f.doc().cels.set(celKey("T", f.frame()),
                   makeCel("T", f.frame(), std::make_shared<Bytes>(Bytes{1, 0})));
  ASSERT_TRUE(opOk(f.run(parse(R"({"op":"resizeCanvas","width":24,"height":8,"offsetX":4})"))));
  EXPECT_EQ(*getCel(f.doc(), "T", f.frame())->pixels, (Bytes{0, 1, 0}));
  EXPECT_EQ(f.doc().layers[1].terrain->baseX, 4);
  // Resizing changes the position of the terrain block but not its tile size; only scaling does
  // that.
  EXPECT_EQ(f.doc().layers[1].terrain->tile, 8);
}

TEST(DocumentOps, ScaleEnlargesPixelsMarksAndTerrainTiles) {
  CanvasDoc f;
  ASSERT_TRUE(opOk(f.run(parse(R"({"op":"scaleDocument","factor":2})"))));
  EXPECT_EQ(f.doc().width, 8);
  // Each pixel becomes a 2 × 2 block of the same index, so no new colours appear.
  EXPECT_EQ(f.image(), (Bytes{1, 1, 2, 2, 3, 3, 1, 1,  //
                              1, 1, 2, 2, 3, 3, 1, 1,  //
                              0, 0, 2, 2, 0, 0, 3, 3,  //
                              0, 0, 2, 2, 0, 0, 3, 3}));
  EXPECT_TRUE(f.linked());
  // The tile size grows along with the canvas, so the number of cells and their values stay the
  // same: 8 / 8 is still one column.
  EXPECT_EQ(*getCel(f.doc(), "T", f.frame())->pixels, (Bytes{1}));
  // Tile size and base position are all doubled: 4 to 8, and (1, 2) to (2, 4).
  EXPECT_EQ(*f.doc().layers[1].terrain, (TerrainSettings{8, f.layer(), 2, 4}));
  EXPECT_EQ(f.doc().slices[0], (Slice{"s", "head", 6, 2, 4, 4, true}));
  Bytes mask(32, 0);
  // The canvas is now 8 × 4, so the mask has 32 values. Pixel (3, 0) turns into x 6–7 and y 0–1,
  // which are indices 6, 7, 14 and 15.
  mask[6] = mask[7] = mask[14] = mask[15] = 1;
  EXPECT_EQ(f.doc().selections[0].mask, mask);
  // Scaling drops the tweens just as resizing does, and the undo below brings them back.
  EXPECT_TRUE(f.doc().tweens.empty());
  ASSERT_TRUE(f.editor->undo());
  EXPECT_EQ(f.image(), (Bytes{1, 2, 3, 1, 0, 2, 0, 3}));
  EXPECT_EQ(f.doc().layers[1].terrain->tile, 4);
  EXPECT_EQ(f.doc().tweens.size(), 1u);

  // The larger side decides: 200 / 64 rounded down is 3, so a factor of 4 is refused and 3 is
  // named as the largest.
  OpFixture wide(64, 48);
  EXPECT_EQ(
      wide.run(parse(R"({"op":"scaleDocument","factor":4})"))["error"],
      "scaled size 256x192 exceeds the canvas limit (200); max factor for this document is 3");
  // 200 / 150 rounded down is 1, below the smallest allowed factor of 2, so the message says that
  // the document cannot be scaled up instead of naming a factor. The small height does not help.
  OpFixture flat(150, 10);
  EXPECT_EQ(flat.run(parse(R"({"op":"scaleDocument","factor":2})"))["error"],
            "scaled size 300x20 exceeds the canvas limit (200); this document cannot be scaled up");
}

}  // namespace
}  // namespace zek
