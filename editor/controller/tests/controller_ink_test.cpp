#include "controller/tests/controller_fixture.hpp"
#include "core/color/color_value.hpp"
#include "core/raster/dither.hpp"

namespace zek {
namespace {

// An 8 × 2 canvas with colours 1 red, 2 orange, 3 yellow and 4 blue; a ramp over 1, 2, 3.
class InkTest : public ControllerTest {
 protected:
  void SetUp() override {
    Document& d = tab.doc();
    d.palette.colors = {0, 0xff0000ff, 0xff8000ff, 0xffff00ff, 0x0000ffff};
    d.ramps = {{"ramp", "warm", {1, 2, 3}, std::nullopt}};
    c = make();
    c->attachEditor(tab, std::nullopt);
    c->tools().setCurrentColor("#ff0000");
  }
  Bytes& px() { return *getCel(tab.doc(), "a", "f1")->pixels; }
  void setInk(const std::string& ink) { c->tools().setToolInk("pen", ink); }
  void drag(const std::vector<PixelPoint>& samples, bool alt = false) {
    c->strokes().start();
    for (auto p : samples) c->strokes().setPixel(p.x, p.y, false, alt);
    c->endStroke();
  }
  std::vector<std::uint8_t> row(int y) { return {px().begin() + y * 8, px().begin() + y * 8 + 8}; }

  DocumentEditor tab{makeDocument(8, 2, {imageLayer("a")})};
  std::unique_ptr<EditorController> c;
};

TEST_F(InkTest, DitherPaintsOnCellsAndLeavesOrFillsTheOthers) {
  setInk("dither");
  c->tools().setDitherPattern("d12");
  const DitherMask& mask = *ditherMask("d12");
  drag({{0, 0}, {7, 0}});
  for (int x = 0; x < 8; ++x)
    EXPECT_EQ(px()[x], ditherMaskAt(mask, x, 0) ? 1 : 0) << "transparent off cells, x " << x;

  c->tools().setDitherBg("bg");
  c->tools().setBackgroundColor("#0000ff");
  drag({{0, 1}, {7, 1}});
  for (int x = 0; x < 8; ++x)
    EXPECT_EQ(px()[8 + x], ditherMaskAt(mask, x, 1) ? 1 : 4) << "background off cells, x " << x;
  EXPECT_EQ(tab.doc().palette.colors.size(), 5u) << "both colours were already there";
}

TEST_F(InkTest, ShadeStepsAlongTheRampOncePerStroke) {
  setInk("shade");
  c->tools().setActiveRampId("ramp");
  px() = {2, 3, 3, 4, 0, 1, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0};
  drag({{0, 0}, {5, 0}, {0, 0}});  // back over the same pixels
  EXPECT_EQ(row(0), (std::vector<std::uint8_t>{1, 2, 2, 4, 0, 1, 0, 0}))
      << "one step toward the first entry, off-ramp colours and transparent left alone";
  drag({{0, 1}, {1, 1}}, /*alt=*/true);
  EXPECT_EQ(row(1), (std::vector<std::uint8_t>{3, 2, 0, 0, 0, 0, 0, 0}))
      << "Alt steps toward the last entry and holds at it";
  EXPECT_EQ(tab.undoDepth(), 2u);
  EXPECT_TRUE(log.inks.empty());
}

TEST_F(InkTest, ShadeStrokesThatChangeNothingSayWhy) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> under;  // pixels (0, 0) and (1, 0)
    bool alt;
    const char* code;
  };
  const std::vector<Case> cases = {
      {"at the first entry", {1, 1}, false, "clampedFront"},
      {"at the last entry with Alt", {3, 4}, true, "clampedBack"},
      {"only colours off the ramp", {4, 0}, false, "outside"},
  };
  setInk("shade");
  c->tools().setActiveRampId("ramp");
  for (const auto& tc : cases) {
    log.inks.clear();
    px()[0] = tc.under[0];
    px()[1] = tc.under[1];
    drag({{0, 0}, {1, 0}}, tc.alt);
    EXPECT_EQ(log.inks, std::vector<std::string>{tc.code}) << tc.name;
  }
  EXPECT_EQ(tab.undoDepth(), 0u);
}

TEST_F(InkTest, BlendMixesOverEachPixelAndReportsAFullPalette) {
  setInk("blend");
  c->tools().setCurrentColor("#ff000080");
  px()[1] = 4;  // blue under (1, 0)
  drag({{0, 0}, {1, 0}});
  const auto& colors = tab.doc().palette.colors;
  ASSERT_EQ(colors.size(), 7u);
  EXPECT_EQ(colors[px()[0]], 0xff000080u) << "over transparent: the blend colour itself";
  EXPECT_EQ(colors[px()[1]], blendOver(0xff000080u, 0x0000ffffu));

  Palette& palette = tab.doc().palette;
  palette.colors.resize(256, 0x123456ff);
  px() = Bytes(16, 0);
  px()[1] = 3;  // yellow: its mix is not in the palette yet
  drag({{0, 0}, {1, 0}});
  EXPECT_EQ(row(0)[0], 5) << "the colour already in the palette is painted";
  EXPECT_EQ(row(0)[1], 3) << "no room for the new mix: left as it was";
  EXPECT_EQ(tab.undoDepth(), 2u);
  EXPECT_EQ(log.inks, std::vector<std::string>{"blendPaletteFull"});
}

TEST_F(InkTest, InksFallBackToSolidWhereTheyDoNotApply) {
  struct Case {
    const char* name;
    const char* ink;
    const char* color;
    std::optional<EntityId> ramp;
    const char* tool;
    std::uint8_t expected;  // at (0, 0), over a pixel of colour 2
  };
  const std::vector<Case> cases = {
      {"shade without a ramp", "shade", "#ff0000", std::nullopt, "pen", 1},
      {"shade with an unknown ramp", "shade", "#ff0000", "gone", "pen", 1},
      {"blend with an opaque colour", "blend", "#ffff00", std::nullopt, "pen", 3},
      {"eraser ignores the pen's ink", "shade", "#ff0000", "ramp", "eraser", 0},
  };
  for (const auto& tc : cases) {
    setInk(tc.ink);
    c->tools().setActiveRampId(tc.ramp);
    c->tools().setCurrentColor(tc.color);
    c->setCurrentTool(tc.tool);
    px()[0] = 2;
    drag({{0, 0}});
    EXPECT_EQ(px()[0], tc.expected) << tc.name;
  }
}

TEST_F(InkTest, TheSelectionMaskFollowsASelectionChangedMidStroke) {
  Selection left, right;
  left.add(0, 0);
  right.add(3, 0);
  c->selectionAndMove().setSelection(left);
  c->strokes().start();
  c->strokes().setPixel(0, 0);
  c->selectionAndMove().setSelection(right);
  c->strokes().setPixel(3, 0);
  c->endStroke();
  EXPECT_EQ(row(0), (std::vector<std::uint8_t>{1, 0, 0, 1, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace zek
