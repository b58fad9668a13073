// Requests that wait for the editor: concurrency, order and time-outs.
#include <future>
#include <string>

#include "core/util/json.hpp"
#include "mcp_fixture.hpp"

namespace zek::testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

std::string call(int id, const std::string& tool) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) +
         R"(,"method":"tools/call","params":{"name":")" + tool + R"("}})";
}

TEST_F(McpServerTest, SilentEditorTimesOutWhilePingsAnswerAtOnce) {
  start_server(1500ms);
  rig->editor->set_script([](const json&) { return std::nullopt; });
  auto waiting = std::async(std::launch::async,
                            [&] { return post(R"({"id":"list","method":"tools/list"})"); });
  ASSERT_EQ(rig->editor->wait_for(1).size(), 1u);
  EXPECT_EQ(post(R"({"id":1,"method":"ping"})").status, 200);
  EXPECT_EQ(post(R"({"id":1,"method":"initialize"})").status, 200);
  // Both were answered while tools/list still waits for the editor.
  EXPECT_EQ(waiting.wait_for(0ms), std::future_status::timeout);
  const auto reply = waiting.get();
  EXPECT_EQ(
      reply.body,
      R"j({"error":{"code":-32603,"message":"the Zek Editor window did not answer (is it open?)"},"id":"list","jsonrpc":"2.0"})j");
  EXPECT_EQ(rig->bridge.pending_count(), 0u);
}

TEST_F(McpServerTest, AnswersOutOfOrderReachTheirOwnRequests) {
  rig->editor->set_script([](const json&) { return std::nullopt; });
  auto request = [&](int n) {
    return post(R"({"id":)" + std::to_string(n) +
                R"(,"method":"tools/call","params":{"name":"zek_describe","arguments":{"n":)" +
                std::to_string(n) + "}}}");
  };
  auto first = std::async(std::launch::async, request, 101);
  auto second = std::async(std::launch::async, request, 102);
  const auto seen = rig->editor->wait_for(2);
  ASSERT_EQ(seen.size(), 2u);
  // The later request is answered first; each answer carries the request's own argument.
  for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
    rig->editor->respond((*it)["id"], {{"ok", true}, {"result", (*it)["params"]["args"]["n"]}});
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(first.get().body, R"({"id":101,"jsonrpc":"2.0","result":101})");
  EXPECT_EQ(second.get().body, R"({"id":102,"jsonrpc":"2.0","result":102})");
  EXPECT_EQ(rig->bridge.pending_count(), 0u);
}

TEST_F(McpServerTest, LateAnswerWithinTheTimeOutArrives) {
  rig->editor->set_script([](const json&) {
    return FakeEditor::Reply{{{"ok", true}, {"result", {{"late", true}}}}, 200ms};
  });
  EXPECT_EQ(post(call(1, "zek_describe")).body,
            R"({"id":1,"jsonrpc":"2.0","result":{"late":true}})");
}

TEST_F(McpServerTest, RefusedEventIsAnInternalError) {
  rig = std::make_unique<RelayRig>();
  rig->relay = std::make_unique<Relay>(
      rig->bridge, [](Json, RelayDeadline) { return std::optional<std::string>("no window"); },
      rig->pool);
  McpHttpState state;
  mcp_http::start(rig->pool, *rig->relay, state, {"0.15.0", 0, 0});
  ASSERT_TRUE(eventually([&] { return state.bound_port().has_value(); }));
  HttpClient client(*state.bound_port());
  EXPECT_EQ(
      client.post(R"({"id":1,"method":"tools/list"})").body,
      R"({"error":{"code":-32603,"message":"emit failed: no window"},"id":1,"jsonrpc":"2.0"})");
}

}  // namespace
}  // namespace zek::testing
