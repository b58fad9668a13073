/*
 * Runs palette ops as JSON through an editor fixture and compares the result object, the document
 * and the undo history with fixed values. Two kinds of op must be told apart: recorded ones, which
 * raise the undo depth and can be undone, and those made in place (names, grid cells, ramps, added
 * variants), which leave it as it was. PaletteDoc gives a larger document with linked cels and a
 * terrain layer for the renumbering tests. The last tests mix both kinds and compare a text of the
 * palette's lists after an undo and a redo.
 */
#include <gtest/gtest.h>

#include "core/model/layer_tree.hpp"
#include "core/util/json.hpp"
#include "op_fixture.hpp"

namespace zek {
namespace {

using test::OpFixture;

using test::parse;

// Runs the ops in order and answers the last result; "$<n>.<member>" stands for a member of
// the result of op n (the ids the ops made).
Json runAll(OpFixture& f, const char* ops) {
  // One result per op, in order, so "$1.variantId" reads member variantId of results[1]. The
  // checked at() calls throw when that op has not run yet or answered without the member, for
  // instance because it was refused.
  std::vector<Json> results;
  // A std::function, because the lambda calls itself by name for nested values; it captures its
  // own variable by reference, which lives until the end of this function.
  std::function<Json(Json)> fill = [&](Json v) -> Json {
    if (v.is_string()) {
      const std::string s = v.get<std::string>();
      if (s.size() > 1 && s[0] == '$') {
        const auto dot = s.find('.');
        return results.at(std::stoul(s.substr(1, dot - 1))).at(s.substr(dot + 1));
      }
    }
    // Walks arrays and the member values of objects, so a reference deep inside an op is replaced
    // too; member names are left alone.
    if (v.is_structured()) {
      for (auto& m : v) m = fill(m);
    }
    return v;
  };
  // References are filled in just before an op runs, since the ids it names exist only after the
  // earlier ops have answered.
  for (const auto& op : parse(ops)) results.push_back(f.run(fill(op)));
  // The text must hold at least one op, or back() has nothing to return. A refusal of an earlier
  // op isn't reported here; it shows only through what the later ops answer.
  return results.back();
}

// Each op fails at the named check, in the documented order, and records nothing. The
// fixture's palette is [transparent, red, green, blue] and no pixel is painted.
TEST(PaletteOps, RefusalsAnswerTheirMessage) {
  // Each text ends with the op that must be refused; the ones before it prepare the document. Some
  // rows settle which check comes first: of [1,"x",9] the sort names x and not the 9 that is also
  // out of range. Others settle how names are measured and compared: the emoji name has far fewer
  // than 64 visible symbols and is still too long, so a surrogate pair counts as more than one,
  // and "r " collides with "r" because names are trimmed.
  const std::pair<const char*, const char*> cases[] = {
      {R"([{"op":"setPaletteColor","index":4,"color":"#123456"}])",
       "palette index out of range: 4 (palette has 4 entries)"},
      {R"([{"op":"setPaletteColor","index":"1","color":"#123456"}])",
       "palette index out of range: 1 (palette has 4 entries)"},
      {R"([{"op":"setPaletteColor","index":0,"color":"#123456"}])",
       "palette index 0 is the reserved transparent slot"},
      {R"([{"op":"setPaletteColor","index":1,"color":"transparent"}])",
       "invalid color: transparent (to free a slot use removePaletteColor)"},
      {R"([{"op":"setPaletteColor","index":1,"color":"#0000FF"}])",
       "color #0000ff is already at palette index 3 \u2014 merge via removePaletteColor {mergeTo}"},
      {R"([{"op":"addPaletteColor","color":"#f80"}])", "invalid color: #f80"},
      {R"([{"op":"addPaletteColor","color":255}])", "invalid color: 255"},
      {R"([{"op":"addPaletteColor","color":"#0000FF"}])",
       "color #0000ff is already at palette index 3"},
      {R"([{"op":"removePaletteColor","index":0}])",
       "palette index 0 is the reserved transparent slot"},
      {R"([{"op":"movePaletteColor","from":1,"to":9}])",
       "palette index out of range: 9 (palette has 4 entries)"},
      {R"([{"op":"importPalette","colors":[]}])", "importPalette needs a non-empty colors array"},
      {R"([{"op":"importPalette","colors":["#111111"],"names":["a","b"]}])",
       "importPalette names must align with colors (same length)"},
      {R"([{"op":"importPalette","colors":["#111111",{"r":1},"#222222"]}])",
       "invalid color: [object Object]"},
      {R"([{"op":"setPaletteColorName","index":1,"name":7}])",
       "name must be a string (\"\" clears the name)"},
      {R"([{"op":"setPaletteColorName","index":1,"name":"12345678901234567890123456789012345678901234567890123456789012345"}])",
       "name too long (max 64 characters)"},
      {R"([{"op":"placePaletteColor","index":1,"cell":{"x":16,"y":0}}])",
       "cell x out of range: 16 (grid has 16 columns)"},
      {R"([{"op":"setPaletteGridRows","rows":4},
           {"op":"placePaletteColor","index":1,"cell":{"x":0,"y":4}}])",
       "cell y out of range: 4 (0..3)"},
      {R"([{"op":"sortPaletteColors","indices":"1,2","by":"hue"}])",
       "indices must be an array of palette indices"},
      {R"([{"op":"sortPaletteColors","indices":[1,2],"by":"value"}])",
       "unknown sort key: value (accepted: hue, saturation, lightness, alpha, reverse)"},
      {R"([{"op":"sortPaletteColors","indices":[1,"x",9],"by":"hue"}])", "index out of range: x"},
      {R"([{"op":"sortPaletteColors","indices":[1,0],"by":"hue"}])", "index out of range: 0"},
      {R"([{"op":"placePaletteColor","index":1,"cell":{"x":0,"y":0}},
           {"op":"sortPaletteColors","indices":[1,2,3],"by":"hue"}])",
       "need at least 2 placed colors to sort (tray colors have no cell)"},
      {R"([{"op":"setPaletteGridCols","cols":65}])", "cols must be an integer 1..64, got: 65"},
      {R"([{"op":"setPaletteGridRows","rows":0.5}])", "rows must be an integer 1..256, got: 0.5"},
      {R"([{"op":"placePaletteColor","index":1,"cell":{"x":12,"y":0}},
           {"op":"placePaletteColor","index":2,"cell":{"x":9,"y":0}},
           {"op":"setPaletteGridCols","cols":8}])",
       "cannot shrink the grid to 8 columns: 2 placed colors sit beyond it \u2014 move them first"},
      {R"([{"op":"placePaletteColor","index":3,"cell":{"x":0,"y":200}},
           {"op":"setPaletteGridRows","rows":200}])",
       "cannot shrink the grid to 200 rows: 1 placed colors sit beyond it \u2014 move them first"},
      {R"([{"op":"addVariant","name":"  "}])", "variant name must not be empty"},
      {R"([{"op":"addVariant","name":"\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00\ud83d\ude00a"}])",
       "variant name too long (max 64 characters)"},
      {R"([{"op":"addVariant","name":"Night"},{"op":"addVariant","name":" Night"}])",
       "duplicate variant name: Night"},
      {R"([{"op":"addVariant","name":"Night","from":"variant-x"}])", "unknown variant: variant-x"},
      {R"([{"op":"setVariant","variantId":"v"}])", "unknown variant: v"},
      {R"([{"op":"addVariant","name":"A"},{"op":"addVariant","name":"B"},
           {"op":"setVariant","variantId":"$1.variantId","name":"A"}])",
       "duplicate variant name: A"},
      {R"([{"op":"addVariant","name":"A"},{"op":"setVariant","variantId":"$0.variantId","order":1}])",
       "order out of range: 1 (0..0)"},
      {R"([{"op":"deleteVariant"}])",
       "missing parameter 'variantId' for op 'deleteVariant': it is required"},
      {R"([{"op":"addVariant","name":"A"},
           {"op":"setVariantColor","variantId":"$0.variantId","index":1,"color":5}])",
       "color must be a hex string or null"},
      {R"([{"op":"addVariant","name":"A"},
           {"op":"setVariantColor","variantId":"$0.variantId","index":1,"color":"#00000000"}])",
       "invalid color: #00000000 (null returns the slot to the base color)"},
      {R"([{"op":"addVariant","name":"A"},
           {"op":"shiftVariantColors","variantId":"$0.variantId","dh":"10"}])",
       "dh/ds/dl must be finite numbers"},
      {R"([{"op":"addVariant","name":"A"},
           {"op":"shiftVariantColors","variantId":"$0.variantId","target":{"rampId":"r"}}])",
       "unknown ramp: r"},
      {R"([{"op":"addVariant","name":"A"},
           {"op":"shiftVariantColors","variantId":"$0.variantId","target":{"indices":[1,0]}}])",
       "palette index 0 is the reserved transparent slot"},
      {R"([{"op":"addVariant","name":"A"},
           {"op":"shiftVariantColors","variantId":"$0.variantId","target":"some"}])",
       "target must be 'all', { indices }, or { rampId }"},
      {R"([{"op":"addRamp","name":"","indices":[1,2]}])", "ramp name must not be empty"},
      {R"([{"op":"addRamp","name":"r","indices":[1,2]},{"op":"addRamp","name":"r ","indices":[2,3]}])",
       "duplicate ramp name: r"},
      {R"([{"op":"addRamp","name":"r","indices":[3]}])", "ramp needs at least 2 palette indices"},
      {R"([{"op":"addRamp","name":"r","indices":[3,0]}])",
       "ramp cannot contain index 0 (the reserved transparent slot)"},
      {R"([{"op":"addRamp","name":"r","indices":[3,3]}])", "duplicate index in ramp: 3"},
      {R"([{"op":"addRamp","name":"r","indices":[1,4]}])", "palette index out of range: 4"},
      {R"([{"op":"setRamp","rampId":"ramp-9"}])", "unknown ramp: ramp-9"},
      {R"([{"op":"deleteRamp","rampId":1}])", "unknown ramp: 1"},
      {R"([{"op":"addRamp","name":"r","indices":[1,2]},
           {"op":"setRampCycle","rampId":"$0.rampId","cycle":{"stepMs":19}}])",
       "cycle stepMs must be an integer 20..60000, got: 19"},
      {R"([{"op":"addRamp","name":"r","indices":[1,2]},
           {"op":"setRampCycle","rampId":"$0.rampId"}])",
       "cycle stepMs must be an integer 20..60000, got: undefined"},
      {R"([{"op":"addRamp","name":"r","indices":[1,2]},
           {"op":"setRampCycle","rampId":"$0.rampId","cycle":{"stepMs":50,"direction":"up"}}])",
       "cycle direction must be forward | reverse | pingpong, got: up"},
      {R"([{"op":"addRamp","name":"r","indices":[1,2]},
           {"op":"setRampCycle","rampId":"$0.rampId","cycle":{"stepMs":50,"enabled":"no"}}])",
       "cycle enabled must be a boolean, got: string"},
  };
  for (const auto& [ops, message] : cases) {
    // A new document per case, so the ids, ramps and grid size set up by one row can't reach the
    // next.
    OpFixture f;
    EXPECT_EQ(runAll(f, ops), (Json{{"ok", false}, {"error", message}})) << ops;
    // Depth 0 covers the preparing ops as well: they are in-place edits, such as addVariant,
    // addRamp and placePaletteColor. A recorded op among them would raise the depth and fail here.
    EXPECT_EQ(f.editor->undoDepth(), 0u) << ops;
  }
}

// A palette of nine colours 0x11111111 × i (index 0 transparent), named "c<i>", placed at
// (i, 0); the image layer's first frame holds `row` from the top-left and its second frame is
// linked to the first; a terrain layer's painted cells hold 1.
struct PaletteDoc : OpFixture {
  // The row must not be longer than the first cel's pixel buffer, as it is copied by plain
  // indexing. An empty row leaves the cel as the fixture made it.
  explicit PaletteDoc(const std::vector<int>& row) {
    Palette& p = doc().palette;
    p.colors = {0};
    // Builds a list of one empty entry for index 0; the loop then adds one entry per colour, which
    // keeps names, positions and colours equal in length.
    p.names.emplace(1);
    p.positions.emplace(1);
    for (int i = 1; i < 9; ++i) {
      // 17 is 0x11, so colour i shows as a repeated digit: 2 gives #222222 and 8 gives #888888,
      // which lets a test read a colour's starting index off its hex text.
      p.colors.push_back(packColor(i * 17, i * 17, i * 17));
      p.names->push_back("c" + std::to_string(i));
      p.positions->push_back(PaletteCell{i, 0});
    }
    for (std::size_t i = 0; i < row.size(); ++i) pixels()[i] = static_cast<std::uint8_t>(row[i]);
    doc().frames.push_back(Frame{"F2", 100});
    // Copying the cel copies the handle to its pixels, not the pixels, and that sharing is what
    // links the two frames. The row was written before, so both frames show it.
    Cel linked = *getCel(doc(), layer(), frame());
    linked.frameId = "F2";
    doc().cels.set(celKey(layer(), "F2"), linked);
    Layer terrain{.id = "T", .name = "Terrain 1", .kind = LayerKind::Terrain};
    terrain.terrain = TerrainSettings{4, layer(), 0, 0};
    doc().layers.push_back(terrain);
    // The values 0 and 1 would also be valid palette indices, so a renumbering that took this
    // layer for an image would alter them.
    doc().cels.set(celKey("T", frame()),
                   makeCel("T", frame(), std::make_shared<Bytes>(Bytes{1, 0, 1, 1})));
  }
  std::vector<int> row(std::size_t n) {
    return std::vector<int>(pixels().begin(), pixels().begin() + static_cast<std::ptrdiff_t>(n));
  }
  Bytes cells() { return *getCel(doc(), "T", frame())->pixels; }
  // Compares the buffers by identity: two equal but separate images count as unlinked.
  bool stillLinked() {
    return getCel(doc(), layer(), "F2")->pixels == getCel(doc(), layer(), frame())->pixels;
  }
  // A text per palette entry: its colour's first hex pair, name and cell.
  std::vector<std::string> entries() {
    std::vector<std::string> out;
    const Palette& p = doc().palette;
    for (std::size_t i = 0; i < p.colors.size(); ++i) {
      const auto names = namesOf(p);
      const auto cells = positionsOf(p);
      // The first three characters are "#" and one hex pair, or "tra" for transparent. Just the x
      // of the cell is shown, so a change of y would not be seen. With the start values, entry 3
      // reads "#33 c3 3".
      out.push_back(formatHexColor(p.colors[i]).substr(0, 3) + " " + names[i].value_or("-") + " " +
                    (cells[i] ? std::to_string(cells[i]->x) : "tray"));
    }
    return out;
  }
};

// Removing index 2 merged into 7: its pixels become 6 (7 moved down), every index above 2
// moves down, the ramps and variants follow, the terrain cells stay painted, and one undo
// step puts everything back, linked cels still sharing their image.
TEST(PaletteOps, RemoveWithMergeRemapsImagesListsRampsAndVariants) {
  // Nine pixels, five of them index 2. With 2 removed and merged into 7, each 2 ends as 6, 3
  // becomes 2, 7 becomes 6, 8 becomes 7 and 1 stays.
  PaletteDoc f({2, 2, 3, 7, 8, 2, 2, 2, 1});
  // Ramp a keeps a single index once 2 is gone, and a ramp needs two, so it is dropped. Ramp b
  // loses 2 and turns from {2, 3, 8} into {2, 7}; the merge target is not put in its place.
  f.doc().ramps = {Ramp{"ra", "a", {1, 2}}, Ramp{"rb", "b", {2, 3, 8}}};
  f.doc().palette.variants = std::vector<PaletteVariant>{
      {"v", "Night", {std::nullopt, std::nullopt, packColor(1, 2, 3), packColor(4, 5, 6)}}};
  const auto before = f.entries();
  const auto result =
      f.run(parse(R"({"op":"removePaletteColor","index":2,"onUsed":{"mergeTo":7}})"));
  // The member changed counts the pixels that held the removed index, not those that were merely
  // renumbered, and the linked second frame doesn't count them twice.
  EXPECT_EQ(result, (Json{{"ok", true}, {"changed", 5}}));
  EXPECT_EQ(f.row(9), (std::vector<int>{6, 6, 2, 6, 7, 6, 6, 6, 1}));
  EXPECT_EQ(f.cells(), (Bytes{1, 0, 1, 1}));
  EXPECT_TRUE(f.stillLinked());
  EXPECT_EQ(f.entries(),
            (std::vector<std::string>{"tra - tray", "#11 c1 1", "#33 c3 3", "#44 c4 4", "#55 c5 5",
                                      "#66 c6 6", "#77 c7 7", "#88 c8 8"}));
  ASSERT_EQ(f.doc().ramps.size(), 1u);
  EXPECT_EQ(f.doc().ramps[0].indices, (std::vector<int>{2, 7}));
  // The override of slot 2 goes with its slot, and that of slot 3 moves down to 2.
  EXPECT_EQ(
      (*f.doc().palette.variants)[0].colors,
      (std::vector<std::optional<ColorValue>>{std::nullopt, std::nullopt, packColor(4, 5, 6)}));
  EXPECT_EQ(f.editor->undoName(), "removePaletteColor");
  ASSERT_TRUE(f.editor->undo());
  EXPECT_EQ(f.row(9), (std::vector<int>{2, 2, 3, 7, 8, 2, 2, 2, 1}));
  EXPECT_EQ(f.entries(), before);
  EXPECT_EQ(f.doc().ramps.size(), 2u);
  EXPECT_EQ((*f.doc().palette.variants)[0].colors[3], packColor(4, 5, 6));
  ASSERT_TRUE(f.editor->redo());
  EXPECT_EQ(f.row(9), (std::vector<int>{6, 6, 2, 6, 7, 6, 6, 6, 1}));
  // Redo must leave both frames on one buffer, not on two equal copies.
  EXPECT_TRUE(f.stillLinked());
}

// Terrain cells hold painted flags, not colours: they neither count as uses of index 1 nor
// are cleared or renumbered with it.
TEST(PaletteOps, TerrainCellsAreNeitherCountedNorRemapped) {
  // No image pixel holds 1 while three terrain cells do, so counting those cells would refuse this
  // removal, which gives no onUsed.
  PaletteDoc f({3, 3});
  const auto removed = f.run(parse(R"({"op":"removePaletteColor","index":1})"));
  EXPECT_EQ(removed, (Json{{"ok", true}, {"changed", 0}}));
  EXPECT_EQ(f.cells(), (Bytes{1, 0, 1, 1}));
  EXPECT_EQ(f.row(2), (std::vector<int>{2, 2}));
  EXPECT_EQ(f.run(parse(R"({"op":"setPaletteColor","index":1,"color":"#abcdef"})"))["changed"], 0);
  // The two pixels hold 2 by now; taking 1 out from below them moves them to 1, hence 2 changed.
  EXPECT_EQ(f.run(parse(R"({"op":"movePaletteColor","from":1,"to":5})"))["changed"], 2);
  EXPECT_EQ(f.cells(), (Bytes{1, 0, 1, 1}));
}

// Where the pixels of a used index go; an unused index is removed whatever onUsed says.
TEST(PaletteOps, RemoveDecidesByOnUsed) {
  // A null error means that the removal must succeed and pixels is compared; otherwise pixels is
  // not looked at.
  struct Case {
    // Spliced into the op as written, so a text that isn't empty starts with a comma.
    const char* onUsed;  // JSON member text, or empty for none
    std::vector<int> pixels;
    const char* error;
  };
  // The starting row is {2, 2, 3, 1} and index 2 is removed. A merge target is looked up in the
  // old numbering and then renumbered: #333333 is index 3, which becomes 2, so the row ends as {2,
  // 2, 2, 1}. An empty onUsed object acts like "clear", the word "TRANSPARENT" is matched in upper
  // case too, and fractions or booleans are not taken as indices.
  const Case cases[] = {
      {"",
       {},
       "palette index 2 (#222222) is used by 2 pixels \u2014 pass onUsed:'clear' or "
       "onUsed:{mergeTo}"},
      {R"(,"onUsed":"error")",
       {},
       "palette index 2 (#222222) is used by 2 pixels \u2014 pass onUsed:'clear' or "
       "onUsed:{mergeTo}"},
      {R"(,"onUsed":"clear")", {0, 0, 2, 1}, nullptr},
      {R"(,"onUsed":{})", {0, 0, 2, 1}, nullptr},
      {R"(,"onUsed":{"mergeTo":"#111111"})", {1, 1, 2, 1}, nullptr},
      {R"(,"onUsed":{"mergeTo":"#333333"})", {2, 2, 2, 1}, nullptr},
      {R"(,"onUsed":{"mergeTo":"TRANSPARENT"})", {0, 0, 2, 1}, nullptr},
      {R"(,"onUsed":{"mergeTo":"#123456"})", {}, "mergeTo is not in the palette: #123456"},
      {R"(,"onUsed":{"mergeTo":9})", {}, "mergeTo is not in the palette: 9"},
      {R"(,"onUsed":{"mergeTo":1.5})", {}, "mergeTo is not in the palette: 1.5"},
      {R"(,"onUsed":{"mergeTo":true})", {}, "mergeTo is not in the palette: true"},
      {R"(,"onUsed":{"mergeTo":2})", {}, "mergeTo must differ from the removed index"},
      {R"(,"onUsed":{"mergeTo":"#222222"})", {}, "mergeTo must differ from the removed index"},
  };
  for (const Case& c : cases) {
    PaletteDoc f({2, 2, 3, 1});
    const std::string op = std::string(R"({"op":"removePaletteColor","index":2)") + c.onUsed + "}";
    const auto result = f.run(parse(op.c_str()));
    if (c.error) {
      EXPECT_EQ(result.value("error", ""), c.error) << op;
      EXPECT_EQ(f.doc().palette.colors.size(), 9u) << op;
    } else {
      EXPECT_EQ(result, (Json{{"ok", true}, {"changed", 2}})) << op;
      EXPECT_EQ(f.row(4), c.pixels) << op;
    }
  }
  // Index 4 has no pixels, so the target "x", which isn't in the palette, causes no refusal. The
  // one painted pixel holds 1, below 4, and needs no new number; that is why the step has a
  // different name from the removal that changed pixels.
  PaletteDoc unused({1});
  EXPECT_TRUE(
      opOk(unused.run(parse(R"({"op":"removePaletteColor","index":4,"onUsed":{"mergeTo":"x"}})"))));
  EXPECT_EQ(unused.editor->undoName(), "renumberSlots");  // no pixels followed
}

// Moving 1 to 4 renumbers pixels 1→4, 2→1, 3→2, 4→3 so that nothing changes on screen, and
// the names, cells, ramps and variant colours travel with their colours.
TEST(PaletteOps, MoveRenumbersPixelsAndCarriesEverythingAlong) {
  PaletteDoc f({1, 2, 3, 4, 5, 0});
  // The ramp keeps its order and follows the colours: 1 becomes 4, 4 becomes 3 and 5 lies past the
  // move, so {1, 4, 5} turns into {4, 3, 5}.
  f.doc().ramps = {Ramp{"ra", "a", {1, 4, 5}}};
  f.doc().palette.variants =
      std::vector<PaletteVariant>{{"v", "Night", {std::nullopt, packColor(9, 9, 9)}}};
  // Looks each pixel up in the palette, giving the colours seen on the canvas; comparing them
  // before and after shows that the renumbered pixels and the reordered palette agree.
  const auto shown = [&] {
    std::vector<ColorValue> out;
    for (int v : f.row(6)) out.push_back(f.doc().palette.colors[static_cast<std::size_t>(v)]);
    return out;
  };
  const auto before = shown();
  const auto result = f.run(parse(R"({"op":"movePaletteColor","from":1,"to":4})"));
  EXPECT_EQ(result, (Json{{"ok", true}, {"changed", 4}, {"index", 4}}));
  EXPECT_EQ(f.row(6), (std::vector<int>{4, 1, 2, 3, 5, 0}));
  EXPECT_EQ(shown(), before);
  // The entry at index 4 keeps grid cell x 1: the move changes the index and not the place in the
  // grid.
  EXPECT_EQ(f.entries()[4], "#11 c1 1");
  EXPECT_EQ(f.entries()[1], "#22 c2 2");
  EXPECT_EQ(f.doc().ramps[0].indices, (std::vector<int>{4, 3, 5}));
  EXPECT_EQ((*f.doc().palette.variants)[0].colors[4], packColor(9, 9, 9));
  EXPECT_FALSE((*f.doc().palette.variants)[0].colors[1]);
  EXPECT_TRUE(f.stillLinked());
  ASSERT_TRUE(f.editor->undo());
  EXPECT_EQ(f.row(6), (std::vector<int>{1, 2, 3, 4, 5, 0}));
  EXPECT_EQ(f.doc().ramps[0].indices, (std::vector<int>{1, 4, 5}));
  EXPECT_EQ(f.run(parse(R"({"op":"movePaletteColor","from":3,"to":3})")),
            (Json{{"ok", true}, {"changed", 0}, {"index", 3}}));
}

TEST(PaletteOps, SetAddAndImportColours) {
  PaletteDoc f({5, 5, 5});
  f.doc().palette.variants = std::vector<PaletteVariant>{
      {"v",
       "Night",
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, packColor(1, 1, 1)}}};
  EXPECT_EQ(f.run(parse(R"({"op":"setPaletteColor","index":5,"color":"#ABCDEF"})")),
            (Json{{"ok", true}, {"changed", 3}, {"index", 5}}));
  EXPECT_EQ((*f.doc().palette.variants)[0].colors[5], packColor(1, 1, 1));  // overrides stay
  const auto depth = f.editor->undoDepth();
  // The same colour in lower case is no change, so no undo step is added.
  EXPECT_EQ(f.run(parse(R"({"op":"setPaletteColor","index":5,"color":"#abcdef"})"))["changed"], 0);
  EXPECT_EQ(f.editor->undoDepth(), depth);
  // Nine entries, 0 to 8, put the new one at index 9; no pixel holds it yet, hence 0 changed.
  EXPECT_EQ(f.run(parse(R"({"op":"addPaletteColor","color":"#ff880080"})")),
            (Json{{"ok", true}, {"changed", 0}, {"index", 9}}));

  // One new colour twice is added once; a name fills an unnamed existing colour only.
  f.doc().palette.names->at(2).reset();
  // #010203 becomes index 10 once; its second mention and the name "again" are dropped. #222222
  // takes "two" because its name was cleared above, and #333333 keeps c3. The member changed
  // counts the one colour added, not the name filled in.
  const auto imported = f.run(parse(
      R"({"op":"importPalette","colors":["#010203","#222222","#010203","#333333"],
          "names":[" ink ","two","again","three"]})"));
  EXPECT_EQ(imported, (Json{{"ok", true}, {"changed", 1}}));
  EXPECT_EQ(f.entries()[10], "#01 ink tray");
  EXPECT_EQ(f.entries()[2], "#22 two 2");
  EXPECT_EQ(f.entries()[3], "#33 c3 3");
  const auto steps = f.editor->undoDepth();
  EXPECT_EQ(f.run(parse(R"({"op":"importPalette","colors":["#222222"]})")),
            (Json{{"ok", true}, {"changed", 0}}));
  EXPECT_EQ(f.editor->undoDepth(), steps);

  // 10 new colours into a palette of 250 entries.
  OpFixture full;
  // The fixture starts with 4 entries, so 246 more make 250, of which 249 are opaque; 249 + 10 is
  // 259, over the limit of 255.
  for (int i = 4; i < 250; ++i) full.doc().palette.colors.push_back(packColor(i, 7, 7));
  Json colors = Json::array();
  for (int i = 0; i < 10; ++i) colors.push_back(formatHexColor(packColor(i, 200, 200)));
  EXPECT_EQ(full.run({{"op", "importPalette"}, {"colors", colors}})["error"],
            "importPalette exceeds the palette limit: 249 + 10 new > 255 opaque colors");
  // 256 entries are the transparent slot and 255 opaque colours. #fefefe isn't among them, so the
  // refusal is for the full palette and not for a duplicate.
  full.doc().palette.colors.resize(256, packColor(1, 7, 7));
  EXPECT_EQ(full.run(parse(R"({"op":"addPaletteColor","color":"#fefefe"})"))["error"],
            "palette is full (255 opaque colors): remove a color first");
}

// Names, cells and the grid change in place.
TEST(PaletteOps, NamesAndGridCells) {
  PaletteDoc f({});
  EXPECT_TRUE(opOk(f.run(parse(R"({"op":"setPaletteColorName","index":1,"name":"  skin  "})"))));
  EXPECT_TRUE(opOk(f.run(parse(R"({"op":"setPaletteColorName","index":2,"name":" "})"))));
  EXPECT_EQ(f.entries()[1], "#11 skin 1");
  EXPECT_EQ(f.entries()[2], "#22 - 2");
  // Onto an occupied cell: the two swap; onto its own cell: nothing; no cell: the tray.
  EXPECT_TRUE(opOk(f.run(parse(R"({"op":"placePaletteColor","index":1,"cell":{"x":3,"y":0}})"))));
  EXPECT_EQ(f.entries()[1], "#11 skin 3");
  EXPECT_EQ(f.entries()[3], "#33 c3 1");
  EXPECT_TRUE(opOk(f.run(parse(R"({"op":"placePaletteColor","index":1,"cell":{"x":3,"y":0}})"))));
  EXPECT_EQ(f.entries()[3], "#33 c3 1");
  // Sending 3 to the tray frees x 1, so 4 can move there below without a swap.
  EXPECT_TRUE(opOk(f.run(parse(R"({"op":"placePaletteColor","index":3})"))));
  EXPECT_EQ(f.entries()[3], "#33 c3 tray");
  EXPECT_TRUE(opOk(f.run(parse(R"({"op":"placePaletteColor","index":4,"cell":{"x":1,"y":0}})"))));
  EXPECT_EQ(f.entries()[4], "#44 c4 1");
  // Reverse sort of 4 (x 1), 5 (x 5), 6 (x 6): the cells are handed out backwards.
  EXPECT_TRUE(
      opOk(f.run(parse(R"({"op":"sortPaletteColors","indices":[6,4,5,3],"by":"reverse"})"))));
  // Colour 3 is in the tray and takes no part. 4, 5 and 6 hold x 1, 5 and 6, and reversed they get
  // 6, 5 and 1, although the op lists them in another order.
  EXPECT_EQ(f.entries()[4], "#44 c4 6");
  EXPECT_EQ(f.entries()[6], "#66 c6 1");
  // The rightmost colour sits at x 8, so 9 columns is the smallest width that leaves no colour
  // beyond the grid.
  EXPECT_TRUE(opOk(f.run(parse(R"({"op":"setPaletteGridCols","cols":9})"))));
  EXPECT_EQ(f.doc().palette.gridCols, 9);
  EXPECT_EQ(f.editor->undoDepth(), 0u);
}

TEST(PaletteOps, VariantsAndTheirColours) {
  PaletteDoc f({2, 2, 3});
  const auto night = f.run(parse(R"({"op":"addVariant","name":" Night "})"));
  const std::string id = night.at("variantId");
  EXPECT_EQ(id.rfind("variant-", 0), 0u);
  const auto set = [&](const char* rest) {
    return f.run(
        parse((std::string(R"({"op":"setVariantColor","variantId":")") + id + "\"," + rest + "}")
                  .c_str()));
  };
  EXPECT_EQ(set(R"("index":2,"color":"#010101")"),
            (Json{{"ok", true}, {"changed", 2}, {"variantId", id}, {"index", 2}}));
  EXPECT_EQ(f.editor->undoName(), "setVariants");
  const auto depth = f.editor->undoDepth();
  // Writing the same override again and clearing a slot that has none both succeed, change nothing
  // and add no step.
  EXPECT_EQ(set(R"("index":2,"color":"#010101")")["changed"], 0);
  EXPECT_EQ(set(R"("index":4,"color":null)")["changed"], 0);
  EXPECT_EQ(f.editor->undoDepth(), depth);
  EXPECT_EQ(set(R"("index":3,"color":"#333333")")["changed"], 1);  // the base colour, stored
  EXPECT_EQ((*f.doc().palette.variants)[0].colors[3], packColor(0x33, 0x33, 0x33));
  EXPECT_EQ(set(R"("index":2,"color":null)")["changed"], 2);
  EXPECT_FALSE((*f.doc().palette.variants)[0].colors[2]);

  // A copy, a reorder and a rename; deleting the active variant leaves the base colours.
  const std::string copy =
      f.run(parse(
                (std::string(R"({"op":"addVariant","name":"Dusk","from":")") + id + "\"}").c_str()))
          .at("variantId");
  EXPECT_EQ((*f.doc().palette.variants)[1].colors[3], packColor(0x33, 0x33, 0x33));
  EXPECT_TRUE(
      opOk(f.run({{"op", "setVariant"}, {"variantId", copy}, {"name", "Eve"}, {"order", 0}})));
  EXPECT_EQ((*f.doc().palette.variants)[0].name, "Eve");
  // Made active directly, so that the deletion also has to clear the id; a leftover id would name
  // no variant.
  f.doc().palette.activeVariantId = copy;
  EXPECT_TRUE(opOk(f.run({{"op", "deleteVariant"}, {"variantId", copy}})));
  EXPECT_FALSE(f.doc().palette.activeVariantId);
  EXPECT_EQ(f.doc().palette.variants->size(), 1u);

  // Shifts: all zero records nothing (after the target is checked); a lightness shift of the
  // ramp's slots writes both and counts their pixels.
  const auto steps = f.editor->undoDepth();
  // None of dh, ds and dl is given, which counts as a zero shift.
  EXPECT_EQ(f.run({{"op", "shiftVariantColors"}, {"variantId", id}}),
            (Json{{"ok", true}, {"changed", 0}, {"variantId", id}}));
  EXPECT_EQ(f.editor->undoDepth(), steps);
  // At this point slot 2 inherits its colour and slot 3 has an override, so the shift starts from
  // a base colour in one and an override in the other. The pixels 2, 2 and 3 give the count of 3.
  f.doc().ramps = {Ramp{"r", "r", {2, 3}}};
  EXPECT_EQ(f.run({{"op", "shiftVariantColors"},
                   {"variantId", id},
                   {"target", {{"rampId", "r"}}},
                   {"dl", -10}})["changed"],
            3);
  // A reference into the first variant: it must not be used after the loop below, as adding
  // variants can move them in memory.
  const auto& colors = (*f.doc().palette.variants)[0].colors;
  EXPECT_TRUE(colors[2] && *colors[2] != packColor(0x22, 0x22, 0x22));
  // The size is tested first because an override list may be shorter than the palette.
  EXPECT_FALSE(colors.size() > 4 && colors[4]);  // not in the target: still inherits
  // One variant exists, so 15 of the 18 adds reach the limit of 16 and the last three are refused;
  // their results are ignored.
  for (int i = 0; i < 18; ++i) {
    f.run({{"op", "addVariant"}, {"name", "v" + std::to_string(i)}});
  }
  EXPECT_EQ(f.run(parse(R"({"op":"addVariant","name":"one more"})"))["error"],
            "palette variant limit reached (16)");
}

TEST(PaletteOps, RampsAndCycles) {
  PaletteDoc f({});
  const std::string id =
      f.run(parse(R"({"op":"addRamp","name":" fire ","indices":[3,1,2]})")).at("rampId");
  EXPECT_EQ(f.doc().ramps[0], (Ramp{id, "fire", {3, 1, 2}, std::nullopt}));
  EXPECT_TRUE(
      opOk(f.run({{"op", "setRamp"}, {"rampId", id}, {"name", "fire"}, {"indices", {4, 5}}})));
  EXPECT_EQ(f.doc().ramps[0].indices, (std::vector<int>{4, 5}));
  EXPECT_TRUE(opOk(f.run({{"op", "setRampCycle"}, {"rampId", id}, {"cycle", {{"stepMs", 100}}}})));
  // Direction and enabled were left out of the op, so they default to forward and true.
  EXPECT_EQ(f.doc().ramps[0].cycle, (RampCycle{100, "forward", true}));
  EXPECT_TRUE(
      opOk(f.run({{"op", "setRampCycle"},
                  {"rampId", id},
                  {"cycle", {{"stepMs", 60000}, {"direction", "pingpong"}, {"enabled", false}}}})));
  EXPECT_EQ(f.doc().ramps[0].cycle, (RampCycle{60000, "pingpong", false}));
  // A null cycle removes the stored one, while an op without the member is refused.
  EXPECT_TRUE(opOk(f.run({{"op", "setRampCycle"}, {"rampId", id}, {"cycle", nullptr}})));
  EXPECT_FALSE(f.doc().ramps[0].cycle);
  EXPECT_TRUE(opOk(f.run({{"op", "deleteRamp"}, {"rampId", id}})));
  EXPECT_TRUE(f.doc().ramps.empty());
  EXPECT_EQ(f.editor->undoDepth(), 0u);
}

// The palette's lists on one line: the colour count, the names, the variants with their
// overrides and the ramps with their indices.
std::string listsOf(const Document& doc) {
  std::string out = "colors " + std::to_string(doc.palette.colors.size()) + "; names";
  for (const auto& name : namesOf(doc.palette)) out += " " + name.value_or("-");
  out += "; variants";
  for (const auto& variant : variantsOf(doc.palette)) {
    out += " " + variant.name;
    for (std::size_t i = 0; i < variant.colors.size(); ++i) {
      if (variant.colors[i])
        out += ":" + std::to_string(i) + "=" + formatHexColor(*variant.colors[i]);
    }
  }
  out += "; ramps";
  for (const auto& ramp : doc.ramps) {
    out += " " + ramp.name + "[";
    for (std::size_t i = 0; i < ramp.indices.size(); ++i) {
      out += (i ? "," : "") + std::to_string(ramp.indices[i]);
    }
    out += "]";
  }
  return out;
}

// A step that rewrites the variants, the ramps or the palette's lists takes back (and
// redoes) only what it changed itself: variants and ramps made, renamed or moved in place
// after it, and the names of slots it did not touch, stay as they are.
TEST(PaletteOps, UndoAndRedoLeaveTheInPlaceEditsMadeSince) {
  const std::string names = "colors 9; names - c1 c2 c3 c4 c5 c6 c7 c8; ";
  // The count in later splits the ops: those before it end with the recorded step to undo and
  // redo, and the last ones are in-place edits. In the third case removing 3 cuts warm to {1, 2}
  // and drops cool; the undo brings back the indices of both, while warm keeps its later name hot
  // and late stays. In the last case the undo takes out slot 10 with the name "renamed", so the
  // redo brings back the imported "y".
  struct Case {
    const char* ops;
    std::size_t later;  // the last ops, made in place after the recorded step
    std::string afterUndo, afterRedo;
  } cases[] = {
      {R"([{"op":"addVariant","name":"night"},
           {"op":"setVariantColor","variantId":"$0.variantId","index":1,"color":"#112233"},
           {"op":"addVariant","name":"a"},{"op":"addVariant","name":"b"},
           {"op":"addVariant","name":"c"}])",
       3, names + "variants night a b c; ramps", names + "variants night:1=#112233 a b c; ramps"},
      {R"([{"op":"addVariant","name":"night"},{"op":"addVariant","name":"day"},
           {"op":"setVariantColor","variantId":"$0.variantId","index":1,"color":"#112233"},
           {"op":"setVariant","variantId":"$1.variantId","order":0},
           {"op":"setVariant","variantId":"$0.variantId","name":"dawn"}])",
       2, names + "variants day dawn; ramps", names + "variants day dawn:1=#112233; ramps"},
      {R"([{"op":"addRamp","name":"warm","indices":[1,2,3]},
           {"op":"addRamp","name":"cool","indices":[3,4]},
           {"op":"removePaletteColor","index":3},
           {"op":"addRamp","name":"late","indices":[1,2]},
           {"op":"setRamp","rampId":"$0.rampId","name":"hot"}])",
       2, names + "variants; ramps hot[1,2,3] cool[3,4] late[1,2]",
       "colors 8; names - c1 c2 c4 c5 c6 c7 c8; variants; ramps hot[1,2] late[1,2]"},
      {R"([{"op":"addVariant","name":"night"},
           {"op":"setVariantColor","variantId":"$0.variantId","index":2,"color":"#112233"},
           {"op":"removePaletteColor","index":1},
           {"op":"addVariant","name":"late"},
           {"op":"setVariant","variantId":"$0.variantId","name":"dusk"}])",
       2, names + "variants dusk:2=#112233 late; ramps",
       "colors 8; names - c2 c3 c4 c5 c6 c7 c8; variants dusk:1=#112233 late; ramps"},
      {R"([{"op":"importPalette","colors":["#010203","#040506"],"names":["x","y"]},
           {"op":"setPaletteColorName","index":1,"name":"first"},
           {"op":"setPaletteColorName","index":10,"name":"renamed"}])",
       2, "colors 9; names - first c2 c3 c4 c5 c6 c7 c8; variants; ramps",
       "colors 11; names - first c2 c3 c4 c5 c6 c7 c8 x y; variants; ramps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ops);
    PaletteDoc f({});
    EXPECT_EQ(test::undoRedoAfterInPlace(*f.editor, c.ops, c.later, listsOf),
              std::make_pair(c.afterUndo, c.afterRedo));
  }
}

// The colours the palette's lists point at, by the name of the slot: each ramp's entries and
// each variant's overrides.
std::string pointedAt(const Document& doc) {
  // Indices shift when slots are renumbered, while a name travels with its colour, so names show
  // whether a list still points at the same colour.
  const auto names = namesOf(doc.palette);
  // A slot without a name, or past the end of the names, is shown as its number.
  const auto slot = [&](std::size_t i) {
    return i < names.size() && names[i] ? *names[i] : "#" + std::to_string(i);
  };
  std::string out = "variants";
  for (const auto& variant : variantsOf(doc.palette)) {
    out += " " + variant.name;
    for (std::size_t i = 0; i < variant.colors.size(); ++i) {
      if (variant.colors[i]) out += ":" + slot(i) + "=" + formatHexColor(*variant.colors[i]);
    }
  }
  out += "; ramps";
  for (const auto& ramp : doc.ramps) {
    out += " " + ramp.name + "[";
    for (std::size_t i = 0; i < ramp.indices.size(); ++i) {
      out += (i ? "," : "") + slot(static_cast<std::size_t>(ramp.indices[i]));
    }
    out += "]";
  }
  return out;
}

// Removing or moving a colour renumbers the slots: variants and ramps made or edited in place
// after it, in the new numbering, point at the same colours after its undo and its redo, and
// a slot renamed since keeps its new name on its colour.
TEST(PaletteOps, RenumberedSlotsKeepWhatLaterEditsPointAt) {
  // Ops 0 and 1, with a closing comma so that more ops can follow; a ramp added right after them
  // is op 2, hence "$2.rampId".
  const char* night = R"({"op":"addVariant","name":"night"},
      {"op":"setVariantColor","variantId":"$0.variantId","index":5,"color":"#112233"},)";
  // In the first case removing 2 puts c4 at 3, c5 at 4 and c8 at 7, so late, made as {3, 4, 7},
  // must be {4, 5, 8} after the undo. In the second, c1 moves to 8 and the others go down by one,
  // so {1, 8} means c2 and c1. The two texts of a case are equal, since neither undo nor redo may
  // change which colours are meant.
  struct Case {
    std::string ops;
    std::size_t later;
    std::string afterUndo, afterRedo;
  } cases[] = {
      {std::string("[") + night + R"({"op":"addRamp","name":"warm","indices":[1,6,7]},
           {"op":"removePaletteColor","index":2},
           {"op":"addVariant","name":"copy","from":"$0.variantId"},
           {"op":"addRamp","name":"late","indices":[3,4,7]},
           {"op":"setRamp","rampId":"$2.rampId","indices":[5,1]}])",
       3, "variants night:c5=#112233 copy:c5=#112233; ramps warm[c6,c1] late[c4,c5,c8]",
       "variants night:c5=#112233 copy:c5=#112233; ramps warm[c6,c1] late[c4,c5,c8]"},
      {std::string("[") + night + R"({"op":"addRamp","name":"warm","indices":[1,2]},
           {"op":"movePaletteColor","from":1,"to":8},
           {"op":"addVariant","name":"copy","from":"$0.variantId"},
           {"op":"addRamp","name":"late","indices":[1,8]},
           {"op":"setRamp","rampId":"$2.rampId","indices":[7,8,1]},
           {"op":"setPaletteColorName","index":4,"name":"renamed"}])",
       4, "variants night:renamed=#112233 copy:renamed=#112233; ramps warm[c8,c1,c2] late[c2,c1]",
       "variants night:renamed=#112233 copy:renamed=#112233; ramps warm[c8,c1,c2] late[c2,c1]"},
      {std::string("[") + night + R"({"op":"removePaletteColor","index":2},
           {"op":"addRamp","name":"late","indices":[5,7]},
           {"op":"setPaletteColorName","index":5,"name":"renamed"}])",
       2, "variants night:c5=#112233; ramps late[renamed,c8]",
       "variants night:c5=#112233; ramps late[renamed,c8]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ops);
    PaletteDoc f({});
    EXPECT_EQ(test::undoRedoAfterInPlace(*f.editor, c.ops.c_str(), c.later, pointedAt),
              std::make_pair(c.afterUndo, c.afterRedo));
  }
}

}  // namespace
}  // namespace zek
