#pragma once
// One connection to the MCP endpoint. The HTTP library stays inside session_read.cpp and
// session_answer.cpp.
#include <memory>
#include <string>

#include "bridge/asio.hpp"
#include "bridge/relay.hpp"
#include "bridge/timeouts.hpp"
#include "mcp_http/session_table.hpp"

namespace zek::mcp_http {

// What every connection of one server shares.
struct SessionSettings {
  Relay& relay;
  std::shared_ptr<void> keep;  // keeps the relay alive when the server owns it
  std::string version;         // the application's version, for "initialize"
  ConnectionTimeouts timeouts;
  std::shared_ptr<SessionTable> table = std::make_shared<SessionTable>();
};

// Serves HTTP/1.1 requests on `socket` (already on a strand of its own) until the client
// closes, falls silent or an answer ends the connection.
void serve_session(boost::asio::ip::tcp::socket socket,
                   std::shared_ptr<const SessionSettings> settings);

// Closes the connection of `table` that has been idle longest, else the one that has been
// reading its request longest, to make room for a new one; false when every connection is
// with the editor or answering. Runs on the event loop that serves the connections.
bool shed_oldest(SessionTable& table);

}  // namespace zek::mcp_http
