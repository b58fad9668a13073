// 64 connections sending 20,000 requests between them: every answer right, nothing left.
#include <atomic>
#include <thread>

#include "mcp_fixture.hpp"

namespace zek::testing {
namespace {

using nlohmann::json;

constexpr int kConnections = 64;
constexpr int kRequests = 20000;

// Runs kRequests requests over kConnections connections, half pings and half relayed tool
// calls; returns how many answers were wrong or missing.
int hammer(std::uint16_t port) {
  std::atomic<int> wrong{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kConnections; ++c) {
    clients.emplace_back([&, c] {
      HttpClient client(port);
      for (int i = c; i < kRequests; i += kConnections) {
        const bool relayed = i % 2 == 1;
        const std::string id = std::to_string(i);
        const std::string body =
            relayed
                ? R"({"id":)" + id +
                      R"(,"method":"tools/call","params":{"name":"zek_describe","arguments":{"n":)" +
                      id + "}}}"
                : R"({"id":)" + id + R"(,"method":"ping"})";
        const std::string expected =
            relayed
                ? R"({"id":)" + id + R"(,"jsonrpc":"2.0","result":{"content":[{"text":"{\"n\":)" +
                      id + R"(}","type":"text"}]}})"
                : R"({"id":)" + id + R"(,"jsonrpc":"2.0","result":{}})";
        if (client.post(body).body != expected) ++wrong;
      }
    });
  }
  for (auto& t : clients) t.join();
  return wrong;
}

TEST_F(McpServerTest, ManyConnectionsAllAnsweredAndNothingLeftBehind) {
  ASSERT_EQ(hammer(port), 0);  // warms up every lazily made structure
  ASSERT_TRUE(eventually([&] { return rig->bridge.pending_count() == 0; }));
  rig->editor->forget_received();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::size_t threads = thread_count();
  const std::size_t heap = heap_in_use();

  EXPECT_EQ(hammer(port), 0);
  EXPECT_TRUE(eventually([&] { return rig->bridge.pending_count() == 0; }));
  EXPECT_EQ(rig->editor->forget_received(), static_cast<std::size_t>(kRequests / 2));
  // A thread that ended is counted until the system has reaped it.
  EXPECT_TRUE(eventually([&] { return thread_count() == threads; }))
      << thread_count() << " != " << threads;
  // Closed connections are freed: the heap comes back to where it was.
  EXPECT_TRUE(eventually([&] { return heap_in_use() <= heap + 1024 * 1024; }))
      << heap_in_use() << " > " << heap;
}

}  // namespace
}  // namespace zek::testing
