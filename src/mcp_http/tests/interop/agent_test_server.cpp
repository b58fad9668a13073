// The two agent servers over a fake editor, for the interoperability test and the benchmark.
// Prints {"discovery", "mcpUrl"} on one line once both listen; ends when stdin closes.
//   agent_test_server --home <folder> [--first-port <port> --port-count <n>]
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include <boost/asio/thread_pool.hpp>
#include "bridge/relay.hpp"
#include "bridge/server.hpp"
#include "mcp_http/server.hpp"
#include "support/fake_editor.hpp"
#include "support/server_fixture.hpp"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  std::string home;
  zek::mcp_http::Options options{"0.15.0", 0, 0};
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--home") home = argv[i + 1];
    if (flag == "--first-port")
      options.first_port = static_cast<std::uint16_t>(std::stoi(argv[i + 1]));
    if (flag == "--port-count") options.port_count = std::stoi(argv[i + 1]);
  }
  if (home.empty()) {
    std::cerr << "agent_test_server: --home <folder> is required\n";
    return 2;
  }
  boost::asio::thread_pool pool(4);
  zek::BridgeState bridge;
  zek::McpHttpState http;
  {
    zek::testing::FakeEditor editor(bridge);
    zek::Relay relay(bridge, editor.sink(), pool);
    zek::bridge::start(pool, relay, {home});
    zek::mcp_http::start(pool, relay, http, options);
    const auto discovery = std::filesystem::path(home) / ".zekeditor" / "bridge.json";
    if (!zek::testing::eventually(
            [&] { return http.bound_port() && std::filesystem::exists(discovery); })) {
      std::cerr << "agent_test_server: the servers did not start\n";
      return 1;
    }
    const nlohmann::json ready{
        {"discovery", discovery.string()},
        {"mcpUrl", "http://127.0.0.1:" + std::to_string(*http.bound_port()) + "/mcp"}};
    std::cout << ready.dump() << std::endl;
    while (std::cin.get() != EOF) {
    }
    pool.stop();
    pool.join();
  }
  return 0;
}
