#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "lib/commands/command_result.hpp"

namespace zek::host {

// Named events from the host to the editor ("mcp:request" …). Listeners are called on the UI
// thread, in the order they were added.
class EventHub {
 public:
  using Listener = std::function<void(const Json& payload)>;

  std::uint64_t listen(std::string event, Listener listener);
  void unlisten(std::uint64_t id);
  // Calls the event's current listeners; on the UI thread.
  void deliver(const std::string& event, const Json& payload);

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
