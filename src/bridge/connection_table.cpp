/*
 * Keeps connections in a list under one mutex and, on demand, picks the one that has waited
 * longest, marks it gone and closes it.
 */
#include "bridge/connection_table.hpp"

#include <utility>

namespace zek {

ConnectionTable::Handle ConnectionTable::add(std::weak_ptr<Sheddable> connection) {
  std::lock_guard lock(mutex_);
  return entries_.insert(
      entries_.end(), Entry{std::move(connection), Phase::Idle, std::chrono::steady_clock::now()});
}

void ConnectionTable::set(Handle handle, Phase phase) {
  std::lock_guard lock(mutex_);
  // Setting the same phase again must not restart its waiting time, and a connection marked gone
  // stays gone.
  if (handle->phase == phase || handle->phase == Phase::Gone) return;
  handle->phase = phase;
  handle->since = std::chrono::steady_clock::now();
}

void ConnectionTable::remove(Handle handle) {
  std::lock_guard lock(mutex_);
  entries_.erase(handle);
}

std::shared_ptr<Sheddable> ConnectionTable::take_oldest() {
  std::lock_guard lock(mutex_);
  // Idle sorts before Reading whatever the times: idle since 10:05 gives (0, 10:05), less than (1,
  // 10:00) for reading since 10:00.
  const auto rank = [](Phase p) { return p == Phase::Idle ? 0 : p == Phase::Reading ? 1 : 2; };
  for (;;) {
    Entry* oldest = nullptr;
    for (auto& entry : entries_) {
      if (rank(entry.phase) > 1) continue;
      if (!oldest || std::pair(rank(entry.phase), entry.since) <
                         std::pair(rank(oldest->phase), oldest->since)) {
        oldest = &entry;
      }
    }
    if (!oldest) return nullptr;
    oldest->phase = Phase::Gone;
    // One that is ending already frees its descriptor by itself: look further.
    if (auto connection = oldest->connection.lock()) return connection;
  }
}

bool ConnectionTable::shed_oldest() {
  // The mutex is free again here, as a connection's destructor may call remove(), which locks it.
  auto oldest = take_oldest();
  if (!oldest) return false;
  oldest->shed();
  return true;
}

}  // namespace zek
