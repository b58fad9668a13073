#include "controller/tests/controller_fixture.hpp"

namespace zek {
namespace {

TEST_F(ControllerTest, FirstDocumentTakesSizeAndInitialColoursOnce) {
  ControllerSetup setup;
  setup.width = 20;
  setup.height = 12;
  setup.initialColors = std::vector<std::string>{"#ff0000", "#00ff00", "#FF0000"};
  auto c = make(std::move(setup));
  const Document& doc = c->editor().doc();
  EXPECT_EQ(doc.width, 20);
  EXPECT_EQ(doc.height, 12);
  EXPECT_EQ(doc.palette.colors.size(), 3u) << "slot 0 and two distinct colours";
  EXPECT_EQ(c->activeLayerId(), doc.layers.front().id);
  EXPECT_EQ(c->activeFrameId(), doc.frames.front().id);
  EXPECT_FALSE(c->canUndo());
}

struct AttachCase {
  const char* name;
  std::optional<CapturedDocView> saved;
  EntityId layer, frame;
};

TEST_F(ControllerTest, AttachChoosesTheSavedActiveIdsOnlyWhenTheyExist) {
  const std::vector<AttachCase> cases = {
      {"no saved view", std::nullopt, "c", "f1"},
      {"saved ids exist", CapturedDocView{"a", "f2", std::nullopt}, "a", "f2"},
      {"saved ids gone", CapturedDocView{"zz", "f9", std::nullopt}, "c", "f1"},
  };
  auto c = make();
  DocumentEditor other(makeDocument(8, 8, {imageLayer("x")}));
  for (const auto& tc : cases) {
    DocumentEditor tab(makeDocument(8, 8, {imageLayer("a"), imageLayer("b"), imageLayer("c")}, 3));
    c->attachEditor(tab, tc.saved);
    EXPECT_EQ(&c->editor(), &tab) << tc.name;
    EXPECT_EQ(c->activeLayerId(), tc.layer) << tc.name;
    EXPECT_EQ(c->activeFrameId(), tc.frame) << tc.name;
    EXPECT_EQ(c->layerActions().layerCounter(), 3) << tc.name;
    c->attachEditor(other, std::nullopt);  // leave no editor that goes out of scope attached
  }
}

TEST_F(ControllerTest, AttachRestoresTheTabsStateAndKeepsTheToolsAcrossTabs) {
  auto c = make();
  c->tools().setCurrentColor("#123456");
  c->setCurrentTool("eraser");
  c->layerActions().setSelectedLayerIds({"a"});
  DocumentEditor first(makeDocument(8, 8, {imageLayer("a"), imageLayer("b")}, 2));
  DocumentEditor second(makeDocument(16, 4, {imageLayer("q")}));
  Selection sel;
  sel.add(1, 1);
  c->attachEditor(first, CapturedDocView{"a", "f2", sel});
  c->strokes().start();
  ASSERT_TRUE(c->strokes().open());

  const CapturedDocView leaving = c->captureDocView();
  c->attachEditor(second, std::nullopt);
  EXPECT_FALSE(c->strokes().open());
  EXPECT_FALSE(c->selectionAndMove().selection());
  EXPECT_EQ(c->tools().currentColor(), "#123456");
  EXPECT_EQ(c->tools().currentTool(), "eraser");
  EXPECT_EQ(c->layerActions().selectedLayerIds(), std::vector<EntityId>{"a"});

  c->attachEditor(first, leaving);
  EXPECT_EQ(c->activeLayerId(), "a");
  EXPECT_EQ(c->activeFrameId(), "f2");
  ASSERT_TRUE(c->selectionAndMove().selection());
  EXPECT_TRUE(c->selectionAndMove().selection()->contains(1, 1))
      << "a different size on attach is no resize";
  c->attachEditor(second, CapturedDocView{"q", "f1", Selection{}});
  EXPECT_FALSE(c->selectionAndMove().selection()) << "an empty selection is stored as none";
}

TEST_F(ControllerTest, AttachFoldsALiftedMoveBackIntoThePreviousDocument) {
  auto c = make();
  DocumentEditor first(makeDocument(4, 4, {imageLayer("a")}));
  DocumentEditor second(makeDocument(4, 4, {imageLayer("b")}));
  c->attachEditor(first, std::nullopt);
  Bytes& pixels = *getCel(first.doc(), "a", "f1")->pixels;
  pixels[5] = 0;  // lifted off; it held 3
  ControllerTestAccess::liftedMove(*c) =
      LiftedMove{"f1", false, std::nullopt, {{"a", {5}, {3}, {}}}};
  ControllerTestAccess::floating(*c) = FloatingPixels{};
  c->attachEditor(second, std::nullopt);
  EXPECT_EQ(pixels[5], 3);
  EXPECT_FALSE(c->selectionAndMove().floating());
}

}  // namespace
}  // namespace zek
