#include "local_store/sqlite_key_value_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace zek {
namespace {

namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zek-kv-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dbPath() const { return dir_ / "nested" / "localstore.sqlite3"; }

  fs::path dir_;
};

TEST_F(SqliteStoreTest, StoresReplacesAndRemovesTexts) {
  std::string error;
  auto store = SqliteKeyValueStore::open(dbPath(), &error);
  ASSERT_TRUE(store) << error;
  EXPECT_FALSE(store->get("zekeditor:brushes"));

  // Texts that would change a statement built by pasting, and bytes SQL treats specially.
  const std::string texts[] = {
      "",
      "1",
      "'); DROP TABLE entries; --",
      std::string("nul\0inside", 10),
      "日本語 — ×",
      R"({"pen":{"kind":"round","size":3}})",
  };
  for (const auto& text : texts) {
    ASSERT_TRUE(store->set("key", text));
    auto got = store->get("key");
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, text);
  }
  ASSERT_TRUE(store->set("'; DELETE FROM entries; --", "other"));
  EXPECT_EQ(store->get("'; DELETE FROM entries; --"), "other");
  EXPECT_EQ(store->get("key"), texts[5]);

  EXPECT_TRUE(store->remove("key"));
  EXPECT_FALSE(store->get("key"));
  EXPECT_TRUE(store->remove("never-stored"));
}

TEST_F(SqliteStoreTest, KeepsTextsAcrossReopenAndUsesTheWriteAheadJournal) {
  {
    auto store = SqliteKeyValueStore::open(dbPath());
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->set("zekeditor:moveScope", "all"));
  }
  auto store = SqliteKeyValueStore::open(dbPath());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->get("zekeditor:moveScope"), "all");

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath().string().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST_F(SqliteStoreTest, AWriteSurvivesAProcessThatDiesWithoutClosing) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SqliteKeyValueStore::open(dbPath());
    bool ok = store && store->set("zekeditor:pixelPerfect", "1");
    ::_exit(ok ? 0 : 1);  // no destructor, no checkpoint, no close
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  auto store = SqliteKeyValueStore::open(dbPath());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->get("zekeditor:pixelPerfect"), "1");
}

TEST_F(SqliteStoreTest, TwoConnectionsSeeEachOthersWrites) {
  auto first = SqliteKeyValueStore::open(dbPath());
  auto second = SqliteKeyValueStore::open(dbPath());
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->set("k", "from first"));
  EXPECT_EQ(second->get("k"), "from first");
  ASSERT_TRUE(second->set("k", "from second"));
  EXPECT_EQ(first->get("k"), "from second");
}

TEST_F(SqliteStoreTest, AFileThatIsNoDatabaseIsRefusedWithAMessage) {
  fs::create_directories(dbPath().parent_path());
  std::ofstream(dbPath()) << std::string(4096, 'x');
  std::string error;
  EXPECT_FALSE(SqliteKeyValueStore::open(dbPath(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(SqliteKeyValueStore::open(fs::path(), &error));
}

TEST(LocalStorePath, LivesInTheZekeditorFolderOfHome) {
  const char* old = std::getenv("HOME");
  std::string saved = old ? old : "";
  ::setenv("HOME", "/tmp/zek-home", 1);
  EXPECT_EQ(defaultLocalStorePath(), fs::path("/tmp/zek-home/.zekeditor/localstore.sqlite3"));
  ::unsetenv("HOME");
  EXPECT_TRUE(defaultLocalStorePath().empty());
  if (old) ::setenv("HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace zek
