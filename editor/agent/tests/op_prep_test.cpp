/*
 * Checks the steps that rewrite or refuse an op before it is applied: drawing ops get a default
 * palette mode, a selection mask becomes points, and a pattern brush becomes its cells. Most tests
 * call these functions directly, taking the selection and brushes from the fixture's context; the
 * last goes through the router to see the mask rule applied to whole requests.
 */
#include "agent/router/op_prep.hpp"

#include "agent_fixture.hpp"

namespace zek::test {
namespace {

using OpPrep = AgentFixture;

// Compared in full with both the direct result and the router's error, so a change of wording has
// to be made here too.
const char* kBackgroundMask =
    "mask:{selection:true} targets the GUI selection, which belongs to the ACTIVE document — "
    "pass an explicit mask ({rect}/{points}/{saved}) when targeting a background documentId";

// The lowercase "drawpixels" gets nothing: op names match by exact case.
TEST_F(OpPrep, OnlyTheSixDrawingOpsWithoutAPaletteGetReject) {
  struct Case {
    Json op;
    Json palette;  // null: none added
  };
  const std::vector<Case> cases = {
      {{{"op", "drawPixels"}}, "reject"},
      {{{"op", "fill"}}, "reject"},
      {{{"op", "drawText"}}, "reject"},
      {{{"op", "drawShape"}}, "reject"},
      {{{"op", "drawStroke"}}, "reject"},
      {{{"op", "drawGradient"}}, "reject"},
      {{{"op", "clearLayer"}}, nullptr},
      {{{"op", "drawpixels"}}, nullptr},
      {{{"op", "fill"}, {"palette", "add"}}, "add"},
      {{{"op", "fill"}, {"palette", nullptr}}, nullptr},  // given, whatever its value
  };
  for (const auto& c : cases) {
    const Json before = c.op;
    Json out = defaultPaletteReject(c.op);
    EXPECT_EQ(c.op, before);
    // The default makes a missing key read as null, so null in the table covers both a key not
    // added and one given as null.
    EXPECT_EQ(out.value("palette", Json()), c.palette) << c.op.dump();
  }
}

TEST_F(OpPrep, ASetSelectionMaskBecomesTheLiveSelectionsPoints) {
  // The second part is x, y, width and height: columns 1 to 3 and rows 2 to 4 are 3 by 3.
  selection = SelectionPixels{{{1, 2}, {3, 4}}, {1, 2, 3, 3}};
  // The flag counts by truthiness, as in JavaScript: 1, "yes" and even {} switch it on, while
  // null, 0 and "" leave the op unchanged.
  for (Json flag : {Json(true), Json(1), Json("yes"), Json::object()}) {
    Json op{{"op", "fill"}, {"mask", {{"selection", flag}}}};
    auto out = resolveSelectionMask(op, context());
    ASSERT_TRUE(out) << out.error();
    EXPECT_EQ((*out)["mask"],
              (Json{{"points", Json::array({{{"x", 1}, {"y", 2}}, {{"x", 3}, {"y", 4}}})}}));
    EXPECT_EQ(rejectBackgroundSelectionMask(op), kBackgroundMask);
  }
  for (Json flag : {Json(false), Json(nullptr), Json(0), Json("")}) {
    Json op{{"op", "fill"}, {"mask", {{"selection", flag}}}};
    EXPECT_EQ(*resolveSelectionMask(op, context()), op);
    EXPECT_FALSE(rejectBackgroundSelectionMask(op));
  }
  // An empty selection is an error, not a fill without a mask.
  selection = SelectionPixels{};
  EXPECT_EQ(
      resolveSelectionMask({{"op", "fill"}, {"mask", {{"selection", true}}}}, context()).error(),
      "mask:{selection:true} but the user has no active selection in the GUI");
}

TEST_F(OpPrep, APatternBrushBecomesTheLibraryEntryInline) {
  // Two cells in one row; the one without a colour must come out as null. The mode is "colors"
  // unless the stroke names its own.
  brushes = {{"brush-1", "Dots", 2, 1, {std::string("#ff0000"), std::nullopt}}};
  Json stroke{{"op", "drawStroke"}, {"brush", {{"kind", "pattern"}, {"brushId", "brush-1"}}}};
  auto out = resolvePatternBrush(stroke, context());
  ASSERT_TRUE(out) << out.error();
  EXPECT_EQ((*out)["brush"], (Json{{"kind", "custom"},
                                   {"w", 2},
                                   {"h", 1},
                                   {"cells", Json::array({"#ff0000", nullptr})},
                                   {"mode", "colors"}}));
  stroke["brush"]["mode"] = "mask";
  EXPECT_EQ((*resolvePatternBrush(stroke, context()))["brush"]["mode"], "mask");

  stroke["brush"]["brushId"] = "brush-9";
  EXPECT_EQ(resolvePatternBrush(stroke, context()).error(),
            "unknown brushId: brush-9 (see describe.brushes for the library)");
  stroke["brush"].erase("brushId");
  EXPECT_EQ(resolvePatternBrush(stroke, context()).error(),
            "unknown brushId: undefined (see describe.brushes for the library)");
  // Other ops and other brush kinds pass untouched.
  Json fill{{"op", "fill"}, {"brush", {{"kind", "pattern"}}}};
  EXPECT_EQ(*resolvePatternBrush(fill, context()), fill);
}

TEST_F(OpPrep, TheSelectionBelongsToTheActiveDocumentOnly) {
  addTabs();
  selection = SelectionPixels{{{0, 0}, {1, 0}}, {0, 0, 2, 1}};
  Json fill{{"op", "fill"},
            {"layerId", background.doc().layers[0].id},
            {"x", 0},
            {"y", 0},
            {"color", "#ff0000"},
            {"mask", {{"selection", true}}}};
  EXPECT_EQ(error("applyOp", {{"op", fill}, {"documentId", "tab-2"}}), kBackgroundMask);
  // The second op alone gets the whole batch refused.
  EXPECT_EQ(error("applyOps",
                  {{"ops", Json::array({drawPixel("#ff0000"), fill})}, {"documentId", "tab-2"}}),
            kBackgroundMask);
  EXPECT_FALSE(router->touchRevisions().touchRevision(background));

  // On the active document (by id or by default) the fill stays inside the selection.
  fill["layerId"] = layer();
  ok("applyOp", {{"op", fill}, {"documentId", "tab-1"}});
  EXPECT_EQ(indexAt(active, 0, 0), 1);
  EXPECT_EQ(indexAt(active, 1, 0), 1);
  // Pixel (2, 0) lies outside the two selected ones and keeps index 0.
  EXPECT_EQ(indexAt(active, 2, 0), 0);
}

}  // namespace
}  // namespace zek::test
