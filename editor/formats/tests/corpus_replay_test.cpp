// Replays the fuzzer's seed corpus (and whatever it found and was kept) through
// the same checks as the fuzz target, so a fixed crash stays fixed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../fuzz/document_file_check.hpp"

namespace zek {
namespace {

TEST(FuzzCorpus, EveryEntryPassesTheReaderChecks) {
  const std::filesystem::path corpus =
      std::filesystem::path(ZEK_TEST_DATA_DIR) / ".." / ".." / ".." / ".." / "fuzz" / "corpus";
  ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    SCOPED_TRACE(entry.path().filename().string());
    fuzzcheck::checkDocumentFileText(text.str());
    ++count;
  }
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace zek
