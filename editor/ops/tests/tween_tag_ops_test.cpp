// Tween spans made, re-timed, re-rendered on insertion and baked; in-betweens generated; frame
// tags with their colours.
#include "core/util/json.hpp"
#include "core/warp/warp.hpp"
#include "frame_fixture.hpp"

namespace zek::test {
namespace {

TweenSpan slide(const char* id, const char* layer, const char* from, const char* to, double dx) {
  return {id, layer, from, to, "linear", TweenPath{{{0, 0}, {dx, 0}}, false, false}};
}

int px(const Cel* cel, int i) {
  return (*cel->pixels)[static_cast<std::size_t>(i)];
}

TEST_F(FrameOpsTest, ASpanStoresItsEarlierEndAndRendersTheFramesAfterIt) {
  const std::string before = file();
  const OpResult made = run(
      R"({"op":"addTweenSpan","layerId":"B","fromFrameId":"f4","toFrameId":"f2","path":{"points":[{"x":0,"y":0},{"x":2,"y":0}],"smooth":false}})");
  ASSERT_TRUE(opOk(made)) << made.dump();
  EXPECT_EQ(made["changed"], 2);
  ASSERT_EQ(doc().tweens.size(), 1u);
  const TweenSpan& span = doc().tweens[0];
  EXPECT_EQ(span.id, made["tweenId"]);
  EXPECT_EQ(span.fromFrameId + span.toFrameId, "f2f4");
  EXPECT_EQ(span.easing, "linear");
  // B's f2 (mark 12) slides one pixel a frame over f3 and f4.
  EXPECT_EQ(marks("B"), "11 12 0 0 15");
  EXPECT_EQ(px(cel("B", "f3"), 1), 12);
  EXPECT_EQ(px(cel("B", "f4"), 2), 12);
  EXPECT_EQ(editor->undoName(), "addTweenSpan");
  ASSERT_TRUE(editor->undo());
  EXPECT_TRUE(file() == before);
}

TEST_F(FrameOpsTest, GeneratedCelsThatShareAPictureGetTheirOwnBeforeRendering) {
  // B's f3 shares f1's picture (outside the span), f4 shares the source's.
  doc().cels.set(celKey("B", "f3"), Cel{"B", "f3", "img-Bf1", cel("B", "f1")->pixels});
  doc().cels.set(celKey("B", "f4"), Cel{"B", "f4", "img-Bf2", cel("B", "f2")->pixels});
  const std::string before = file();
  ASSERT_TRUE(opOk(run(
      R"({"op":"addTweenSpan","layerId":"B","fromFrameId":"f2","toFrameId":"f4","path":{"points":[{"x":0,"y":0},{"x":2,"y":0}]}})")));
  EXPECT_EQ(marks("B"), "11 12 0 0 15") << "f1 and the source keep their pictures";
  EXPECT_EQ(px(cel("B", "f4"), 2), 12) << "a generated frame linked to the source is rendered too";
  EXPECT_TRUE(linksMatchBuffers(doc()));
  ASSERT_TRUE(editor->undo());
  EXPECT_TRUE(file() == before);
  EXPECT_EQ(cel("B", "f3")->pixels, cel("B", "f1")->pixels);
  EXPECT_EQ(cel("B", "f4")->pixels, cel("B", "f2")->pixels);
}

TEST_F(FrameOpsTest, FramesInsertedInsideASpanAreRenderedWithIt) {
  const struct {
    const char* op;
    const char* step;
    bool inside;
  } cases[] = {
      {R"({"op":"addFrame","afterFrameId":"f1"})", "addFrame", true},
      {R"({"op":"duplicateFrame","frameId":"f1"})", "duplicateFrame", true},
      {R"({"op":"copyFrames","frameIds":["f4","f5"],"to":1})", "copyFrames", true},
      {R"({"op":"generateInbetweens","layerId":"B","baseFrameId":"f1","count":1,"params":{"kind":"rotate","degrees":90}})",
       "generateInbetweens", true},
      {R"({"op":"addFrame","afterFrameId":"f3"})", "addFrame", false},
      {R"({"op":"copyFrames","frameIds":["f4"],"to":0})", "addFrames", false},
  };
  for (const auto& c : cases) {
    // A slide of two pixels over f1..f3 on A.
    editor = std::make_unique<DocumentEditor>(frameDocument());
    doc().tweens.push_back(slide("tween-1", "A", "f1", "f3", 2));
    ASSERT_TRUE(opOk(run(R"({"op":"setTweenSpan","tweenId":"tween-1","easing":"linear"})")));
    const std::string before = file();
    ASSERT_TRUE(opOk(run(c.op))) << c.op;
    EXPECT_EQ(editor->undoName(), c.step) << c.op;
    if (c.inside) {
      // Three generated frames now: 2/3, 4/3 and 2 pixels along, rounded.
      EXPECT_EQ(px(cel("A", frameAt(1)), 0), 0) << c.op;
      EXPECT_EQ(px(cel("A", frameAt(1)), 1), 1) << c.op;
      EXPECT_EQ(px(cel("A", frameAt(2)), 1), 1) << c.op;
      EXPECT_EQ(px(cel("A", frameAt(3)), 2), 1) << c.op;
    }
    ASSERT_TRUE(editor->undo());
    EXPECT_TRUE(file() == before) << c.op;
  }
}

TEST_F(FrameOpsTest, ChangingASpanRendersItAgainAndBakingFreesItsFrames) {
  doc().tweens.push_back(slide("tween-0", "A", "f1", "f2", 1));
  doc().tweens.push_back(slide("tween-1", "B", "f1", "f5", 4));
  const std::string before = file();
  // easeIn over four frames: 1/16, 4/16, 9/16 and all of 4 pixels.
  const OpResult eased = run(R"({"op":"setTweenSpan","tweenId":"tween-1","easing":"easeIn"})");
  EXPECT_EQ(eased, (Json{{"ok", true}, {"changed", 4}, {"tweenId", "tween-1"}}));
  EXPECT_EQ(px(cel("B", "f2"), 0), 11);
  EXPECT_EQ(px(cel("B", "f3"), 1), 11);
  EXPECT_EQ(px(cel("B", "f4"), 2), 11);
  EXPECT_EQ(*cel("B", "f5")->pixels, Bytes(16, 0)) << "pushed off the canvas";
  EXPECT_EQ(editor->undoName(), "setTweenSpan");
  ASSERT_TRUE(opOk(run(
      R"({"op":"setTweenSpan","tweenId":"tween-1","path":{"points":[{"x":0,"y":0},{"x":0,"y":2}],"smooth":false}})")));
  EXPECT_EQ(doc().tweens[1].easing, "easeIn") << "the easing stays";
  EXPECT_EQ(px(cel("B", "f5"), 8), 11);

  // Baked, the frames keep their pixels and take paint; undo puts the span back in its place.
  EXPECT_FALSE(opOk(run(
      R"({"op":"drawPixels","layerId":"B","frameId":"f3","pixels":[{"x":0,"y":0,"color":"#100000"}]})")));
  EXPECT_EQ(run(R"({"op":"bakeTweenSpan","tweenId":"tween-0"})"),
            (Json{{"ok", true}, {"changed", 0}, {"tweenId", "tween-0"}}));
  EXPECT_EQ(editor->undoName(), "removeTweenSpan");
  ASSERT_TRUE(editor->undo());
  EXPECT_EQ(doc().tweens[0].id, "tween-0");
  ASSERT_TRUE(opOk(run(R"({"op":"bakeTweenSpan","tweenId":"tween-1"})")));
  EXPECT_TRUE(opOk(run(
      R"({"op":"drawPixels","layerId":"B","frameId":"f3","pixels":[{"x":0,"y":0,"color":"#100000"}]})")));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(editor->undo());
  EXPECT_TRUE(file() == before);
}

TEST_F(FrameOpsTest, ASpanThatCannotBeRenderedRefusesChangesAndInsertions) {
  // A mesh whose points do not fit its grid.
  doc().tweens.push_back(
      {"tween-bad", "A", "f1", "f3", "linear",
       DeformerParams{MeshParams{2, 1, {{0, 0}, {4, 0}, {0, 4}, {4, 4}}, {}, {}}}});
  const std::string before = file();
  const std::string mismatch = "cannot tween span (deformer structure mismatch, tweenId=tween-bad)";
  EXPECT_EQ(
      run(R"({"op":"setTweenSpan","tweenId":"tween-bad","easing":"easeOut"})").value("error", ""),
      mismatch);
  EXPECT_EQ(run(R"({"op":"addFrame","afterFrameId":"f1"})").value("error", ""), mismatch);
  EXPECT_EQ(run(R"({"op":"duplicateFrame","frameId":"f2"})").value("error", ""), mismatch);
  EXPECT_TRUE(file() == before);
  // Deleting a frame inside it leaves its frames as they are.
  ASSERT_TRUE(opOk(run(R"({"op":"deleteFrame","frameId":"f2"})")));
  EXPECT_EQ(marks("A"), "1 3 4 5");
}

TEST_F(FrameOpsTest, InbetweensDeformTheLayerStepByStepAndCopyTheRest) {
  (*cel("A", "f2")->pixels) = Bytes{2, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const std::string before = file();
  const OpResult made = run(
      R"({"op":"generateInbetweens","layerId":"A","baseFrameId":"f2","count":2,"params":{"kind":"rotate","degrees":90}})");
  ASSERT_TRUE(opOk(made)) << made.dump();
  EXPECT_EQ(made["changed"], 2);
  EXPECT_EQ(frames(), "f1 f2 new new f3 f4 f5");
  EXPECT_EQ(made["frameId"], frameAt(3));
  EXPECT_EQ(doc().frames[2].durationMs, 110);
  EXPECT_EQ(editor->undoName(), "addFrames");
  const Bytes full =
      warpPixels(*cel("A", "f2")->pixels, 4, 4, DeformerParams{RotateParams{90}}).value();
  EXPECT_EQ(*cel("A", frameAt(3))->pixels, full) << "the last new frame carries the whole pose";
  EXPECT_NE(*cel("A", frameAt(2))->pixels, full);
  EXPECT_EQ(marks("B"), "11 12 12 12 13 14 15");
  EXPECT_NE(cel("B", frameAt(2))->imageId, cel("B", frameAt(3))->imageId);
  EXPECT_TRUE(linksMatchBuffers(doc()));
  ASSERT_TRUE(editor->undo());
  EXPECT_TRUE(file() == before);

  // With a mask only the masked pixels turn; the locked layer does not matter.
  doc().layers[0].locked = true;
  ASSERT_TRUE(opOk(run(
      R"({"op":"generateInbetweens","layerId":"A","baseFrameId":"f2","count":1,"params":{"kind":"rotate","degrees":180},"mask":{"rect":{"x":0,"y":0,"w":1,"h":1}}})")));
  const Bytes& masked = *cel("A", frameAt(2))->pixels;
  EXPECT_EQ(masked[15], 2) << "the masked corner turned";
  EXPECT_EQ(masked[0], 0);
  EXPECT_EQ(masked[1], 2) << "the unmasked pixels stay";
}

TEST_F(FrameOpsTest, TagsKeepTheirNameTrimmedTheirEndsAsGivenAndAColourFromTheCycle) {
  const char* cycle[] = {"#6E7074", "#8C7A5B", "#5B7A6E", "#7A5B6E",
                         "#9C7F45", "#4E5A66", "#6E7074"};
  for (int i = 0; i < 7; ++i) {
    const std::string name = " tag " + std::to_string(i) + "\t";
    const OpResult made =
        run(Json{{"op", "addTag"}, {"name", name}, {"fromFrameId", "f3"}, {"toFrameId", "f1"}});
    ASSERT_TRUE(opOk(made));
    EXPECT_EQ(doc().tags.back().color, cycle[i]);
    EXPECT_EQ(doc().tags.back().id, made["tagId"]);
  }
  const FrameTag first = doc().tags[0];
  EXPECT_EQ(first.name, "tag 0");
  EXPECT_EQ(first.fromFrameId + first.toFrameId, "f3f1");
  EXPECT_EQ(first.direction, "forward");
  EXPECT_EQ(editor->undoName(), "addFrameTag");

  // After a deletion the next tag repeats a colour still in use.
  ASSERT_TRUE(opOk(run(Json{{"op", "deleteTag"}, {"tagId", doc().tags[2].id}})));
  EXPECT_EQ(editor->undoName(), "removeFrameTag");
  ASSERT_TRUE(opOk(run(R"({"op":"addTag","name":"again","fromFrameId":"f1","toFrameId":"f1"})")));
  EXPECT_EQ(doc().tags.back().color, "#6E7074");
  ASSERT_TRUE(editor->undo());
  ASSERT_TRUE(editor->undo());
  EXPECT_EQ(doc().tags[2].name, "tag 2") << "undo puts the tag back in its place";

  // setTag changes what it is given; the same values record nothing; the colour never changes.
  const EntityId id = first.id;
  const std::size_t depth = editor->undoDepth();
  EXPECT_TRUE(opOk(
      run(Json{{"op", "setTag"}, {"tagId", id}, {"name", "tag 0 "}, {"direction", "forward"}})));
  EXPECT_EQ(editor->undoDepth(), depth);
  EXPECT_EQ(run(Json{{"op", "setTag"},
                     {"tagId", id},
                     {"name", "walk"},
                     {"toFrameId", "f5"},
                     {"direction", "reverse"}}),
            (Json{{"ok", true}, {"changed", 0}, {"tagId", id}}));
  const FrameTag& set = doc().tags[0];
  EXPECT_EQ(set.name + " " + set.fromFrameId + " " + set.toFrameId + " " + set.direction,
            "walk f3 f5 reverse");
  EXPECT_EQ(set.color, "#6E7074");
  EXPECT_EQ(editor->undoName(), "updateFrameTag");
}

}  // namespace
}  // namespace zek::test
