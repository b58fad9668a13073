// Where the server binds, and what it logs when it does.
#include <mutex>
#include <random>

#include <spdlog/spdlog.h>

#include "bridge/asio.hpp"
#include "mcp_fixture.hpp"
#include "support/text_sink.hpp"

namespace zek::testing {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Holds `count` consecutive loopback ports from a random base, leaving the next ten free,
// so that the test does not depend on what else runs on this machine. The base is drawn below
// the kernel's range of ephemeral ports (32768 and up on Linux), where a machine busy with
// loopback connections has many ports in use or waiting to close, and above the editor's own.
struct HeldPorts {
  explicit HeldPorts(int count) {
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 50 && held.empty(); ++attempt) {
      base = static_cast<std::uint16_t>(21000 + random() % 11000);
      std::vector<tcp::acceptor> taken;
      bool ok = true;
      for (int i = 0; i < count + 10 && ok; ++i) {
        tcp::acceptor a(io);
        boost::system::error_code ec;
        a.open(tcp::v4(), ec);
        // A port whose last connection is still closing is free to listen on, as it is for
        // the server.
        if (!ec) a.set_option(asio::socket_base::reuse_address(true), ec);
        if (!ec)
          a.bind({asio::ip::make_address_v4("127.0.0.1"), static_cast<std::uint16_t>(base + i)},
                 ec);
        if (!ec && i < count) a.listen(asio::socket_base::max_listen_connections, ec);
        ok = !ec;
        if (ok && i < count) taken.push_back(std::move(a));
      }
      if (ok) held = std::move(taken);
    }
  }
  asio::io_context io;
  std::vector<tcp::acceptor> held;
  std::uint16_t base = 0;
};

class McpPortTest : public McpServerTest {
 protected:
  void SetUp() override {}
};

TEST_F(McpPortTest, TakesTheFirstFreePreferredPort) {
  HeldPorts ports(3);
  ASSERT_EQ(ports.held.size(), 3u);
  start_server(std::chrono::milliseconds(2000), {"0.15.0", ports.base, 10});
  EXPECT_EQ(port, ports.base + 3);
  EXPECT_EQ(mcp_endpoint(*http)["defaultPort"], false);
  EXPECT_EQ(HttpClient(port).post(R"({"id":1,"method":"ping"})").status, 200);
}

TEST_F(McpPortTest, FallsBackToASystemPortWhenAllAreTaken) {
  HeldPorts ports(10);
  ASSERT_EQ(ports.held.size(), 10u);
  start_server(std::chrono::milliseconds(2000), {"0.15.0", ports.base, 10});
  EXPECT_TRUE(port < ports.base || port >= ports.base + 10) << port;
  EXPECT_EQ(HttpClient(port).post(R"({"id":1,"method":"ping"})").status, 200);
}

TEST_F(McpPortTest, LogsTheAddressOnlyToAnInstalledLogger) {
  auto sink = std::make_shared<TextSink>();
  auto logger = std::make_shared<spdlog::logger>("mcp_http", sink);
  logger->set_pattern("%l %v");
  spdlog::register_logger(logger);
  start_server();
  EXPECT_TRUE(eventually([&] { return sink->text().find('\n') != std::string::npos; }));
  spdlog::drop("mcp_http");
  EXPECT_EQ(sink->text(), "info mcp http: http://127.0.0.1:" + std::to_string(port) + "/mcp\n");
}

}  // namespace
}  // namespace zek::testing
