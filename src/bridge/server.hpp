#pragma once
#include <memory>
#include <optional>
#include <string>

#include "bridge/relay.hpp"
#include "bridge/timeouts.hpp"

namespace boost::asio {
class thread_pool;
}

namespace zek::bridge {

struct Options {
  std::optional<std::string> home;  // the home folder; from HOME when not given
  ConnectionTimeouts timeouts;
};

// Starts the WebSocket bridge as a background task on `pool` and returns at once. It binds
// 127.0.0.1 on a port the system picks, makes the token, writes the discovery file, logs the
// address and serves every connection as a task of its own. A failure to start is logged and
// ends only the task; a failed accept is logged once and the bridge goes on accepting. `relay` must
// outlive the pool's work.
void start(boost::asio::thread_pool& pool, Relay& relay, Options options = {});
// The same, keeping `relay` alive for as long as the bridge accepts connections.
void start(boost::asio::thread_pool& pool, std::shared_ptr<Relay> relay, Options options = {});

}  // namespace zek::bridge
