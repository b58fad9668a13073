// The deformer ops: warps of one cel from the op's own fields, from the library and from a
// blend of two poses, and the saved-deformer library.
#include <gtest/gtest.h>

#include "core/util/json.hpp"
#include "op_fixture.hpp"

namespace zek::test {
namespace {

// Gives each test its own editor on an 8 × 8 document whose pixels are set directly, not through
// an op, so the undo stack is still empty when the test body starts. The expected counts and
// positions below depend on this exact picture.
struct DeformerOpsTest : ::testing::Test, OpFixture {
  // Pixels are stored row by row, index = y * 8 + x: 9 and 10 are (1, 1) and (2, 1), 17 and 18 are
  // the row below, and 54 = 6 * 8 + 6 is (6, 6).
  DeformerOpsTest() {
    // A 2 × 2 block of red at (1, 1) and a blue pixel at (6, 6).
    for (int i : {9, 10, 17, 18}) pixels()[static_cast<std::size_t>(i)] = 1;
    pixels()[54] = 3;
  }
  // Parses the text and runs it, filling in the fixture's layer only for the warp ops and only
  // when the text names none. The library ops go through unchanged, and the "nope" layer case
  // keeps its own id.
  OpResult op(const char* text) {
    Json value = Json::parse(text);
    const std::string name = value["op"].get<std::string>();
    const bool warp = name.ends_with("Layer") || name.starts_with("applyDeformer");
    if (warp && !value.contains("layerId")) value["layerId"] = layer();
    return applyOp(*editor, value);
  }
  // An accepted op yields "(ok)" instead of an empty string, so a case that should have been
  // refused shows up as a clear mismatch.
  std::string error(const char* text) { return op(text).value("error", std::string("(ok)")); }
};

// The four points are the corners of a one-cell mesh, top row first, each moved 2 to the right of
// its place on the 8 × 8 canvas. So (1, 1) lands on (3, 1), and (6, 6) would land on x = 8,
// outside the canvas.
constexpr const char* kShiftRight =
    R"({"op":"meshWarpLayer","mesh":{"cols":1,"rows":1,"points":[{"x":2,"y":0},{"x":10,"y":0},{"x":2,"y":8},{"x":10,"y":8}]}})";

TEST_F(DeformerOpsTest, AMeshWarpIsOnePixelStepAndAStillWarpIsNone) {
  const std::string before = rows();
  const OpResult moved = op(kShiftRight);
  ASSERT_TRUE(opOk(moved)) << moved.dump();
  // The shift equals the block's width, so columns 1–2 and 3–4 do not overlap and the old and new
  // places both count as changed in full.
  EXPECT_EQ(moved["changed"], 9);  // 4 + 1 pixels left, 4 arrive (the blue one leaves)
  EXPECT_EQ(at(3, 1), 1);
  EXPECT_EQ(at(1, 1), 0);
  EXPECT_EQ(at(6, 6), 0);
  EXPECT_EQ(editor->undoName(), "pixelDelta");
  ASSERT_TRUE(editor->undo());
  EXPECT_EQ(rows(), before);
  // Taken after the undo, so it is the depth the still warp has to leave alone: a rotation by 0
  // degrees succeeds, reports 0 changed pixels and records no step.
  const std::size_t depth = editor->undoDepth();
  const OpResult still = op(R"({"op":"applyDeformer","params":{"kind":"rotate","degrees":0}})");
  ASSERT_TRUE(opOk(still)) << still.dump();
  EXPECT_EQ(still["changed"], 0);
  EXPECT_EQ(editor->undoDepth(), depth);
}

TEST_F(DeformerOpsTest, RefusalsInCheckOrder) {
  // Several rows carry more than one fault and expect the message of the check that runs first:
  // the first row has an unknown layer and a mesh that is a number, and the layer is reported. A
  // mesh needs (cols + 1) * (rows + 1) points, so 2 × 1 asks for 3 * 2 = 6. The two last rows
  // differ in kind, or only in whether srcCorners is given, and both count as different structure.
  const struct {
    const char* op;
    const char* message;
  } cases[] = {
      {R"({"op":"meshWarpLayer","layerId":"nope","mesh":7})", "unknown layer: nope"},
      {R"({"op":"meshWarpLayer","frameId":"nope"})", "unknown frame: nope"},
      {R"({"op":"meshWarpLayer"})", "invalid mesh size: undefinedxundefined"},
      {R"({"op":"meshWarpLayer","mesh":{"cols":2,"rows":1,"points":[{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0}]}})",
       "mesh needs 6 points, got 5"},
      {R"({"op":"meshWarpLayer","mesh":{"cols":1,"rows":1,"points":[{"x":0,"y":0},{"x":8,"y":0},{"x":0,"y":8},{"x":8,"y":8}],"xs":[0,0.5]}})",
       "xs must ascend by at least 1px"},
      {R"({"op":"bezierMeshWarpLayer","subdiv":4})",
       "invalid bezier mesh size: undefinedxundefined"},
      {R"({"op":"bezierMeshWarpLayer","mesh":{"cols":1,"rows":1,"anchors":[]}})",
       "bezier mesh needs 4 anchors"},
      {R"({"op":"puppetWarpLayer","pins":[{"src":{"x":1,"y":1}}]})",
       "missing key 'dst' in pins[0] of op 'puppetWarpLayer'. Accepted: src, dst"},
      {R"({"op":"freeTransformLayer","corners":[{"x":0,"y":0},{"x":8,"y":0},{"x":8,"y":8},{"x":0,"y":8}],"srcCorners":[]})",
       "srcCorners must be 4 finite points"},
      {R"({"op":"freeTransformLayer","corners":[{"x":0,"y":0},{"x":8,"y":0},{"x":8,"y":8},{"x":0,"y":8}],"mask":5})",
       "mask must be an object (rect, points, rle, saved or selection:true)"},
      {R"({"op":"applyDeformer","deformerId":"d","params":{"kind":"rotate","degrees":1}})",
       "provide either deformerId or params, not both"},
      {R"({"op":"applyDeformer"})", "need deformerId or params"},
      {R"({"op":"applyDeformer","deformerId":"zz"})", "unknown deformer: zz"},
      {R"({"op":"applyDeformer","params":{"kind":"rotate","degrees":"x"}})", "invalid angle: x"},
      {R"({"op":"applyDeformerTween","from":{},"to":{}})", "invalid t: undefined"},
      {R"({"op":"applyDeformerTween","t":"half","from":{},"to":{}})", "invalid t: half"},
      {R"({"op":"applyDeformerTween","t":0.5,"to":{}})", "need deformerId or params"},
      {R"({"op":"applyDeformerTween","t":0.5,"from":{"params":{"kind":"rotate","degrees":0}}})",
       "need deformerId or params"},
      {R"({"op":"applyDeformerTween","t":0.5,"from":{"params":{"kind":"rotate","degrees":0}},"to":{"params":{"kind":"puppet","pins":[{"src":{"x":1,"y":1},"dst":{"x":2,"y":2}}]}}})",
       "cannot tween: deformer kinds or structure differ"},
      {R"({"op":"applyDeformerTween","t":0.5,"from":{"params":{"kind":"freeTransform","corners":[{"x":0,"y":0},{"x":8,"y":0},{"x":8,"y":8},{"x":0,"y":8}]}},"to":{"params":{"kind":"freeTransform","corners":[{"x":0,"y":0},{"x":8,"y":0},{"x":8,"y":8},{"x":0,"y":8}],"srcCorners":[{"x":0,"y":0},{"x":8,"y":0},{"x":8,"y":8},{"x":0,"y":8}]}}})",
       "cannot tween: deformer kinds or structure differ"},
  };
  // The cases share one editor, so a refusal that changed a pixel or recorded a step would alter
  // the starting point of the cases after it. Comparing picture and undo depth once after the loop
  // covers them together.
  const std::string before = rows();
  for (const auto& c : cases) EXPECT_EQ(error(c.op), c.message) << c.op;
  EXPECT_EQ(rows(), before);
  EXPECT_EQ(editor->undoDepth(), 0u);
  // The lock is checked before the parameters are looked at.
  doc().layers[0].locked = true;
  // The pins are text instead of a list, so this call has two faults, and the lock has to be the
  // one reported.
  EXPECT_EQ(error(R"({"op":"puppetWarpLayer","pins":"none"})"),
            "layer is locked: " + doc().layers[0].name);
}

TEST_F(DeformerOpsTest, OutsideInputCannotAskForAHugeWarp) {
  // One above the limit of 64. The mesh itself is complete: 1 × 1 cells with 4 anchors, 2
  // horizontal and 2 vertical edges, which leaves subdiv as the only reason to refuse.
  Json mesh{{"op", "bezierMeshWarpLayer"}, {"layerId", layer()}, {"subdiv", 65}};
  mesh["mesh"] = Json::parse(
      R"({"cols":1,"rows":1,"anchors":[{"x":0,"y":0},{"x":8,"y":0},{"x":0,"y":8},{"x":8,"y":8}],"hEdges":[{"h1":{"x":3,"y":0},"h2":{"x":5,"y":0}},{"h1":{"x":3,"y":8},"h2":{"x":5,"y":8}}],"vEdges":[{"h1":{"x":0,"y":3},"h2":{"x":0,"y":5}},{"h1":{"x":8,"y":3},"h2":{"x":8,"y":5}}]})");
  EXPECT_EQ(applyOp(*editor, mesh).value("error", ""), "bezier mesh subdiv must be at most 64");
  // The same mesh is accepted at the limit itself, which shows that the refusal above came from
  // subdiv and not from the mesh.
  mesh["subdiv"] = 64;
  EXPECT_TRUE(opOk(applyOp(*editor, mesh)));
  Json big{{"op", "meshWarpLayer"}, {"layerId", layer()}};
  big["mesh"] = {{"cols", 33}, {"rows", 1}, {"points", Json::array()}};
  // 33 × 1 cells need 34 * 2 = 68 points, and exactly that many are supplied, so the size limit is
  // reported and not a wrong point count. Column and row come from i: 35 gives (1, 1).
  for (int i = 0; i < 34 * 2; ++i) big["mesh"]["points"].push_back({{"x", i % 34}, {"y", i / 34}});
  EXPECT_EQ(applyOp(*editor, big).value("error", ""), "mesh size must be at most 32x32");
}

TEST_F(DeformerOpsTest, ABlendOfTwoPosesWarpsLikeThePoseBetweenThem) {
  // A second document that gets the plain rotation, to serve as the expected picture for the
  // blend. Its pixels are copied from the fixture so that both start out the same.
  OpFixture direct;
  direct.pixels() = pixels();
  ASSERT_TRUE(
      opOk(applyOp(*direct.editor, Json{{"op", "applyDeformer"},
                                        {"layerId", direct.layer()},
                                        {"params", {{"kind", "rotate"}, {"degrees", 90}}}})));
  // One end of the blend is given by params and the other by a library id, so both ways of naming
  // a pose are resolved in one op. Halfway from 0 to 180 degrees is 90.
  const OpResult saved =
      op(R"({"op":"saveDeformer","name":"Flip","params":{"kind":"rotate","degrees":180}})");
  Json tween = Json::parse(
      R"({"op":"applyDeformerTween","t":0.5,"from":{"params":{"kind":"rotate","degrees":0}}})");
  tween["layerId"] = layer();
  tween["to"] = {{"deformerId", saved["deformerId"]}};
  const OpResult blended = applyOp(*editor, tween);
  ASSERT_TRUE(opOk(blended)) << blended.dump();
  // Without this check the comparison below would also pass if neither document had been warped at
  // all.
  EXPECT_GT(blended["changed"].get<int>(), 0);
  EXPECT_EQ(rows(), direct.rows());
  // t beyond 1 extrapolates: 0 → 180 at t = 1.5 is 270, a quarter turn back from 90.
  tween["t"] = 1.5;
  // Both documents already hold the picture turned by 90 degrees, so the second warp is applied on
  // top of it on each side and the comparison stays fair.
  ASSERT_TRUE(opOk(applyOp(*editor, tween)));
  ASSERT_TRUE(
      opOk(applyOp(*direct.editor, Json{{"op", "applyDeformer"},
                                        {"layerId", direct.layer()},
                                        {"params", {{"kind", "rotate"}, {"degrees", 270}}}})));
  EXPECT_EQ(rows(), direct.rows());
}

TEST_F(DeformerOpsTest, TheLibraryNamesCopiesAndForgetsDeformers) {
  // An empty name is replaced by a numbered one. In both places where that happens here the number
  // equals the size of the list after saving: 1 now, 5 further down.
  const OpResult first =
      op(R"({"op":"saveDeformer","name":"","params":{"kind":"rotate","degrees":5}})");
  const OpResult wave = op(
      R"({"op":"saveDeformer","name":"Wave","params":{"kind":"puppet","pins":[{"src":{"x":1,"y":1},"dst":{"x":4,"y":4}}]}})");
  ASSERT_TRUE(opOk(first) && opOk(wave)) << first.dump() << wave.dump();
  EXPECT_EQ(first["changed"], 0);
  // The first duplicate gives no name and gets the source's name plus " copy"; the second reuses
  // the call with a name of its own.
  Json copy{{"op", "duplicateDeformer"}, {"deformerId", wave["deformerId"]}};
  const OpResult copied = applyOp(*editor, copy);
  copy["name"] = "Ripple";
  const OpResult named = applyOp(*editor, copy);
  ASSERT_TRUE(opOk(copied) && opOk(named));
  // A reference to the document's own list, so the checks after later ops see the current entries.
  // They are found by position, in the order of saving.
  auto& list = doc().deformers;
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].name, "Deformer 1");
  EXPECT_EQ(list[2].name, "Wave copy");
  EXPECT_EQ(list[3].name, "Ripple");
  EXPECT_EQ(list[2].id, copied["deformerId"]);
  EXPECT_NE(list[2].id, list[1].id);
  EXPECT_EQ(list[2].params, list[1].params);
  const OpResult fifth = applyOp(
      *editor, Json{{"op", "saveDeformer"}, {"params", {{"kind", "rotate"}, {"degrees", 1}}}});
  EXPECT_EQ(fifth["deformerId"], list.back().id);
  EXPECT_EQ(list.back().name, "Deformer 5");
  // A deformer's name is kept with its outer spaces, unlike a slice's name, which is stored
  // trimmed.
  Json rename{{"op", "renameDeformer"}, {"deformerId", wave["deformerId"]}, {"name", "  Sea "}};
  ASSERT_TRUE(opOk(applyOp(*editor, rename)));
  EXPECT_EQ(list[1].name, "  Sea ");
  rename["name"] = true;
  EXPECT_EQ(applyOp(*editor, rename).value("error", ""),
            "invalid parameter 'name' for op 'renameDeformer': expected text");
  ASSERT_TRUE(
      opOk(applyOp(*editor, Json{{"op", "deleteDeformer"}, {"deformerId", wave["deformerId"]}})));
  // Five entries less the deleted one. The entries behind it move up, so the copy that was at
  // index 2 is now at index 1.
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(list[1].name, "Wave copy") << "the copy outlives its source";
  EXPECT_EQ(editor->undoDepth(), 0u) << "the library changes in place";
  // The id was valid until the deletion above. Rename and duplicate also get a usable name, which
  // leaves the id as the only thing to refuse.
  for (const char* name : {"deleteDeformer", "renameDeformer", "duplicateDeformer"}) {
    Json call{{"op", name}, {"deformerId", wave["deformerId"]}};
    if (call["op"] != "deleteDeformer") call["name"] = "x";
    EXPECT_EQ(applyOp(*editor, call).value("error", ""),
              "unknown deformer: " + wave["deformerId"].get<std::string>())
        << name;
  }
  // The params are checked when a deformer is saved, not only when it is applied: 2 × 1 cells need
  // 6 points.
  EXPECT_EQ(
      error(R"({"op":"saveDeformer","params":{"kind":"mesh","cols":2,"rows":1,"points":[]}})"),
      "mesh needs 6 points, got 0");
}

}  // namespace
}  // namespace zek::test
