/*
 * Follows a request from an agent to the editor window and back. Emitted events are queued for the
 * UI thread, where listeners receive them; the editor sink uses this to pass a relay request on as
 * "mcp:request", and the window's answer returns through the "mcp_respond" command to the callback
 * waiting in BridgeState under the request's id. Draining the main thread double stands for the UI
 * thread getting round to its queue, so the moment of each drain decides what a test observes. The
 * remaining tests cover the endpoint report, the value budget and the relay's time-outs.
 */
#include <gtest/gtest.h>

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <future>

#include "bridge/bridge_state.hpp"
#include "bridge/relay.hpp"
#include "bridge/value_budget.hpp"
#include "core/util/json.hpp"
#include "lib/app/agent_transport.hpp"
#include "lib/tests/host_fixture.hpp"
#include "mcp_http/mcp_http_state.hpp"

namespace zek::host::testing {
namespace {

class Events : public HostTest {};

TEST_F(Events, EmittedFromAnyThreadTheyReachListenersOnTheUiThreadInOrder) {
  AppHandle app = makeApp();
  std::vector<std::string> seen;
  std::uint64_t first =
      app.listen("mcp:request", [&](const nlohmann::json& p) { seen.push_back("a" + p.dump()); });
  app.listen("mcp:request", [&](const nlohmann::json& p) { seen.push_back("b" + p.dump()); });
  app.listen("other", [&](const nlohmann::json&) { seen.push_back("other"); });

  std::promise<std::optional<std::string>> emitted;
  // Emits from a runtime thread. The test waits on the future next, so the emission has finished
  // before it checks that no listener has run.
  boost::asio::post(app.runtime(), [&] {
    emitted.set_value(app.emitEvent("mcp:request", {{"id", 1}}));
  });
  EXPECT_EQ(emitted.get_future().get(), std::nullopt);
  EXPECT_TRUE(seen.empty()) << "delivery waits for the UI thread";
  platform.mainThread->drain();
  EXPECT_EQ(seen, (std::vector<std::string>{"a{\"id\":1}", "b{\"id\":1}"}));

  // Removes one listener by the number that listen returned; the other one for the same event
  // stays, so the second emission yields "b2" alone.
  app.unlisten(first);
  seen.clear();
  EXPECT_EQ(app.emitEvent("mcp:request", 2), std::nullopt);
  platform.mainThread->drain();
  EXPECT_EQ(seen, (std::vector<std::string>{"b2"}));
}

// Installs the agent transport before building, because its shared states exist only in an
// application whose builder had it installed.
class AgentTransport : public HostTest {
 protected:
  AppHandle makeTransportApp() {
    HostBuilder builder;
    installAgentTransport(builder);
    return makeApp(std::move(builder));
  }
};

TEST_F(AgentTransport, SharedStatesAreRegisteredOncePerApplication) {
  AppHandle app = makeTransportApp();
  ASSERT_NE(app.state<BridgeState>(), nullptr);
  ASSERT_NE(app.state<McpHttpState>(), nullptr);
  EXPECT_EQ(app.state<BridgeState>(), app.state<BridgeState>());
  EXPECT_EQ(app.state<BridgeState>()->take_id(), 1u);
  EXPECT_EQ(makeApp().state<BridgeState>(), nullptr) << "only installed parts are there";
}

TEST_F(AgentTransport, EndpointAnswersNullUntilThePortIsBound) {
  AppHandle app = makeTransportApp();
  EXPECT_EQ(call(app, "mcp_endpoint", nullptr).value, nullptr);
  // Recording the port is enough for the endpoint to be reported; no socket is opened here. The
  // expected text lists the keys alphabetically, as nlohmann::json stores them.
  app.state<McpHttpState>()->record_port(20514);
  EXPECT_EQ(
      call(app, "mcp_endpoint", {{"extra", true}}).value.dump(),
      "{\"defaultPort\":true,\"dev\":false,\"port\":20514,\"url\":\"http://127.0.0.1:20514/mcp\"}");
}

TEST_F(AgentTransport, RespondHandsTheResponseToTheWaitingRequestOnce) {
  AppHandle app = makeTransportApp();
  auto state = app.state<BridgeState>();
  std::vector<nlohmann::json> answers;
  std::uint64_t id = state->take_id();
  state->insert(id, [&](nlohmann::json r) { answers.push_back(std::move(r)); });
  nlohmann::json response = {{"ok", true}, {"result", {{"b", 1}, {"a", 2}}}};
  EXPECT_EQ(call(app, "mcp_respond", {{"id", id}, {"response", response}}).value, nullptr);
  // The first response used up the waiting entry, so this repeat finds none. Neither it nor the
  // unknown id 999 is an error to the editor: both answer null, and the callback has run just
  // once.
  EXPECT_EQ(call(app, "mcp_respond", {{"id", id}, {"response", response}}).value, nullptr);
  EXPECT_EQ(call(app, "mcp_respond", {{"id", 999}, {"response", nullptr}}).value, nullptr);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], response);
}

TEST_F(AgentTransport, TheValueBudgetFollowsThePixelBytesTheEditorTells) {
  AppHandle app = makeTransportApp();
  auto state = app.state<BridgeState>();
  EXPECT_EQ(state->value_budget(), kValueBudgetFloor) << "the floor, until the editor tells";
  // 200 x 200 is 40000 bytes, too little to lift the budget off its floor, while 2^29 bytes raise
  // it to 2^30. The closing 0 shows that the budget also comes down again and does not keep the
  // highest value told.
  const struct {
    std::uint64_t pixelBytes, budget;
  } told[] = {{200 * 200, kValueBudgetFloor},
              {std::uint64_t{1} << 29, std::uint64_t{1} << 30},
              {0, kValueBudgetFloor}};
  for (const auto& [pixelBytes, budget] : told) {
    EXPECT_EQ(call(app, "agent_pixel_bytes", {{"bytes", pixelBytes}}).value, nullptr);
    EXPECT_EQ(state->value_budget(), budget) << pixelBytes;
  }
}

TEST_F(AgentTransport, TheEditorSinkEmitsTheRelayRequest) {
  AppHandle app = makeTransportApp();
  std::vector<nlohmann::json> requests;
  app.listen("mcp:request", [&](const nlohmann::json& r) { requests.push_back(r); });
  EditorSink sink = editorSink(app);
  app.state<BridgeState>()->insert(3, [](nlohmann::json) {});  // the relay waits for it
  nlohmann::json request = {
      {"id", 3}, {"method", "listTools"}, {"params", nlohmann::json::object()}};
  const auto now = std::chrono::steady_clock::now();
  EXPECT_EQ(sink(Json(request), now + std::chrono::hours(1)), std::nullopt);
  // One whose agent has had its time-out before the UI thread came to it is not run.
  EXPECT_EQ(sink(Json(request), now), std::nullopt);
  platform.mainThread->drain();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], request);
}

// The window runs a long request: its agent hears that the window is still at it, and the
// agent of the request queued behind it that the window is busy, and that request never runs.
// With no listener at all, the window gave no sign.
TEST_F(AgentTransport, ATimeOutTellsABusyWindowFromAMissingOne) {
  AppHandle app = makeTransportApp();
  auto state = app.state<BridgeState>();
  // A wait of one second keeps the test short while leaving time for the first request to be
  // delivered before it runs out.
  Relay relay(*state, editorSink(app), app.runtime(), std::chrono::milliseconds(1000));
  // Returns a shared future because the second answer is both waited for inside the listener and
  // read at the end. The promise is held by a shared pointer, as the relay's callback outlives
  // this function.
  auto forward = [&](const char* method) {
    auto answer = std::make_shared<std::promise<nlohmann::json>>();
    relay.forward(method, nullptr, [answer](nlohmann::json v) { answer->set_value(std::move(v)); });
    return answer->get_future().share();
  };
  auto noListener = forward("describe");
  platform.mainThread->drain();
  EXPECT_EQ(noListener.get()["error"], "the Zek Editor window did not answer (is it open?)");

  std::vector<std::string> ran;
  // Declared before the listener that captures second by reference, and both are assigned before
  // the drain that runs it, so the listener never waits on an empty future.
  std::shared_future<nlohmann::json> first, second;
  app.listen("mcp:request", [&](const nlohmann::json& request) {
    ran.push_back(request["method"]);
    // A long op: the UI thread is held until both agents have had their time-out.
    second.wait_for(std::chrono::seconds(30));
  });
  first = forward("applyOps");
  second = forward("undo");
  // Delivers "applyOps" first, which blocks in the listener until "undo" has been answered with
  // its time-out. When the queue reaches "undo" its deadline is past, so it is skipped and never
  // appears in ran.
  platform.mainThread->drain();
  EXPECT_EQ(first.get()["error"],
            "the Zek Editor window is still working on this request and did not finish it in "
            "time (it takes effect when it ends; check with zek_describe before sending it "
            "again)");
  EXPECT_EQ(second.get()["error"],
            "the Zek Editor window is busy with a long request and did not take this one in time "
            "(it was not run; send it again once the window answers)");
  EXPECT_EQ(ran, std::vector<std::string>{"applyOps"});
}

TEST_F(AgentTransport, TheRelayWaitIsThirtySecondsUnlessTheEnvironmentGivesAShorterOne) {
  using std::chrono::milliseconds;
  // Whole numbers from 1 to 30000 are taken as milliseconds. Anything else gives the full 30000:
  // "2.5" is not cut down to 2, and "0" does not mean an immediate time-out.
  const std::pair<const char*, milliseconds> cases[] = {
      {nullptr, milliseconds(30000)}, {"", milliseconds(30000)},
      {"250", milliseconds(250)},     {"1", milliseconds(1)},
      {"30000", milliseconds(30000)}, {"30001", milliseconds(30000)},
      {"0", milliseconds(30000)},     {"-5", milliseconds(30000)},
      {"2.5", milliseconds(30000)},   {"99999999", milliseconds(30000)},
  };
  for (const auto& [given, wait] : cases) {
    EXPECT_EQ(relayTimeout(given), wait) << (given ? given : "(unset)");
  }
}

}  // namespace
}  // namespace zek::host::testing
