// Frames added, duplicated, copied, deleted and moved: where they land, what they carry, how
// tags and spans follow, and that undo and redo give back the documents exactly.
#include <sstream>

#include "core/util/json.hpp"
#include "frame_fixture.hpp"

namespace zek::test {
namespace {

TEST_F(FrameOpsTest, InsertionsLandWhereTheySayAndCarryTheirCels) {
  const struct {
    const char* op;
    const char* frames;
    const char* marksA;  // first pixel of A's cel on every frame
    const char* durations;
  } cases[] = {
      {R"({"op":"addFrame","afterFrameId":"f2","durationMs":250.5})", "f1 f2 new f3 f4 f5",
       "1 2 - 3 4 5", "100 110 250.5 120 130 140"},
      {R"({"op":"addFrame","afterFrameId":"nope"})", "f1 f2 f3 f4 f5 new", "1 2 3 4 5 -",
       "100 110 120 130 140 100"},
      {R"({"op":"addFrame","durationMs":null})", "f1 f2 f3 f4 f5 new", "1 2 3 4 5 -",
       "100 110 120 130 140 100"},
      {R"({"op":"duplicateFrame","frameId":"f5"})", "f1 f2 f3 f4 f5 new", "1 2 3 4 5 5",
       "100 110 120 130 140 140"},
      {R"({"op":"copyFrames","frameIds":["f3","f2"],"to":0})", "new new f1 f2 f3 f4 f5",
       "2 3 1 2 3 4 5", "110 120 100 110 120 130 140"},
      {R"({"op":"copyFrames","frameIds":["f1"],"to":5})", "f1 f2 f3 f4 f5 new", "1 2 3 4 5 1",
       "100 110 120 130 140 100"},
  };
  for (const auto& c : cases) {
    editor = std::make_unique<DocumentEditor>(frameDocument());
    const std::string before = file();
    const OpResult result = run(c.op);
    ASSERT_TRUE(opOk(result)) << c.op << result.dump();
    EXPECT_EQ(frames(), c.frames) << c.op;
    EXPECT_EQ(marks("A"), c.marksA) << c.op;
    std::ostringstream durations;
    for (const Frame& f : doc().frames)
      durations << (&f == &doc().frames[0] ? "" : " ") << f.durationMs;
    EXPECT_EQ(durations.str(), c.durations) << c.op;
    // The answer names the (first) new frame; copies never share a picture with a source.
    const EntityId made = result.at("frameId").get<std::string>();
    EXPECT_EQ(made.rfind("frame-", 0), 0u) << c.op;
    EXPECT_TRUE(linksMatchBuffers(doc())) << c.op;
    if (const Cel* copy = cel("A", made)) {
      EXPECT_NE(copy->imageId.rfind("img-", 0), 0u) << c.op;
    }
    const std::string after = file();
    ASSERT_TRUE(editor->undo());
    EXPECT_TRUE(file() == before) << c.op;
    ASSERT_TRUE(editor->redo());
    EXPECT_TRUE(file() == after) << c.op;
  }
}

TEST_F(FrameOpsTest, CopiedBlocksKeepTheirLinksAmongTheCopiesOnly) {
  doc().cels.set(celKey("A", "f3"), Cel{"A", "f3", "img-Af2", cel("A", "f2")->pixels});
  doc().cels.set(celKey("A", "f5"), Cel{"A", "f5", "img-Af2", cel("A", "f2")->pixels});
  ASSERT_TRUE(opOk(run(R"({"op":"copyFrames","frameIds":["f2","f3"],"to":5})")));
  const Cel* copy2 = cel("A", frameAt(5));
  const Cel* copy3 = cel("A", frameAt(6));
  EXPECT_EQ(copy2->imageId, copy3->imageId);
  EXPECT_EQ(copy2->pixels, copy3->pixels);
  EXPECT_NE(copy2->imageId, "img-Af2");
  EXPECT_NE(copy2->pixels, cel("A", "f2")->pixels);
  EXPECT_EQ(*copy2->pixels, *cel("A", "f2")->pixels);
  EXPECT_TRUE(linksMatchBuffers(doc()));
}

TEST_F(FrameOpsTest, DeletingAFrameShortensOrDropsTheTagsItEnds) {
  const struct {
    const char* from;
    const char* to;
    const char* deleted;
    const char* after;  // "from-to", or "gone"
  } cases[] = {
      {"f4", "f1", "f1", "f2-f4"},  // stored later end first: rewritten earlier end first
      {"f1", "f4", "f4", "f1-f3"}, {"f2", "f4", "f3", "f2-f4"},  // inside: untouched
      {"f3", "f3", "f3", "gone"},  {"f2", "f3", "f5", "f2-f3"}, {"f5", "f4", "f5", "f4-f4"},
  };
  for (const auto& c : cases) {
    editor = std::make_unique<DocumentEditor>(frameDocument());
    doc().tags.push_back({"tag-1", "walk", c.from, c.to, "pingpong", "#6E7074"});
    doc().tags.push_back({"tag-2", "keep", "f1", "f5", "forward", "#8C7A5B"});
    const std::string before = file();
    ASSERT_TRUE(opOk(run(Json{{"op", "deleteFrame"}, {"frameId", c.deleted}}))) << c.deleted;
    const FrameTag* tag = doc().tags.front().id == "tag-1" ? &doc().tags.front() : nullptr;
    EXPECT_EQ(tag ? tag->fromFrameId + "-" + tag->toFrameId : "gone", c.after)
        << c.from << ".." << c.to << " without " << c.deleted;
    EXPECT_EQ(doc().tags.back().name, "keep");
    ASSERT_TRUE(editor->undo());
    EXPECT_TRUE(file() == before) << c.deleted;
    EXPECT_EQ(editor->undoName(), "");
  }
}

TEST_F(FrameOpsTest, DeletingAFrameOfASpanRendersItAgainOrEndsIt) {
  // A slide of one pixel a frame over f1..f4 on A (three generated frames).
  doc().tweens.push_back(
      {"tween-1", "A", "f1", "f4", "linear", TweenPath{{{0, 0}, {3, 0}}, false, false}});
  ASSERT_TRUE(opOk(run(R"({"op":"setTweenSpan","tweenId":"tween-1","easing":"linear"})")));
  EXPECT_EQ((*cel("A", "f3")->pixels)[2], 1);
  const std::string before = file();

  // The middle frame goes: the span runs f1, f2, f4 and f4 carries the full slide.
  ASSERT_TRUE(opOk(run(R"({"op":"deleteFrame","frameId":"f3"})")));
  EXPECT_EQ(editor->undoName(), "deleteFrame");
  EXPECT_EQ((*cel("A", "f2")->pixels)[1], 0);
  EXPECT_EQ((*cel("A", "f2")->pixels)[2], 1) << "f2 is now half way: 1.5 rounds to 2";
  EXPECT_EQ((*cel("A", "f4")->pixels)[3], 1);
  ASSERT_TRUE(editor->undo());
  EXPECT_TRUE(file() == before);

  // Its far end goes: the span is removed and its frames stay as drawn.
  ASSERT_TRUE(opOk(run(R"({"op":"deleteFrame","frameId":"f4"})")));
  EXPECT_TRUE(doc().tweens.empty());
  EXPECT_EQ((*cel("A", "f3")->pixels)[2], 1);
  ASSERT_TRUE(editor->undo());
  EXPECT_TRUE(file() == before);
  EXPECT_EQ(doc().tweens.size(), 1u);
}

TEST_F(FrameOpsTest, MovingFramesAndBlocks) {
  const struct {
    const char* op;
    const char* frames;  // "" = nothing recorded
  } cases[] = {
      {R"({"op":"moveFrame","frameId":"f1","to":4})", "f2 f3 f4 f5 f1"},
      {R"({"op":"moveFrame","frameId":"f2","to":1.9})", ""},
      {R"({"op":"moveFrame","frameId":"f5","to":1.9})", "f1 f5 f2 f3 f4"},
      {R"({"op":"moveFrame","frameId":"f1"})", ""},
      {R"({"op":"moveFrames","frameIds":["f3","f2"],"to":1})", ""},
      {R"({"op":"moveFrames","frameIds":["f2","f3"],"to":2})", ""},
      {R"({"op":"moveFrames","frameIds":["f2","f3"],"to":3})", ""},
      {R"({"op":"moveFrames","frameIds":["f2","f3"],"to":5})", "f1 f4 f5 f2 f3"},
      {R"({"op":"moveFrames","frameIds":["f2","f3"],"to":0})", "f2 f3 f1 f4 f5"},
      {R"({"op":"moveFrames","frameIds":["f5","f4"],"to":1})", "f1 f4 f5 f2 f3"},
  };
  for (const auto& c : cases) {
    editor = std::make_unique<DocumentEditor>(frameDocument());
    const std::string before = file();
    ASSERT_TRUE(opOk(run(c.op))) << c.op;
    if (*c.frames == '\0') {
      EXPECT_EQ(editor->undoDepth(), 0u) << c.op;
      EXPECT_EQ(frames(), "f1 f2 f3 f4 f5") << c.op;
      continue;
    }
    EXPECT_EQ(frames(), c.frames) << c.op;
    ASSERT_TRUE(editor->undo());
    EXPECT_TRUE(file() == before) << c.op;
  }
}

TEST_F(FrameOpsTest, MovedBlocksRewriteTheEndsOfTagsAndSparesSpans) {
  // "walk" covers f1..f2 stored later end first, "all" the whole timeline; a span over f4..f5.
  doc().tags.push_back({"tag-1", "walk", "f2", "f1", "forward", "#6E7074"});
  doc().tags.push_back({"tag-2", "all", "f1", "f5", "forward", "#8C7A5B"});
  doc().tweens.push_back(
      {"tween-1", "B", "f4", "f5", "linear", TweenPath{{{0, 0}, {1, 0}}, false, false}});
  const std::string before = file();
  // The walk moves behind f3: both tags keep their frames but change their ends.
  ASSERT_TRUE(opOk(run(R"({"op":"moveFrames","frameIds":["f1","f2"],"to":3})")));
  EXPECT_EQ(frames(), "f3 f1 f2 f4 f5");
  EXPECT_EQ(doc().tags[0].fromFrameId + doc().tags[0].toFrameId, "f2f1") << "same ends";
  EXPECT_EQ(doc().tags[1].fromFrameId + doc().tags[1].toFrameId, "f3f5");
  EXPECT_EQ(editor->undoName(), "moveFrames");
  ASSERT_TRUE(editor->undo());
  EXPECT_TRUE(file() == before);
  // Moving a single frame keeps the tags' stored ends; a span's own order may not change.
  ASSERT_TRUE(opOk(run(R"({"op":"moveFrame","frameId":"f1","to":2})")));
  EXPECT_EQ(doc().tags[0].fromFrameId + doc().tags[0].toFrameId, "f2f1");
  EXPECT_FALSE(opOk(run(R"({"op":"moveFrame","frameId":"f5","to":0})")));
}

TEST_F(FrameOpsTest, FrameDurationsAreSetInPlaceRoundedHalfUp) {
  const auto revision = editor->revision();
  ASSERT_TRUE(opOk(run(R"({"op":"setFrameDuration","frameId":"f2","durationMs":33.5})")));
  EXPECT_EQ(doc().frames[1].durationMs, 34);
  ASSERT_TRUE(opOk(run(R"({"op":"setFrameDuration","frameId":"f2","durationMs":10000})")));
  EXPECT_EQ(doc().frames[1].durationMs, 10000);
  EXPECT_EQ(editor->undoDepth(), 0u);
  EXPECT_EQ(editor->revision(), revision + 2);
}

}  // namespace
}  // namespace zek::test
