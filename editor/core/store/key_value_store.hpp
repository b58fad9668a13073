#pragma once
// The local key-value store (key to text) that tool options outlive a run in.
// The engine sees only this interface; the desktop build backs it with SQLite
// (local_store/sqlite_key_value_store.hpp), tests with the in-memory store.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zek {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  // The stored text, or none when the key is missing or the store cannot be read.
  virtual std::optional<std::string> get(std::string_view key) = 0;
  // Stores the text under the key; false when the write did not happen.
  virtual bool set(std::string_view key, std::string_view value) = 0;
  // Removes the key; false when the store could not be written.
  virtual bool remove(std::string_view key) = 0;
};

// Keeps everything in a map for the life of the object.
class MemoryKeyValueStore final : public KeyValueStore {
 public:
  std::optional<std::string> get(std::string_view key) override;
  bool set(std::string_view key, std::string_view value) override;
  bool remove(std::string_view key) override;

 private:
  std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace zek
