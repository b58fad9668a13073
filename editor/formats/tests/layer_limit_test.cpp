// The layer limit of a document file: a file whose `layers` list is longer is refused from its
// text, before the parser builds any of it, with the count and the limit; one at the limit reads.
#include <gtest/gtest.h>

#include <string>

#include "core/model/planned_pixels.hpp"
#include "core/util/json.hpp"
#include "formats/zek/document_file.hpp"

namespace zek {
namespace {

// `count` entries of `entry` joined by commas.
std::string repeatedEntry(const std::string& entry, std::size_t count) {
  std::string out;
  out.reserve(count * (entry.size() + 1));
  for (std::size_t i = 0; i < count; ++i) {
    if (i) out += ',';
    out += entry;
  }
  return out;
}

std::string layerEntriesOf(std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    if (i) out += ',';
    out += R"({"id":"l)" + std::to_string(i) + R"("})";
  }
  return out;
}

// A 1 × 1 version 4 file whose members after "palette" are `rest`.
std::string limitFile(const std::string& rest) {
  return R"({"version":4,"width":1,"height":1,"palette":["transparent","#ff0000"],)" + rest + "}";
}

const std::string kOneFrame = R"("frames":[{"durationMs":100}],)";

std::string layerRefusalOf(std::uint64_t count) {
  return "document holds " + std::to_string(count) + " layers, over the limit of 131072 layers " +
         "in one document";
}

TEST(LayerLimit, AFileOfMoreLayersIsRefusedFromItsText) {
  const std::size_t limit = kMaxDocumentLayers;
  struct LimitCase {
    const char* what;
    std::string text;
    std::string error;  // empty: the text parses and the document reads
  } cases[] = {
      {"at the limit",
       limitFile(kOneFrame + R"("layers":[)" + layerEntriesOf(limit) + R"(],"cels":[])"), ""},
      {"one past it",
       limitFile(kOneFrame + R"("layers":[)" + layerEntriesOf(limit + 1) + R"(],"cels":[])"),
       layerRefusalOf(limit + 1)},
      // Every entry counts, whatever it holds, and so does the longest of two lists.
      {"empty entries",
       limitFile(kOneFrame + R"("layers": [ )" + repeatedEntry("{ }", limit + 5) +
                 R"( ],"cels":[])"),
       layerRefusalOf(limit + 5)},
      {"a second list",
       limitFile(kOneFrame + R"("layers":[],"cels":[],"layers":[)" +
                 repeatedEntry("{}", limit + 2) + "]"),
       layerRefusalOf(limit + 2)},
      // Objects elsewhere are no layers: in other lists, deeper, or under a key of another name.
      {"other lists",
       limitFile(kOneFrame + R"("layers":[{"id":"a"}],"cels":[)" + repeatedEntry("{}", limit + 1) +
                 R"(],"meta":{"layers":[)" + repeatedEntry("{}", limit + 1) + "]}"),
       ""},
      {"nested",
       limitFile(kOneFrame + R"("layers":[{"id":"a","x":[)" + repeatedEntry("{}", limit + 1) +
                 R"(]}],"cels":[])"),
       ""},
      {"a key in a text",
       limitFile(kOneFrame + R"("note":"\"layers\":[{}]","layers":[{"id":"a"}],"x":[)" +
                 repeatedEntry("{}", limit + 1) + R"(],"cels":[])"),
       ""},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto parsed = parseDocumentFile(c.text);
    auto text = parseDocumentFileText(c.text);
    if (!c.error.empty()) {
      ASSERT_FALSE(parsed);
      EXPECT_EQ(parsed.error(), c.error);
      EXPECT_EQ(parsed.failure().id, "tooManyLayers");
      EXPECT_EQ(
          parsed.failure().args,
          (std::vector<std::string>{c.error.substr(15, c.error.find(' ', 15) - 15), "131072"}));
      ASSERT_FALSE(text);
      EXPECT_EQ(text.error(), c.error);
      continue;
    }
    ASSERT_TRUE(parsed) << parsed.error();
    ASSERT_TRUE(text) << text.error();
    auto doc = readDocumentFile(*parsed);
    ASSERT_TRUE(doc) << doc.error();
  }
}

// The reader refuses the same list when the file reaches it without the text's scan.
TEST(LayerLimit, TheReaderRefusesALongerListItself) {
  Json file = Json::parse(limitFile(kOneFrame + R"("layers":[],"cels":[])"));
  Json& layers = file["layers"];
  for (std::size_t i = 0; i <= kMaxDocumentLayers; ++i) layers.push_back(Json::object());
  auto doc = readDocumentFile(file);
  ASSERT_FALSE(doc);
  EXPECT_EQ(doc.error(), layerRefusalOf(kMaxDocumentLayers + 1));
  EXPECT_EQ(doc.failure().id, "tooManyLayers");
  layers.erase(layers.end() - 1);
  for (std::size_t i = 0; i < layers.size(); ++i) layers[i]["id"] = "l" + std::to_string(i);
  EXPECT_TRUE(readDocumentFile(file));
}

}  // namespace
}  // namespace zek
