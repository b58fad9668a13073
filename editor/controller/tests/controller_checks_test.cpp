#include "controller/tests/controller_fixture.hpp"

namespace zek {
namespace {

struct RefusalCase {
  const char* name;
  std::function<void(Document&)> arrange;  // the active layer is "p"'s child "a" on frame f2
  std::optional<std::string> feedback;     // none: the stroke opens
};

// A pose span on layer "a" from one frame to another.
TweenSpan span(const char* from, const char* to) {
  TweenSpan s;
  s.id = "t";
  s.layerId = "a";
  s.fromFrameId = from;
  s.toFrameId = to;
  s.motion = DeformerParams{FreeTransformParams{}};
  return s;
}

TEST_F(ControllerTest, StartStrokeRefusesLockedTweenDrivenAndHiddenCels) {
  auto layer = [](Document& d, const char* id) -> Layer& { return *findLayer(d, id); };
  const std::vector<RefusalCase> cases = {
      {"plain", [](Document&) {}, std::nullopt},
      {"locked", [&](Document& d) { layer(d, "a").locked = true; }, "drawOnLocked"},
      {"locked group", [&](Document& d) { layer(d, "p").locked = true; }, "drawOnLocked"},
      {"locked and hidden",
       [&](Document& d) {
         layer(d, "a").locked = true;
         layer(d, "a").visible = false;
       },
       "drawOnLocked"},
      {"tween driven", [](Document& d) { d.tweens.push_back(span("f1", "f3")); }, "drawOnTween"},
      {"tween source frame stays paintable",
       [](Document& d) { d.tweens.push_back(span("f2", "f3")); }, std::nullopt},
      {"hidden", [&](Document& d) { layer(d, "a").visible = false; }, "drawOnHidden"},
      {"hidden group", [&](Document& d) { layer(d, "p").visible = false; }, "drawOnHidden"},
      {"hidden terrain base",
       [&](Document& d) {
         layer(d, "a").visible = false;
         Layer terrain = imageLayer("t");
         terrain.kind = LayerKind::Terrain;
         terrain.terrain = TerrainSettings{4, "a", 0, 0};
         d.layers.push_back(terrain);
       },
       std::nullopt},
  };
  auto c = make();
  for (const auto& tc : cases) {
    Layer group = imageLayer("p");
    group.kind = LayerKind::Group;
    Layer child = imageLayer("a");
    child.parentId = "p";
    DocumentEditor tab(makeDocument(4, 4, {group, child}, 3));
    tc.arrange(tab.doc());
    c->attachEditor(tab, CapturedDocView{"a", "f2", std::nullopt});
    log.edits.clear();
    c->strokes().start();
    EXPECT_EQ(c->strokes().open(), !tc.feedback) << tc.name;
    if (tc.feedback) {
      ASSERT_EQ(log.edits.size(), 1u) << tc.name;
      EXPECT_EQ(log.edits[0].first, *tc.feedback) << tc.name;
      EXPECT_FALSE(log.edits[0].second) << tc.name;
    } else {
      EXPECT_TRUE(log.edits.empty()) << tc.name;
    }
    DocumentEditor blank(newDocument(2, 2));
    c->attachEditor(blank, std::nullopt);
  }
}

TEST_F(ControllerTest, ChoosingAnyToolButMoveDisarmsTheMoveTarget) {
  auto c = make();
  c->setCurrentTool("move");
  c->setCurrentTool("pen");
  EXPECT_FALSE(c->selectionAndMove().moveArmed());
  c->tools().swapColors();
  EXPECT_EQ(c->tools().currentColor(), "#ffffff");
  EXPECT_EQ(c->tools().backgroundColor(), "#000000");
}

}  // namespace
}  // namespace zek
