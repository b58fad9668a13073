#include "mcp_http/mcp_http_state.hpp"

#include <string>

#include "mcp_http/constants.hpp"

namespace zek {

void McpHttpState::record_port(std::uint16_t port) {
  std::lock_guard lock(mutex_);
  bound_port_ = port;
}

std::optional<std::uint16_t> McpHttpState::bound_port() const {
  std::lock_guard lock(mutex_);
  return bound_port_;
}

nlohmann::json mcp_endpoint(const McpHttpState& state) {
  const auto port = state.bound_port();
  if (!port) return nullptr;
  return nlohmann::json{{"defaultPort", *port == mcp::kPreferredPort},
                        {"dev", false},
                        {"port", *port},
                        {"url", "http://127.0.0.1:" + std::to_string(*port) + "/mcp"}};
}

}  // namespace zek
