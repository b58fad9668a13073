#include "lib/app/events.hpp"

#include <vector>

namespace zek::host {

std::uint64_t EventHub::listen(std::string event, Listener listener) {
  std::lock_guard lock(mutex_);
  std::uint64_t id = next_++;
  listeners_.emplace(id, Entry{std::move(event), std::move(listener)});
  return id;
}

void EventHub::unlisten(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  listeners_.erase(id);
}

void EventHub::deliver(const std::string& event, const Json& payload) {
  // A listener may add or remove listeners while it runs.
  std::vector<Listener> targets;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, entry] : listeners_) {
      if (entry.event == event) targets.push_back(entry.listener);
    }
  }
  for (const auto& listener : targets) listener(payload);
}

}  // namespace zek::host
