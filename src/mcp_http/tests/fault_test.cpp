// Both agent servers under the faults of local clients: descriptors running out, clients that
// send nothing or too slowly, refusals of bodies still being sent or of values too large to
// hold, and clients that go away in the middle of a request.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <thread>

#include "bridge/accept_loop.hpp"
#include "bridge_fixture.hpp"
#include "mcp_fixture.hpp"
#include "support/raw_socket.hpp"
#include "support/text_sink.hpp"
#include "support/ws_client.hpp"

namespace zek::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

const std::string kListTools = R"({"jsonrpc":"2.0","id":7,"method":"tools/list"})";

std::string post_request(const std::string& body, const std::string& path = "/mcp") {
  return "POST " + path +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
         "Content-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The MCP server and the bridge on one relay, with short connection time-outs.
class BothServers : public ::testing::Test {
 public:
  void start(std::chrono::milliseconds relay_timeout = 5s, ConnectionTimeouts timeouts = {}) {
    rig = std::make_unique<RelayRig>(relay_timeout);
    mcp_http::Options options{"0.15.0", 0, 0};
    options.timeouts = timeouts;
    mcp_http::start(rig->pool, *rig->relay, http, options);
    bridge::Options bridge_options{home.path.string()};
    bridge_options.timeouts = timeouts;
    bridge::start(rig->pool, *rig->relay, bridge_options);
    ASSERT_TRUE(
        eventually([&] { return http.bound_port() && std::filesystem::exists(home.file()); }));
    mcp_port = *http.bound_port();
    const auto info = json::parse(home.text());
    bridge_port = info["port"];
    token = info["token"];
  }

  // Both servers answer a new client.
  void expect_serving() {
    EXPECT_EQ(HttpClient(mcp_port).post(R"({"id":1,"method":"ping"})").status, 200);
    WsClient client(bridge_port, "/?token=" + token);
    client.send_text(R"({"id":2,"method":"undo"})");
    EXPECT_EQ(client.read(), R"({"id":2,"ok":true,"result":{"undone":true}})");
  }

  TempHome home;
  McpHttpState http;
  std::unique_ptr<RelayRig> rig;  // stops its pool before `http` and `home` go
  std::uint16_t mcp_port = 0, bridge_port = 0;
  std::string token;
};

// With `gaps` descriptors closed below the clients' sockets, which the next connections take
// first, however many descriptors are open above them.
void expect_reserve_kept(BothServers& t, int gaps) {
  std::vector<int> early;
  for (int i = 0; i < gaps; ++i) early.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  t.start();
  // The clients' sockets are made first; then the limit leaves the servers no more than the
  // reserve, so every connection would eat into it.
  std::vector<std::unique_ptr<RawSocket>> clients;
  for (int i = 0; i < 40; ++i) clients.push_back(std::make_unique<RawSocket>());
  for (int fd : early) ::close(fd);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
  rlimit low = old;
  low.rlim_cur = open_descriptors() + kDescriptorReserve / 2;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  for (std::size_t i = 0; i < clients.size(); ++i)
    clients[i]->connect(i % 2 ? t.mcp_port : t.bridge_port);
  std::size_t closed = 0;
  for (auto& client : clients) closed += client->closed_within(10s) ? 1 : 0;
  clients.clear();
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
  EXPECT_EQ(closed, 40u);
  t.expect_serving();
}

void expect_reserve_kept_and_logged_once(BothServers& t, int gaps) {
  CapturedLog mcp_log("mcp_http"), bridge_log("bridge");
  expect_reserve_kept(t, gaps);
  const std::string line = "accepting a connection failed: Too many open files (still listening)";
  EXPECT_EQ(mcp_log.count(line), 1u) << mcp_log.text();
  EXPECT_EQ(bridge_log.count(line), 1u) << bridge_log.text();
  EXPECT_EQ(mcp_log.count("failed to start"), 0u);
  EXPECT_EQ(bridge_log.count("failed to start"), 0u);
}

TEST_F(BothServers, ConnectionsThatWouldTakeTheDescriptorReserveAreClosedAndLoggedOnce) {
  expect_reserve_kept_and_logged_once(*this, 0);
}

// A connection's low descriptor number does not let it into the reserve.
TEST_F(BothServers, ConnectionsThatWouldTakeTheReserveThroughGapsInTheDescriptorsAreClosedToo) {
  expect_reserve_kept_and_logged_once(*this, 6);
}

TEST_F(BothServers, ClientsThatSendNothingOrTooSlowlyAreClosedAfterTheirTimeOuts) {
  start(5s, {200ms, 300ms});
  std::vector<std::unique_ptr<RawSocket>> silent, slow;
  for (std::uint16_t port : {mcp_port, bridge_port}) {
    silent.push_back(std::make_unique<RawSocket>(port));
    slow.push_back(std::make_unique<RawSocket>(port));
  }
  // A request's head, a byte at a time, never finished.
  std::atomic<bool> stop{false};
  std::thread dribble([&] {
    const std::string head = "GET /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    for (std::size_t i = 0; !stop; ++i) {
      for (auto& s : slow) s->send(std::string(1, i < head.size() ? head[i] : 'a'));
      std::this_thread::sleep_for(20ms);
    }
  });
  for (auto& s : silent) EXPECT_TRUE(s->closed_within(10s));
  for (auto& s : slow) EXPECT_TRUE(s->closed_within(10s));
  stop = true;
  dribble.join();
  // Between two requests a connection may stay silent for the idle time only.
  RawSocket kept(mcp_port);
  ASSERT_TRUE(kept.send(post_request(R"({"id":1,"method":"ping"})")));
  const std::string answer = kept.read_until_closed(10s);
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK")) << answer;
  expect_serving();
}

// A request has one deadline from its first byte: a body that comes a byte at a time is cut
// there however often a byte arrives.
TEST_F(BothServers, ABodyTrickledAByteAtATimeIsCutAtTheRequestDeadline) {
  start(5s, {5000ms, 800ms});
  RawSocket slow(mcp_port);
  ASSERT_TRUE(
      slow.send("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                "Content-Length: 1000\r\n\r\n"));
  std::atomic<bool> stop{false};
  std::thread dribble([&] {
    // Far more often than the deadline, for far longer (at most 200 bytes, 10 s).
    for (int i = 0; i < 200 && !stop; ++i) {
      slow.send(" ");
      std::this_thread::sleep_for(50ms);
    }
  });
  EXPECT_TRUE(slow.closed_within(8s));
  stop = true;
  dribble.join();
  expect_serving();
}

// A connection that keeps asking is never closed by the time-outs, however long it lasts: each
// request moves its deadline on, also past the time its timer was last set for.
TEST_F(BothServers, AConnectionThatKeepsAskingOutlivesItsTimeOuts) {
  // The gaps between requests (200 ms at most) stay far below the idle time, so that a client
  // held up on a loaded machine still asks in time; the run lasts several idle times.
  start(5s, {1500ms, 2000ms});
  RawSocket busy(mcp_port);
  const auto end = std::chrono::steady_clock::now() + 5s;
  int answered = 0;
  while (std::chrono::steady_clock::now() < end) {
    ASSERT_TRUE(busy.send(post_request(R"({"id":1,"method":"ping"})"))) << answered;
    const std::string answer = busy.read_until(R"("result":{}})", 5s);
    ASSERT_TRUE(answer.starts_with("HTTP/1.1 200 OK")) << answered << ": " << answer;
    ++answered;
    std::this_thread::sleep_for(answered % 2 ? 200ms : 20ms);
  }
  EXPECT_GT(answered, 10);
  // Once it falls silent, the idle time ends it.
  EXPECT_TRUE(busy.closed_within(10s));
}

TEST_F(BothServers, ARefusalReachesAClientThatWritesItsWholeBodyBeforeReading) {
  start();
  struct Case {
    const char* what;
    std::string request;
    std::string status_line;
  };
  const std::string over(mcp::kBodyLimit + 1, ' ');
  std::string chunked =
      "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  for (int i = 0; i < 33; ++i) chunked += "100000\r\n" + std::string(0x100000, ' ') + "\r\n";
  chunked += "0\r\n\r\n";
  const Case cases[] = {
      {"a length over the limit", post_request(over), "HTTP/1.1 413 Payload Too Large"},
      {"chunks over the limit", chunked, "HTTP/1.1 413 Payload Too Large"},
      {"a body to an unknown path", post_request(std::string(1 << 20, ' '), "/other"),
       "HTTP/1.1 404 Not Found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawSocket client(mcp_port);
    EXPECT_TRUE(client.send(c.request)) << "the server stopped reading";
    client.shutdown_send();
    const std::string answer = client.read_until_closed(20s);
    EXPECT_TRUE(answer.starts_with(c.status_line)) << answer.substr(0, 200);
  }
  // What the refusal says, to a client that stays connected and reads.
  RawSocket too_large(mcp_port);
  ASSERT_TRUE(too_large.send(post_request(over)));
  const std::string answer = too_large.read_until(mcp::kBodyTooLarge, 20s);
  EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
  EXPECT_NE(answer.find(std::string(mcp::kBodyTooLarge)), std::string::npos) << answer;
  expect_serving();
}

// A list of 1,100,000 numbers, 2 MB of text, holds 48 MiB while it is read (16 bytes a value,
// and the list's storage doubling as it grows past 1,048,576 of them): past the budget's floor
// beside a small document, within the budget beside a document of 32 MiB of pixels. Refused,
// the request reaches no editor and the connection goes on.
TEST_F(BothServers, ARequestWhoseValuesPassTheBudgetIsRefusedAndTheConnectionServesOn) {
  start();
  std::string values = "[1";
  for (int i = 1; i < 1'100'000; ++i) values += ",1";
  const std::string op = R"({"op":{"op":"drawPixels","pixels":)" + values + "]}}";
  const std::string call =
      R"({"jsonrpc":"2.0","id":3,"method":"tools/call","params":{"name":"zek_apply_op","arguments":)" +
      op + "}}";
  const std::string message =
      R"({"id":4,"method":"callTool","params":{"name":"zek_apply_op","args":)" + op + "}}";
  const std::string limit =
      "over the limit of 33554432 bytes (twice the pixel bytes of the largest open document, at "
      "least 33554432)";
  HttpClient mcp(mcp_port);
  WsClient bridge(bridge_port, "/?token=" + token);
  const struct {
    const char* what;
    std::uint64_t pixelBytes;
    bool refused;
  } cases[] = {{"a small document", 200 * 200, true},
               {"a document of 32 MiB of pixels", std::uint64_t{32} << 20, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rig->bridge.set_largest_pixel_bytes(c.pixelBytes);
    rig->editor->forget_received();
    const HttpReply answer = mcp.post(call);
    bridge.send_text(message);
    const json reply = json::parse(bridge.read());
    EXPECT_EQ(rig->editor->forget_received(), c.refused ? 0u : 2u);
    if (!c.refused) {
      EXPECT_EQ(answer.status, 200) << answer.body.substr(0, 200);
      EXPECT_EQ(reply["id"], 4) << reply.dump().substr(0, 200);
      continue;
    }
    // The editor's own limit: a JSON-RPC error in a 200, which every client shows as the answer
    // to the request its id names.
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("content-type"), "application/json");
    const json refusal = json::parse(answer.body);
    EXPECT_EQ(refusal["id"], 3);
    EXPECT_EQ(refusal["jsonrpc"], "2.0");
    EXPECT_EQ(refusal["error"]["code"], -32600);
    const std::string text = refusal["error"]["message"];
    EXPECT_TRUE(text.starts_with("the request's values need more than ")) << text;
    EXPECT_NE(text.find(limit), std::string::npos) << text;
    // The id is read past the stop too: a client that writes it last is answered as well.
    const HttpReply last = mcp.post(
        R"({"jsonrpc":"2.0","method":"tools/call","params":{"name":"zek_apply_op","arguments":)" +
        op + R"(},"id":5})");
    EXPECT_EQ(last.status, 200);
    EXPECT_EQ(json::parse(last.body)["id"], 5) << last.body.substr(0, 200);
    EXPECT_EQ(reply["ok"], false);
    EXPECT_TRUE(reply["id"].is_null());
    EXPECT_NE(reply["error"].get<std::string>().find(limit), std::string::npos) << reply;
    EXPECT_EQ(mcp.post(R"({"id":1,"method":"ping"})").status, 200);
    bridge.send_text(R"({"id":2,"method":"undo"})");
    EXPECT_EQ(bridge.read(), R"({"id":2,"ok":true,"result":{"undone":true}})");
  }
}

TEST_F(BothServers, AClientGoneWhileTheEditorWorksFreesItsConnectionAndItsAnswerIsDropped) {
  start(60s);
  rig->editor->set_script([](const json&) { return std::nullopt; });  // the editor is busy
  const std::size_t before = open_descriptors();
  constexpr std::size_t kClients = 40;
  for (std::size_t i = 0; i < kClients; ++i) {
    RawSocket client(i % 2 ? mcp_port : bridge_port);
    if (i % 2) {
      ASSERT_TRUE(client.send(post_request(kListTools)));
    } else {
      ASSERT_TRUE(client.send(ws_upgrade_request(token)));
      ASSERT_NE(client.read_until("\r\n\r\n", 10s).find(" 101 "), std::string::npos);
      ASSERT_TRUE(client.send(ws_text_frame(R"({"id":1,"method":"describe"})")));
    }
    ASSERT_EQ(rig->editor->wait_for(i + 1).size(), i + 1);
    if (i % 4 < 2) {
      client.reset();
    } else {
      client.close();
    }
  }
  // Each connection is closed while its request is still with the editor.
  EXPECT_TRUE(eventually([&] { return open_descriptors() <= before; }))
      << open_descriptors() << " > " << before;
  EXPECT_EQ(rig->bridge.pending_count(), kClients);
  for (const json& request : rig->editor->received()) {
    rig->editor->respond(request["id"].get<std::uint64_t>(),
                         {{"ok", true}, {"result", json::array()}});
  }
  EXPECT_TRUE(eventually([&] { return rig->bridge.pending_count() == 0; }));
  rig->editor->set_script(FakeEditor::default_script());
  expect_serving();
}

TEST_F(BothServers, AThousandClientsKilledMidRequestLeaveNothingBehind) {
  start();
  rig->editor->set_script([](const json& request) -> std::optional<FakeEditor::Reply> {
    return FakeEditor::Reply{{{"ok", true}, {"result", request["params"]}}, 2ms};
  });
  const std::string body =
      R"({"jsonrpc":"2.0","id":3,"method":"tools/call","params":{"name":"zek_describe","arguments":{"pad":")" +
      std::string(4000, 'x') + "\"}}}";
  const std::string request = post_request(body);
  const std::string message =
      ws_text_frame(R"({"id":1,"method":"echo","params":")" + std::string(4000, 'x') + "\"}");
  auto kill_some = [&](int rounds) {
    for (int i = 0; i < rounds; ++i) {
      const bool to_bridge = i % 2 == 1;
      RawSocket client(to_bridge ? bridge_port : mcp_port);
      const int stage = (i / 2) % 4;  // in the head, in the body, just sent, with the editor
      if (to_bridge) {
        const std::string upgrade = ws_upgrade_request(token);
        if (stage == 0) {
          client.send(upgrade.substr(0, upgrade.size() / 2));
        } else {
          client.send(upgrade);
          client.read_until("\r\n\r\n", 5s);
          client.send(stage == 1 ? message.substr(0, message.size() / 2) : message);
        }
      } else {
        const std::size_t head = request.find("\r\n\r\n") + 4;
        client.send(request.substr(0, stage == 0   ? head / 2
                                      : stage == 1 ? head + body.size() / 2
                                                   : request.size()));
      }
      if (stage == 3) rig->editor->wait_for(rig->editor->received().size() + 1, 200ms);
      client.reset();
    }
  };
  kill_some(100);  // warms up what is made once
  ASSERT_TRUE(eventually([&] { return rig->bridge.pending_count() == 0; }));
  rig->editor->forget_received();
  const std::size_t descriptors = open_descriptors();
  const std::size_t threads = thread_count();
  const std::size_t heap = heap_in_use();
  kill_some(1000);
  EXPECT_TRUE(eventually([&] { return rig->bridge.pending_count() == 0; }))
      << rig->bridge.pending_count();
  rig->editor->forget_received();
  EXPECT_TRUE(eventually([&] { return open_descriptors() <= descriptors; }));
  EXPECT_EQ(thread_count(), threads);
  EXPECT_TRUE(eventually([&] { return heap_in_use() <= heap + 1024 * 1024; }))
      << heap_in_use() << " > " << heap;
  rig->editor->set_script(FakeEditor::default_script());
  expect_serving();
}

}  // namespace
}  // namespace zek::testing
