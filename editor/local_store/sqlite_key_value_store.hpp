#pragma once
// The key-value store on disk: one SQLite database with one table of key and
// text. Every write is its own transaction in the WAL journal with full
// synchronisation, so a crash leaves either the old or the new text, never a
// damaged file. Statements bind their values; no text ever becomes SQL.

#include <filesystem>
#include <memory>
#include <string>

#include "core/store/key_value_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace zek {

// "$HOME/.zekeditor/localstore.sqlite3"; empty when HOME is not set.
std::filesystem::path defaultLocalStorePath();

class SqliteKeyValueStore final : public KeyValueStore {
 public:
  // Opens (creating the folder and the database when missing) the store at the
  // path. Answers null and sets the error text when that fails.
  static std::unique_ptr<SqliteKeyValueStore> open(const std::filesystem::path& path,
                                                   std::string* error = nullptr);
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  std::optional<std::string> get(std::string_view key) override;
  bool set(std::string_view key, std::string_view value) override;
  bool remove(std::string_view key) override;

 private:
  explicit SqliteKeyValueStore(sqlite3* db) : db_(db) {}
  bool prepare(std::string* error);
  bool writeOne(sqlite3_stmt* stmt);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace zek
