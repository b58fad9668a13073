#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "core/util/json.hpp"
#include "lib/commands/command_result.hpp"

namespace zek::host {

// Named events from the host to the editor ("mcp:request" …). Listeners are called on the UI
// thread, in the order they were added.
// An event carries its payload in the representation the editor reads, so that a large one
// (an agent's request) is handed over by move, never copied or converted.
// Told on the UI thread around the delivery of one event that has listeners: `begin` just
// before they run (the event is dropped when it answers false), `end` once they returned.
struct DeliveryWatch {
  std::function<bool()> begin;
  std::function<void()> end;
};

class EventHub {
 public:
  using Listener = std::function<void(Json payload)>;

  std::uint64_t listen(std::string event, Listener listener);
  void unlisten(std::uint64_t id);
  // Calls the event's current listeners; on the UI thread. The last one gets the payload
  // itself, the others copies.
  void deliver(const std::string& event, Json payload);
  // Whether anyone listens to the event now.
  bool listens(const std::string& event);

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
