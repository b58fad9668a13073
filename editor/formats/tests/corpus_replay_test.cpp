// Replays the fuzzer's seed corpus (and whatever it found and was kept) through
// the same checks as the fuzz target, so a fixed crash stays fixed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../../fuzz/document_file_check.hpp"
#include "../../../fuzz/import_check.hpp"
#include "test_data_dir.hpp"

namespace zek {
namespace {

// Runs `check` on every file of the corpus folder fuzz/<name>; answers how many there were.
template <class Check>
int replay(const char* name, Check check) {
  const std::filesystem::path corpus =
      std::filesystem::path(ZEK_TEST_DATA_DIR) / ".." / ".." / ".." / ".." / "fuzz" / name;
  EXPECT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    SCOPED_TRACE(entry.path().filename().string());
    check(text.str());
    ++count;
  }
  return count;
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(FuzzCorpus, EveryEntryPassesTheReaderChecks) {
  EXPECT_GT(
      replay("corpus", [](const std::string& text) { fuzzcheck::checkDocumentFileText(text); }), 0);
}

TEST(FuzzCorpus, EveryPsdEntryPassesTheImporterChecks) {
  EXPECT_GT(replay("corpus_psd",
                   [](const std::string& text) { fuzzcheck::checkPsdBytes(bytesOf(text)); }),
            0);
}

TEST(FuzzCorpus, EveryAsepriteEntryPassesTheImporterChecks) {
  EXPECT_GT(replay("corpus_aseprite",
                   [](const std::string& text) { fuzzcheck::checkAsepriteBytes(bytesOf(text)); }),
            0);
}

}  // namespace
}  // namespace zek
