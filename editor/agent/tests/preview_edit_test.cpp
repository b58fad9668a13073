// An agent's edit that arrives while the user drags a colour control runs on the document
// without the live preview, and the drag goes on over the agent's result.
#include <gtest/gtest.h>

#include "agent/listener/controller_context.hpp"
#include "agent/router/agent_router.hpp"
#include "controller/tests/controller_fixture.hpp"
#include "core/color/color_value.hpp"
#include "core/util/json.hpp"

namespace zek {
namespace {

TEST_F(ControllerTest, AnAgentOpDuringALiveSlotDragKeepsThePreviewOutOfItsStep) {
  auto c = make();
  Document doc = makeDocument(4, 4, {imageLayer("a")});
  doc.palette.colors = {0, parseHexColor("#100000"), parseHexColor("#200000")};
  DocumentEditor tab(std::move(doc));
  c->attachEditor(tab, std::nullopt);
  AgentRouter router(scheduler);
  ControllerAgentContext agent(*c);
  auto run = [&](const std::string& method, const Json& params) {
    std::optional<AgentOutcome> out;
    router.route(agent, method, params, [&](AgentOutcome o) { out.emplace(std::move(o)); });
    scheduler.runPosted();
    EXPECT_TRUE(out && out->ok()) << method;
  };
  const auto& colors = tab.doc().palette.colors;

  c->paletteActions().setSlotColor(1, "#1000aa", true);
  run("applyOp", {{"op", {{"op", "addPaletteColor"}, {"color", "#00ff00"}}}});
  EXPECT_EQ(colors.size(), 4u);
  EXPECT_EQ(colors[1], parseHexColor("#1000aa"));  // the drag goes on
  c->paletteActions().setSlotColor(1, "#1000bb", true);
  c->paletteActions().cancelSlotEdit();
  EXPECT_EQ(colors[1], parseHexColor("#100000"));
  run("undo", Json::object());
  EXPECT_EQ(colors,
            (std::vector<ColorValue>{0, parseHexColor("#100000"), parseHexColor("#200000")}));

  // A transaction in the middle of a drag that then ends with the final call: undoing both
  // steps finds the colours from before the drag.
  c->paletteActions().setSlotColor(2, "#2000aa", true);
  run("applyOps", {{"ops", {{{"op", "setPaletteColor"}, {"index", 1}, {"color", "#0000ff"}}}}});
  c->paletteActions().setSlotColor(2, "#2000cc");
  EXPECT_EQ(tab.undoDepth(), 2u);
  c->undo();
  c->undo();
  EXPECT_EQ(colors,
            (std::vector<ColorValue>{0, parseHexColor("#100000"), parseHexColor("#200000")}));
}

}  // namespace
}  // namespace zek
