// The agent servers started by the setup step, answered through `mcp_respond`.
#include <gtest/gtest.h>

#include <cstdlib>

#include "bridge/bridge_state.hpp"
#include "lib/app/agent_transport.hpp"
#include "lib/tests/host_fixture.hpp"
#include "mcp_http/mcp_http_state.hpp"
#include "support/http_client.hpp"
#include "support/server_fixture.hpp"
#include "support/ws_client.hpp"

namespace zek::host::testing {
namespace {

namespace fs = std::filesystem;

class AgentServers : public HostTest {
 protected:
  void SetUp() override {
    const char* old = std::getenv("HOME");
    savedHome = old ? old : "";
    ::setenv("HOME", home.path.c_str(), 1);
  }
  void TearDown() override {
    HostTest::TearDown();
    ::setenv("HOME", savedHome.c_str(), 1);
  }
  std::string savedHome;
};

TEST_F(AgentServers, RequestsReachTheEditorOnTheUiThreadAndComeBackThroughMcpRespond) {
  HostBuilder builder;
  installAgentTransport(builder);
  const auto tasks = builder.setupTasks();
  AppHandle app = makeApp(std::move(builder));
  EXPECT_TRUE(call(app, "mcp_endpoint", nlohmann::json::object()).value.is_null());

  std::vector<nlohmann::json> seen;
  app.listen("mcp:request", [&](const nlohmann::json& request) {
    seen.push_back(request);
    CommandResult r =
        call(app, "mcp_respond",
             {{"id", request["id"]}, {"response", {{"ok", true}, {"result", {"t"}}}}});
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.value.is_null());
  });
  on_setup(app, tasks);

  ASSERT_TRUE(zek::testing::eventually(
      [&] { return !call(app, "mcp_endpoint", nlohmann::json::object()).value.is_null(); }));
  const nlohmann::json endpoint = call(app, "mcp_endpoint", nlohmann::json::object()).value;
  const auto port = endpoint["port"].get<std::uint16_t>();
  EXPECT_EQ(endpoint["url"], "http://127.0.0.1:" + std::to_string(port) + "/mcp");
  EXPECT_EQ(endpoint["defaultPort"], port == 20514);

  // The editor's answer comes back only once the UI thread runs the queued event.
  zek::testing::HttpClient client(port);
  client.write(zek::testing::post_text(port, R"({"id":1,"method":"tools/list"})"));
  ASSERT_TRUE(zek::testing::eventually([&] { return platform.mainThread->drain() > 0; }));
  EXPECT_EQ(client.read().body, R"({"id":1,"jsonrpc":"2.0","result":{"tools":["t"]}})");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].dump(), R"({"id":1,"method":"listTools","params":{}})");

  // The bridge shares the relay ids and the editor's event point.
  const fs::path discovery = home.path / ".zekeditor" / "bridge.json";
  ASSERT_TRUE(zek::testing::eventually([&] { return fs::exists(discovery); }));
  const nlohmann::json info = nlohmann::json::parse(readText(discovery));
  zek::testing::WsClient ws(info["port"], "/?token=" + info["token"].get<std::string>());
  ws.send_text(R"({"id":"b","method":"undo"})");
  ASSERT_TRUE(zek::testing::eventually([&] { return platform.mainThread->drain() > 0; }));
  EXPECT_EQ(ws.read(), R"({"id":"b","ok":true,"result":["t"]})");
  EXPECT_EQ(seen.at(1)["id"], 2);
  EXPECT_EQ(app.state<BridgeState>()->pending_count(), 0u);
}

}  // namespace
}  // namespace zek::host::testing
