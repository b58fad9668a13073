// Cels moved, copied, linked and unlinked: which pictures land where, which links survive, the
// spans whose source changes, and linked cels sharing one buffer through undo and redo.
#include "core/util/json.hpp"
#include "frame_fixture.hpp"

namespace zek::test {
namespace {

TEST_F(FrameOpsTest, MovedAndCopiedCelsLandOnTheirTargets) {
  const struct {
    const char* op;
    const char* marksA;
    const char* marksB;
    long long changed;
    const char* step;  // the undo step's name; "" = nothing recorded
  } cases[] = {
      {R"({"op":"moveCels","layerId":"A","frameIds":["f2","f1"],"targetFrameIndex":3})",
       "- - 3 1 2", "11 12 13 14 15", 2, "moveCels"},
      {R"({"op":"moveCels","layerId":"A","frameIds":["f3","f4"],"targetFrameIndex":2})",
       "1 2 3 4 5", "11 12 13 14 15", 0, ""},
      {R"({"op":"moveCels","layerId":"A","frameIds":["f2","f3"],"targetFrameIndex":1,"targetLayerId":"B"})",
       "1 - - 4 5", "11 2 3 14 15", 2, "moveCels"},
      {R"({"op":"moveCels","layerId":"A","frameIds":["f3","f4","f5"],"targetFrameIndex":5})",
       "1 2 - - - 3 4 5", "11 12 13 14 15 - - -", 3, "moveCels"},
      {R"({"op":"copyCels","layerId":"B","frameIds":["f5"],"targetFrameIndex":0,"targetLayerId":"A"})",
       "15 2 3 4 5", "11 12 13 14 15", 1, "copyCels"},
      {R"({"op":"copyCels","layerId":"A","frameIds":["f1","f2"],"targetFrameIndex":5})",
       "1 2 3 4 5 1 2", "11 12 13 14 15 - -", 2, "addFrames"},
      {R"({"op":"copyCels","layerId":"A","frameIds":["f4","f5"],"targetFrameIndex":4})",
       "1 2 3 4 4 5", "11 12 13 14 15 -", 2, "copyCels"},
  };
  for (const auto& c : cases) {
    editor = std::make_unique<DocumentEditor>(frameDocument());
    const std::string before = file();
    const OpResult result = run(c.op);
    ASSERT_TRUE(opOk(result)) << c.op << result.dump();
    EXPECT_EQ(result["changed"], c.changed) << c.op;
    EXPECT_EQ(marks("A"), c.marksA) << c.op;
    EXPECT_EQ(marks("B"), c.marksB) << c.op;
    EXPECT_TRUE(linksMatchBuffers(doc())) << c.op;
    EXPECT_EQ(editor->undoName(), c.step) << c.op;
    if (*c.step == '\0') continue;
    const std::string after = file();
    ASSERT_TRUE(editor->undo());
    EXPECT_TRUE(file() == before) << c.op;
    ASSERT_TRUE(editor->redo());
    EXPECT_TRUE(file() == after) << c.op;
  }
}

TEST_F(FrameOpsTest, WhichLinksAMovedOrCopiedPictureKeeps) {
  const struct {
    const char* op;
    const char* layer;  // where the block's first two cels land
    const char* frames[2];
    bool keepsImage;       // they still carry A's shared picture
    const char* linkedTo;  // a frame of A that still shares it, or ""
  } cases[] = {
      // On its own layer a moved picture keeps its links to the frames outside the block.
      {R"({"op":"moveCels","layerId":"A","frameIds":["f1","f2"],"targetFrameIndex":2})",
       "A",
       {"f3", "f4"},
       true,
       "f5"},
      // To another layer the links go along only when the whole link group moves.
      {R"({"op":"moveCels","layerId":"A","frameIds":["f1","f2"],"targetFrameIndex":2,"targetLayerId":"B"})",
       "B",
       {"f3", "f4"},
       false,
       "f5"},
      {R"({"op":"moveCels","layerId":"A","frameIds":["f1","f2","f3","f4","f5"],"targetFrameIndex":0,"targetLayerId":"B"})",
       "B",
       {"f1", "f2"},
       true,
       ""},
      // A copy never links to its source.
      {R"({"op":"copyCels","layerId":"A","frameIds":["f1","f2"],"targetFrameIndex":2})",
       "A",
       {"f3", "f4"},
       false,
       "f5"},
  };
  for (const auto& c : cases) {
    // A's f1, f2 and f5 share one picture.
    editor = std::make_unique<DocumentEditor>(frameDocument());
    const IndexBuffer pixels = cel("A", "f1")->pixels;
    for (const char* f : {"f2", "f5"})
      doc().cels.set(celKey("A", f), Cel{"A", f, "img-Af1", pixels});
    ASSERT_TRUE(opOk(run(c.op))) << c.op;
    const Cel* first = cel(c.layer, c.frames[0]);
    EXPECT_EQ(first->imageId == "img-Af1", c.keepsImage) << c.op;
    EXPECT_EQ(first->imageId, cel(c.layer, c.frames[1])->imageId)
        << "one source image, one picture";
    if (*c.linkedTo) {
      EXPECT_EQ(cel("A", c.linkedTo)->imageId, "img-Af1") << c.op;
    }
    EXPECT_TRUE(linksMatchBuffers(doc())) << c.op;
    ASSERT_TRUE(editor->undo());
    EXPECT_TRUE(linksMatchBuffers(doc())) << c.op;
    EXPECT_EQ(cel("A", "f2")->pixels, cel("A", "f5")->pixels) << c.op;
    ASSERT_TRUE(editor->redo());
    EXPECT_TRUE(linksMatchBuffers(doc())) << c.op;
  }
}

TEST_F(FrameOpsTest, ReplacingASpanSourceRendersTheSpanFromItsNewPicture) {
  // A slide of one pixel a frame over f1..f3 on A.
  doc().tweens.push_back(
      {"tween-1", "A", "f1", "f3", "linear", TweenPath{{{0, 0}, {2, 0}}, false, false}});
  ASSERT_TRUE(opOk(run(R"({"op":"setTweenSpan","tweenId":"tween-1","easing":"linear"})")));
  ASSERT_EQ((*cel("A", "f3")->pixels)[2], 1);
  const std::string before = file();

  // B's f5 (mark 15) is copied onto the source: the generated frames show it at once.
  ASSERT_TRUE(opOk(run(
      R"({"op":"copyCels","layerId":"B","frameIds":["f5"],"targetLayerId":"A","targetFrameIndex":0})")));
  EXPECT_EQ((*cel("A", "f2")->pixels)[1], 15);
  EXPECT_EQ((*cel("A", "f3")->pixels)[2], 15);
  ASSERT_TRUE(editor->undo());
  EXPECT_TRUE(file() == before) << "one step: the render is undone with the copy";

  // The source moves away: the span renders from a blank source.
  ASSERT_TRUE(opOk(run(
      R"({"op":"moveCels","layerId":"A","frameIds":["f1"],"targetLayerId":"B","targetFrameIndex":4})")));
  EXPECT_EQ((*cel("A", "f3")->pixels)[2], 0);
  EXPECT_EQ(marks("B"), "11 12 13 14 1");
  ASSERT_TRUE(editor->undo());
  EXPECT_TRUE(file() == before);

  // Linking the source to another picture renders the span from that picture.
  ASSERT_TRUE(
      opOk(run(R"({"op":"linkCels","layerId":"A","frameIds":["f1","f5"],"sourceFrameId":"f5"})")));
  EXPECT_EQ((*cel("A", "f2")->pixels)[1], 5);
  EXPECT_EQ(editor->undoName(), "linkCels");
  ASSERT_TRUE(editor->undo());
  EXPECT_TRUE(file() == before);
}

TEST_F(FrameOpsTest, LinkingAndUnlinking) {
  const struct {
    const char* op;
    long long changed;
    const char* frame;
    const char* linked;  // the frames of A sharing that frame's picture
  } cases[] = {
      {R"({"op":"linkCels","layerId":"A","frameIds":["f2","f4","f2"]})", 1, "f2", "f2 f4 "},
      {R"({"op":"linkCels","layerId":"A","frameIds":["f1","f3"],"sourceFrameId":"f3"})", 1, "f3",
       "f1 f3 "},
      {R"({"op":"linkCels","layerId":"A","frameIds":["f1","f2","f3"],"sourceFrameId":"f5"})", 3,
       "f5", "f1 f2 f3 f5 "},
      {R"({"op":"unlinkCels","layerId":"A","frameIds":["f1","f2"]})", 0, "f1", "f1 "},
  };
  for (const auto& c : cases) {
    editor = std::make_unique<DocumentEditor>(frameDocument());
    const auto result = run(c.op);
    ASSERT_TRUE(opOk(result)) << c.op;
    EXPECT_EQ(result["changed"], c.changed) << c.op;
    std::string linked;
    for (const EntityId& id : linkedFrameIds(doc(), "A", c.frame)) linked += id + " ";
    EXPECT_EQ(linked, c.linked) << c.op;
    EXPECT_TRUE(linksMatchBuffers(doc())) << c.op;
    EXPECT_EQ(editor->undoDepth(), c.changed ? 1u : 0u) << c.op;
  }

  // Linked pictures are one buffer: a stroke on one shows on all; unlinking gives copies.
  editor = std::make_unique<DocumentEditor>(frameDocument());
  ASSERT_TRUE(opOk(run(R"({"op":"linkCels","layerId":"B","frameIds":["f1","f2","f3"]})")));
  ASSERT_TRUE(opOk(run(
      R"({"op":"drawPixels","layerId":"B","frameId":"f3","pixels":[{"x":1,"y":0,"color":"#200000"}]})")));
  EXPECT_EQ((*cel("B", "f1")->pixels)[1], 2);
  EXPECT_EQ(cel("B", "f1")->pixels, cel("B", "f2")->pixels);
  const auto unlinked = run(R"({"op":"unlinkCels","layerId":"B","frameIds":["f2","f4"]})");
  EXPECT_EQ(unlinked["changed"], 1);
  EXPECT_NE(cel("B", "f2")->pixels, cel("B", "f1")->pixels);
  EXPECT_EQ(*cel("B", "f2")->pixels, *cel("B", "f1")->pixels);
  EXPECT_EQ(cel("B", "f1")->pixels, cel("B", "f3")->pixels);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(editor->undo());
    EXPECT_TRUE(linksMatchBuffers(doc()));
  }
  EXPECT_EQ(marks("B"), "11 12 13 14 15");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(editor->redo());
  EXPECT_EQ(cel("B", "f1")->pixels, cel("B", "f3")->pixels);
  EXPECT_TRUE(linksMatchBuffers(doc()));

  // Missing cels are made blank and linked.
  doc().cels.erase(celKey("A", "f4"));
  ASSERT_EQ(run(R"({"op":"linkCels","layerId":"A","frameIds":["f4","f5"]})")["changed"], 1);
  EXPECT_EQ(cel("A", "f5")->pixels, cel("A", "f4")->pixels);
  EXPECT_EQ((*cel("A", "f5")->pixels)[0], 0);
}

TEST_F(FrameOpsTest, AFailedTransactionKeepsLinkedCelsSharingOneBuffer) {
  ASSERT_TRUE(opOk(run(R"({"op":"linkCels","layerId":"A","frameIds":["f1","f2"]})")));
  const std::string before = file();
  const auto answer = applyOps(*editor, Json::parse(R"([
      {"op":"moveCels","layerId":"A","frameIds":["f1","f2"],"targetLayerId":"B","targetFrameIndex":3},
      {"op":"unlinkCels","layerId":"B","frameIds":["f4"]},
      {"op":"deleteFrame","frameId":"f2"},
      {"op":"addTag","name":"","fromFrameId":"f1","toFrameId":"f1"}])"));
  EXPECT_EQ(answer.value("failedIndex", -1), 3);
  EXPECT_TRUE(file() == before);
  EXPECT_TRUE(linksMatchBuffers(doc()));
  EXPECT_EQ(cel("A", "f1")->pixels, cel("A", "f2")->pixels);
  ASSERT_TRUE(opOk(run(
      R"({"op":"drawPixels","layerId":"A","frameId":"f2","pixels":[{"x":3,"y":3,"color":"#300000"}]})")));
  EXPECT_EQ((*cel("A", "f1")->pixels)[15], 3);
}

}  // namespace
}  // namespace zek::test
