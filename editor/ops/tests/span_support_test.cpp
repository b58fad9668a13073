#include <gtest/gtest.h>

#include "core/model/cels.hpp"
#include "core/util/json.hpp"
#include "op_fixture.hpp"
#include "ops/op_support.hpp"

namespace zek {
namespace {

// Frames f1..f5 on one layer; a path span over f1..f3 sliding the picture right by one pixel
// per frame, and a wave span over f4..f5.
struct SpanOps : ::testing::Test {
  test::OpFixture f;
  std::string L;
  void SetUp() override {
    L = f.layer();
    Document& doc = f.doc();
    doc.cels = {};
    doc.frames = {{"f1", 100}, {"f2", 100}, {"f3", 100}, {"f4", 100}, {"f5", 100}};
    paint("f1", 0, 0, 1);
    doc.tweens.push_back(
        {"tween-a", L, "f1", "f3", "linear", TweenPath{{{0, 0}, {2, 0}}, false, false}});
  }
  void paint(const std::string& frame, int x, int y, std::uint8_t v) {
    (*ensureCel(f.doc(), L, frame).pixels)[static_cast<std::size_t>(y * 8 + x)] = v;
  }
  int at(const std::string& frame, int x, int y) {
    const Cel* cel = getCel(f.doc(), L, frame);
    return cel ? (*cel->pixels)[static_cast<std::size_t>(y * 8 + x)] : 0;
  }
  OpResult draw(const std::string& frame, int x, int y, const char* color) {
    return f.run({{"op", "drawPixels"},
                  {"frameId", frame},
                  {"pixels", {{{"x", x}, {"y", y}, {"color", color}}}}});
  }
  // A pose span whose mesh points do not fit its grid.
  TweenSpan broken(const std::string& from, const std::string& to) {
    return {
        "tween-bad", L,
        from,        to,
        "linear",    DeformerParams{MeshParams{2, 1, {{0, 0}, {8, 0}, {0, 8}, {8, 8}}, {}, {}}}};
  }
};

TEST_F(SpanOps, PaintingTheSourceIsOneStepThatUndoesTheGeneratedFramesToo) {
  ASSERT_EQ(draw("f1", 4, 4, "#00ff00")["changed"], 1);  // the cel's own pixels only
  EXPECT_EQ(f.editor->undoDepth(), 1u);
  EXPECT_EQ(at("f2", 5, 4), 2);
  EXPECT_EQ(at("f3", 6, 4), 2);
  EXPECT_EQ(at("f3", 2, 0), 1);
  ASSERT_TRUE(f.editor->undo());
  EXPECT_EQ(at("f1", 4, 4), 0);
  EXPECT_EQ(at("f2", 5, 4), 0);
  EXPECT_EQ(at("f3", 6, 4), 0);
  ASSERT_TRUE(f.editor->redo());
  EXPECT_EQ(at("f3", 6, 4), 2);

  // The step is one composite named for the spans.
  CollectingOps collect(f.doc());
  EXPECT_EQ(commitPixels(collect, L, "f1", Bytes(64, 3)), 64);
  ASSERT_EQ(collect.commands().size(), 1u);
  EXPECT_EQ(collect.commands()[0].name, "pixelDelta+tween");
  // A cel that feeds no span records a plain pixel delta.
  EXPECT_EQ(commitPixels(collect, L, "f4", Bytes(64, 3)), 64);
  EXPECT_EQ(collect.commands()[1].name, "pixelDelta");
}

TEST_F(SpanOps, FailedTransactionTakesBackTheReRenderedFrames) {
  ASSERT_TRUE(opOk(draw("f1", 0, 5, "#ff0000")));
  const Bytes f3 = *getCel(f.doc(), L, "f3")->pixels;
  const Op paint{{"op", "drawPixels"},
                 {"layerId", L},
                 {"frameId", "f1"},
                 {"pixels", {{{"x", 3}, {"y", 3}, {"color", "#0000ff"}}}}};
  const Op refused{
      {"op", "drawPixels"}, {"layerId", L}, {"frameId", "f2"}, {"pixels", Json::array()}};
  auto answer = applyOps(*f.editor, std::vector<Op>{paint, refused});
  EXPECT_EQ(answer["error"], "tween-derived cel (tweenId=tween-a): bake the span first");
  EXPECT_EQ(*getCel(f.doc(), L, "f3")->pixels, f3);
  EXPECT_EQ(at("f1", 3, 3), 0);
  EXPECT_EQ(f.editor->undoDepth(), 1u);
}

TEST_F(SpanOps, LinkedSourcesCountAndBrokenSpansAreSkipped) {
  Document& doc = f.doc();
  // f4 shares f1's image and is the source of a second span over f4..f5.
  const Cel first = *getCel(doc, L, "f1");
  doc.cels.set(celKey(L, "f4"), Cel{L, "f4", first.imageId, first.pixels});
  doc.tweens.push_back(
      {"tween-b", L, "f4", "f5", "linear", TweenPath{{{0, 0}, {0, 3}}, false, false}});
  doc.frames.push_back({"f6", 100});
  doc.frames.push_back({"f7", 100});
  doc.cels.set(celKey(L, "f6"), Cel{L, "f6", first.imageId, first.pixels});
  doc.tweens.push_back(broken("f6", "f7"));

  ASSERT_TRUE(opOk(draw("f1", 1, 1, "#ff0000")));
  EXPECT_EQ(at("f5", 1, 4), 1);  // re-rendered through the linked source
  EXPECT_EQ(at("f7", 1, 1), 0);  // the broken span is left alone
  EXPECT_EQ(f.editor->undoDepth(), 1u);
  ASSERT_TRUE(f.editor->undo());
  EXPECT_EQ(at("f5", 1, 4), 0);

  auto answer = renderSpanCommands(doc, doc.tweens[2], *first.pixels);
  EXPECT_EQ(answer.error(), "cannot tween span (deformer structure mismatch, tweenId=tween-bad)");
}

TEST_F(SpanOps, AGeneratedCelLinkedToTheSourceIsNotRenderedIntoIt) {
  Document& doc = f.doc();
  const Cel first = *getCel(doc, L, "f1");
  doc.cels.set(celKey(L, "f2"), Cel{L, "f2", first.imageId, first.pixels});
  ASSERT_TRUE(opOk(f.run({{"op", "drawPixels"},
                          {"frameId", "f1"},
                          {"pixels", {{{"x", 4}, {"y", 4}, {"color", "#00ff00"}}}}})));
  EXPECT_EQ(at("f1", 4, 4), 2);
  EXPECT_EQ(at("f1", 0, 0), 1);  // the source is what was painted, not a shifted copy
  EXPECT_EQ(at("f3", 6, 4), 2);  // the unlinked frame is rendered
}

TEST_F(SpanOps, RefreshRendersFromTheCelAsItStands) {
  Document& doc = f.doc();
  EXPECT_TRUE(spanRefreshCommands(doc, L, "f4").empty());  // no cel there
  // A stroke wrote the source in place; the refresh brings the generated frames along.
  paint("f1", 3, 3, 2);
  auto commands = spanRefreshCommands(doc, L, "f1");
  ASSERT_EQ(commands.size(), 2u);
  for (auto& command : commands) command.apply(doc);
  EXPECT_EQ(at("f2", 4, 3), 2);
  EXPECT_EQ(at("f3", 5, 3), 2);
  EXPECT_TRUE(spanRefreshCommands(doc, L, "f1").empty());  // nothing left to change
  for (auto it = commands.rbegin(); it != commands.rend(); ++it) it->undo(doc);
  EXPECT_EQ(at("f3", 5, 3), 0);
}

TEST_F(SpanOps, InsertingReRendersOnlySpansWithANewFrameStrictlyInside) {
  Document& doc = f.doc();
  const std::vector<Frame> fresh{{"n1", 100}};
  const std::pair<std::size_t, std::size_t> cases[] = {{0, 0}, {1, 3}, {2, 3}, {3, 0}, {9, 0}};
  for (const auto& [position, count] : cases) {
    auto commands = spanCommandsAfterInsert(doc, fresh, {}, position);
    ASSERT_TRUE(commands) << position;
    EXPECT_EQ(commands->size(), count) << position;
  }
  // Inserted between f1 and f2: n1, f2 and f3 are the span's frames 1, 2 and 3 now, at
  // shifts round(2/3), round(4/3) and 2.
  auto commands = spanCommandsAfterInsert(doc, fresh, {}, 1);
  doc.frames.insert(doc.frames.begin() + 1, fresh[0]);
  for (auto& command : *commands) command.apply(doc);
  EXPECT_EQ(at("n1", 1, 0), 1);
  EXPECT_EQ(at("f2", 1, 0), 1);
  EXPECT_EQ(at("f3", 2, 0), 1);

  // A new cel stands in for the frame it will hold: one that already shows the rendering
  // needs no command, a missing one compares as blank.
  doc.frames.erase(doc.frames.begin() + 1);
  doc.cels.erase(celKey(L, "n1"));
  Cel painted = makeCel(L, "n1", std::make_shared<Bytes>(64, 0));
  (*painted.pixels)[1] = 1;
  EXPECT_EQ(spanCommandsAfterInsert(doc, fresh, {painted}, 1)->size(), 0u);
  EXPECT_EQ(spanCommandsAfterInsert(doc, fresh, {}, 1)->size(), 1u);

  doc.tweens.push_back(broken("f4", "f5"));
  EXPECT_TRUE(spanCommandsAfterInsert(doc, fresh, {}, 4).error().find("tweenId=tween-bad") !=
              std::string::npos);
}

TEST(ResolveDeformerParams, FourMessagesAndBothSources) {
  Document doc = test::smallDocument();
  doc.deformers.push_back({"deformer-1", "Spin", RotateParams{45}});
  const Json id = "deformer-1", missing = "deformer-x", null = nullptr;
  const Json valid = {{"kind", "rotate"}, {"degrees", 90}};
  const Json invalid = {{"kind", "rotate"}, {"degrees", "a lot"}};
  struct Case {
    const Json* id;
    const Json* params;
    const char* message;
  };
  const Case cases[] = {
      {&id, &valid, "provide either deformerId or params, not both"},
      {&missing, nullptr, "unknown deformer: deformer-x"},
      {&id, &invalid, "provide either deformerId or params, not both"},
      {nullptr, &invalid, "invalid angle: a lot"},
      {nullptr, nullptr, "need deformerId or params"},
      {&null, &null, "need deformerId or params"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(resolveDeformerParams(doc, c.id, c.params).error(), c.message);
  EXPECT_EQ(*resolveDeformerParams(doc, &id, nullptr), DeformerParams(RotateParams{45}));
  EXPECT_EQ(*resolveDeformerParams(doc, &null, &valid), DeformerParams(RotateParams{90}));
}

}  // namespace
}  // namespace zek
