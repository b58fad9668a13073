// The layer limit inside the editor: an op or a transaction that would leave the document more
// layers than a file may hold is refused, naming the count and the limit, and leaves the
// document and its history as they were; the longest list the ops leave opens again.
#include <gtest/gtest.h>

#include <string>

#include "core/model/planned_pixels.hpp"
#include "formats/zek/document_file.hpp"
#include "op_fixture.hpp"

namespace zek {
namespace {

// A 1 × 1 document of a group G holding L0, then image layers L1… up to `layers` in all.
std::unique_ptr<DocumentEditor> layerLimitDocument(std::size_t layers) {
  Document doc = test::smallDocument();
  doc.cels = CelMap();
  doc.width = doc.height = 1;
  Layer group = doc.layers[0];
  group.id = "G";
  group.kind = LayerKind::Group;
  Layer image = doc.layers[0];
  image.id = "L0";
  image.parentId = "G";
  doc.layers = {group, image};
  image.parentId.reset();
  for (std::size_t i = 1; doc.layers.size() < layers; ++i) {
    image.id = "L" + std::to_string(i);
    doc.layers.push_back(image);
  }
  doc.frames.resize(1);
  return std::make_unique<DocumentEditor>(std::move(doc));
}

std::string layerLimitText(const char* op, std::size_t layers) {
  return "op '" + std::string(op) + "' would take the document to " + std::to_string(layers) +
         " layers, over the limit of 131072 layers in one document, the most a file may hold";
}

TEST(LayerLimit, OpsThatWouldPassItAreRefusedNamingTheCount) {
  const std::size_t limit = kMaxDocumentLayers;
  struct LimitCase {
    std::size_t layers;
    const char* op;
    std::string error;  // empty: the op stays within and runs
  } cases[] = {
      {limit - 1, R"({"op":"addLayer"})", ""},
      {limit, R"({"op":"addLayer"})", layerLimitText("addLayer", limit + 1)},
      {limit, R"({"op":"duplicateLayer","layerId":"L1"})",
       layerLimitText("duplicateLayer", limit + 1)},
      // A group's copy brings its children: two layers where one fits.
      {limit - 1, R"({"op":"duplicateLayer","layerId":"G"})",
       layerLimitText("duplicateLayer", limit + 1)},
      {limit - 2, R"({"op":"duplicateLayer","layerId":"G"})", ""},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.layers) + " " + c.op);
    auto editor = layerLimitDocument(c.layers);
    const OpResult result = applyOp(*editor, test::parse(c.op));
    if (c.error.empty()) {
      EXPECT_TRUE(opOk(result)) << result.dump();
      EXPECT_LE(editor->doc().layers.size(), limit);
      continue;
    }
    EXPECT_EQ(result.value("error", std::string()), c.error);
    EXPECT_EQ(result.refusalId, "layerLimit");
    EXPECT_EQ(editor->doc().layers.size(), c.layers);
    EXPECT_EQ(editor->undoDepth(), 0u);
  }
}

// A refused transaction takes back what its earlier ops did and records nothing; what the ops
// leave at the limit reads back, and the reader refuses one layer more as the ops do.
TEST(LayerLimit, ARefusedTransactionLeavesTheDocumentThatOpensAgain) {
  auto editor = layerLimitDocument(kMaxDocumentLayers - 1);
  const OpResult result = applyOps(
      *editor, test::parse(R"([{"op":"addLayer","name":"fits"},{"op":"addLayer","name":"past"}])"));
  EXPECT_EQ(result.value("failedIndex", -1), 1);
  EXPECT_EQ(result.value("error", std::string()),
            layerLimitText("addLayer", kMaxDocumentLayers + 1));
  EXPECT_EQ(editor->doc().layers.size(), kMaxDocumentLayers - 1);
  EXPECT_EQ(editor->undoDepth(), 0u);

  ASSERT_TRUE(opOk(applyOp(*editor, test::parse(R"({"op":"addLayer"})"))));
  auto reopened = readDocumentFile(writeDocumentFile(editor->doc()));
  ASSERT_TRUE(reopened) << reopened.error();
  EXPECT_EQ(reopened->layers.size(), kMaxDocumentLayers);
  Document past = editor->doc();
  past.layers.push_back(past.layers.back());
  past.layers.back().id = "past";
  auto refusedFile = readDocumentFile(writeDocumentFile(past));
  ASSERT_FALSE(refusedFile);
  EXPECT_EQ(refusedFile.failure().id, "tooManyLayers");
}

}  // namespace
}  // namespace zek
