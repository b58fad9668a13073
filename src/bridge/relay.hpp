#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/bridge_state.hpp"
#include "bridge/wire.hpp"
#include "core/util/json.hpp"

namespace boost::asio {
class thread_pool;
}

namespace zek {

// When the relay stops waiting for a request's answer.
using RelayDeadline = std::chrono::steady_clock::time_point;

// Delivers one "mcp:request" event ({id, method, params}) to the editor. The host's sink
// queues it onto the UI thread and returns at once; it returns an error text when the event
// cannot be delivered. The editor answers later through `mcp_respond` with the same id; a
// request still queued when its deadline passes is not run (its agent has had the time-out).
using EditorSink = std::function<std::optional<std::string>(Json request, RelayDeadline deadline)>;

inline constexpr std::chrono::milliseconds kRelayTimeout{30000};

// The one road from the agent servers into the editor.
class Relay {
 public:
  using Done = std::function<void(nlohmann::json)>;

  // `pool` runs the time-out timers; `state`, `pool` and the sink must outlive the relay.
  Relay(BridgeState& state, EditorSink sink, boost::asio::thread_pool& pool,
        std::chrono::milliseconds timeout = kRelayTimeout);
  ~Relay();

  // Sends `method` and `params` to the editor and calls `done` exactly once, on any thread,
  // with the editor's answer unchanged or with a failure envelope {error, ok: false} when the
  // event could not be sent or no answer came within the time-out. Nothing of the relay is
  // used after this returns.
  void forward(std::string method, Json params, Done done);

  BridgeState& state() { return state_; }

 private:
  class Deadlines;
  struct Waiter;

  BridgeState& state_;
  EditorSink sink_;
  boost::asio::thread_pool& pool_;
  std::mutex deadlinesLock_;  // guards deadlines_
  std::weak_ptr<Deadlines> deadlines_;
  std::chrono::milliseconds timeout_;
};

// A failure envelope as the relay and the servers make it: {error, ok: false}.
nlohmann::json failure_envelope(std::string error);

}  // namespace zek
