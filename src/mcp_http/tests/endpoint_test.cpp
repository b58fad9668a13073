#include <gtest/gtest.h>

#include "mcp_http/mcp_http_state.hpp"

namespace zek {
namespace {

TEST(McpEndpoint, NullUntilBoundThenDescribesThePort) {
  McpHttpState state;
  EXPECT_TRUE(mcp_endpoint(state).is_null());
  const std::pair<std::uint16_t, const char*> cases[] = {
      {20514,
       R"({"defaultPort":true,"dev":false,"port":20514,"url":"http://127.0.0.1:20514/mcp"})"},
      {20517,
       R"({"defaultPort":false,"dev":false,"port":20517,"url":"http://127.0.0.1:20517/mcp"})"},
      {41234,
       R"({"defaultPort":false,"dev":false,"port":41234,"url":"http://127.0.0.1:41234/mcp"})"},
  };
  for (const auto& [port, expected] : cases) {
    state.record_port(port);
    EXPECT_EQ(mcp_endpoint(state).dump(), expected);
  }
}

}  // namespace
}  // namespace zek
