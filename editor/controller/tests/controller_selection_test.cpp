// Selection actions: the magic wand and its live preview, palette-index picks, the
// complement and a cel's opaque pixels.
#include "controller/tests/controller_fixture.hpp"

namespace zek {
namespace {

std::vector<PixelPoint> pointsOf(const std::optional<Selection>& s) {
  return s ? s->points() : std::vector<PixelPoint>{};
}

// A 4 × 2 canvas, palette 1 #000000, 2 #0a0000, 3 #300000, 4 #ffffff.
class SelectionTest : public ControllerTest {
 protected:
  void SetUp() override {
    tab.doc().palette.colors = {0, 0x000000ff, 0x0a0000ff, 0x300000ff, 0xffffffff};
    c = make();
    c->attachEditor(tab, std::nullopt);
  }
  Bytes& px() { return *getCel(tab.doc(), "a", "f1")->pixels; }

  DocumentEditor tab{makeDocument(4, 2, {imageLayer("a")})};
  std::unique_ptr<EditorController> c;
};

TEST_F(SelectionTest, TheContiguousWandStepsAcrossTheEdgeOnATiledCanvas) {
  px() = {1, 4, 4, 1, 4, 4, 4, 4};
  c->selectionActions().selectSimilarAt(0, 0, SelectionMode::New);
  EXPECT_EQ(pointsOf(c->selectionAndMove().selection()), (std::vector<PixelPoint>{{0, 0}}));

  tab.doc().tile = "both";
  c->afterChange();
  c->selectionActions().selectSimilarAt(0, 0, SelectionMode::New);
  ASSERT_TRUE(c->selectionAndMove().selection());
  EXPECT_TRUE(c->selectionAndMove().selection()->sameSet(Selection::fromKeys({"0,0", "3,0"})))
      << "the region continues from the left edge to the right one";

  c->tools().setWandContiguous(false);
  c->selectionActions().selectSimilarAt(1, 1, SelectionMode::New);
  EXPECT_EQ(c->selectionAndMove().selection()->size(), 6u) << "every pixel of that index";
  c->selectionActions().selectSimilarAt(9, 0, SelectionMode::New);
  EXPECT_EQ(c->selectionAndMove().selection()->size(), 6u) << "off the canvas nothing happens";
}

TEST_F(SelectionTest, EachPreviewStartsAgainFromTheSelectionItBeganWith) {
  px() = {1, 2, 3, 4, 0, 0, 0, 0};
  Selection base;
  base.add(3, 1);
  c->selectionAndMove().setSelection(base);
  c->selectionActions().previewSimilar(0, 0, SelectionMode::Add, 10);
  c->selectionActions().previewSimilar(0, 0, SelectionMode::Add, 40);
  EXPECT_EQ(c->selectionAndMove().selection()->size(), 4u) << "base, #000000, #0a0000 and #300000";
  c->selectionActions().previewSimilar(0, 0, SelectionMode::Add, 20);
  EXPECT_TRUE(
      c->selectionAndMove().selection()->sameSet(Selection::fromKeys({"3,1", "0,0", "1,0"})))
      << "the tolerance-20 region on the base, not the union of all three";
  c->selectionAndMove().cancelPreview();
  EXPECT_TRUE(c->selectionAndMove().selection()->sameSet(base));

  c->selectionAndMove().cancelPreview();
  EXPECT_TRUE(c->selectionAndMove().selection()->sameSet(base))
      << "a cancel without a preview changes nothing";
  c->selectionActions().previewSimilar(0, 0, SelectionMode::New, 0);
  c->selectionAndMove().commitPreview();
  c->selectionAndMove().cancelPreview();
  EXPECT_EQ(pointsOf(c->selectionAndMove().selection()), (std::vector<PixelPoint>{{0, 0}}))
      << "committed stays";
}

TEST_F(SelectionTest, PalettePicksTheComplementAndOpaquePixelsCombineByMode) {
  px() = {1, 0, 1, 2, 0, 0, 0, 2};
  Selection kept;
  kept.add(1, 0);
  c->selectionAndMove().setSelection(kept);
  EXPECT_EQ(c->selectionActions().selectPaletteIndex(4, SelectionMode::New), 0);
  EXPECT_TRUE(c->selectionAndMove().selection()->sameSet(kept))
      << "an unused index keeps the selection";
  EXPECT_EQ(c->selectionActions().selectPaletteIndex(1, SelectionMode::Add), 2);
  EXPECT_TRUE(
      c->selectionAndMove().selection()->sameSet(Selection::fromKeys({"1,0", "0,0", "2,0"})));

  c->selectionActions().selectCelOpaque("a", "f1", SelectionMode::Intersect);
  EXPECT_TRUE(c->selectionAndMove().selection()->sameSet(Selection::fromKeys({"0,0", "2,0"})));
  c->selectionActions().invertSelection();
  EXPECT_EQ(c->selectionAndMove().selection()->size(), 6u);
  c->selectionActions().selectAll();
  c->selectionActions().invertSelection();
  EXPECT_FALSE(c->selectionAndMove().selection()) << "the complement of everything is none";
  c->selectionAndMove().setSelection(Selection{});
  EXPECT_FALSE(c->selectionAndMove().selection().has_value()) << "an empty set is stored as none";
}

}  // namespace
}  // namespace zek
