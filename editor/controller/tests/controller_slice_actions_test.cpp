#include "controller/tests/controller_fixture.hpp"
#include "core/color/color_value.hpp"

namespace zek {
namespace {

class SliceActionsTest : public ControllerTest {
 protected:
  void SetUp() override {
    Document d = makeDocument(8, 6, {imageLayer("a")});
    d.palette.colors = {0, parseHexColor("#ff0000"), parseHexColor("#00ff00")};
    tab = std::make_unique<DocumentEditor>(std::move(d));
    c = make();
    c->attachEditor(*tab, std::nullopt);
  }
  Document& doc() { return tab->doc(); }
  void select(std::initializer_list<PixelPoint> points) {
    Selection s;
    for (auto p : points) s.add(p.x, p.y);
    c->selectionAndMove().setSelection(s);
  }
  std::uint8_t& pixel(int x, int y) {
    return (*getCel(doc(), "a", "f1")->pixels)[static_cast<std::size_t>(y * doc().width + x)];
  }

  std::unique_ptr<DocumentEditor> tab;
  std::unique_ptr<EditorController> c;
};

TEST_F(SliceActionsTest, NewSlicesArePickedNamesPastTakenOnesAndBecomeSelected) {
  c->sliceActions().addSlice({0, 0, 2, 2});
  auto second = c->sliceActions().addSlice({0, 0, 2, 2});
  ASSERT_TRUE(second);
  EXPECT_FALSE(c->sliceActions().updateSlice(*second, {{"name", "slice-3"}}).has_value());
  auto third = c->sliceActions().addSlice({1, 1, 2, 2});
  EXPECT_EQ(doc().slices.back().name, "slice-4");
  EXPECT_EQ(c->sliceActions().selectedSliceId(), third);
  EXPECT_TRUE(c->sliceActions().updateSlice(*third, {{"w", 0}}).has_value());
  c->sliceActions().deleteSlice(*third);
  EXPECT_FALSE(c->sliceActions().selectedSliceId());
  EXPECT_FALSE(tab->canUndo());
}

TEST_F(SliceActionsTest, ASliceFromTheSelectionCoversItsBounds) {
  EXPECT_FALSE(c->sliceActions().addSliceFromSelection());
  select({{5, 7}});
  ASSERT_TRUE(c->sliceActions().addSliceFromSelection());
  const Slice& s = doc().slices.back();
  EXPECT_EQ((std::vector<int>{s.x, s.y, s.w, s.h}), (std::vector<int>{5, 7, 1, 1}));
  select({{-2, 1}, {3, 4}});
  auto bounds = c->sliceActions().selectionBounds();
  ASSERT_TRUE(bounds);
  EXPECT_EQ((std::vector<int>{bounds->x, bounds->y, bounds->w, bounds->h}),
            (std::vector<int>{-2, 1, 6, 4}));
}

TEST_F(SliceActionsTest, SavedSelectionsAreNamedByDefaultAndLoadIntoTheLiveSelection) {
  EXPECT_FALSE(c->sliceActions().saveSelection("x"));
  select({{1, 1}, {2, 1}, {20, 20}});
  auto id = c->sliceActions().saveSelection("  ");
  ASSERT_TRUE(id);
  EXPECT_EQ(doc().selections.back().name, "selection-1");
  EXPECT_FALSE(c->sliceActions().saveSelection("selection-1"));
  EXPECT_EQ(doc().selections.size(), 1u);

  select({{5, 5}});
  c->sliceActions().loadSelection(*id, SelectionMode::Add);
  EXPECT_EQ(c->selectionAndMove().selection()->size(), 3u);
  select({{1, 1}});
  c->sliceActions().loadSelection(*id, SelectionMode::Subtract);
  EXPECT_FALSE(c->selectionAndMove().selection().has_value());

  doc().selections.back().mask.pop_back();  // the canvas was resized since
  c->sliceActions().loadSelection(*id);
  EXPECT_FALSE(c->selectionAndMove().selection().has_value());

  EXPECT_TRUE(c->sliceActions().renameSavedSelection("nope", "x").has_value());
  c->sliceActions().deleteSavedSelection(*id);
  EXPECT_TRUE(doc().selections.empty());
}

TEST_F(SliceActionsTest, VariantPicturesReportACaseOnlyCollisionWithoutFiles) {
  pixel(0, 0) = 1;
  doc().palette.variants = std::vector<PaletteVariant>{
      {"v1", "Night", {std::nullopt, parseHexColor("#0000ff")}}, {"v2", "night", {}}};
  VariantPictures pictures = c->sliceActions().exportVariantPixels("hero");
  EXPECT_TRUE(pictures.collision.has_value());
  EXPECT_TRUE(pictures.files.empty());

  doc().palette.variants->pop_back();
  doc().palette.activeVariantId = "v1";
  pictures = c->sliceActions().exportVariantPixels("hero");
  ASSERT_EQ(pictures.files.size(), 2u);
  EXPECT_EQ(pictures.files[0].filename, "hero.png");
  EXPECT_EQ(pictures.files[0].rgba.size(), 8u * 6u * 4u);
  EXPECT_EQ(pictures.files[0].rgba[0], 255);  // the base colours, whatever is active
  EXPECT_EQ(pictures.files[1].rgba[2], 255);  // the variant's blue
}

TEST_F(SliceActionsTest, SlicePicturesAreCroppedScaledAndSkippedOffTheCanvas) {
  pixel(6, 5) = 2;
  doc().palette.variants = std::vector<PaletteVariant>{
      {"v1", "Night", {std::nullopt, std::nullopt, parseHexColor("#0000ff")}}};
  doc().palette.activeVariantId = "v1";
  doc().slices = {{"s1", "body", 0, 0, 4, 3, true},
                  {"s2", "edge", 6, 4, 4, 4, true},
                  {"s3", "gone", 20, 20, 2, 2, true},
                  {"s4", "hidden", 0, 0, 2, 2, false}};
  SlicePictures pictures = c->sliceActions().exportSlicePixels(2);
  ASSERT_EQ(pictures.files.size(), 2u);
  EXPECT_EQ(pictures.plan.skipped, std::vector<std::string>{"gone"});
  EXPECT_EQ(pictures.files[0].width, 8);
  EXPECT_EQ(pictures.files[0].height, 6);
  EXPECT_EQ(pictures.files[1].filename, "edge.png");
  EXPECT_EQ(pictures.files[1].width, 4);             // 2 × 2 on the canvas, doubled
  const std::size_t row2 = 2 * 4 * 4;                // (6, 5) doubled: rows 2 and 3
  EXPECT_EQ(pictures.files[1].rgba[row2 + 2], 255);  // as the active variant shows it
  EXPECT_EQ(pictures.files[1].rgba[row2 + 0], 0);
  EXPECT_EQ(pictures.files[1].rgba[3], 0);

  auto one = c->sliceActions().exportOneSlicePixels("s4");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->name, "hidden");
  EXPECT_EQ(one->width, 2);
  EXPECT_FALSE(c->sliceActions().exportOneSlicePixels("s3"));
  EXPECT_FALSE(c->sliceActions().exportOneSlicePixels("nope"));
}

}  // namespace
}  // namespace zek
