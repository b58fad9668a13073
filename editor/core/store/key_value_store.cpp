/*
 * Backs the key-value interface with a sorted map that lookups search by string_view without
 * building a string.
 */
#include "core/store/key_value_store.hpp"

namespace zek {

std::optional<std::string> MemoryKeyValueStore::get(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

bool MemoryKeyValueStore::set(std::string_view key, std::string_view value) {
  entries_.insert_or_assign(std::string(key), std::string(value));
  return true;
}

// Removing a missing key also counts as success.
bool MemoryKeyValueStore::remove(std::string_view key) {
  auto it = entries_.find(key);
  if (it != entries_.end()) entries_.erase(it);
  return true;
}

}  // namespace zek
