// Agent requests reach the shell through the host's event and come back through mcp_respond:
// an edit lands on the active tab, which turns dirty and shows it.
#include "agent/testing/fake_listener.hpp"
#include "app_fixture.hpp"
#include "bridge/bridge_state.hpp"
#include "lib/app/agent_transport.hpp"
#include "shell/preview/document_preview.hpp"

namespace zek::testing {
namespace {

using AppAgent = AppTest;

TEST_F(AppAgent, AnAgentEditLandsOnTheActiveTabMarksItDirtyAndIsShown) {
  host::installAgentTransport(builder);
  start();
  auto bridge = road.app.state<BridgeState>();
  ASSERT_TRUE(bridge);
  std::optional<nlohmann::json> answer;
  bridge->insert(1, [&](nlohmann::json v) { answer = std::move(v); });
  const std::string layerId = app->controller().activeLayerId();
  const nlohmann::json op{{"op", "drawPixels"},
                          {"layerId", layerId},
                          {"palette", "add"},
                          {"pixels", {{{"x", 0}, {"y", 0}, {"color", "#ff0000"}}}}};
  ASSERT_FALSE(road.app.emitEvent(
      "mcp:request", {{"id", 1},
                      {"method", "callTool"},
                      {"params", {{"name", "zek_apply_op"}, {"args", {{"op", op}}}}}}));
  platform.mainThread->drain();  // the host's queue onto the UI thread
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["ok"], true) << answer->dump();
  EXPECT_EQ((*answer)["result"]["content"][0]["text"], R"({"ok":true,"changed":1})");
  EXPECT_TRUE(active().dirty());
  app->documentPreview().grab();  // draws the view as the next paint would
  const QImage& shown = app->documentPreview().picture();
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.pixelColor(0, 0), QColor(255, 0, 0));
}

TEST_F(AppAgent, TheListenerIsMountedOverTheControllerForTheShellsLife) {
  FakeAgentListener listener;
  agentListener = &listener;
  start();
  ASSERT_EQ(listener.mounts, 1);
  ASSERT_TRUE(listener.context);
  const AgentContext& agent = *listener.context;
  EXPECT_EQ(&agent.editor(), active().editor.get());
  ASSERT_TRUE(agent.getDescribeContext());
  EXPECT_EQ(agent.getDescribeContext()->tabs.size(), 1u);
  app->onNewTab();
  EXPECT_EQ(&agent.editor(), active().editor.get()) << "the context follows the active tab";
  EXPECT_EQ(agent.getDescribeContext()->tabs.size(), 2u);
  app.reset();
  EXPECT_EQ(listener.unmounts, 1);
}

}  // namespace
}  // namespace zek::testing
