// Replays the fuzzer's seed corpus (and whatever it found and was kept) through
// the same checks as the fuzz target, so a fixed crash stays fixed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../../fuzz/document_file_check.hpp"
#include "../../../fuzz/import_check.hpp"
#include "core/util/json.hpp"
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

std::string corpusText(const char* name) {
  std::ifstream in(std::filesystem::path(ZEK_TEST_DATA_DIR) / ".." / ".." / ".." / ".." / "fuzz" /
                       "corpus" / name,
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A document of `width` × `height` with one layer in one frame and `cels` cels of one blank
// image (the cels take turns at the one place, so only one is decoded).
std::string celsOn(int width, int height, int cels) {
  Json layer = Json::object();
  layer["id"] = "layer-a";
  Json cel = Json::object();
  cel["layer"] = 0;
  cel["frame"] = 0;
  cel["image"] = 0;
  Json file = Json::object();
  file["version"] = 4;
  file["width"] = width;
  file["height"] = height;
  file["palette"] = Json::array({"transparent"});
  file["frames"] = Json::array({Json::object()});
  file["layers"] = Json::array({layer});
  file["images"] = Json::array({""});
  file["cels"] = Json::array();
  for (int i = 0; i < cels; ++i) file["cels"].push_back(cel);
  return file.dump();
}

// The check reads only what decodes to a few megabytes; a file asking for more (within the
// reader's own limits) is parsed and passed over, and the reader still refuses what passes
// its limits before anything is decoded.
TEST(FuzzCorpus, TheDocumentCheckReadsOnlyWhatItMayDecode) {
  using fuzzcheck::Checked;
  const struct {
    const char* name;
    std::string text;
    std::uint64_t bytes;  // checkedPixelBytes
    Checked checked;
  } cases[] = {
      {"a seed", corpusText("v4-group-tree.zek"), 2 * 2 * 2, Checked::Read},
      {"a grid file", corpusText("v2-grid-layers.zek"), 3 * 2 * 2, Checked::Read},
      {"a single grid", corpusText("v1-single-grid.vurle"), 2, Checked::Read},
      // 2 layers × 2 frames of 16,384 × 16,384 without cels: the reader's limit refuses it.
      {"past the reader's limit", corpusText("dim-16384.zek"), 0, Checked::Refused},
      // Within that limit: one frame of two cels of one blank image.
      {"two large cels", corpusText("dim-16384-cels.zek"), 2ull << 28, Checked::TooLarge},
      {"at the check's limit", celsOn(64, 64, 1024), 4u << 20, Checked::Read},
      {"past it", celsOn(64, 64, 1025), (4u << 20) + 4096, Checked::TooLarge},
      {"a canvas the reader refuses", celsOn(16385, 1, 1), 0, Checked::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = parseDocumentFileText(c.text);
    ASSERT_TRUE(file) << file.error();
    EXPECT_EQ(fuzzcheck::checkedPixelBytes(*file), c.bytes);
    EXPECT_EQ(fuzzcheck::checkDocumentFileText(c.text), c.checked);
  }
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
