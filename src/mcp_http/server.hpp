#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "bridge/relay.hpp"
#include "bridge/timeouts.hpp"
#include "mcp_http/body_budget.hpp"
#include "mcp_http/constants.hpp"
#include "mcp_http/mcp_http_state.hpp"

namespace boost::asio {
class thread_pool;
}

namespace zek::mcp_http {

struct Options {
  std::string version;  // the application's version, reported by "initialize"
  // Ports tried in turn before the system picks one: first_port ... first_port+port_count-1.
  std::uint16_t first_port = mcp::kPreferredPort;
  int port_count = mcp::kPreferredPortCount;
  ConnectionTimeouts timeouts;
  // What the bodies longer than mcp::kLargeBody may take at once while they are read and parsed.
  std::shared_ptr<BodyBudget> large_bodies = std::make_shared<BodyBudget>(mcp::kLargeBodiesAtOnce);
};

// Starts the MCP server on `pool` and returns at once. It binds 127.0.0.1, records the port
// in `state`, logs the address and serves every connection on one event loop that a task of
// the pool drives (`start_event_loop`) until the pool stops. A failure to start is logged and ends
// only the task; a failed accept is logged once and the server goes on accepting. `relay` and
// `state` must outlive the pool's work.
void start(boost::asio::thread_pool& pool, Relay& relay, McpHttpState& state, Options options);
// The same, keeping `relay` alive for as long as the server accepts connections.
void start(boost::asio::thread_pool& pool, std::shared_ptr<Relay> relay, McpHttpState& state,
           Options options);

}  // namespace zek::mcp_http
