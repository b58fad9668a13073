// The agent layer reaches the open document through the engine: the agent context over the
// controller, the op language and the summary for agents.
#include <gtest/gtest.h>

#include "agent/listener/controller_context.hpp"
#include "controller/editor_controller.hpp"
#include "controller/testing/fake_seams.hpp"
#include "core/clipboard/cel_clipboard.hpp"
#include "core/history/document_editor.hpp"
#include "core/util/json.hpp"
#include "ops/apply_op.hpp"
#include "ops/describe.hpp"

namespace zek {
namespace {

TEST(EngineServices, AnAgentTransactionThroughTheControllersContext) {
  testing::FakeScheduler scheduler;
  EditorController controller({.width = 4, .height = 3}, {scheduler});
  ControllerAgentContext agent(controller);
  const ActiveIds active = agent.activeIds();

  DocumentEditor& editor = agent.editor();
  const auto before = editor.revision();
  const OpResult result =
      applyOps(editor, Json::array({{{"op", "drawPixels"},
                                     {"layerId", active.layerId},
                                     {"frameId", active.frameId},
                                     {"pixels", {{{"x", 3}, {"y", 2}, {"color", "#00ff00"}}}}}}));
  ASSERT_TRUE(opOk(result)) << result.dump();
  agent.afterChange();
  EXPECT_GT(editor.revision(), before);
  EXPECT_TRUE(controller.canUndo());

  const OpResult pixels = readPixels(editor.doc(), {.format = "color"});
  ASSERT_TRUE(opOk(pixels));
  EXPECT_EQ(pixels["pixels"][2][3], "#00ff00");
  const auto summary = describeDocument(editor.doc());
  EXPECT_EQ(summary["width"], 4);
  EXPECT_EQ(summary["palette"].size(), 2u);
  EXPECT_FALSE(getCelClipboard().has_value());
}

}  // namespace
}  // namespace zek
