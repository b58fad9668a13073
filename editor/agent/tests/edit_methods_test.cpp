#include "agent/router/agent_messages.hpp"
#include "agent_fixture.hpp"

namespace zek::test {
namespace {

using EditMethods = AgentFixture;

TEST_F(EditMethods, AnOpIsOneUndoStepUnderTheRejectPolicyAndRefreshesTheEditor) {
  Json result = ok("applyOp", {{"op", drawPixel("#00ff00", 1, 2)}});
  EXPECT_EQ(result, (Json{{"ok", true}, {"changed", 1}}));
  EXPECT_EQ(indexAt(active, 1, 2), 2);
  EXPECT_EQ(active.undoDepth(), 1u);
  EXPECT_EQ(afterChanges, 1);

  // A colour outside the palette is refused rather than added, unless the agent asks.
  EXPECT_EQ(error("applyOp", {{"op", drawPixel("#123456")}}),
            "color #123456 is not in the palette (palette policy: reject)");
  EXPECT_EQ(active.doc().palette.colors.size(), 4u);
  Json add = drawPixel("#123456");
  add["palette"] = "add";
  ok("applyOp", {{"op", add}});
  EXPECT_EQ(active.doc().palette.colors.size(), 5u);
}

TEST_F(EditMethods, AFailedOpKeepsItsOwnTextAndItsTouchButDoesNotRefresh) {
  const auto before = active.revision();
  EXPECT_EQ(error("applyOp", {{"op", {{"op", "bogus"}}}}), "unknown op: bogus");
  Json extra = drawPixel("#ff0000");
  extra["brushSize"] = 3;
  EXPECT_EQ(error("applyOp", {{"op", extra}})
                .rfind("unknown parameter 'brushSize' for op 'drawPixels'", 0),
            0u);
  EXPECT_EQ(error("applyOp", Json::object()),
            "unknown op (see zek_describe / the op catalog for valid shapes)");
  EXPECT_EQ(afterChanges, 0);
  EXPECT_EQ(router->touchRevisions().touchRevision(active), before);
}

TEST_F(EditMethods, TheTouchRevisionIsTheOneBeforeTheFirstAgentEditAndNeverMoves) {
  active.touch();  // an unsaved change of the user
  active.touch();
  ok("applyOp", {{"op", drawPixel("#ff0000")}});
  ok("undo");
  ok("redo");
  EXPECT_EQ(router->touchRevisions().touchRevision(active), 2u);
  // Reading never touches.
  ok("readPixels");
  ok("describe");
  EXPECT_FALSE(router->touchRevisions().touchRevision(background));

  // A later editor is a new document, whatever address it gets.
  auto reopened = std::make_unique<DocumentEditor>(smallDocument());
  EXPECT_FALSE(router->touchRevisions().touchRevision(*reopened));
}

TEST_F(EditMethods, ResizingOrSteppingTheActiveDocumentFoldsAPendingMoveFirst) {
  addTabs();
  Json resize{{"op", "resizeCanvas"}, {"width", 4}, {"height", 4}};
  send("applyOp", {{"op", resize}});
  EXPECT_EQ(folds, 1);
  send("applyOps", {{"ops", Json::array({drawPixel("#ff0000"), resize, resize})}});
  EXPECT_EQ(folds, 2);  // once per transaction
  ok("undo");
  ok("redo", {{"documentId", "tab-1"}});  // the active tab's own id counts as active
  EXPECT_EQ(folds, 4);
  send("applyOp", {{"op", resize}, {"documentId", "tab-2"}});
  ok("undo", {{"documentId", "tab-2"}});
  ok("applyOp", {{"op", drawPixel("#ff0000")}});
  EXPECT_EQ(folds, 4);
}

// Scaling changes the canvas size too: the lifted pixels must be back in their layer before
// the controller drops the move.
TEST_F(EditMethods, ScalingTheActiveDocumentFoldsAPendingMoveFirst) {
  addTabs();
  const Json scale{{"op", "scaleDocument"}, {"factor", 2}};
  ok("applyOp", {{"op", scale}});
  EXPECT_EQ(folds, 1);
  send("applyOps", {{"ops", Json::array({drawPixel("#ff0000"), scale})}});
  EXPECT_EQ(folds, 2);
  ok("applyOp", {{"op", scale}, {"documentId", "tab-2"}});
  EXPECT_EQ(folds, 2);
}

TEST_F(EditMethods, UndoAndRedoStepOverWhateverWasLastAndSayWhetherTheyDidAnything) {
  EXPECT_EQ(ok("undo", nullptr), (Json{{"undone", false}}));  // null params: the active tab
  EXPECT_EQ(afterChanges, 0);
  EXPECT_TRUE(router->touchRevisions().touchRevision(active));
  ok("applyOp", {{"op", drawPixel("#ff0000")}});
  EXPECT_EQ(ok("undo"), (Json{{"undone", true}}));
  EXPECT_EQ(indexAt(active, 0, 0), 0);
  EXPECT_EQ(ok("redo"), (Json{{"redone", true}}));
  EXPECT_EQ(ok("redo"), (Json{{"redone", false}}));
  EXPECT_EQ(indexAt(active, 0, 0), 1);
  EXPECT_EQ(afterChanges, 3);
}

TEST_F(EditMethods, EachEditAnswersBeforeTheWindowRefreshesAndRefreshesBeforeTheCallReturns) {
  // The agent's client goes on while the window builds its view; the next request, on the
  // same thread, still finds the view built.
  const struct {
    const char* method;
    Json params;
  } cases[] = {
      {"applyOp", {{"op", drawPixel("#00ff00", 1, 1)}}},
      {"applyOps", {{"ops", Json::array({drawPixel("#ff0000", 2, 2)})}}},
      {"applyOps", {{"ops", Json::array({drawPixel("#ff0000", 3, 3), drawPixel("#abcdef")})}}},
      {"undo", Json::object()},
      {"redo", Json::object()},
  };
  for (const auto& c : cases) {
    const int before = afterChanges;
    std::optional<int> refreshesAtAnswer;
    router->route(context(), c.method, c.params,
                  [&](AgentOutcome) { refreshesAtAnswer = afterChanges; });
    ASSERT_TRUE(refreshesAtAnswer) << c.method;
    EXPECT_EQ(*refreshesAtAnswer, before) << c.method << " " << c.params.dump();
    EXPECT_EQ(afterChanges, before + 1) << c.method << " " << c.params.dump();
  }
}

TEST_F(EditMethods, ATransactionIsOneStepOrRollsBackWholeNamingTheFailingOp) {
  Json ops = Json::array({drawPixel("#ff0000", 0, 0), drawPixel("#00ff00", 1, 0)});
  Json result = ok("applyOps", {{"ops", ops}});
  EXPECT_EQ(result,
            (Json{{"ok", true}, {"results", Json::array({{{"changed", 1}}, {{"changed", 1}}})}}));
  EXPECT_EQ(active.undoDepth(), 1u);

  ops.push_back(drawPixel("#0000ff", 2, 0));
  ops.push_back(drawPixel("#abcdef", 3, 0));  // not in the palette
  ops[0] = drawPixel("#0000ff", 0, 0);
  const std::string message = error("applyOps", {{"ops", ops}});
  EXPECT_EQ(message,
            "op[3] failed: color #abcdef is not in the palette (palette policy: reject) "
            "(transaction rolled back)");
  EXPECT_EQ(indexAt(active, 0, 0), 1);  // the first op was undone with the rest
  EXPECT_EQ(indexAt(active, 2, 0), 0);
  EXPECT_EQ(active.undoDepth(), 1u);
  EXPECT_EQ(afterChanges, 2);  // refreshed after the failure too
}

TEST_F(EditMethods, StrokesThatPlanTooMuchAreRefusedBeforeAnyOpOfTheRequestRuns) {
  // Up and down a wrapping axis with the largest brush: about 16,700 steps a segment.
  auto stroke = [&](int points) {
    Json list = Json::array();
    for (int i = 0; i < points; ++i) list.push_back({{"x", 3}, {"y", i % 2 ? 256 : 0}});
    return Json{{"op", "drawStroke"}, {"layerId", layer()},
                {"points", list},     {"brush", {{"kind", "round"}, {"size", 64}}},
                {"wrap", "y"},        {"color", "#ff0000"}};
  };
  const Json first = drawPixel("#00ff00", 1, 2);
  struct Case {
    const char* method;
    Json params;
    std::string refusal;
  };
  const Case cases[] = {
      {"applyOps",
       {{"ops", Json::array({first, stroke(800), stroke(800)})}},
       "parameter 'ops' plans too much drawing: 26693120 steps in all, at most 20000000 in one "
       "request (split the transaction into several)"},
      {"applyOps",
       {{"ops", Json::array({first, stroke(1300)})}},
       "op[1] failed: parameter 'points' of op 'drawStroke' plans too much drawing: 21698560 "
       "steps, at most 20000000 in one op (split it into several ops) (transaction rolled back)"},
      {"applyOp",
       {{"op", stroke(1300)}},
       "parameter 'points' of op 'drawStroke' plans too much drawing: 21698560 steps, at most "
       "20000000 in one op (split it into several ops)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(error(c.method, c.params), c.refusal);
    EXPECT_EQ(indexAt(active, 1, 2), 0) << "nothing of the request ran";
    EXPECT_EQ(active.undoDepth(), 0u);
  }
  ok("applyOps", {{"ops", Json::array({first, stroke(800)})}});
  EXPECT_EQ(indexAt(active, 3, 5), 1);
  EXPECT_EQ(active.undoDepth(), 1u);
}

// A mask of more points than the canvas has pixels is refused before any op of the request
// runs, whatever op it is given to.
TEST_F(EditMethods, MasksOfMorePointsThanPixelsAreRefusedBeforeAnyOpRuns) {
  const Document& doc = active.doc();
  const std::size_t pixels = static_cast<std::size_t>(doc.width) * doc.height;
  Json points = Json::array();
  for (std::size_t i = 0; i <= pixels; ++i) points.push_back({{"x", 0}, {"y", 0}});
  const std::string tooMany =
      "mask points are too many: " + std::to_string(pixels + 1) + " points, at most " +
      std::to_string(pixels) + " on a " + std::to_string(doc.width) + "x" +
      std::to_string(doc.height) +
      " canvas (one for each pixel; use a rect or rle mask for large areas)";
  const Json save{{"op", "saveSelection"}, {"name", "many"}, {"mask", {{"points", points}}}};
  const Json first = drawPixel("#00ff00", 1, 2);
  EXPECT_EQ(error("applyOps", {{"ops", Json::array({first, save})}}),
            "op[1] failed: " + tooMany + " (transaction rolled back)");
  EXPECT_EQ(error("applyOp", {{"op", save}}), tooMany);
  EXPECT_EQ(indexAt(active, 1, 2), 0) << "nothing of the request ran";
  EXPECT_TRUE(active.doc().selections.empty());
  points.erase(points.begin());
  ok("applyOp",
     {{"op", {{"op", "saveSelection"}, {"name", "all"}, {"mask", {{"points", points}}}}}});
  EXPECT_EQ(active.doc().selections.size(), 1u);
}

// A request is measured before any of its ops runs: the number of ops, and the pins times
// pixels its puppet warps weigh, alone and together. At the limit, the whole request is one
// step that undoes whole.
TEST_F(EditMethods, TooManyOpsOrTooLargeWarpsAreRefusedBeforeAnyOpRuns) {
  active.doc() = newDocument(1000, 1000);
  const std::size_t layers = active.doc().layers.size();
  const Json addLayer{{"op", "addLayer"}};
  auto puppet = [&](int pins) {
    Json list = Json::array();
    for (int i = 0; i < pins; ++i) {
      list.push_back({{"src", {{"x", i}, {"y", 0}}}, {"dst", {{"x", i}, {"y", 1.5 * i}}}});
    }
    return Json{{"op", "puppetWarpLayer"}, {"layerId", layer()}, {"pins", list}};
  };
  const std::string tooLarge =
      "a puppet warp of 21 pins on a 1000\u00d71000 canvas plans too much work: 21000000 steps, "
      "at most 20000000 in one warp (use fewer pins)";
  struct Case {
    const char* method;
    Json params;
    std::string refusal;
  };
  const Case cases[] = {
      {"applyOps",
       {{"ops", Json(std::vector<Json>(kMaxTransactionOps + 1, addLayer))}},
       "parameter 'ops' holds too many ops: 10001, at most 10000 in one request (split the "
       "transaction into several)"},
      {"applyOps",
       {{"ops", Json::array({addLayer, puppet(21)})}},
       "op[1] failed: " + tooLarge + " (transaction rolled back)"},
      {"applyOps",
       {{"ops", Json::array({addLayer, puppet(12), puppet(12)})}},
       "parameter 'ops' plans too much drawing: 24000000 steps in all, at most 20000000 in one "
       "request (split the transaction into several)"},
      {"applyOp", {{"op", puppet(21)}}, tooLarge},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(error(c.method, c.params), c.refusal);
    EXPECT_EQ(active.doc().layers.size(), layers) << "nothing of the request ran";
    EXPECT_EQ(active.undoDepth(), 0u);
  }
  // Groups, which plan no pixels: 10,000 image layers of 1000 × 1000 would pass the pixel
  // budget of a document.
  const Json addGroup{{"op", "addLayer"}, {"kind", "group"}};
  ok("applyOps", {{"ops", Json(std::vector<Json>(kMaxTransactionOps, addGroup))}});
  EXPECT_EQ(active.doc().layers.size(), layers + kMaxTransactionOps);
  ok("undo");
  EXPECT_EQ(active.doc().layers.size(), layers);
}

TEST_F(EditMethods, TransactionEdges) {
  const auto revision = active.revision();
  EXPECT_EQ(ok("applyOps", {{"ops", Json::array()}}),
            (Json{{"ok", true}, {"results", Json::array()}}));
  EXPECT_EQ(ok("applyOps"), (Json{{"ok", true}, {"results", Json::array()}}));
  EXPECT_EQ(active.revision(), revision);
  EXPECT_EQ(active.undoDepth(), 0u);
  EXPECT_TRUE(router->touchRevisions().touchRevision(active));

  DocumentEditor& other = background;
  addTabs();
  for (Json bad : {Json::object(), Json("ops"), Json(nullptr)}) {
    EXPECT_EQ(error("applyOps", {{"ops", bad}, {"documentId", "tab-2"}}),
              "params.ops must be an array of ops");
  }
  EXPECT_FALSE(router->touchRevisions().touchRevision(other));
}

}  // namespace
}  // namespace zek::test
