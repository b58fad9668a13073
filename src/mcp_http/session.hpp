#pragma once
// One connection to the MCP endpoint. The HTTP library stays inside session_read.cpp and
// session_answer.cpp.
#include <memory>
#include <string>

#include "bridge/asio.hpp"
#include "bridge/connection_table.hpp"
#include "bridge/relay.hpp"
#include "bridge/timeouts.hpp"
#include "mcp_http/body_budget.hpp"
#include "mcp_http/constants.hpp"

namespace zek::mcp_http {

using SessionTable = ConnectionTable;

// What every connection of one server shares.
struct SessionSettings {
  Relay& relay;
  std::shared_ptr<void> keep;  // keeps the relay alive when the server owns it
  std::string version;         // the application's version, for "initialize"
  ConnectionTimeouts timeouts;
  std::shared_ptr<SessionTable> table = std::make_shared<SessionTable>();
  // What the large bodies being read and parsed at once may take (mcp::kLargeBody).
  std::shared_ptr<BodyBudget> bodies = std::make_shared<BodyBudget>(mcp::kLargeBodiesAtOnce);
};

// Serves HTTP/1.1 requests on `socket` (already on a strand of its own) until the client
// closes, falls silent or an answer ends the connection.
void serve_session(boost::asio::ip::tcp::socket socket,
                   std::shared_ptr<const SessionSettings> settings);

}  // namespace zek::mcp_http
