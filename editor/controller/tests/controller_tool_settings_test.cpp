// Tool settings persist through the tool options store; the brush library; the document's
// symmetry and tile mode as the toggles change them.
#include "controller/tests/controller_fixture.hpp"
#include "ops/apply_op.hpp"

namespace zek {
namespace {

class ToolSettingsTest : public ControllerTest {
 protected:
  void SetUp() override {
    c = make();
    c->attachEditor(tab, std::nullopt);
  }
  const ToolBrush& pen() { return c->tools().brushes().pen; }

  DocumentEditor tab{makeDocument(16, 15, {imageLayer("a")})};
  std::unique_ptr<EditorController> c;
};

TEST_F(ToolSettingsTest, BrushChangesFollowTheirRules) {
  struct Case {
    const char* name;
    const char* tool;
    BrushChange change;
    ToolBrush pen, eraser;  // after the change
  };
  const ToolBrush round1{};
  const ToolBrush custom{"custom", 1, "brush-1", "colors"};
  const std::vector<Case> cases = {
      {"no custom eraser", "eraser", {"custom", {}, "brush-1", {}}, round1, round1},
      {"custom needs an id", "pen", {"custom", {}, {}, {}}, round1, round1},
      {"size held to 64", "pen", {{}, 100, {}, {}}, {"round", 64}, round1},
      {"kind keeps the size", "pen", {"square", {}, {}, {}}, {"square", 64}, round1},
      {"custom, colors by default", "pen", {"custom", {}, "brush-1", {}}, custom, round1},
      {"size on a custom pen: nothing", "pen", {{}, 5, {}, {}}, custom, round1},
      {"mode on a custom pen",
       "pen",
       {{}, {}, {}, "mask"},
       {"custom", 1, "brush-1", "mask"},
       round1},
      {"custom to square: size 1", "pen", {"square", {}, {}, {}}, {"square", 1}, round1},
      {"eraser size rounded", "eraser", {{}, 2.5, {}, {}}, {"square", 1}, {"round", 3}},
  };
  for (const auto& tc : cases) {
    c->tools().setToolBrush(tc.tool, tc.change);
    EXPECT_EQ(pen(), tc.pen) << tc.name;
    EXPECT_EQ(c->tools().brushes().eraser, tc.eraser) << tc.name;
  }
  EXPECT_EQ(ToolOptionsStore(&store).loadToolBrushes(), c->tools().brushes()) << "stored at once";
}

TEST_F(ToolSettingsTest, SettingsAreStoredUnderTheirKeysAndReadByTheNextController) {
  c->tools().setToolInk("pen", "shade");
  c->tools().setToolInk("shape", "dither");
  c->tools().setToolInk("eraser", "dither");  // no ink of its own: nothing
  c->tools().setDitherPattern("d34");
  c->tools().setDitherBg("bg");
  c->tools().setGradientOpts({std::nullopt, true, std::nullopt});
  c->tools().setPixelPerfect(true);
  c->tools().setWandContiguous(false);
  c->tools().setWandSampleAllLayers(true);
  c->tools().setFillSampleAllLayers(true);
  c->tools().setMoveScope("all");
  EXPECT_EQ(store.get("zekeditor:pixelPerfect"), "1");
  EXPECT_EQ(store.get("zekeditor:wandContiguous"), "0");
  EXPECT_EQ(store.get("zekeditor:moveScope"), "all");

  auto next = make();
  EXPECT_EQ(next->tools().inks(), (InkOptions{{"shade", "solid", "dither"}, "d34", "bg"}));
  EXPECT_EQ(next->tools().gradientOpts(), (GradientOptions{"fgbg", true, false}));
  EXPECT_TRUE(next->tools().pixelPerfect());
  EXPECT_FALSE(next->tools().wandContiguous());
  EXPECT_TRUE(next->tools().wandSampleAllLayers());
  EXPECT_TRUE(next->tools().fillSampleAllLayers());
  EXPECT_EQ(next->tools().moveScope(), "all");
}

TEST_F(ToolSettingsTest, TheLibraryTakesPicturesAndSelectionsAndThePenFollows) {
  EXPECT_EQ(c->tools().importCustomBrush("", 65, 10, Bytes(65 * 10 * 4, 255)),
            ActionResult::TooLarge);
  EXPECT_EQ(c->tools().importCustomBrush("", 8, 8, Bytes(8 * 8 * 4, 0)), ActionResult::Empty);
  Bytes rgba(2 * 1 * 4, 0);
  rgba[0] = 255, rgba[3] = 255;               // opaque red
  rgba[4] = 16, rgba[6] = 32, rgba[7] = 128;  // half-transparent
  c->tools().setToolBrush("pen", {"custom", {}, "old", "mask"});
  ASSERT_EQ(c->tools().importCustomBrush("dot", 2, 1, rgba), ActionResult::Ok);
  const CustomBrush& made = c->tools().customBrushes().back();
  EXPECT_EQ(made.name, "dot");
  EXPECT_EQ(made.cells, (std::vector<std::optional<std::string>>{"#ff0000",
                                                                 "#100020"
                                                                 "80"}));
  EXPECT_EQ(pen(), (ToolBrush{"custom", 1, made.id, "mask"})) << "the pen keeps its mode";

  c->tools().importCustomBrush("", 1, 1, Bytes{1, 2, 3, 255});
  c->tools().importCustomBrush("", 1, 1, Bytes{1, 2, 3, 255});
  c->tools().importCustomBrush("", 1, 1, Bytes{1, 2, 3, 255});
  EXPECT_EQ(c->tools().customBrushes().back().name, "Brush 4") << "n is the library size + 1";

  EXPECT_EQ(c->createBrushFromSelection(), ActionResult::NoSelection);
  c->selectionActions().selectAll();
  EXPECT_EQ(c->createBrushFromSelection(), ActionResult::Empty);
  *getCel(tab.doc(), "a", "f1")->pixels = Bytes(16 * 15, 0);
  tab.doc().palette.colors = {0, 0x336699ff};
  (*getCel(tab.doc(), "a", "f1")->pixels)[16 + 3] = 1;
  c->selectionAndMove().setSelection(Selection::fromKeys({"3,1", "4,1"}));
  ASSERT_EQ(c->createBrushFromSelection(), ActionResult::Ok);
  const CustomBrush& picked = c->tools().customBrushes().back();
  EXPECT_EQ(picked.w, 2);
  EXPECT_EQ(picked.cells, (std::vector<std::optional<std::string>>{"#336699", std::nullopt}));
  EXPECT_EQ(picked.name, "Brush 5");

  c->tools().renameCustomBrush(picked.id, "  ");
  EXPECT_EQ(c->tools().customBrushes().back().name, "Brush 5") << "a blank name changes nothing";
  c->tools().renameCustomBrush(picked.id, " Leaf ");
  EXPECT_EQ(c->tools().customBrushes().back().name, "Leaf");
  const std::string id = picked.id;
  c->tools().deleteCustomBrush(id);
  EXPECT_EQ(pen(), ToolBrush{}) << "the pen falls back to a round brush of size 1";
  EXPECT_EQ(ToolOptionsStore(&store).loadCustomBrushes(), c->tools().customBrushes());
}

TEST_F(ToolSettingsTest, MirrorTogglesRememberAndKeepTheDiagonalsParity) {
  c->symmetryActions().toggleMirror("x");
  ASSERT_TRUE(c->tools().symmetry());
  EXPECT_EQ(*c->tools().symmetry(), (Symmetry{16, 15, {"x"}}));
  const auto revision = tab.revision();
  c->symmetryActions().toggleMirror("x");
  EXPECT_FALSE(c->tools().symmetry());
  EXPECT_FALSE(tab.doc().symmetry);
  EXPECT_GT(tab.revision(), revision) << "a symmetry change touches the document";
  EXPECT_EQ(tab.undoDepth(), 0u) << "and is no undo step";
  c->symmetryActions().toggleSymmetry();
  EXPECT_EQ(c->tools().symmetry()->mirrors, std::vector<std::string>{"x"});

  c->symmetryActions().toggleMirror("d");
  EXPECT_EQ(*c->tools().symmetry(), (Symmetry{16, 16, {"x", "d"}})) << "15 moved up by 1";
  c->symmetryActions().moveSymmetryCenter(-5, 999);
  EXPECT_EQ(*c->tools().symmetry(), (Symmetry{0, 30, {"x", "d"}})) << "held to 0 and 2 × 15";
  c->symmetryActions().resetSymmetryCenter();
  EXPECT_EQ(*c->tools().symmetry(), (Symmetry{16, 16, {"x", "d"}}));
  c->symmetryActions().clearSymmetry();
  c->symmetryActions().moveSymmetryCenter(3, 3);
  EXPECT_FALSE(c->tools().symmetry()) << "with symmetry off the axes do not move";
}

TEST_F(ToolSettingsTest, TileTogglesRunTheOpAndTheControllerFollowsAgentChanges) {
  tab.doc().tile = "both";
  c->afterChange();
  c->symmetryActions().toggleTileAxis("x");
  EXPECT_EQ(c->tools().tile(), "y");
  c->symmetryActions().toggleTileAxis("y");
  EXPECT_FALSE(c->tools().tile());
  EXPECT_EQ(tab.undoDepth(), 0u);
  c->symmetryActions().toggleTileMode();
  EXPECT_EQ(c->tools().tile(), "y") << "the last mode comes back";
  EXPECT_EQ(tab.doc().tile, "y");

  ASSERT_TRUE(opOk(applyOp(tab, Op{{"op", "setTileMode"}, {"tile", "x"}})));
  c->afterChange();
  EXPECT_EQ(c->tools().tile(), "x") << "an agent's mode reaches the tools";
  tab.doc().symmetry = Symmetry{16, 15, {"y"}};
  c->afterChange();
  EXPECT_EQ(c->tools().symmetry(), tab.doc().symmetry);
}

}  // namespace
}  // namespace zek
