#pragma once
// One connection to the WebSocket bridge. The WebSocket library stays inside connection.cpp.
#include <memory>
#include <string>

#include "bridge/asio.hpp"
#include "bridge/connection_table.hpp"
#include "bridge/log.hpp"
#include "bridge/relay.hpp"
#include "bridge/timeouts.hpp"

namespace zek::bridge {

// What every connection of the bridge shares.
struct ConnectionSettings {
  ConnectionSettings(Relay& r, std::shared_ptr<void> k, std::string t, ConnectionTimeouts times)
      : relay(r), keep(std::move(k)), token(std::move(t)), timeouts(times) {}

  Relay& relay;
  std::shared_ptr<void> keep;  // keeps the relay alive when the bridge owns it
  std::string token;
  ConnectionTimeouts timeouts;
  // The live connections, so that past the descriptor limit a new client takes the place of
  // the one that has waited longest.
  std::shared_ptr<ConnectionTable> table = std::make_shared<ConnectionTable>();
  // Connections that end with an error are logged, but not one line each when many do.
  mutable LogThrottle ended_log;
};

// The handshake (with the token check), then one request after another until the client
// closes; a connection that ends with an error is logged. The handshake and each message
// must arrive whole within the request time from their first byte; between messages a
// connection may stay open and silent.
void serve_connection(boost::asio::ip::tcp::socket socket,
                      std::shared_ptr<const ConnectionSettings> settings);

}  // namespace zek::bridge
