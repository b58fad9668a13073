// Text messages over the bridge: replies, refusals, time-outs and concurrent connections.
#include <future>
#include <thread>

#include "bridge_fixture.hpp"
#include "support/raw_socket.hpp"

namespace zek::testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

TEST_F(BridgeTest, RepliesCarryTheRequestIdAndTheEnvelope) {
  struct Case {
    std::string message;
    std::string reply;
    bool relayed;
  };
  const Case cases[] = {
      {R"({"id":7,"method":"undo"})", R"({"id":7,"ok":true,"result":{"undone":true}})", true},
      {R"({"id":{"z":1,"a":2},"method":"echo","params":[1,{"y":0,"x":1}]})",
       R"({"id":{"a":2,"z":1},"ok":true,"result":[1,{"x":1,"y":0}]})", true},
      {R"({"method":"echo","params":"p"})", R"({"id":null,"ok":true,"result":"p"})", true},
      {R"({"id":[1,2],"method":"describe"})",
       R"({"error":"unknown method: describe","id":[1,2],"ok":false})", true},
      {"[]", R"({"error":"missing method","id":null,"ok":false})", false},
      {R"({"id":3,"method":""})", R"({"error":"missing method","id":3,"ok":false})", false},
      {R"({"id":4,"method":5})", R"({"error":"missing method","id":4,"ok":false})", false},
      {R"({"id":5})", R"({"error":"missing method","id":5,"ok":false})", false},
      {R"({"id":6,"method":"callTool","params":{"name":"zek_undo","args":[1]}})",
       R"({"error":"params.args must be an object, got array","id":6,"ok":false})", false},
      {R"({"id":7,"method":"callTool","params":{"name":"zek_undo","args":"x"}})",
       R"({"error":"params.args must be an object, got string","id":7,"ok":false})", false},
      {R"({"id":8,"method":"callTool","params":{"name":"zek_undo","args":0}})",
       R"({"error":"params.args must be an object, got number","id":8,"ok":false})", false},
      {R"({"id":9,"method":"callTool","params":{"name":"zek_describe","args":null}})",
       R"({"id":9,"ok":true,"result":{"content":[{"text":"null","type":"text"}]}})", true},
  };
  auto client = connect();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const std::size_t before = rig->editor->received().size();
    client->send_text(c.message);
    EXPECT_EQ(client->read(), c.reply);
    EXPECT_EQ(rig->editor->received().size(), before + (c.relayed ? 1 : 0));
  }
  const auto seen = rig->editor->received();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].dump(), R"({"id":1,"method":"undo","params":null})");
}

TEST_F(BridgeTest, TextThatIsNotJsonIsRefusedAndTheConnectionStays) {
  auto client = connect();
  const std::string deep = R"({"id":1,"method":"echo","params":)" + std::string(100000, '[') +
                           std::string(100000, ']') + "}";
  for (std::string text : {std::string(""), std::string("{"), std::string("not json"),
                           std::string("{\"id\":1,\"method\":\"undo\"} 2"), deep}) {
    client->send_text(text);
    const auto reply = json::parse(client->read());
    EXPECT_TRUE(reply["error"].get<std::string>().starts_with("invalid JSON: ")) << reply;
    EXPECT_TRUE(reply["id"].is_null());
    EXPECT_EQ(reply["ok"], false);
  }
  EXPECT_TRUE(rig->editor->received().empty());
  client->send_text(R"({"id":1,"method":"undo"})");
  EXPECT_EQ(client->read(), R"({"id":1,"ok":true,"result":{"undone":true}})");
}

TEST_F(BridgeTest, EnvelopesPassThroughUnchecked) {
  const std::vector<std::pair<json, std::string>> cases = {
      {{{"ok", true}}, R"({"id":1,"ok":true})"},
      {5, R"({"error":"malformed response from the app","id":1,"ok":false})"},
      {"text", R"({"error":"malformed response from the app","id":1,"ok":false})"},
      {{{"ok", true}, {"id", "editor's"}, {"result", 0}},
       R"({"id":"editor's","ok":true,"result":0})"},
  };
  std::size_t next = 0;
  rig->editor->set_script([&](const json&) { return FakeEditor::Reply{cases[next++].first}; });
  auto client = connect();
  for (const auto& [envelope, reply] : cases) {
    client->send_text(R"({"id":1,"method":"describe"})");
    EXPECT_EQ(client->read(), reply);
  }
}

TEST_F(BridgeTest, BinaryMessagesGetNoReply) {
  auto client = connect();
  client->send_binary(R"({"id":1,"method":"undo"})");
  client->send_text(R"({"id":2,"method":"undo"})");
  EXPECT_EQ(client->read(), R"({"id":2,"ok":true,"result":{"undone":true}})");
  EXPECT_EQ(rig->editor->received().size(), 1u);
}

TEST_F(BridgeTest, SilentEditorTimesOutAndTheConnectionStaysUsable) {
  start_bridge(200ms);
  rig->editor->set_script([](const json& r) -> std::optional<FakeEditor::Reply> {
    if (r["method"] == "undo") return std::nullopt;
    return FakeEditor::default_script()(r);
  });
  auto client = connect();
  client->send_text(R"({"id":1,"method":"undo"})");
  EXPECT_EQ(
      client->read(),
      R"j({"error":"the Zek Editor window did not answer (is it open?)","id":1,"ok":false})j");
  client->send_text(R"({"id":2,"method":"echo","params":2})");
  EXPECT_EQ(client->read(), R"({"id":2,"ok":true,"result":2})");
  EXPECT_EQ(rig->bridge.pending_count(), 0u);
}

// A message has one deadline from its first part: one that comes a byte at a time is cut there
// however often a byte arrives. Between messages a connection is not timed at all.
TEST_F(BridgeTest, AMessageTrickledAByteAtATimeIsCutAtItsDeadlineButSilenceIsNot) {
  start_bridge(2000ms, {300ms, 800ms});
  const auto open = [&](RawSocket& s) {
    return s.send(ws_upgrade_request(token)) &&
           s.read_until("\r\n\r\n", 5s).starts_with("HTTP/1.1 101");
  };
  RawSocket quiet(port), slow(port);
  ASSERT_TRUE(open(quiet));
  ASSERT_TRUE(open(slow));
  const std::string frame =
      ws_text_frame(R"({"id":1,"method":"echo","params":")" + std::string(300, 'x') + "\"}");
  std::atomic<bool> stop{false};
  std::thread dribble([&] {
    // Far more often than the deadline, for far longer (10 s at the most).
    for (std::size_t i = 0; i < frame.size() && i < 200 && !stop; ++i) {
      slow.send(frame.substr(i, 1));
      std::this_thread::sleep_for(50ms);
    }
  });
  EXPECT_TRUE(slow.closed_within(8s));
  stop = true;
  dribble.join();
  // Silent for longer than both times, and then asking at once.
  ASSERT_TRUE(quiet.send(ws_text_frame(R"({"id":2,"method":"undo"})")));
  const std::string reply = quiet.read_until("}}", 5s);
  EXPECT_NE(reply.find(R"({"id":2,"ok":true,"result":{"undone":true}})"), std::string::npos)
      << reply;
}

// A client that does not wait for the 101 before it sends: what came with the upgrade request
// is the start of the first message, whether it holds a whole frame, a part of one or more.
TEST_F(BridgeTest, BytesSentWithTheUpgradeRequestAreTheFirstMessage) {
  const auto echo = [](int id, std::size_t length) {
    return ws_text_frame(R"({"id":)" + std::to_string(id) + R"(,"method":"echo","params":")" +
                         std::string(length, 'x') + "\"}");
  };
  const auto reply = [](int id, std::size_t length) {
    return R"({"id":)" + std::to_string(id) + R"(,"ok":true,"result":")" +
           std::string(length, 'x') + "\"}";
  };
  struct Case {
    const char* what;
    std::string early;  // written in one piece with the upgrade request
    std::string later;  // written once the 101 is read
    std::vector<std::string> replies;
  };
  const Case cases[] = {
      {"a whole frame", echo(1, 3), "", {reply(1, 3)}},
      {"half a frame", echo(2, 3).substr(0, 10), echo(2, 3).substr(10), {reply(2, 3)}},
      {"a frame header cut short", echo(3, 3).substr(0, 1), echo(3, 3).substr(1), {reply(3, 3)}},
      {"two frames", echo(4, 3) + echo(5, 3), "", {reply(4, 3), reply(5, 3)}},
      {"a frame larger than the socket read", echo(6, 4000), "", {reply(6, 4000)}},
      {"a large frame and a part of the next",
       echo(7, 4000) + echo(8, 3).substr(0, 5),
       echo(8, 3).substr(5),
       {reply(7, 4000), reply(8, 3)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawSocket client(port);
    ASSERT_TRUE(client.send(ws_upgrade_request(token) + c.early));
    std::string got = client.read_until("\r\n\r\n", 5s);
    ASSERT_TRUE(got.starts_with("HTTP/1.1 101")) << got;
    if (!c.later.empty()) ASSERT_TRUE(client.send(c.later));
    if (got.find(c.replies.back()) == std::string::npos) {
      got += client.read_until(c.replies.back(), 5s);
    }
    std::size_t at = 0;
    for (const auto& expected : c.replies) {
      at = got.find(expected, at);
      ASSERT_NE(at, std::string::npos) << expected.substr(0, 40) << " in " << got.substr(0, 300);
    }
  }
}

TEST_F(BridgeTest, ConnectionsDoNotWaitForEachOther) {
  rig->editor->set_script([](const json& r) -> std::optional<FakeEditor::Reply> {
    if (r["params"] == "slow") return std::nullopt;  // held until the test answers it
    return FakeEditor::default_script()(r);
  });
  auto slow = connect();
  auto fast = connect("&v=1");
  slow->send_text(R"({"id":"s","method":"echo","params":"slow"})");
  ASSERT_EQ(rig->editor->wait_for(1).size(), 1u);
  fast->send_text(R"({"id":"f","method":"echo","params":"fast"})");
  EXPECT_EQ(fast->read(), R"({"id":"f","ok":true,"result":"fast"})");
  rig->editor->respond(rig->editor->received()[0]["id"], {{"ok", true}, {"result", "done"}});
  EXPECT_EQ(slow->read(), R"({"id":"s","ok":true,"result":"done"})");
}

TEST_F(BridgeTest, RelayIdsAreSharedByEveryConnection) {
  auto a = connect();
  auto b = connect();
  for (auto* c : {a.get(), b.get(), a.get()}) {
    c->send_text(R"({"id":0,"method":"undo"})");
    c->read();
  }
  const auto seen = rig->editor->received();
  ASSERT_EQ(seen.size(), 3u);
  for (std::uint64_t i = 0; i < 3; ++i) EXPECT_EQ(seen[i]["id"], i + 1);
}

}  // namespace
}  // namespace zek::testing
