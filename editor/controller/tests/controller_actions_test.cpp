// The one-shot tool actions: fills, shapes and gradients built from the tool state, the cel
// checks before them, and the canvas actions (trim, centre, crop, trim a layer, colour
// lookup).
#include "controller/tests/controller_fixture.hpp"
#include "core/color/color_value.hpp"

namespace zek {
namespace {

// A 6 × 4 canvas of layer "a"; palette 1 red, 2 blue.
class ActionTest : public ControllerTest {
 protected:
  void SetUp() override {
    tab.doc().palette.colors = {0, 0xff0000ff, 0x0000ffff};
    c = make();
    c->attachEditor(tab, std::nullopt);
    c->tools().setCurrentColor("#ff0000");
    c->tools().setBackgroundColor("#0000ff");
  }
  Bytes& px() { return *getCel(tab.doc(), "a", "f1")->pixels; }
  std::size_t count(std::uint8_t v) { return std::count(px().begin(), px().end(), v); }

  DocumentEditor tab{makeDocument(6, 4, {imageLayer("a")})};
  std::unique_ptr<EditorController> c;
};

TEST_F(ActionTest, FillKeepsToTheSelectionAndMirrorsWithTheSymmetry) {
  Selection left;
  for (int y = 0; y < 4; ++y) left.add(0, y);
  c->selectionAndMove().setSelection(left);
  const DocumentViewPtr before = c->view();
  c->canvasActions().fill(0, 0);
  EXPECT_EQ(count(1), 4u) << "only the selected column";
  EXPECT_EQ(tab.undoDepth(), 1u);
  EXPECT_NE(c->view(), before) << "the view follows the fill";

  c->selectionAndMove().setSelection(std::nullopt);
  c->undo();
  c->symmetryActions().toggleMirror("x");
  for (int y = 0; y < 4; ++y) px()[y * 6 + 2] = px()[y * 6 + 3] = 2;  // walls in columns 2–3
  c->canvasActions().fill(0, 0);
  EXPECT_EQ(count(1), 16u) << "columns 0–1 and, mirrored, columns 4–5";

  c->symmetryActions().clearSymmetry();
  c->canvasActions().clearCanvas();
  c->tools().setToolInk("fill", "dither");
  c->tools().setDitherBg("bg");
  c->canvasActions().fill(0, 0);
  EXPECT_EQ(count(0), 0u) << "a dithered fill paints the off cells in the background colour";
  EXPECT_GT(count(1), 0u);
  EXPECT_GT(count(2), 0u);
}

TEST_F(ActionTest, RefusedCelsReportAndPaintNothing) {
  struct Case {
    const char* name;
    void (*prepare)(Layer&);
    const char* code;
  };
  const std::vector<Case> cases = {
      {"locked", [](Layer& l) { l.locked = true; }, "drawOnLocked"},
      {"hidden", [](Layer& l) { l.visible = false; }, "drawOnHidden"},
  };
  c->setCurrentTool("rect-fill");
  for (const auto& tc : cases) {
    tab.doc().layers[0] = imageLayer("a");
    tc.prepare(tab.doc().layers[0]);
    log.edits.clear();
    c->canvasActions().fill(0, 0);
    c->canvasActions().drawShape(0, 0, 2, 2);
    c->canvasActions().drawGradient(0, 0, 5, 0);
    c->canvasActions().stampText(0, 0, {"A", "k4x6", 1, 0, std::nullopt});
    ASSERT_EQ(log.edits.size(), 4u) << tc.name;
    for (const auto& [code, name] : log.edits) EXPECT_EQ(code, tc.code) << tc.name;
  }
  log.edits.clear();
  c->canvasActions().stampText(0, 0, {"", "k4x6", 1, 0, std::nullopt});
  EXPECT_TRUE(log.edits.empty()) << "empty text stops before the checks";
  EXPECT_EQ(tab.undoDepth(), 0u);
}

TEST_F(ActionTest, ShapesFollowTheToolAndGradientsFallBackToTheColours) {
  c->setCurrentTool("pen");
  c->canvasActions().drawShape(0, 0, 5, 0);
  EXPECT_EQ(tab.undoDepth(), 0u) << "the pen draws no shape";
  c->setCurrentTool("polyline");
  c->canvasActions().drawShape(0, 0, 5, 0);
  EXPECT_EQ(count(1), 6u) << "a polyline segment is a line";
  c->setCurrentTool("rect-fill");
  c->canvasActions().drawShape(0, 1, 5, 3);
  EXPECT_EQ(count(1), 24u);

  c->tools().setGradientOpts({"ramp", std::nullopt, true});
  c->canvasActions().drawGradient(0, 0, 5, 0);
  EXPECT_EQ(px()[0], 2) << "no active ramp: reversed colours run from the background";
  EXPECT_EQ(px()[5], 1);
  EXPECT_EQ(c->tools().gradientOpts(), (GradientOptions{"ramp", false, true}));
}

TEST_F(ActionTest, TrimCentreAndCropResizeTheCanvasOrSayWhyNot) {
  px()[1 * 6 + 3] = 1;
  px()[2 * 6 + 4] = 1;
  auto centred = c->canvasActions().centerContent();
  ASSERT_TRUE(centred.ok());
  EXPECT_TRUE(*centred);
  EXPECT_EQ(px()[1 * 6 + 2], 1) << "the 2 × 2 box moves to the middle";
  const std::size_t steps = tab.undoDepth();
  EXPECT_TRUE(*c->canvasActions().centerContent());
  EXPECT_EQ(tab.undoDepth(), steps) << "already centred: true and nothing recorded";

  Selection one;
  one.add(2, 1);
  one.add(40, 40);  // off the canvas: left out of the box
  c->selectionAndMove().setSelection(one);
  EXPECT_TRUE(*c->canvasActions().cropToSelection());
  EXPECT_EQ(tab.doc().width, 1);
  EXPECT_FALSE(c->selectionAndMove().selection()) << "a resize drops the selection";
  EXPECT_FALSE(*c->canvasActions().cropToSelection()) << "no selection";

  c->canvasActions().clearCanvas();
  EXPECT_FALSE(*c->canvasActions().trimCanvas()) << "nothing opaque";
  EXPECT_FALSE(*c->canvasActions().centerContent());

  DocumentEditor wide(makeDocument(300, 1, {imageLayer("a")}));
  *getCel(wide.doc(), "a", "f1")->pixels = Bytes(300, 1);
  c->attachEditor(wide, std::nullopt);
  auto trimmed = c->canvasActions().trimCanvas();
  ASSERT_FALSE(trimmed.ok()) << "a refused resize is no success";
  EXPECT_NE(trimmed.error().find("300"), std::string::npos) << trimmed.error();
  EXPECT_EQ(wide.doc().width, 300);
}

TEST_F(ActionTest, TrimLayerToSelectionErasesOutsideIt) {
  px() = Bytes(24, 0);
  px()[0] = px()[7] = 1;
  EXPECT_EQ(c->canvasActions().trimLayerToSelection(), ActionResult::Noop) << "no selection";
  Selection both = Selection::fromKeys({"0,0", "1,1"});
  c->selectionAndMove().setSelection(both);
  EXPECT_EQ(c->canvasActions().trimLayerToSelection(), ActionResult::Noop)
      << "everything opaque is inside";
  c->selectionAndMove().setSelection(Selection::fromKeys({"0,0"}));
  tab.doc().layers[0].locked = true;
  EXPECT_EQ(c->canvasActions().trimLayerToSelection(), ActionResult::Locked);
  tab.doc().layers[0].locked = false;
  EXPECT_EQ(c->canvasActions().trimLayerToSelection(), ActionResult::Ok);
  EXPECT_EQ(px()[7], 0);
  c->undo();
  EXPECT_EQ(px()[7], 1);
}

TEST_F(ActionTest, ThePixelColourIsTheTopVisibleOneThroughTheActiveVariant) {
  px()[0] = 1;
  EXPECT_EQ(c->canvasActions().getPixelColor(0, 0), "#ff0000");
  EXPECT_EQ(c->canvasActions().getPixelColor(1, 0), "transparent");
  EXPECT_EQ(c->canvasActions().getPixelColor(6, 0), std::nullopt);
  tab.doc().palette.variants =
      std::vector<PaletteVariant>{{"v", "night", {std::nullopt, ColorValue{0x00ff00ff}}}};
  tab.doc().palette.activeVariantId = "v";
  EXPECT_EQ(c->canvasActions().getPixelColor(0, 0), "#00ff00");
  const Bytes png = c->canvasActions().exportPngPixels();
  ASSERT_EQ(png.size(), 6u * 4 * 4);
  EXPECT_EQ((Bytes{png[0], png[1], png[2], png[3]}), (Bytes{0, 255, 0, 255}));
}

}  // namespace
}  // namespace zek
