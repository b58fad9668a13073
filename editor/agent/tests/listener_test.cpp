#include "agent/listener/agent_bridge_listener.hpp"

#include "agent_fixture.hpp"

namespace zek::test {
namespace {

class FakePort final : public AgentEventPort {
 public:
  Receiver receiver;
  std::optional<std::string> refusal;
  int listens = 0, unlistens = 0;
  std::vector<nlohmann::json> responses;  // {id, response}

  std::optional<std::string> listen(Receiver r) override {
    ++listens;
    if (refusal) return refusal;
    receiver = std::move(r);
    return std::nullopt;
  }
  void unlisten() override {
    ++unlistens;
    receiver = nullptr;
  }
  void respond(const nlohmann::json& id, nlohmann::json response) override {
    responses.push_back({{"id", id}, {"response", std::move(response)}});
  }
  void deliver(nlohmann::json request) { receiver(request); }
};

class Listener : public AgentFixture {
 protected:
  FakePort port;
};

TEST_F(Listener, EachRequestIsAnsweredByItsIdWithAnEnvelope) {
  AgentBridgeListener listener(port, *router);
  listener.mount(context());
  listener.mount(context());  // a newer context replaces the old one; one registration
  EXPECT_EQ(port.listens, 1);

  port.deliver({{"id", 1}, {"method", "undo"}, {"params", nullptr}});
  port.deliver({{"id", 2}, {"method", "frobnicate"}});
  port.deliver({{"id", 3}, {"method", 5}});
  ASSERT_EQ(port.responses.size(), 3u);
  EXPECT_EQ(
      port.responses[0],
      (nlohmann::json{{"id", 1}, {"response", {{"ok", true}, {"result", {{"undone", false}}}}}}));
  EXPECT_EQ(
      port.responses[1],
      (nlohmann::json{{"id", 2},
                      {"response", {{"ok", false}, {"error", "unknown method: frobnicate"}}}}));
  EXPECT_EQ(port.responses[2]["response"]["error"], "unknown method: 5");
}

TEST_F(Listener, AWaitingRequestIsOvertakenByALaterOne) {
  addTabs();
  AgentBridgeListener listener(port, *router);
  listener.mount(context());
  port.deliver({{"id", 10}, {"method", "saveDocument"}, {"params", {{"documentId", "tab-1"}}}});
  port.deliver({{"id", 11}, {"method", "applyOp"}, {"params", {{"op", drawPixel("#ff0000")}}}});
  ASSERT_EQ(port.responses.size(), 1u);
  EXPECT_EQ(port.responses[0]["id"], 11);
  scheduler.runPosted();
  ASSERT_EQ(port.responses.size(), 2u);
  EXPECT_EQ(port.responses[1]["id"], 10);
  EXPECT_EQ(port.responses[1]["response"],
            (nlohmann::json{{"ok", true}, {"result", {{"done", true}}}}));
}

TEST_F(Listener, UnmountingStopsListeningAndLateAnswersOfAGoneListenerAreDropped) {
  {
    AgentBridgeListener listener(port, *router);
    listener.mount(context());
    port.deliver({{"id", 1}, {"method", "describe"}});
    EXPECT_TRUE(port.responses.empty());
  }
  EXPECT_EQ(port.unlistens, 1);
  scheduler.runPosted();
  EXPECT_TRUE(port.responses.empty());

  port.refusal = "no window";
  AgentBridgeListener refused(port, *router);
  refused.mount(context());  // logged; nothing to undo at unmount
  refused.unmount();
  EXPECT_EQ(port.unlistens, 1);
}

TEST_F(Listener, ResultsKeepTheirMembersThroughTheHostsSortedJson) {
  AgentBridgeListener listener(port, *router);
  listener.mount(context());
  port.deliver({{"id", 4},
                {"method", "callTool"},
                {"params", {{"name", "zek_apply_op"}, {"args", {{"op", drawPixel("#00ff00")}}}}}});
  ASSERT_EQ(port.responses.size(), 1u);
  EXPECT_EQ(port.responses[0]["response"]["result"]["content"][0]["text"],
            R"({"ok":true,"changed":1})");
}

// A colour the editor cannot read reaches the agent as the op's refusal, and the pixel
// (which the lenient reading would have erased) keeps its colour.
TEST_F(Listener, AColorThatIsNoColorReachesTheAgentAsAnError) {
  AgentBridgeListener listener(port, *router);
  listener.mount(context());
  port.deliver({{"id", 5},
                {"method", "callTool"},
                {"params", {{"name", "zek_apply_op"}, {"args", {{"op", drawPixel("#ff0000")}}}}}});
  const int before = indexAt(active, 0, 0);
  port.deliver({{"id", 6},
                {"method", "callTool"},
                {"params", {{"name", "zek_apply_op"}, {"args", {{"op", drawPixel("red")}}}}}});
  ASSERT_EQ(port.responses.size(), 2u);
  const nlohmann::json& result = port.responses[1]["response"]["result"];
  EXPECT_EQ(result["isError"], true);
  EXPECT_EQ(result["content"][0]["text"], "Error: invalid color: red");
  EXPECT_NE(before, 0);
  EXPECT_EQ(indexAt(active, 0, 0), before);
}

}  // namespace
}  // namespace zek::test
