// Replays the agent JSON fuzzer's seed corpus (and whatever it found and was kept) through the
// same check as the fuzz target, so that a mended difference stays mended.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../../fuzz/agent_json_check.hpp"
#include "test_data_dir.hpp"

namespace zek {
namespace {

TEST(AgentJsonCorpus, EveryEntryReadsAsNlohmannReadsIt) {
  // The area has no fixtures folder of its own, so the path is resolved before it is opened.
  const auto corpus = (std::filesystem::path(ZEK_TEST_DATA_DIR) / ".." / ".." / ".." / ".." /
                       "fuzz" / "corpus_agent_json")
                          .lexically_normal();
  ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    EXPECT_TRUE(
        fuzzcheck::sameRead(fuzzcheck::readForAgents(bytes), fuzzcheck::readByNlohmann(bytes)))
        << entry.path().filename();
    ++count;
  }
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace zek
