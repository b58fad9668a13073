#include "controller/tests/controller_fixture.hpp"
#include "core/color/color_value.hpp"
#include "core/color/palette.hpp"
#include "core/color/variant_shift.hpp"
#include "core/util/json.hpp"
#include "ops/apply_op.hpp"
#include "ops/op_messages.hpp"

namespace zek {
namespace {

ColorValue hex(const char* text) {
  return parseHexColor(text);
}

class PaletteActionsTest : public ControllerTest {
 protected:
  void SetUp() override {
    Document d = makeDocument(4, 4, {imageLayer("a")});
    d.palette.colors = {0,
                        hex("#100000"),
                        hex("#200000"),
                        hex("#300000"),
                        hex("#400000"),
                        hex("#500000"),
                        hex("#600000"),
                        hex("#700000")};
    tab = std::make_unique<DocumentEditor>(std::move(d));
    c = make();
    c->attachEditor(*tab, std::nullopt);
  }
  Palette& palette() { return tab->doc().palette; }
  // A variant "v" overriding slot 2, made active.
  void addActiveVariant() {
    palette().variants =
        std::vector<PaletteVariant>{{"v", "warm", {std::nullopt, std::nullopt, hex("#aa0000")}}};
    palette().activeVariantId = "v";
  }

  std::unique_ptr<DocumentEditor> tab;
  std::unique_ptr<EditorController> c;
};

TEST_F(PaletteActionsTest, RemovingSeveralColoursKeepsTheMergeTargetOnOneColourInOneStep) {
  (*getCel(tab->doc(), "a", "f1")->pixels)[0] = 3;
  (*getCel(tab->doc(), "a", "f1")->pixels)[1] = 5;
  EXPECT_FALSE(c->paletteActions().removePaletteColors({3, 5, 5, 2}, {{"mergeTo", 6}}).has_value());
  EXPECT_EQ(palette().colors, (std::vector<ColorValue>{0, hex("#100000"), hex("#400000"),
                                                       hex("#600000"), hex("#700000")}));
  const Bytes& px = *getCel(tab->doc(), "a", "f1")->pixels;
  EXPECT_EQ(palette().colors[px[0]], hex("#600000"));
  EXPECT_EQ(palette().colors[px[1]], hex("#600000"));
  EXPECT_EQ(tab->undoDepth(), 1u);
  c->undo();
  EXPECT_EQ(palette().colors.size(), 8u);

  // Slot 3 is used: refused after 5 went, which comes back too.
  (*getCel(tab->doc(), "a", "f1")->pixels)[1] = 0;
  EXPECT_TRUE(c->paletteActions().removePaletteColors({2, 3, 5}, "error").has_value());
  EXPECT_EQ(palette().colors.size(), 8u);
  EXPECT_EQ(tab->undoDepth(), 0u);
}

TEST_F(PaletteActionsTest, NewVariantsCopyTheActiveOneAndStayThroughUndo) {
  addActiveVariant();
  auto id = c->paletteActions().addVariant();
  ASSERT_TRUE(id);
  EXPECT_EQ(palette().activeVariantId, id);
  EXPECT_EQ(findVariant(palette(), *id)->colors[2], std::optional<ColorValue>(hex("#aa0000")));
  EXPECT_EQ(findVariant(palette(), *id)->name, "variant-2");
  c->undo();
  EXPECT_TRUE(findVariant(palette(), *id));

  c->paletteActions().deleteVariant(*id);
  c->paletteActions().setActiveVariant(*id);
  EXPECT_FALSE(palette().activeVariantId.has_value());
}

TEST_F(PaletteActionsTest, ASlotDragIsOneStepAndTheCurrentColourFollowsTheSlot) {
  c->tools().setCurrentColor("#300000");
  EXPECT_FALSE(c->paletteActions().setSlotColor(3, "transparent", true).has_value());
  EXPECT_EQ(palette().colors[3], hex("#300000"));
  for (int i = 1; i <= 10; ++i) {
    const std::string shade = "#3000" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    c->paletteActions().setSlotColor(3, shade, true);
  }
  EXPECT_EQ(palette().colors[3], hex("#300010"));
  EXPECT_FALSE(tab->canUndo());
  EXPECT_FALSE(c->paletteActions().setSlotColor(3, "#3000ff").has_value());
  EXPECT_EQ(tab->undoDepth(), 1u);
  EXPECT_EQ(c->tools().currentColor(), "#3000ff");
  c->undo();
  EXPECT_EQ(palette().colors[3], hex("#300000"));

  EXPECT_EQ(c->paletteActions().setSlotColor(8, "#123456"),
            opRefusal(OpMessage::PaletteIndexOutOfRange, {"8"}));
}

TEST_F(PaletteActionsTest, ASlotEditGoesThroughTheActiveVariantAndACancelPutsTheEntryBack) {
  addActiveVariant();
  c->paletteActions().setSlotColor(4, "#abcdef", true);
  EXPECT_EQ(palette().variants->front().colors[4], std::optional<ColorValue>(hex("#abcdef")));
  EXPECT_EQ(palette().colors[4], hex("#400000"));
  c->paletteActions().cancelSlotEdit();
  EXPECT_EQ(effectiveColorAt(palette(), findVariant(palette(), "v"), 4), hex("#400000"));
  EXPECT_FALSE(tab->canUndo());
  c->paletteActions().setSlotColor(4, "#abcdef");
  EXPECT_EQ(tab->undoName(), "setVariants");
  palette().activeVariantId = "gone";
  EXPECT_EQ(c->paletteActions().setSlotColor(4, "#abcdef"),
            opRefusal(OpMessage::UnknownVariant, {"gone"}));
}

TEST_F(PaletteActionsTest, LiveShiftsStartFromTheColoursBeforeTheDrag) {
  addActiveVariant();
  const PaletteVariant start = *findVariant(palette(), "v");
  const auto once = shiftedVariantColors(palette(), start, {1, 2, 3}, 20, 0, 0);
  const Json target{{"indices", {1, 2, 3}}};
  c->paletteActions().shiftVariantColors("v", target, 10, 0, 0, true);
  c->paletteActions().shiftVariantColors("v", target, 20, 0, 0, true);
  EXPECT_EQ(variantColorsOf(palette(), *findVariant(palette(), "v")), once);
  EXPECT_EQ(c->paletteActions().shiftVariantColors("v", {{"rampId", "r"}}, 5, 0, 0, true),
            opRefusal(OpMessage::UnknownRamp, {"r"}));
  EXPECT_EQ(variantColorsOf(palette(), *findVariant(palette(), "v")), once);
  c->paletteActions().cancelVariantShift();
  EXPECT_EQ(variantColorsOf(palette(), *findVariant(palette(), "v")),
            variantColorsOf(palette(), start));

  c->tools().setCurrentColor("#aa0000");  // slot 2 as the variant shows it
  c->paletteActions().shiftVariantColors("v", target, 10, 0, 0, true);
  EXPECT_FALSE(c->paletteActions().shiftVariantColors("v", target, 20, 0, 0).has_value());
  EXPECT_EQ(tab->undoDepth(), 1u);
  EXPECT_EQ(variantColorsOf(palette(), *findVariant(palette(), "v")), once);
  EXPECT_EQ(c->tools().currentColor(), formatHexColor(*once[2]));

  c->paletteActions().shiftVariantColors("v", target, 10, 0, 0, true);
  c->besidePreviews([&] { applyOp(*tab, Op{{"op", "deleteVariant"}, {"variantId", "v"}}); });
  const auto revision = tab->revision();
  c->paletteActions().cancelVariantShift();
  EXPECT_EQ(tab->revision(), revision);
}

// An agent's step in the middle of a drag starts from the colours before the drag, and the
// drag goes on over the agent's result.
TEST_F(PaletteActionsTest, AnAgentStepDuringASlotDragDoesNotRecordThePreview) {
  c->paletteActions().setSlotColor(3, "#3000aa", true);
  c->besidePreviews([&] { applyOp(*tab, Op{{"op", "addPaletteColor"}, {"color", "#00ff00"}}); });
  EXPECT_EQ(palette().colors[3], hex("#3000aa"));  // the preview is on again
  EXPECT_EQ(palette().colors.size(), 9u);
  c->paletteActions().cancelSlotEdit();
  EXPECT_EQ(palette().colors[3], hex("#300000"));
  c->undo();  // the agent's step
  EXPECT_EQ(palette().colors.size(), 8u);
  EXPECT_EQ(palette().colors[3], hex("#300000"));

  // The same with the final call: two steps, neither holding the preview.
  c->paletteActions().setSlotColor(3, "#3000aa", true);
  c->besidePreviews([&] {
    applyOp(*tab, Op{{"op", "setPaletteColor"}, {"index", 5}, {"color", "#0000ff"}});
  });
  c->paletteActions().setSlotColor(3, "#3000bb");
  c->undo();
  EXPECT_EQ(palette().colors[3], hex("#300000"));
  EXPECT_EQ(palette().colors[5], hex("#0000ff"));
  c->undo();
  EXPECT_EQ(palette().colors[3], hex("#300000"));
  EXPECT_EQ(palette().colors[5], hex("#500000"));

  // Undo during a drag steps around the preview too.
  c->paletteActions().setPaletteColor(6, "#0000aa");
  c->paletteActions().setSlotColor(3, "#3000cc", true);
  c->undo();
  EXPECT_EQ(palette().colors[6], hex("#600000"));
  EXPECT_EQ(palette().colors[3], hex("#3000cc"));
  c->paletteActions().cancelSlotEdit();
  EXPECT_EQ(palette().colors[3], hex("#300000"));
  c->redo();
  EXPECT_EQ(palette().colors[3], hex("#300000"));
}

TEST_F(PaletteActionsTest, GeneratedRampsAddOnlyMissingColours) {
  GeneratedRamp made =
      c->paletteActions().generatePaletteRamp({"#200000", "#abcdef", "#fedcba"}, true);
  EXPECT_FALSE(made.error);
  EXPECT_EQ(made.added, 2);
  ASSERT_TRUE(made.rampId);
  EXPECT_EQ(tab->doc().ramps.back().indices, (std::vector<int>{2, 8, 9}));
  EXPECT_EQ(c->tools().activeRampId(), made.rampId);
  made = c->paletteActions().generatePaletteRamp({"#010203"}, true);
  EXPECT_EQ(made.added, 1);
  EXPECT_FALSE(made.rampId);
  c->paletteActions().deleteRamp(*c->tools().activeRampId());
  EXPECT_FALSE(c->tools().activeRampId());
  EXPECT_TRUE(c->paletteActions().generatePaletteRamp({}, false).error);
}

TEST_F(PaletteActionsTest, ABlockOfPlacementsMovesWholeOrNotAtAll) {
  using Cell = std::optional<PaletteCell>;
  auto pos = [&](int i) {
    const auto& p = c->view()->palettePositions;
    return i < static_cast<int>(p.size()) ? p[i] : Cell();
  };
  ASSERT_FALSE(c->paletteActions().placePaletteColor(2, Json{{"x", 5}, {"y", 0}}).has_value());
  EXPECT_TRUE(
      c->paletteActions()
          .placePaletteColors({{2, std::nullopt}, {1, PaletteCell{0, 0}}, {3, PaletteCell{99, 0}}})
          .has_value());
  EXPECT_EQ(pos(1), Cell());
  EXPECT_EQ(pos(2), Cell(PaletteCell{5, 0}));
  EXPECT_FALSE(
      c->paletteActions()
          .placePaletteColors({{2, std::nullopt}, {1, PaletteCell{0, 0}}, {3, PaletteCell{0, 1}}})
          .has_value());
  EXPECT_EQ(pos(1), Cell(PaletteCell{0, 0}));
  EXPECT_EQ(pos(2), Cell());
  EXPECT_EQ(pos(3), Cell(PaletteCell{0, 1}));
  EXPECT_FALSE(c->canUndo());  // arranging the grid is no undo step
}

TEST_F(PaletteActionsTest, SingleOpMembersAnswerTheOpsRefusals) {
  EXPECT_TRUE(c->paletteActions().setPaletteColor(1, "#200000").has_value());  // at another index
  EXPECT_FALSE(c->paletteActions().setPaletteColor(1, "#123456").has_value());
  EXPECT_EQ(tab->undoName(), "setPalette");
  EXPECT_TRUE(c->paletteActions().addPaletteColor("#123456").has_value());
  EXPECT_FALSE(c->paletteActions().movePaletteColor(1, 2).has_value());
  EXPECT_EQ(palette().colors[2], hex("#123456"));
  EXPECT_FALSE(c->paletteActions().setPaletteGridCols(8).has_value());
  EXPECT_EQ(c->paletteGridCols(), 8);
  auto ramp = c->paletteActions().addRamp({1, 2});
  ASSERT_TRUE(ramp);
  EXPECT_EQ(tab->doc().ramps.front().name, "ramp-1");
  EXPECT_FALSE(c->paletteActions().renameRamp(*ramp, "sky").has_value());
  EXPECT_TRUE(c->paletteActions().renameRamp("nope", "sky").has_value());
}

}  // namespace
}  // namespace zek
