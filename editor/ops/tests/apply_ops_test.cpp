/*
 * Fixes what callers of applyOp and applyOps can rely on: the JSON answer, the revision counter,
 * the undo depth and the document left behind. A single op that fails may leave in-place changes
 * and then still raises the revision, whereas a failed batch is rolled back completely. Each test
 * builds its own fixture and compares the revision with a value read before the calls it measures.
 */
#include <gtest/gtest.h>

#include "core/history/frame_commands.hpp"
#include "core/util/json.hpp"
#include "op_fixture.hpp"

namespace zek {
namespace {

using test::OpFixture;

Json pixelAt(int x, int y, const char* color) {
  return {{"x", x}, {"y", y}, {"color", color}};
}

// The pixels come as a list, so a single pixel is an array of one whichever way the compiler
// reads a braced JSON value of one element (a copy or an array).
Json draw(const std::string& layer, std::initializer_list<Json> pixels) {
  Json list = Json::array();
  for (const Json& p : pixels) list.push_back(p);
  return {{"op", "drawPixels"}, {"layerId", layer}, {"pixels", std::move(list)}};
}

TEST(ApplyOp, RecordedOpRaisesRevisionTwiceAndNoChangeRecordsNothing) {
  OpFixture f;
  auto rev = f.editor->revision();
  auto result = f.run(draw(f.layer(), {pixelAt(1, 1, "#ff0000")}));
  EXPECT_EQ(result, (Json{{"ok", true}, {"changed", 1}}));
  // Two steps for a recorded op, against one for the empty draw below, which succeeds but adds no
  // undo step.
  EXPECT_EQ(f.editor->revision(), rev + 2);
  EXPECT_EQ(f.editor->undoDepth(), 1u);

  rev = f.editor->revision();
  EXPECT_EQ(f.run(draw(f.layer(), {})), (Json{{"ok", true}, {"changed", 0}}));
  EXPECT_EQ(f.editor->revision(), rev + 1);
  EXPECT_EQ(f.editor->undoDepth(), 1u);
  ASSERT_TRUE(f.editor->undo());
  // Index 0 is what the pixel held before drawing, so undo has restored it.
  EXPECT_EQ(f.at(1, 1), 0);
}

TEST(ApplyOp, UnknownAndRefusedOpsFailWithTheirMessage) {
  OpFixture f;
  // Pairs of an op and its exact error text. They cover a missing op name, shown as undefined, as
  // well as refusals by handlers and by the parameter check.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"op":"explode"})", "unknown op: explode"},
      {R"({"layerId":"x"})", "unknown op: undefined"},
      {R"({"op":"addLayer","parentId":"A"})", "unknown parent: A"},
      {R"({"op":"deleteFrame","frameId":"f"})", "cannot delete the last frame"},
      {R"({"op":"meshWarpLayer","layerId":"$layer"})", "invalid mesh size: undefinedxundefined"},
      {R"({"op":"paintTerrain"})",
       "missing parameter 'layerId' for op 'paintTerrain': it is required"},
      {R"({"op":"addLayer","copyFrom":"a"})",
       "unknown parameter 'copyFrom' for op 'addLayer' \u2014 to copy a layer (pixels "
       "included) use op 'duplicateLayer'"},
  };
  const auto rev = f.editor->revision();
  for (const auto& [op, message] : cases) {
    Json value = Json::parse(op);
    // The layer id is known once the fixture exists, so the table holds a marker that is swapped
    // here. The default "" lets cases without a layerId pass through.
    if (value.value("layerId", "") == "$layer") value["layerId"] = f.layer();
    EXPECT_EQ(applyOp(*f.editor, value), (Json{{"ok", false}, {"error", message}})) << op;
  }
  // One check after the loop is enough, since a raise by any of the refused ops would still show.
  EXPECT_EQ(f.editor->revision(), rev);
}

TEST(ApplyOp, FailureThatLeftAnInPlaceChangeStillRaisesTheRevision) {
  OpFixture f;
  // The colour is appended by the "add" policy before the second entry fails.
  auto rev = f.editor->revision();
  auto result = f.run(draw(f.layer(), {pixelAt(0, 0, "#123456"), pixelAt(9, 0, "#ff0000")}));
  EXPECT_EQ(result["error"], "pixel out of bounds: (9, 0)");
  // The palette keeps the colour added for the first entry, although pixel (0, 0) was not written.
  // That leftover is why the revision rises by one while the undo depth stays 0.
  EXPECT_EQ(f.doc().palette.colors.size(), 5u);
  EXPECT_EQ(f.at(0, 0), 0);
  EXPECT_EQ(f.editor->revision(), rev + 1);
  EXPECT_EQ(f.editor->undoDepth(), 0u);

  // A blank cel made for a frame that had none.
  f.doc().frames.push_back(Frame{"f2", 100});
  rev = f.editor->revision();
  result = f.run({{"op", "fill"}, {"frameId", "f2"}, {"x", 20}, {"y", 0}});
  EXPECT_EQ(result["error"], "fill origin out of bounds: (20, 0)");
  // The cel made for f2 remains after the refusal, a second kind of leftover that has to raise the
  // revision.
  EXPECT_NE(getCel(f.doc(), f.layer(), "f2"), nullptr);
  EXPECT_EQ(f.editor->revision(), rev + 1);

  // A failure that changed nothing leaves the revision alone.
  rev = f.editor->revision();
  // The colour is already in the palette and the position is refused, so this failure leaves
  // nothing behind, unlike the two above.
  f.run(draw(f.layer(), {pixelAt(-1, 0, "#ff0000")}));
  EXPECT_EQ(f.editor->revision(), rev);
}

TEST(ApplyOps, EmptyListAnswersAtOnce) {
  OpFixture f;
  const auto rev = f.editor->revision();
  // An empty batch succeeds with an empty result list and, unlike a batch of ops without effect,
  // does not raise the revision.
  EXPECT_EQ(applyOps(*f.editor, std::vector<Op>{}),
            (Json{{"ok", true}, {"results", Json::array()}}));
  EXPECT_EQ(f.editor->revision(), rev);
}

TEST(ApplyOps, SuccessIsOneUndoStepRaisingTheRevisionOnce) {
  OpFixture f;
  const auto rev = f.editor->revision();
  auto answer = applyOps(
      *f.editor, std::vector<Op>{draw(f.layer(), {pixelAt(0, 0, "#ff0000")}),
                                 draw(f.layer(), {pixelAt(1, 0, "#00ff00")}), draw(f.layer(), {})});
  // Inside a batch the single results come without their own ok member; the answer carries one for
  // the whole.
  EXPECT_EQ(answer,
            Json::parse(R"({"ok":true,"results":[{"changed":1},{"changed":1},{"changed":0}]})"));
  // Run one by one, these ops would raise the revision by 2 + 2 + 1 = 5; as a batch they raise it
  // by one.
  EXPECT_EQ(f.editor->revision(), rev + 1);
  ASSERT_EQ(f.editor->undoDepth(), 1u);
  // A single undo takes back both drawn pixels, which shows that the two draws were joined into
  // one step.
  ASSERT_TRUE(f.editor->undo());
  EXPECT_EQ(f.at(0, 0), 0);
  EXPECT_EQ(f.at(1, 0), 0);
}

TEST(ApplyOps, OpsThatRecordNothingOnlyTouch) {
  OpFixture f;
  const auto rev = f.editor->revision();
  auto answer = applyOps(*f.editor, std::vector<Op>{draw(f.layer(), {})});
  EXPECT_TRUE(answer["ok"].get<bool>());
  // The batch counts as a touch even though its op changed nothing, but there is no step to undo.
  EXPECT_EQ(f.editor->revision(), rev + 1);
  EXPECT_EQ(f.editor->undoDepth(), 0u);
}

TEST(ApplyOps, FailureRestoresEverythingAndReportsTheIndex) {
  OpFixture f;
  // Gives the batch existing pixels and an undo step to preserve, so a rollback to an empty state
  // would not pass.
  f.run(draw(f.layer(), {pixelAt(3, 3, "#0000ff")}));
  const Document before = cloneDocument(f.doc());
  const auto rev = f.editor->revision();
  const auto depth = f.editor->undoDepth();
  auto answer = applyOps(
      *f.editor, std::vector<Op>{draw(f.layer(), {pixelAt(0, 0, "#abcdef")}),
                                 {{"op", "clearLayer"}, {"layerId", f.layer()}},
                                 {{"op", "fill"}, {"layerId", f.layer()}, {"x", 0}, {"y", 99}}});
  // failedIndex counts from 0, so 2 is the third op. The first two had succeeded, adding a colour
  // and clearing the layer, and both effects must vanish.
  EXPECT_EQ(
      answer,
      (Json{{"ok", false}, {"error", "fill origin out of bounds: (0, 99)"}, {"failedIndex", 2}}));
  EXPECT_EQ(f.doc().palette, before.palette);  // the added colour is gone too
  EXPECT_EQ(f.pixels(), *before.cels.begin()->second.pixels);
  // A rolled-back batch leaves the counter untouched, in contrast to a failed single op that left
  // something changed.
  EXPECT_EQ(f.editor->revision(), rev);
  EXPECT_EQ(f.editor->undoDepth(), depth);
}

TEST(ApplyOps, RestoreKeepsLinkedBuffersSharedWithOlderUndoSteps) {
  OpFixture f;
  Document& doc = f.doc();
  f.run(draw(f.layer(), {pixelAt(2, 2, "#ff0000")}));
  // Link frame 2 to frame 1's image.
  Cel first = *getCel(doc, f.layer(), f.frame());
  doc.frames.push_back(Frame{"f2", 100});
  // Linking means the same image id and the same buffer pointer, not equal pixels in separate
  // buffers.
  Cel linked{f.layer(), "f2", first.imageId, first.pixels};
  doc.cels.set(celKey(f.layer(), "f2"), linked);
  // Delete frame 2 as an undo step that keeps the linked cel.
  f.editor->apply(deleteFrameCommand(doc.frames[1], 1, {linked}));
  ASSERT_EQ(doc.frames.size(), 1u);

  // The draw changes frame 1 before the second op fails, so the rollback has real work to do. If
  // it gave frame 1 a fresh buffer, the cel kept in the older delete step would still hold the
  // previous one and the link would be broken.
  auto answer =
      applyOps(*f.editor, std::vector<Op>{draw(f.layer(), {pixelAt(5, 5, "#00ff00")}),
                                          {{"op", "clearLayer"}, {"layerId", "missing"}}});
  ASSERT_FALSE(answer["ok"].get<bool>());
  ASSERT_TRUE(f.editor->undo());  // brings frame 2 back
  const Cel* a = getCel(doc, f.layer(), f.frame());
  const Cel* b = getCel(doc, f.layer(), "f2");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->imageId, b->imageId);
  EXPECT_EQ(a->pixels, b->pixels);  // one buffer, not two copies
  // The fixture is 8 pixels wide, so (2, 2) is at 2 * 8 + 2 = 18 and keeps the red drawn before
  // the batch, while (5, 5) at 45 is back to 0.
  EXPECT_EQ((*a->pixels)[2 * 8 + 2], 1);
  EXPECT_EQ((*a->pixels)[5 * 8 + 5], 0);
  // Painting the first frame shows on the linked one.
  f.run(draw(f.layer(), {pixelAt(0, 0, "#0000ff")}));
  // Read through the second frame's cel although the draw addressed the first, so it passes only
  // while the two still share their pixels.
  EXPECT_EQ((*b->pixels)[0], 3);
}

}  // namespace
}  // namespace zek
