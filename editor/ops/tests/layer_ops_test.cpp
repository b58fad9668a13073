/*
 * Runs layer ops written as JSON against a small in-memory document and checks the answer, the
 * order of the layer list, the pixels, and what undo and redo give back. A LayerEditor owns the
 * DocumentEditor, and its run() hands the parsed op to applyOp. The list is flat and bottom first,
 * with a group followed directly by its subtree, so the expected strings show order and nesting
 * together. State set through doc() bypasses the history and must be in place before the op that
 * relies on it. Ids made by ops are read from the answer or looked up by name.
 */
#include <gtest/gtest.h>

#include "core/history/span_commands.hpp"
#include "core/util/json.hpp"
#include "core/util/json_number.hpp"
#include "layer_fixture.hpp"
#include "op_fixture.hpp"

namespace zek {
namespace {

using test::LayerEditor;
using test::layerNamed;
using test::pixelAt;
using test::treeOf;

// Each refusal answers its message and leaves the document and its revision alone.
TEST(LayerOps, RefusalsAnswerTheirMessage) {
  // Several rows also fix which check answers. A missing id given twice to mergeLayers reports the
  // duplicate, not the unknown layer. A numeric layerId is reported as an unknown layer, not as a
  // wrong type. 3e9 is whole, so it passes the integer check that stops 1.5 and fails on its range
  // instead. The lower case label is refused although "#E5484D" is accepted further down. The
  // outline colour range 1..4 comes from the fixture's five palette entries, with index 0 left
  // out.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"op":"addLayer","parentId":"nope"})", "unknown parent: nope"},
      {R"({"op":"addLayer","parentId":"A"})", "parent is not a group: A"},
      {R"({"op":"addLayer","kind":"terrain"})",
       "addLayer kind:'terrain' needs terrain: {tile, baseLayerId, baseX, baseY}"},
      {R"({"op":"addLayer","kind":"group","terrain":{"tile":8,"baseLayerId":"A","baseX":0,"baseY":0}})",
       "terrain is only for kind:'terrain' layers (got kind:'group')"},
      {R"({"op":"addLayer","terrain":{"tile":8,"baseLayerId":"A","baseX":0,"baseY":0}})",
       "terrain is only for kind:'terrain' layers (got kind:'image')"},
      {R"({"op":"addLayer","kind":"terrain","terrain":{"tile":"8","baseLayerId":"A","baseX":0,"baseY":0}})",
       "the tile size must be an integer >= 4px (got \"8\")"},
      {R"({"op":"addLayer","kind":"terrain","terrain":{"baseLayerId":"A","baseX":0,"baseY":0}})",
       "the tile size must be an integer >= 4px (got undefined)"},
      {R"({"op":"addLayer","kind":"terrain","terrain":{"tile":8,"baseLayerId":"A","baseX":1.5,"baseY":0}})",
       "the base position must be integers (got 1.5, 0)"},
      {R"({"op":"addLayer","kind":"terrain","terrain":{"tile":8,"baseLayerId":"G","baseX":0,"baseY":0}})",
       "the base layer must be an image layer: Folder"},
      {R"({"op":"addLayer","kind":"terrain","terrain":{"tile":8,"baseLayerId":"A","baseX":3e9,"baseY":0}})",
       "the base position is out of range (got 3000000000, 0)"},
      {R"({"op":"addLayer","name":7})",
       "invalid parameter 'name' for op 'addLayer': expected a string"},
      {R"({"op":"addLayer","kind":null})",
       "invalid parameter 'kind' for op 'addLayer': expected a string"},
      {R"({"op":"duplicateLayer","layerId":"nope"})", "unknown layer: nope"},
      {R"({"op":"deleteLayer","layerId":5})", "unknown layer: 5"},
      {R"({"op":"moveLayer","layerId":"A","parentId":"B","to":0})", "parent is not a group: B"},
      {R"({"op":"moveLayer","layerId":"A","parentId":"Z","to":0})", "unknown parent: Z"},
      {R"({"op":"moveLayer","layerId":"G","parentId":"G","to":0})",
       "cannot move a layer into itself"},
      {R"({"op":"setLayerClipped","layerId":"A","clipped":true})",
       "no layer below to clip to: Ink"},
      {R"({"op":"setLayerClipped","layerId":"C","clipped":true})",
       "no layer below to clip to: Inside"},
      {R"({"op":"setLayerClipped","layerId":"B","clipped":"yes"})",
       "invalid parameter 'clipped' for op 'setLayerClipped': expected a boolean"},
      {R"({"op":"setLayerOutline","layerId":"A","outline":{"color":5}})",
       "invalid outline: color must be 1..4, width 1..8, shape one of "
       "square|circle|horizontal|vertical, place one of outside|inside|both"},
      {R"({"op":"setLayerOutline","layerId":"A","outline":{"width":"2"}})",
       "invalid outline: color must be 1..4, width 1..8, shape one of "
       "square|circle|horizontal|vertical, place one of outside|inside|both"},
      {R"({"op":"setLayerOutline","layerId":"A","outline":{"shape":"star"}})",
       "invalid outline: color must be 1..4, width 1..8, shape one of "
       "square|circle|horizontal|vertical, place one of outside|inside|both"},
      {R"({"op":"setLayerOutline","layerId":"A","outline":3})",
       "invalid parameter 'outline' for op 'setLayerOutline': expected an object or null"},
      {R"({"op":"groupLayers","layerIds":[]})", "no layers to group"},
      {R"({"op":"groupLayers"})", "no layers to group"},
      {R"({"op":"groupLayers","layerIds":"A"})",
       "invalid parameter 'layerIds' for op 'groupLayers': expected a list of layer ids"},
      {R"({"op":"groupLayers","layerIds":["A","nope"]})", "unknown layer in selection"},
      {R"({"op":"groupLayers","layerIds":["A","C"]})", "can only group layers at the same level"},
      {R"({"op":"ungroupLayers","groupId":"A"})", "not a group: A"},
      {R"({"op":"ungroupLayers","groupId":"nope"})", "unknown layer: nope"},
      {R"({"op":"mergeLayers","layerIds":[]})", "no layers to merge"},
      {R"({"op":"mergeLayers","layerIds":["A","nope","nope"]})", "duplicate layer in selection"},
      {R"({"op":"mergeLayers","layerIds":["A","nope"]})", "unknown layer: nope"},
      {R"({"op":"mergeLayers","layerIds":["A","C"]})", "can only merge layers at the same level"},
      {R"({"op":"mergeLayers","layerIds":["A"]})",
       "select two or more layers (or one group) to merge"},
      {R"({"op":"setLayerVisible","layerId":"A","visible":1})",
       "invalid parameter 'visible' for op 'setLayerVisible': expected a boolean"},
      {R"({"op":"setLayerLocked","layerId":"A"})",
       "invalid parameter 'locked' for op 'setLayerLocked': expected a boolean"},
      {R"({"op":"setLayerOpacity","layerId":"A","opacity":"0.5"})",
       "invalid parameter 'opacity' for op 'setLayerOpacity': expected a number"},
      {R"({"op":"renameLayer","layerId":"A","name":null})",
       "invalid parameter 'name' for op 'renameLayer': expected a string"},
      {R"({"op":"setLayerLabel","layerId":"A","label":"#e5484d"})",
       "label not in the fixed set: #e5484d"},
      {R"({"op":"setLayerCollapsed","groupId":"A","collapsed":true})", "not a group: A"},
  };
  // Rows get an editor of their own, so a row that changed something by mistake can't disturb the
  // next.
  for (const auto& [op, message] : cases) {
    LayerEditor e;
    // The text of the saved file stands for the whole document, so a change in a part the row
    // doesn't mention still shows.
    const std::string before = test::fileText(e.doc());
    OpResult result = e.run(op);
    // An op that wrongly succeeds has no error to read; the empty default then makes this a plain
    // mismatch with the expected message.
    EXPECT_EQ(result.value("error", ""), message) << op;
    EXPECT_EQ(test::fileText(e.doc()), before) << op;
    // Undo depth would not be enough here: in-place edits record no step but do raise the
    // revision, so a count still at 0 rules them out too.
    EXPECT_EQ(e.editor->revision(), 0u) << op;
  }
}

// The additions pile up in one document, so each expected order and default name builds on the
// ones before it.
TEST(AddLayer, PlacesNamesAndKinds) {
  LayerEditor e;
  OpResult inGroup = e.run(R"({"op":"addLayer","parentId":"G"})");
  ASSERT_TRUE(opOk(inGroup)) << inGroup.dump();
  // The id is made by the op and can't be written into the expected strings, so it is kept and
  // spliced into them.
  const std::string child = inGroup["layerId"];
  // Comparing the whole answer also catches extra keys; changed is 0 because an empty layer draws
  // no pixel.
  EXPECT_EQ(inGroup, (Json{{"ok", true}, {"changed", 0}, {"layerId", child}}));
  EXPECT_EQ(e.editor->undoName(), "addLayer");
  EXPECT_EQ(treeOf(e.doc()), "A B G C/G " + child + "/G");  // above the group's children
  // The number in a default name follows the length of the whole list, not a count per kind: four
  // fixture layers make this one 5, the group below 6, and the terrain layer 8 after an explicitly
  // named seventh.
  EXPECT_EQ(findLayer(e.doc(), child)->name, "Layer 5");

  // Without a parent the layer tops the root, even above a group that is topmost.
  const std::string group = e.run(R"({"op":"addLayer","kind":"group"})")["layerId"];
  // An unknown kind string falls back to an image layer, whereas a kind that is not a string is
  // refused. The empty name counts as given, so no default replaces it.
  const std::string root = e.run(R"({"op":"addLayer","kind":"sprite","name":""})")["layerId"];
  EXPECT_EQ(treeOf(e.doc()), "A B G C/G " + child + "/G " + group + " " + root);
  EXPECT_EQ(findLayer(e.doc(), group)->name, "Group 6");
  EXPECT_EQ(findLayer(e.doc(), root)->name, "");
  EXPECT_EQ(findLayer(e.doc(), root)->kind, LayerKind::Image);

  // A terrain layer whose block lies off the canvas is made all the same; tile 6 is even.
  OpResult terrain = e.run(
      R"({"op":"addLayer","kind":"terrain","terrain":{"tile":6,"baseLayerId":"A","baseX":40,"baseY":0,"x":1}})");
  // Base x 40 is beyond the 8 pixel wide canvas. The op must still succeed, unlike the out of
  // range position among the refusals.
  ASSERT_TRUE(opOk(terrain)) << terrain.dump();
  // This points into the layer list, so it may be used only until the undo below removes the
  // layer; after that the lookup goes by id again.
  const Layer* t = findLayer(e.doc(), terrain["layerId"]);
  EXPECT_EQ(t->name, "Terrain 8");
  // The stray "x" key in the terrain object is ignored, and the four known settings are stored as
  // given.
  EXPECT_EQ(t->terrain, (TerrainSettings{6, "A", 40, 0}));
  EXPECT_TRUE(getCel(e.doc(), t->id, "F1") == nullptr);
  ASSERT_TRUE(e.editor->undo());
  EXPECT_EQ(findLayer(e.doc(), terrain["layerId"]), nullptr);
}

// The copy must be independent of its source yet keep the source's inner structure: new ids,
// parents pointing at the copied group, and frames that were linked still linked to each other.
TEST(DuplicateLayer, CopiesASubtreeWithItsOwnLinks) {
  LayerEditor e;
  // C gets a span so that the count at the end can tell whether duplicating the group brought a
  // second one.
  e.doc().tweens.push_back(TweenSpan{.id = "t1",
                                     .layerId = "C",
                                     .fromFrameId = "F1",
                                     .toFrameId = "F2",
                                     .motion = TweenPath{{{0, 0}, {1, 1}}}});
  OpResult result = e.run(R"({"op":"duplicateLayer","layerId":"G"})");
  ASSERT_TRUE(opOk(result)) << result.dump();
  // The recorded step is named after adding layers, not after the op, so code that looks for
  // "duplicateLayer" in the history won't find it.
  EXPECT_EQ(e.editor->undoName(), "addLayers");
  const Document& doc = e.doc();
  ASSERT_EQ(doc.layers.size(), 6u);
  // The copy goes above the source's whole subtree: G is at 2 and its child C at 3, so the new
  // group lands at 4 and its child at 5.
  const Layer& group = doc.layers[4];
  const Layer& inner = doc.layers[5];
  EXPECT_EQ(group.id, result["layerId"]);
  // Only the top of the copied subtree gets the " copy" suffix; layers inside it keep their names.
  EXPECT_EQ(group.name, "Folder copy");
  EXPECT_EQ(inner.name, "Inside");
  EXPECT_EQ(inner.parentId, group.id);
  EXPECT_EQ(treeOf(doc), "A B G C/G " + group.id + " " + inner.id + "/" + group.id);
  const Cel* f1 = getCel(doc, inner.id, "F1");
  const Cel* f2 = getCel(doc, inner.id, "F2");
  ASSERT_TRUE(f1 && f2);
  // In the fixture C shows one image, iC, in both frames. The two copied cels must again share one
  // image id and one buffer, since a link means that both agree.
  EXPECT_EQ(f1->imageId, f2->imageId);
  EXPECT_EQ(f1->pixels, f2->pixels);
  EXPECT_NE(f1->imageId, "iC");
  // The buffers are compared by address here and by content on the next line: equal pixels in
  // separate storage. With a shared buffer, drawing on the copy would also change C.
  EXPECT_NE(f1->pixels, getCel(doc, "C", "F1")->pixels);
  EXPECT_EQ(*f1->pixels, *getCel(doc, "C", "F1")->pixels);
  EXPECT_EQ(doc.tweens.size(), 1u);  // spans are not copied

  // A has no children, so the slot above its subtree is simply index 1. A given name is used as it
  // stands, without a suffix.
  ASSERT_TRUE(opOk(e.run(R"({"op":"duplicateLayer","layerId":"A","name":"Twin"})")));
  EXPECT_EQ(e.doc().layers[1].name, "Twin");  // right above the source
  // A's second frame holds colour 2 at pixel 1, which shows that a frame other than the first was
  // copied as well.
  EXPECT_EQ(pixelAt(e.doc(), e.doc().layers[1].id, "F2", 1), 2);
}

TEST(DeleteLayer, SubtreesCelsAndSpansGoAndComeBack) {
  {
    Document one = test::layerTreeDoc();
    // The list is cut down to A alone, so deleting it would leave no layer at all.
    one.layers.resize(1);
    LayerEditor e(std::move(one));
    EXPECT_EQ(e.run(R"({"op":"deleteLayer","layerId":"A"})")["error"],
              "cannot delete the last image layer");
  }
  {
    Document lone = test::layerTreeDoc();
    // Here a group remains after the delete, and the op is accepted even though A is the only
    // image layer.
    lone.layers = {Layer{.id = "A", .name = "Ink"},
                   Layer{.id = "G", .name = "Folder", .kind = LayerKind::Group}};
    LayerEditor e(std::move(lone));
    ASSERT_TRUE(opOk(e.run(R"({"op":"deleteLayer","layerId":"A"})")));
    EXPECT_EQ(treeOf(e.doc()), "G");
  }
  LayerEditor e;
  // The spans on C stand on both sides of the one on A, so the delete removes entries that are not
  // neighbours and undo has to put them back at their old places. The third runs from the later
  // frame to the earlier one and goes just the same.
  e.doc().tweens = {TweenSpan{.id = "t1",
                              .layerId = "C",
                              .fromFrameId = "F1",
                              .toFrameId = "F2",
                              .motion = TweenPath{{{0, 0}, {1, 1}}}},
                    TweenSpan{.id = "t2",
                              .layerId = "A",
                              .fromFrameId = "F1",
                              .toFrameId = "F2",
                              .motion = TweenPath{{{0, 0}, {2, 2}}}},
                    TweenSpan{.id = "t3",
                              .layerId = "C",
                              .fromFrameId = "F2",
                              .toFrameId = "F1",
                              .motion = TweenPath{{{0, 0}, {3, 3}}}}};
  // Appending D keeps the list valid because G's block is the last one; G, C and D are now one run
  // that has to leave together.
  e.doc().layers.push_back(Layer{.id = "D", .name = "Deep", .parentId = "G"});
  // Taken after the direct edits above, so that it includes the three spans and D. The vectors
  // compared with it later must match in order as well as content.
  const Document before = cloneDocument(e.doc());
  ASSERT_TRUE(opOk(e.run(R"({"op":"deleteLayer","layerId":"G"})")));
  EXPECT_EQ(e.editor->undoName(), "deleteLayer");
  EXPECT_EQ(treeOf(e.doc()), "A B");
  EXPECT_EQ(getCel(e.doc(), "C", "F1"), nullptr);
  ASSERT_EQ(e.doc().tweens.size(), 1u);
  EXPECT_EQ(e.doc().tweens[0].id, "t2");
  ASSERT_TRUE(e.editor->undo());
  EXPECT_EQ(e.doc().layers, before.layers);
  EXPECT_EQ(e.doc().tweens, before.tweens);
  // Comparing addresses shows that undo restored the link between C's frames, not two separate
  // buffers with equal pixels.
  EXPECT_EQ(getCel(e.doc(), "C", "F2")->pixels, getCel(e.doc(), "C", "F1")->pixels);
  // Deleting a single layer from the middle closes the gap and leaves the block of G behind it
  // whole.
  ASSERT_TRUE(opOk(e.run(R"({"op":"deleteLayer","layerId":"B"})")));
  EXPECT_EQ(e.editor->undoName(), "deleteLayer");
  EXPECT_EQ(treeOf(e.doc()), "A G C/G D/G");
}

// The position counts the new siblings with the moved layer taken out, and a slot above a group
// means above its whole subtree. It is cut to a whole number and held within the range. Moving A
// to 99 leaves siblings B and G, so it ends at 2, after C. 1.9 becomes 1, -3 becomes 0, and a
// missing position means the bottom.
TEST(MoveLayer, PositionsAmongTheNewSiblings) {
  struct Case {
    const char* op;
    const char* tree;
  } cases[] = {
      {R"({"op":"moveLayer","layerId":"A","to":99})", "B G C/G A"},
      {R"({"op":"moveLayer","layerId":"G","parentId":null,"to":0})", "G C/G A B"},
      {R"({"op":"moveLayer","layerId":"A","parentId":"G","to":0})", "B G A/G C/G"},
      {R"({"op":"moveLayer","layerId":"A","parentId":"G","to":1.9})", "B G C/G A/G"},
      {R"({"op":"moveLayer","layerId":"C","parentId":null,"to":-3})", "C A B G"},
      {R"({"op":"moveLayer","layerId":"B"})", "B A G C/G"},
      {R"({"op":"moveLayer","layerId":"C","parentId":null,"to":1})", "A C B G"},
      {R"({"op":"moveLayer","layerId":"G","to":1})", "A G C/G B"},
      {R"({"op":"moveLayer","layerId":"B","parentId":"G","to":5})", "A G C/G B/G"},
  };
  // Redo is checked as well as undo, because a moved group has to travel with its children in both
  // directions.
  for (const Case& c : cases) {
    LayerEditor e;
    const std::string before = treeOf(e.doc());
    ASSERT_TRUE(opOk(e.run(c.op))) << c.op;
    EXPECT_EQ(treeOf(e.doc()), c.tree) << c.op;
    EXPECT_EQ(e.editor->undoName(), "moveLayer");
    ASSERT_TRUE(e.editor->undo());
    EXPECT_EQ(treeOf(e.doc()), before) << c.op;
    ASSERT_TRUE(e.editor->redo());
    EXPECT_EQ(treeOf(e.doc()), c.tree) << c.op;
  }
  // A `to` that is not a number is refused, not read as the bottom.
  EXPECT_EQ(LayerEditor().run(R"({"op":"moveLayer","layerId":"G","to":"top"})")["error"],
            "invalid parameter 'to' for op 'moveLayer': expected a number");
  // Moving a group into itself is among the refusals above; here the target is a group inside it,
  // which would equally cut the subtree off from the root.
  LayerEditor e;
  ASSERT_TRUE(opOk(e.run(R"({"op":"addLayer","kind":"group","name":"Inner","parentId":"G"})")));
  const std::string inner = layerNamed(e.doc(), "Inner")->id;
  EXPECT_EQ(
      e.run(Json{{"op", "moveLayer"}, {"layerId", "G"}, {"parentId", inner}, {"to", 0}})["error"],
      "cannot move a layer into itself");
}

// Naming D twice counts once, and the order of the request doesn't matter: members keep their list
// order.
TEST(GroupLayers, TheGroupTakesTheLowestSlot) {
  Document doc = test::layerTreeDoc();
  doc.layers = {Layer{.id = "A", .name = "A"}, Layer{.id = "B", .name = "B"},
                Layer{.id = "C", .name = "C"}, Layer{.id = "D", .name = "D"}};
  LayerEditor e(std::move(doc));
  OpResult result = e.run(R"({"op":"groupLayers","layerIds":["D","A","D"]})");
  ASSERT_TRUE(opOk(result)) << result.dump();
  const std::string g = result["layerId"];
  // A is the lowest member, at index 0, so the group goes there. D comes down to join A, and B and
  // C move up behind the group.
  EXPECT_EQ(treeOf(e.doc()), g + " A/" + g + " D/" + g + " B C");
  EXPECT_EQ(e.editor->undoName(), "groupLayers");
  const Layer& group = e.doc().layers[0];
  EXPECT_EQ(group.name, "Group");
  EXPECT_EQ(group.kind, LayerKind::Group);

  // Inside a group the new group keeps the members' parent; ungrouping puts them back.
  ASSERT_TRUE(opOk(e.run(Json{{"op", "groupLayers"}, {"layerIds", {"D"}}, {"name", "In"}})));
  // D alone is grouped inside the first group, so the new group takes D's slot and D's old parent,
  // and only D gets a new parent.
  const std::string in = layerNamed(e.doc(), "In")->id;
  EXPECT_EQ(treeOf(e.doc()), g + " A/" + g + " " + in + "/" + g + " D/" + in + " B C");
  e.doc().layers[0].visible = false;  // the outer group's own flags leave with it
  ASSERT_TRUE(opOk(e.run(Json{{"op", "ungroupLayers"}, {"groupId", g}})));
  EXPECT_EQ(e.editor->undoName(), "ungroupLayers");
  // The children take the removed group's slot and its parent, here the root. Only direct children
  // change parent, so D stays inside the inner group.
  EXPECT_EQ(treeOf(e.doc()), "A " + in + " D/" + in + " B C");
  // Index 0 is now A. The hidden flag belonged to the removed group and is not handed down to its
  // children.
  EXPECT_TRUE(e.doc().layers[0].visible);
}

// Grouping and ungrouping move blocks of the list (a layer and its subtree): chosen children
// apart from each other with others and subtrees between them, inside a group and at the root;
// undo gives the list back as it was and redo the same list again.
TEST(GroupLayers, BlocksMoveAndComeBack) {
  // Bottom first: A, P holding (B, Q holding (R, S), C, D), E; written as id/parent.
  const auto tree = [] {
    // An empty optional as the parent puts the layer at the root. All names are alike because only
    // ids and nesting matter here.
    const auto at = [](std::string id, std::optional<std::string> parent, bool group = false) {
      Layer l{.id = std::move(id), .name = "n", .parentId = std::move(parent)};
      if (group) l.kind = LayerKind::Group;
      return l;
    };
    Document doc = test::layerTreeDoc();
    // Without cels, the file texts compared below differ only through the layer list.
    doc.cels.clear();
    // A parent must be followed at once by its whole subtree, as Q is by R and S; the block moves
    // under test rely on that layout.
    doc.layers = {at("A", {}),  at("P", {}, true), at("B", "P"), at("Q", "P", true), at("R", "Q"),
                  at("S", "Q"), at("C", "P"),      at("D", "P"), at("E", {})};
    return doc;
  };
  struct Case {
    const char* op;
    const char* after;  // "new" is the group the op makes
  };
  // Take the second row. P's children are B, Q, C and D, and Q and D are chosen. The new group
  // takes Q's slot, Q brings R and S along, D is pulled down behind them, and C, which was not
  // chosen, ends up above the group. P's children are then B, the new group and C.
  const Case cases[] = {
      {R"({"op":"groupLayers","layerIds":["C","B"]})", "A P new/P B/new C/new Q/P R/Q S/Q D/P E"},
      {R"({"op":"groupLayers","layerIds":["Q","D"]})", "A P B/P new/P Q/new R/Q S/Q D/new C/P E"},
      {R"({"op":"groupLayers","layerIds":["R"]})", "A P B/P Q/P new/Q R/new S/Q C/P D/P E"},
      {R"({"op":"groupLayers","layerIds":["E","A"]})", "new A/new E/new P B/P Q/P R/Q S/Q C/P D/P"},
      {R"({"op":"groupLayers","layerIds":["P"]})", "A new P/new B/P Q/P R/Q S/Q C/P D/P E"},
      {R"({"op":"ungroupLayers","groupId":"Q"})", "A P B/P R/P S/P C/P D/P E"},
      {R"({"op":"ungroupLayers","groupId":"P"})", "A B Q R/Q S/Q C D E"},
  };
  // Writes the list like treeOf, but with the made group shown as "new", both as a layer and as a
  // parent, so the table can spell out its rows.
  const auto written = [](const Document& doc, const std::string& made) {
    std::string out;
    for (const Layer& l : doc.layers) {
      const auto name = [&](const std::string& id) { return id == made ? "new" : id; };
      out += (out.empty() ? "" : " ") + name(l.id) + (l.parentId ? "/" + name(*l.parentId) : "");
    }
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    LayerEditor e(tree());
    const std::string before = test::fileText(e.doc());
    const OpResult result = e.run(c.op);
    ASSERT_TRUE(opOk(result)) << result.dump();
    // When the answer names no layer, the empty string matches no id in the tree and nothing is
    // renamed in the output.
    const std::string made = result.contains("layerId") ? std::string(result["layerId"]) : "";
    // Taken before the undo and with the real ids, so redo has to bring back the group under the
    // same id and not a freshly made one.
    const std::string after = test::fileText(e.doc());
    EXPECT_EQ(written(e.doc(), made), c.after);
    ASSERT_TRUE(e.editor->undo());
    EXPECT_EQ(test::fileText(e.doc()), before);
    // The text comparison already covers this; the short form shows at once which block is out of
    // place when it fails.
    EXPECT_EQ(treeOf(e.doc()), "A P B/P Q/P R/Q S/Q C/P D/P E");
    ASSERT_TRUE(e.editor->redo());
    EXPECT_EQ(test::fileText(e.doc()), after);
    // Compares addresses, so the lookup by id must reach the very element now in the list after
    // blocks have moved back and forth.
    for (const Layer& l : e.doc().layers) EXPECT_EQ(findLayer(e.doc(), l.id), &l) << l.id;
  }
}

// Merging works on palette indices: the topmost index other than 0 wins and no colours are mixed.
// At pixel 6 A holds 1 and B above it holds 4, so the result is 4, even though that colour is half
// transparent.
TEST(MergeLayers, WhatTheLayersShowBecomesOneLayer) {
  LayerEditor e;
  Document& doc = e.doc();
  // B's translucent pixel over A's keeps only B's index there.
  auto b = blankBuffer(8, 8);
  (*b)[6] = 4;
  doc.cels.set("B:F1", Cel{"B", "F1", "iB", b});
  (*getCel(doc, "A", "F1")->pixels)[6] = 1;
  // The label and the lock are set on B to show which properties the merged layer takes over: it
  // gets B's name and label but is not locked.
  doc.layers[1].label = "#E5484D";
  doc.layers[1].locked = true;
  // A span can't outlive its layer, so this one has to go with A and come back with the undo.
  doc.tweens.push_back(TweenSpan{.id = "t1",
                                 .layerId = "A",
                                 .fromFrameId = "F1",
                                 .toFrameId = "F2",
                                 .motion = TweenPath{{{0, 0}, {1, 1}}}});
  const std::string before = test::fileText(doc);

  // The ids are given top first. Stacking still follows the layer list; taken bottom first from
  // the request, A would cover B and pixel 6 would be 1.
  OpResult result = e.run(R"({"op":"mergeLayers","layerIds":["B","A"]})");
  ASSERT_TRUE(opOk(result)) << result.dump();
  EXPECT_EQ(e.editor->undoName(), "mergeLayers");
  // Refers into the layer list, so it is read only before the undo changes that list.
  const Layer& merged = doc.layers[0];
  EXPECT_EQ(merged.id, result["layerId"]);
  EXPECT_EQ(treeOf(doc), merged.id + " G C/G");
  EXPECT_EQ(merged.name, "Paper");
  EXPECT_EQ(merged.label, "#E5484D");
  EXPECT_FALSE(merged.locked);
  EXPECT_EQ(pixelAt(doc, merged.id, "F1", 0), 1);
  EXPECT_EQ(pixelAt(doc, merged.id, "F1", 6), 4);
  // B has no cel in the second frame, so the pixel comes from A alone.
  EXPECT_EQ(pixelAt(doc, merged.id, "F2", 1), 2);
  EXPECT_TRUE(doc.tweens.empty());
  EXPECT_EQ(getCel(doc, "A", "F1"), nullptr);
  ASSERT_TRUE(e.editor->undo());
  EXPECT_EQ(test::fileText(doc), before);
}

TEST(MergeLayers, HiddenEmptyAndLinkedFrames) {
  {
    // A hidden layer contributes nothing and is gone afterwards.
    LayerEditor e;
    // A holds pixel 0 in the first frame and the only pixels of the second. Hiding it must
    // therefore leave pixel 0 empty and give the second frame no cel at all, not a blank one.
    e.doc().layers[0].visible = false;
    auto b = blankBuffer(8, 8);
    (*b)[5] = 3;
    e.doc().cels.set("B:F1", Cel{"B", "F1", "iB", b});
    OpResult result = e.run(R"({"op":"mergeLayers","layerIds":["A","B"],"name":"Both"})");
    ASSERT_TRUE(opOk(result));
    EXPECT_EQ(treeOf(e.doc()), std::string(result["layerId"]) + " G C/G");
    EXPECT_EQ(e.doc().layers[0].name, "Both");
    EXPECT_EQ(pixelAt(e.doc(), result["layerId"], "F1", 5), 3);
    EXPECT_EQ(pixelAt(e.doc(), result["layerId"], "F1", 0), 0);
    EXPECT_EQ(getCel(e.doc(), result["layerId"], "F2"), nullptr);  // only hidden pixels there
  }
  {
    // One group merges alone: its linked frames share one merged image, and its
    // descendants leave the list.
    LayerEditor e;
    // A single group is a valid selection although a single image layer is refused.
    OpResult result = e.run(R"({"op":"mergeLayers","layerIds":["G"]})");
    ASSERT_TRUE(opOk(result));
    const std::string id = result["layerId"];
    EXPECT_EQ(treeOf(e.doc()), "A B " + id);
    EXPECT_EQ(e.doc().layers[2].kind, LayerKind::Image);
    // Equal addresses mean that both frames use one buffer, not merely equal pixels.
    EXPECT_EQ(getCel(e.doc(), id, "F1")->pixels, getCel(e.doc(), id, "F2")->pixels);
    EXPECT_EQ(pixelAt(e.doc(), id, "F2", 9), 3);
  }
  {
    // A clipped member's look depends on its base: no sharing between frames.
    LayerEditor e;
    Document& doc = e.doc();
    // K is appended behind C inside G, which makes C the base it is clipped to.
    doc.layers.push_back(Layer{.id = "K", .name = "Clip", .parentId = "G", .clipped = true});
    auto k = blankBuffer(8, 8);
    (*k)[9] = 2;
    (*k)[10] = 2;
    doc.cels.set("K:F1", Cel{"K", "F1", "iK", k});
    doc.cels.set("K:F2", Cel{"K", "F2", "iK", k});
    // The second frame gets a cel with its own blank buffer. Clearing pixels in the shared one
    // would have emptied the first frame too.
    doc.cels.set("C:F2", Cel{"C", "F2", "iC2", blankBuffer(8, 8)});
    OpResult result = e.run(R"({"op":"mergeLayers","layerIds":["C","K"]})");
    ASSERT_TRUE(opOk(result));
    const std::string id = result["layerId"];
    // In the first frame C has colour at pixel 9 only, so K's 2 shows there and is cut off at
    // pixel 10. K is the same image in both frames, yet the second must come out empty.
    EXPECT_EQ(pixelAt(doc, id, "F1", 9), 2);
    EXPECT_EQ(pixelAt(doc, id, "F1", 10), 0);   // outside the base
    EXPECT_EQ(getCel(doc, id, "F2"), nullptr);  // the base is empty there
  }
}

TEST(LayerFlags, ChangeInPlaceWithoutAStep) {
  struct Case {
    const char* op;
    bool (*holds)(const Layer&);
  } cases[] = {
      {R"({"op":"setLayerVisible","layerId":"A","visible":false})",
       [](const Layer& l) { return !l.visible; }},
      {R"({"op":"setLayerLocked","layerId":"A","locked":true})",
       [](const Layer& l) { return l.locked; }},
      {R"({"op":"setLayerAlphaLocked","layerId":"A","alphaLocked":true})",
       [](const Layer& l) { return l.alphaLocked; }},
      {R"({"op":"setLayerOpacity","layerId":"A","opacity":0})",
       [](const Layer& l) { return l.opacity == 0.1; }},
      {R"({"op":"setLayerOpacity","layerId":"A","opacity":5})",
       [](const Layer& l) { return l.opacity == 1; }},
      {R"({"op":"setLayerOpacity","layerId":"A","opacity":0.25})",
       [](const Layer& l) { return l.opacity == 0.25; }},
      {R"({"op":"renameLayer","layerId":"A","name":"Lines"})",
       [](const Layer& l) { return l.name == "Lines"; }},
      {R"({"op":"setLayerLabel","layerId":"A","label":"#E5484D"})",
       [](const Layer& l) { return l.label == "#E5484D"; }},
  };
  for (const Case& c : cases) {
    LayerEditor e;
    // The label starts as a different colour, so the label row passes only if the op really
    // replaces it.
    e.doc().layers[0].label = "#46A758";
    OpResult result = e.run(c.op);
    EXPECT_EQ(result, (Json{{"ok", true}, {"changed", 0}})) << c.op;
    EXPECT_TRUE(c.holds(e.doc().layers[0])) << c.op;
    EXPECT_EQ(e.editor->undoDepth(), 0u);
    EXPECT_EQ(e.editor->revision(), 1u);
  }
  LayerEditor e;
  e.doc().layers[0].label = "#46A758";
  // Null removes the label, whereas a string outside the fixed set is refused.
  ASSERT_TRUE(opOk(e.run(R"({"op":"setLayerLabel","layerId":"A","label":null})")));
  EXPECT_EQ(e.doc().layers[0].label, std::nullopt);
  ASSERT_TRUE(opOk(e.run(R"({"op":"setLayerCollapsed","groupId":"G","collapsed":true})")));
  EXPECT_TRUE(e.doc().layers[2].collapsed);
}

TEST(LayerEffects, ClippingAndOutlinesAreSteps) {
  LayerEditor e;
  // B can be clipped because A lies below it at the same level; A and C have nothing below them
  // and are refused.
  ASSERT_TRUE(opOk(e.run(R"({"op":"setLayerClipped","layerId":"B","clipped":true})")));
  EXPECT_EQ(e.editor->undoName(), "setLayerClipped");
  EXPECT_TRUE(e.doc().layers[1].clipped);
  ASSERT_TRUE(opOk(e.run(R"({"op":"setLayerClipped","layerId":"B","clipped":true})")));
  EXPECT_EQ(e.editor->undoDepth(), 1u);  // already clipped: no step
  ASSERT_TRUE(e.editor->undo());
  EXPECT_FALSE(e.doc().layers[1].clipped);

  struct Case {
    std::optional<LayerOutline> current;
    const char* outline;
    std::optional<LayerOutline> want;
  } cases[] = {
      {std::nullopt, R"({"width":3})", LayerOutline{1, 3, "square", "outside"}},
      {LayerOutline{1, 2, "square", "outside"},
       R"({"color":2,"shape":"circle","place":"both","x":1})",
       LayerOutline{2, 2, "circle", "both"}},
      {LayerOutline{1, 2, "square", "outside"}, "null", std::nullopt},
  };
  // Fields that are given replace those of the current outline, or of the default one when there
  // is none. Width 3 alone therefore yields colour 1, square, outside, and the second row keeps
  // its width of 2. Unknown keys are ignored, and null removes the outline.
  for (const Case& c : cases) {
    // The starting outline is written directly and cleared directly afterwards, so the rows stay
    // independent even though their steps remain in the history.
    e.doc().layers[0].outline = c.current;
    Json op{{"op", "setLayerOutline"}, {"layerId", "A"}, {"outline", Json::parse(c.outline)}};
    ASSERT_TRUE(opOk(e.run(op))) << c.outline;
    EXPECT_EQ(e.doc().layers[0].outline, c.want) << c.outline;
    EXPECT_EQ(e.editor->undoName(), "setLayerOutline");
    e.doc().layers[0].outline.reset();
  }
  // Leaving the key out is not the same as null: it switches the outline on.
  ASSERT_TRUE(opOk(e.run(R"({"op":"setLayerOutline","layerId":"A"})")));
  EXPECT_EQ(e.doc().layers[0].outline, LayerOutline{});  // switched on with the default

  // With only the transparent entry left, the allowed range 1..0 is empty. Even an outline that
  // gives just a width is refused, since its default colour 1 has no palette entry.
  e.doc().palette.colors = {0};
  EXPECT_EQ(e.run(R"({"op":"setLayerOutline","layerId":"A","outline":{"width":3}})")["error"],
            "invalid outline: color must be 1..0, width 1..8, shape one of "
            "square|circle|horizontal|vertical, place one of outside|inside|both");
}

// The layer list as "id/parent:name" words, with the flags that differ from a new layer.
std::string layersOf(const Document& doc) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  const auto shown = [](const std::string& id) {
    return id.rfind("layer-", 0) == 0 ? std::string("new") : id;  // an id an op made
  };
  std::string out;
  for (const Layer& l : doc.layers) {
    out += (out.empty() ? "" : " ") + shown(l.id);
    if (l.parentId) out += "/" + shown(*l.parentId);
    out += ":" + l.name;
    if (!l.visible) out += " hidden";
    if (l.locked) out += " locked";
    if (l.alphaLocked) out += " alpha";
    if (l.clipped) out += " clipped";
    if (l.outline) out += " outline";
    if (l.opacity != 1) out += " " + formatNumber(l.opacity);
  }
  return out;
}

// A step that rewrites the layer list takes back (and redoes) only the layers and fields it
// changed: names, visibility, locks and opacity given in place since stay.
TEST(LayerSteps, UndoAndRedoLeaveTheInPlaceEditsMadeSince) {
  // The first op of a row records the step; the remaining ones, counted by later, are in-place
  // edits. The two strings are the list after undoing that step and after redoing it, and both
  // must show the later edits.
  struct Case {
    const char* ops;
    std::size_t later;  // the last ops, made in place after the recorded step
    const char* afterUndo;
    const char* afterRedo;
  } cases[] = {
      {R"([{"op":"setLayerOutline","layerId":"A","outline":{"width":2}},
           {"op":"renameLayer","layerId":"B","name":"Sheet"},
           {"op":"setLayerVisible","layerId":"A","visible":false},
           {"op":"setLayerOpacity","layerId":"C","opacity":0.5}])",
       3, "A:Ink hidden B:Sheet G:Folder C/G:Inside 0.5",
       "A:Ink hidden outline B:Sheet G:Folder C/G:Inside 0.5"},
      {R"([{"op":"setLayerClipped","layerId":"B","clipped":true},
           {"op":"setLayerAlphaLocked","layerId":"B","alphaLocked":true}])",
       1, "A:Ink B:Paper alpha G:Folder C/G:Inside",
       "A:Ink B:Paper alpha clipped G:Folder C/G:Inside"},
      {R"([{"op":"groupLayers","layerIds":["A","B"],"name":"Pair"},
           {"op":"renameLayer","layerId":"A","name":"Lines"},
           {"op":"setLayerLocked","layerId":"B","locked":true}])",
       2, "A:Lines B:Paper locked G:Folder C/G:Inside",
       "new:Pair A/new:Lines B/new:Paper locked G:Folder C/G:Inside"},
      {R"([{"op":"ungroupLayers","groupId":"G"},
           {"op":"renameLayer","layerId":"C","name":"Out"}])",
       1, "A:Ink B:Paper G:Folder C/G:Out", "A:Ink B:Paper C:Out"},
      {R"([{"op":"moveLayer","layerId":"A","to":1},
           {"op":"renameLayer","layerId":"A","name":"Top"},
           {"op":"setLayerVisible","layerId":"G","visible":false}])",
       2, "A:Top B:Paper G:Folder hidden C/G:Inside", "B:Paper A:Top G:Folder hidden C/G:Inside"},
      {R"([{"op":"moveLayer","layerId":"G","to":0},
           {"op":"renameLayer","layerId":"C","name":"Moved"},
           {"op":"setLayerOpacity","layerId":"G","opacity":0.5}])",
       2, "A:Ink B:Paper G:Folder 0.5 C/G:Moved", "G:Folder 0.5 C/G:Moved A:Ink B:Paper"},
      {R"([{"op":"deleteLayer","layerId":"G"},
           {"op":"renameLayer","layerId":"A","name":"Kept"}])",
       1, "A:Kept B:Paper G:Folder C/G:Inside", "A:Kept B:Paper"},
      {R"([{"op":"mergeLayers","layerIds":["A","B"],"name":"Both"},
           {"op":"setLayerVisible","layerId":"G","visible":false}])",
       1, "A:Ink B:Paper G:Folder hidden C/G:Inside", "new:Both G:Folder hidden C/G:Inside"},
  };
  // In the grouping row, A is renamed and B locked while both sit inside the new group. Undo
  // removes the group and restores their parent but keeps "Lines" and the lock; redo puts the same
  // two layers back inside. Restoring whole layers from a saved list would lose both edits.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ops);
    LayerEditor e;
    EXPECT_EQ(test::undoRedoAfterInPlace(*e.editor, c.ops, c.later, layersOf),
              std::make_pair(std::string(c.afterUndo), std::string(c.afterRedo)));
  }
}

// A transaction of layer and pixel ops that fails at its last op takes everything back and
// records nothing; the steps recorded before it keep working.
TEST(LayerTransaction, FailingAtTheLastOpLeavesDocumentAndHistory) {
  LayerEditor e;
  // This gives the history one step from before the transaction, which has to survive the failure
  // and still be undoable.
  ASSERT_TRUE(opOk(e.run(R"({"op":"moveLayer","layerId":"A","to":1})")));
  // The baseline is taken after that step, so the rollback must stop here and not go back to the
  // fixture's state.
  const std::string before = test::fileText(e.doc());
  const auto revision = e.editor->revision();
  const auto depth = e.editor->undoDepth();
  const auto ops = Json::parse(R"([
    {"op":"addLayer","name":"New"},
    {"op":"duplicateLayer","layerId":"G"},
    {"op":"drawPixels","layerId":"C","pixels":[{"x":1,"y":1,"color":"#00ff00"}]},
    {"op":"mergeLayers","layerIds":["B","A"]},
    {"op":"groupLayers","layerIds":["G"]},
    {"op":"setLayerVisible","layerId":"C","visible":false},
    {"op":"renameLayer","layerId":"C","name":"Renamed"},
    {"op":"deleteLayer","layerId":"G"},
    {"op":"drawPixels","layerId":"C","pixels":[{"x":9,"y":9,"color":"#ff0000"}]}
  ])");
  OpResult answer = applyOps(*e.editor, ops);
  ASSERT_FALSE(opOk(answer));
  // Indices count from 0, so this is the ninth op. C is unknown by then because deleting G took it
  // along.
  EXPECT_EQ(answer["failedIndex"], 8);
  EXPECT_EQ(answer["error"], "unknown layer: C");
  EXPECT_EQ(test::fileText(e.doc()), before);
  EXPECT_EQ(e.editor->revision(), revision);
  EXPECT_EQ(e.editor->undoDepth(), depth);
  // The transaction drew on C and deleted it, so the rollback must also restore the shared buffer,
  // which the file text comparison might not make plain.
  EXPECT_EQ(getCel(e.doc(), "C", "F1")->pixels, getCel(e.doc(), "C", "F2")->pixels);
  // The step undone is the earlier move, which shows that the failed transaction left nothing on
  // top of it.
  ASSERT_TRUE(e.editor->undo());
  EXPECT_EQ(treeOf(e.doc()), "A B G C/G");

  // The same list without its failing op is one "applyOps" step that undoes cleanly.
  Json good = ops;
  good.erase(good.size() - 1);
  // The second erase drops the delete of G as well, which would remove C and leave no layer called
  // "Renamed" to look up.
  good.erase(good.size() - 1);
  const std::string start = test::fileText(e.doc());
  ASSERT_TRUE(opOk(applyOps(*e.editor, good)));
  EXPECT_EQ(e.editor->undoName(), "applyOps");
  EXPECT_EQ(layerNamed(e.doc(), "Renamed")->visible, false);
  ASSERT_TRUE(e.editor->undo());
  // Renaming and hiding C are in-place edits that record no step of their own, so the test sets
  // both back itself before comparing with the start.
  ASSERT_TRUE(opOk(e.run(R"({"op":"renameLayer","layerId":"C","name":"Inside"})")));
  ASSERT_TRUE(opOk(e.run(R"({"op":"setLayerVisible","layerId":"C","visible":true})")));
  EXPECT_EQ(test::fileText(e.doc()), start);
}

}  // namespace
}  // namespace zek
