#include "controller/tests/controller_fixture.hpp"
#include "core/clipboard/cel_clipboard.hpp"

namespace zek {
namespace {

class FrameActionsTest : public ControllerTest {
 protected:
  void SetUp() override {
    c = make();
    c->attachEditor(tab, std::nullopt);
  }
  Document& doc() { return tab.doc(); }
  std::vector<std::string> frameIds() {
    std::vector<std::string> out;
    for (const auto& f : doc().frames) out.push_back(f.id);
    return out;
  }

  DocumentEditor tab{makeDocument(4, 4, {imageLayer("a"), imageLayer("b")}, 5)};
  std::unique_ptr<EditorController> c;
};

TEST_F(FrameActionsTest, DeletingFramesKeepsTheActiveFrameValid) {
  c->setActiveFrame("f5");
  c->frameActions().deleteFrame("f5");
  EXPECT_EQ(c->activeFrameId(), "f4");
  c->frameActions().deleteFrame("f1");
  EXPECT_EQ(c->activeFrameId(), "f4");

  // f2 f3 f4 left, f3 active at position 1: deleting f2 and f3 leaves f4 there.
  c->setActiveFrame("f3");
  c->frameActions().deleteFrames({"f2", "f3"});
  EXPECT_EQ(frameIds(), std::vector<std::string>{"f4"});
  EXPECT_EQ(c->activeFrameId(), "f4");
  EXPECT_EQ(tab.undoName(), "applyOps");
  c->undo();
  EXPECT_EQ(frameIds().size(), 3u);
}

TEST_F(FrameActionsTest, DeletingTheSecondAndThirdOfFiveWithTheThirdActiveMakesTheFifthActive) {
  c->setActiveFrame("f3");
  c->frameActions().deleteFrames({"f2", "f3"});
  EXPECT_EQ(c->activeFrameId(), "f5");
  const auto depth = tab.undoDepth();
  c->frameActions().deleteFrames({"f4", "nope"});  // a failing transaction changes nothing
  EXPECT_EQ(frameIds().size(), 3u);
  EXPECT_EQ(tab.undoDepth(), depth);
}

TEST_F(FrameActionsTest, NewAndCopiedFramesFollowTheActiveOneAndBecomeActive) {
  c->setActiveFrame("f2");
  c->frameActions().addFrame(80);
  EXPECT_EQ(frameIds()[2], c->activeFrameId());
  EXPECT_DOUBLE_EQ(doc().frames[2].durationMs, 80);
  c->frameActions().duplicateFrame();
  EXPECT_EQ(frameIds()[3], c->activeFrameId());
  EXPECT_EQ(doc().frames.size(), 7u);
}

TEST_F(FrameActionsTest, LinkingUsesTheActiveFramesPictureWhenItIsListed) {
  (*getCel(doc(), "a", "f2")->pixels)[0] = 1;
  c->setActiveFrame("f2");
  c->frameActions().linkCels("a", {"f1", "f2", "f3"});
  EXPECT_EQ(getCel(doc(), "a", "f1")->imageId, getCel(doc(), "a", "f2")->imageId);
  EXPECT_EQ((*getCel(doc(), "a", "f3")->pixels)[0], 1);

  c->setActiveFrame("f5");
  c->frameActions().linkCels("b", {"f3", "f4"});
  EXPECT_EQ(getCel(doc(), "b", "f4")->imageId, getCel(doc(), "b", "f3")->imageId);
}

TEST_F(FrameActionsTest, RetimingChangesOnlyFramesAtTheOldDurationAsOneUndoStep) {
  doc().frames[1].durationMs = 120;
  c->frameActions().retimeFrames(100, 83.33);
  EXPECT_DOUBLE_EQ(doc().frames[0].durationMs, 83);
  EXPECT_DOUBLE_EQ(doc().frames[1].durationMs, 120);
  EXPECT_DOUBLE_EQ(doc().frames[4].durationMs, 83);
  // One undo gives every frame its old duration back.
  EXPECT_EQ(tab.undoDepth(), 1u);
  c->undo();
  EXPECT_DOUBLE_EQ(doc().frames[0].durationMs, 100);
  EXPECT_DOUBLE_EQ(doc().frames[4].durationMs, 100);
  EXPECT_DOUBLE_EQ(doc().frames[1].durationMs, 120);
}

TEST_F(FrameActionsTest, TheTileRoleTurnsTileModeOnOnlyWhenThereIsNone) {
  EXPECT_FALSE(c->setDocMeta({{"role", "tile"}}).has_value());
  EXPECT_EQ(doc().tile, std::optional<std::string>("both"));
  EXPECT_EQ(c->tools().tile(), std::optional<std::string>("both"));
  doc().tile = "x";
  c->setDocMeta({{"role", "tile"}});
  EXPECT_EQ(doc().tile, std::optional<std::string>("x"));
  EXPECT_TRUE(c->setDocMeta({{"role", "nonsense"}}).has_value());
  EXPECT_FALSE(tab.canUndo());
}

TEST_F(FrameActionsTest, TagsAreNamedPastTakenNamesAndRenamesAnswerRefusals) {
  c->frameActions().addTag("f1", "f2");
  auto second = c->frameActions().addTag("f2", "f3");
  ASSERT_TRUE(second);
  EXPECT_FALSE(c->frameActions().renameTag(*second, "tag-3").has_value());
  doc().tags.front().name = "tag-2";
  auto third = c->frameActions().addTag("f3", "f4");
  ASSERT_TRUE(third);
  EXPECT_EQ(doc().tags.back().name, "tag-4");
  EXPECT_TRUE(c->frameActions().renameTag("nope", "x").has_value());
  c->frameActions().setTagDirection(*third, "pingpong");
  EXPECT_EQ(doc().tags.back().direction, "pingpong");
  c->frameActions().deleteTag(*third);
  EXPECT_EQ(doc().tags.size(), 2u);
}

TEST_F(FrameActionsTest, ClipboardPastesNeedARecordOfTheirKind) {
  (*getCel(doc(), "a", "f1")->pixels)[0] = 1;
  doc().palette.colors.push_back(0xff0000ffu);
  EXPECT_EQ(c->layerActions().copyLayersToClipboard({"a"}), 1);
  EXPECT_FALSE(c->frameActions().pasteCelsFromClipboard("b", 0).has_value());
  EXPECT_EQ(c->frameActions().copyCelsToClipboard("a", {"f1", "f2"}), 2);
  EXPECT_EQ(c->frameActions().copyCelsToClipboard("nope", {"f1"}), 0);
  const auto depth = tab.undoDepth();
  auto pasted = c->frameActions().pasteCelsFromClipboard("b", 4);
  ASSERT_TRUE(pasted);
  EXPECT_FALSE(pasted->error);
  EXPECT_EQ(pasted->count, 2);
  EXPECT_EQ(pasted->framesAdded, 1);
  EXPECT_EQ(tab.undoDepth(), depth + 1);
  EXPECT_EQ((*getCel(doc(), "b", "f5")->pixels)[0], 1);
  EXPECT_FALSE(c->layerActions().pasteLayersFromClipboard(std::nullopt).has_value());
  clearCelClipboard();
}

TEST_F(FrameActionsTest, CopyLayerToAGroupThatDoesNotExistLeavesNoTrace) {
  auto error = c->layerActions().copyLayerTo("a", 0, std::string("ghost"));
  EXPECT_EQ(error, std::optional<std::string>("unknown parent: ghost"));
  EXPECT_EQ(doc().layers.size(), 2u);
  EXPECT_EQ(doc().cels.size(), 10u);
  EXPECT_FALSE(tab.canUndo());

  EXPECT_FALSE(c->layerActions().copyLayerTo("b", 0, std::nullopt).has_value());
  EXPECT_EQ(doc().layers.size(), 3u);
  EXPECT_EQ(doc().layers.back().id, "b");
  EXPECT_EQ(tab.undoName(), "copyLayerTo");
  c->undo();
  EXPECT_EQ(doc().layers.size(), 2u);
}

TEST_F(FrameActionsTest, DroppedCelsAndCopiedFramesAnswerTheOpsRefusals) {
  (*getCel(doc(), "a", "f1")->pixels)[0] = 1;
  EXPECT_FALSE(c->frameActions().dropCels({"a", {"f1"}}, {"b", 2}, true).has_value());
  EXPECT_EQ((*getCel(doc(), "b", "f3")->pixels)[0], 1);
  EXPECT_TRUE(c->frameActions().dropCels({"nope", {"f1"}}, {"b", 2}, false).has_value());
  EXPECT_FALSE(c->frameActions().copyFramesTo({"f1"}, 5).has_value());
  EXPECT_EQ(doc().frames.size(), 6u);
  EXPECT_TRUE(c->frameActions().moveFrames({"ghost"}, 0).has_value());
}

}  // namespace
}  // namespace zek
