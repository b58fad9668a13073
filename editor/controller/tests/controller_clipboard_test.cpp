// The Edit menu's pixel commands: copy, cut, delete, fill and paste, across documents too.
#include "controller/tests/controller_fixture.hpp"

namespace zek {
namespace {

// 4 × 4 layer "a"; palette 1 red, 2 green.
class ClipboardTest : public ControllerTest {
 protected:
  void SetUp() override {
    tab.doc().palette.colors = {0, 0xff0000ff, 0x00ff00ff};
    c = make();
    c->attachEditor(tab, std::nullopt);
  }
  Bytes& px() { return *getCel(tab.doc(), "a", "f1")->pixels; }

  DocumentEditor tab{makeDocument(4, 4, {imageLayer("a")})};
  std::unique_ptr<EditorController> c;
};

TEST_F(ClipboardTest, CopyPastesIntoAnotherDocumentClampedOntoItsCanvas) {
  DocumentEditor big(makeDocument(32, 32, {imageLayer("a")}));
  c->attachEditor(big, std::nullopt);
  Selection box;
  for (int y = 25; y < 35; ++y)
    for (int x = 25; x < 35; ++x) box.add(x, y);  // reaches off the canvas: widens the box
  *getCel(big.doc(), "a", "f1")->pixels = Bytes(32 * 32, 1);
  big.doc().palette.colors = {0, 0xff0000ff};
  c->selectionAndMove().setSelection(box);
  ASSERT_EQ(c->clipboardActions().copySelection(), ActionResult::Ok);
  EXPECT_TRUE(c->selectionAndMove().clipboard().has_value());
  c->clipboardActions().paste();
  ASSERT_TRUE(c->selectionAndMove().floating());
  EXPECT_EQ(c->selectionAndMove().floating()->x, 22);
  EXPECT_EQ(c->selectionAndMove().floating()->y, 22);
  EXPECT_FALSE(c->selectionAndMove().floating()->kind) << "pasted pixels have no kind";
  EXPECT_EQ(c->tools().currentTool(), "move");
  c->clipboardActions().cancelFloating();

  DocumentEditor small(makeDocument(8, 8, {imageLayer("a")}));
  c->attachEditor(small, std::nullopt);
  c->clipboardActions().paste();
  EXPECT_EQ((PixelPoint{c->selectionAndMove().floating()->x, c->selectionAndMove().floating()->y}),
            (PixelPoint{0, 0}));
  c->clipboardActions().commitFloating();
  const Bytes& pasted = *getCel(small.doc(), "a", "f1")->pixels;
  EXPECT_EQ(std::count(pasted.begin(), pasted.end(), 1), 7 * 7) << "what lies on the canvas";
  EXPECT_EQ(small.doc().palette.colors.at(1), 0xff0000ffu) << "the colour joined the palette";
  EXPECT_EQ(c->selectionAndMove().selection()->size(), 49u) << "the selection is what was written";
  EXPECT_EQ(small.undoDepth(), 1u);
}

TEST_F(ClipboardTest, CopyAndCutRefuseWithoutChangingTheClipboard) {
  px()[0] = 1;
  c->selectionAndMove().setSelection(Selection::fromKeys({"0,0"}));
  ASSERT_EQ(c->clipboardActions().copySelection(), ActionResult::Ok);
  c->selectionAndMove().setSelection(Selection::fromKeys({"3,3"}));
  EXPECT_EQ(c->clipboardActions().copySelection(), ActionResult::Noop) << "only transparent pixels";
  tab.doc().layers[0].locked = true;
  EXPECT_EQ(c->clipboardActions().cutSelection(), ActionResult::Locked);
  tab.doc().layers[0].locked = false;
  EXPECT_EQ(c->clipboardActions().cutSelection(), ActionResult::Noop);
  c->selectionAndMove().setSelection(std::nullopt);
  EXPECT_EQ(c->clipboardActions().copySelection(), ActionResult::None)
      << "no selection, nothing floats, no move tool";
  EXPECT_EQ(c->clipboardActions().cutSelection(), ActionResult::None);
  c->clipboardActions().paste();
  EXPECT_EQ(c->selectionAndMove().floating()->pixels, (PixelRows{{"#ff0000"}}))
      << "the first copy is still there";
}

TEST_F(ClipboardTest, CutAndDeleteEraseTheSelectedPixelsAsOneStep) {
  px() = Bytes(16, 2);
  c->selectionAndMove().setSelection(Selection::fromKeys({"1,1", "2,1"}));
  ASSERT_EQ(c->clipboardActions().cutSelection(), ActionResult::Ok);
  EXPECT_EQ(px()[5], 0);
  EXPECT_EQ(px()[6], 0);
  EXPECT_FALSE(c->selectionAndMove().selection());
  EXPECT_EQ(tab.undoDepth(), 1u);
  c->selectionAndMove().setSelection(Selection::fromKeys({"1,1", "0,0"}));
  EXPECT_EQ(c->clipboardActions().deleteSelection(), ActionResult::Ok);
  EXPECT_EQ(px()[0], 0);
  c->selectionAndMove().setSelection(Selection::fromKeys({"1,1"}));
  EXPECT_EQ(c->clipboardActions().deleteSelection(), ActionResult::Noop);
  tab.doc().layers[0].visible = false;
  EXPECT_EQ(c->clipboardActions().deleteSelection(), ActionResult::Hidden);
  c->undo();
  c->undo();
  EXPECT_EQ(px(), Bytes(16, 2));
}

TEST_F(ClipboardTest, FillSelectionFillsTheCelOrOnlyOpaquePixelsUnderTheAlphaLock) {
  c->tools().setCurrentColor("#00ff00");
  ASSERT_EQ(c->clipboardActions().fillSelection(), ActionResult::Ok);
  EXPECT_EQ(px(), Bytes(16, 2)) << "without a selection: the whole cel";
  EXPECT_EQ(c->clipboardActions().fillSelection(), ActionResult::Noop);

  px() = Bytes(16, 0);
  px()[3] = 1;
  tab.doc().layers[0].alphaLocked = true;
  c->tools().setBackgroundColor("#0000ff");
  ASSERT_EQ(c->clipboardActions().fillSelectionBg(), ActionResult::Ok);
  EXPECT_EQ(px()[3], 3) << "the background colour joined the palette";
  EXPECT_EQ(std::count(px().begin(), px().end(), 0), 15) << "transparent pixels stay";

  tab.doc().palette.colors.resize(256, 0x123456ff);
  c->tools().setCurrentColor("#abcdef");
  EXPECT_EQ(c->clipboardActions().fillSelection(), ActionResult::PaletteFull);
}

TEST_F(ClipboardTest, PastedPixelsOnALockedLayerAreDroppedWithoutAStep) {
  px()[0] = 1;
  c->selectionAndMove().setSelection(Selection::fromKeys({"0,0"}));
  c->clipboardActions().copySelection();
  c->clipboardActions().paste();
  tab.doc().layers[0].locked = true;
  c->clipboardActions().commitFloating();
  EXPECT_FALSE(c->selectionAndMove().floating());
  EXPECT_EQ(tab.undoDepth(), 0u);
}

TEST_F(ClipboardTest, FloatingPixelsBecomeABrush) {
  px()[0] = px()[1] = 1;
  c->selectionAndMove().setSelection(Selection::fromKeys({"0,0", "1,0"}));
  c->clipboardActions().copySelection();
  c->clipboardActions().paste();
  ASSERT_EQ(c->createBrushFromSelection(), ActionResult::Ok);
  EXPECT_EQ(c->tools().customBrushes().back().cells,
            (std::vector<std::optional<std::string>>{"#ff0000", "#ff0000"}));
  EXPECT_EQ(c->tools().brushes().pen.brushId, c->tools().customBrushes().back().id);
}

}  // namespace
}  // namespace zek
