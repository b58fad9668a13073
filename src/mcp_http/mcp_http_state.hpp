#pragma once
#include <cstdint>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

namespace zek {

// The MCP server's bound port: empty until the listener is bound, then set once.
class McpHttpState {
 public:
  void record_port(std::uint16_t port);
  std::optional<std::uint16_t> bound_port() const;

 private:
  mutable std::mutex mutex_;
  std::optional<std::uint16_t> bound_port_;
};

// Body of the native command `mcp_endpoint`: {defaultPort, dev, port, url}, or null while the
// server is not bound.
nlohmann::json mcp_endpoint(const McpHttpState& state);

}  // namespace zek
