#pragma once
#include <gtest/gtest.h>

#include "mcp_http/server.hpp"
#include "support/http_client.hpp"
#include "support/server_fixture.hpp"

namespace zek::testing {

// A running MCP server on a port the system picks, answered by the fake editor.
class McpServerTest : public ::testing::Test {
 protected:
  void start_server(std::chrono::milliseconds timeout = std::chrono::milliseconds(2000),
                    mcp_http::Options options = {"0.15.0", 0, 0}) {
    rig.reset();
    http = std::make_unique<McpHttpState>();
    rig = std::make_unique<RelayRig>(timeout);
    mcp_http::start(rig->pool, *rig->relay, *http, std::move(options));
    ASSERT_TRUE(eventually([&] { return http->bound_port().has_value(); }));
    port = *http->bound_port();
  }
  void SetUp() override { start_server(); }

  HttpReply post(std::string_view body, std::string_view headers = "") {
    HttpClient client(port);
    return client.post(body, headers);
  }
  HttpReply raw(const std::string& request, bool no_body = false) {
    HttpClient client(port);
    return client.exchange(request, no_body);
  }

  std::unique_ptr<McpHttpState> http;
  std::unique_ptr<RelayRig> rig;  // stops its pool before `http` goes
  std::uint16_t port = 0;
};

}  // namespace zek::testing
