#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "lib/commands/command_result.hpp"

namespace zek::host {

// What an event carries to the editor: in the representation the editor reads, so that a
// large payload (an agent's request) is handed over by move, never copied or converted.
using EventPayload = nlohmann::ordered_json;

// Named events from the host to the editor ("mcp:request" …). Listeners are called on the UI
// thread, in the order they were added.
class EventHub {
 public:
  using Listener = std::function<void(EventPayload payload)>;

  std::uint64_t listen(std::string event, Listener listener);
  void unlisten(std::uint64_t id);
  // Calls the event's current listeners; on the UI thread. The last one gets the payload
  // itself, the others copies.
  void deliver(const std::string& event, EventPayload payload);

 private:
  struct Entry {
    std::string event;
    Listener listener;
  };
  std::mutex mutex_;
  std::map<std::uint64_t, Entry> listeners_;
  std::uint64_t next_ = 1;
};

}  // namespace zek::host
