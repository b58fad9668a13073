#include "lib/app/events.hpp"

#include <vector>

#include "core/util/json.hpp"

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

bool EventHub::listens(const std::string& event) {
  std::lock_guard lock(mutex_);
  for (const auto& [id, entry] : listeners_) {
    if (entry.event == event) return true;
  }
  return false;
}

void EventHub::deliver(const std::string& event, Json payload) {
  // A listener may add or remove listeners while it runs.
  std::vector<Listener> targets;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, entry] : listeners_) {
      if (entry.event == event) targets.push_back(entry.listener);
    }
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    targets[i](i + 1 == targets.size() ? std::move(payload) : Json(payload));
  }
}

}  // namespace zek::host
