#include "local_store/sqlite_key_value_store.hpp"

#include <sqlite3.h>

#include <cstdlib>
#include <limits>
#include <system_error>

namespace zek {
namespace {

constexpr const char* kSetupSql[] = {
    "PRAGMA journal_mode=WAL",
    "PRAGMA synchronous=FULL",
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
};

bool exec(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  if (error) *error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

bool bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
  return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()),
                           SQLITE_TRANSIENT) == SQLITE_OK;
}

// Runs a statement that yields no rows and makes it ready for the next use.
bool runOnce(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE;
}

}  // namespace

std::filesystem::path defaultLocalStorePath() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  return std::filesystem::path(home) / ".zekeditor" / "localstore.sqlite3";
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::open(const std::filesystem::path& path,
                                                               std::string* error) {
  if (path.empty()) {
    if (error) *error = "no path for the local store";
    return nullptr;
  }
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc != SQLITE_OK) {
    if (error) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db));
  sqlite3_busy_timeout(db, 2000);
  for (const char* sql : kSetupSql) {
    if (!exec(db, sql, error)) return nullptr;
  }
  if (!store->prepare(error)) return nullptr;
  return store;
}

bool SqliteKeyValueStore::prepare(std::string* error) {
  struct Statement {
    sqlite3_stmt** slot;
    const char* sql;
  };
  const Statement statements[] = {
      {&select_, "SELECT value FROM entries WHERE key = ?1"},
      {&upsert_,
       "INSERT INTO entries (key, value) VALUES (?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&delete_, "DELETE FROM entries WHERE key = ?1"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& s : statements) {
    if (sqlite3_prepare_v2(db_, s.sql, -1, s.slot, nullptr) != SQLITE_OK) {
      if (error) *error = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  for (sqlite3_stmt* stmt : {select_, upsert_, delete_, begin_, commit_, rollback_}) {
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db_);
}

std::optional<std::string> SqliteKeyValueStore::get(std::string_view key) {
  if (!bindText(select_, 1, key)) return std::nullopt;
  std::optional<std::string> value;
  if (sqlite3_step(select_) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
    int size = sqlite3_column_bytes(select_, 0);
    value = text ? std::string(text, static_cast<size_t>(size)) : std::string();
  }
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return value;
}

bool SqliteKeyValueStore::writeOne(sqlite3_stmt* stmt) {
  if (!runOnce(begin_)) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return false;
  }
  if (runOnce(stmt) && runOnce(commit_)) return true;
  runOnce(rollback_);
  return false;
}

bool SqliteKeyValueStore::set(std::string_view key, std::string_view value) {
  if (!bindText(upsert_, 1, key) || !bindText(upsert_, 2, value)) {
    sqlite3_clear_bindings(upsert_);
    return false;
  }
  return writeOne(upsert_);
}

bool SqliteKeyValueStore::remove(std::string_view key) {
  if (!bindText(delete_, 1, key)) return false;
  return writeOne(delete_);
}

}  // namespace zek
