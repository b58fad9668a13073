// The pixel budget inside the editor: an op or a transaction that would take the document past
// what a file may plan is refused, naming the size, and leaves the document and its history
// as they were; what stays within opens again.
#include <gtest/gtest.h>

#include <string>

#include "core/model/planned_pixels.hpp"
#include "formats/zek/document_file.hpp"
#include "op_fixture.hpp"

namespace zek {
namespace {

// A width × height document of `layers` image layers L0… over `frames` frames, nothing
// painted, so that the largest planned documents cost no memory.
std::unique_ptr<DocumentEditor> plannedDocument(int width, int height, int layers, int frames) {
  Document doc = test::smallDocument();
  doc.cels = CelMap();
  doc.width = width;
  doc.height = height;
  doc.layers.resize(1);
  doc.layers[0].id = "L0";
  for (int i = 1; i < layers; ++i) {
    Layer layer = doc.layers[0];
    layer.id = "L" + std::to_string(i);
    doc.layers.push_back(layer);
  }
  doc.frames.resize(1);
  for (int i = 1; i < frames; ++i) doc.frames.push_back(Frame{"f" + std::to_string(i), 100});
  return std::make_unique<DocumentEditor>(std::move(doc));
}

// What the budget weighs: the canvas, the layers and the frames.
std::string shapeOf(const Document& doc) {
  return std::to_string(doc.width) + "x" + std::to_string(doc.height) + ", " +
         std::to_string(doc.layers.size()) + " layers, " + std::to_string(doc.frames.size()) +
         " frames, " + std::to_string(doc.cels.size()) + " cels";
}

const std::string kTail = ", at most 536870912 (512 MiB) in one document, the most a file may plan";

TEST(PixelBudget, OpsThatWouldPassItAreRefusedNamingTheSize) {
  struct Case {
    int width, height, layers, frames;
    const char* op;
    std::string error;  // empty: the op stays within and runs
  } cases[] = {
      // Two layers of the largest side a file may have fill the budget exactly.
      {16384, 16384, 2, 1, R"({"op":"addLayer"})",
       "op 'addLayer' would take the document past its pixel budget: 805306368 bytes (3 layers "
       "\u00d7 1 frame of 16384x16384)" +
           kTail},
      {16384, 16384, 2, 1, R"({"op":"addLayer","kind":"group"})", ""},
      {16384, 16384, 2, 1, R"({"op":"duplicateLayer","layerId":"L1"})",
       "op 'duplicateLayer' would take the document past its pixel budget: 805306368 bytes (3 "
       "layers \u00d7 1 frame of 16384x16384)" +
           kTail},
      {16384, 16384, 2, 1, R"({"op":"addFrame"})",
       "op 'addFrame' would take the document past its pixel budget: 1073741824 bytes (2 layers "
       "\u00d7 2 frames of 16384x16384)" +
           kTail},
      // A terrain layer weighs its cells: 1024 × 1024 of them.
      {16384, 16384, 2, 1,
       R"({"op":"addLayer","kind":"terrain",
           "terrain":{"tile":16,"baseLayerId":"L0","baseX":0,"baseY":0}})",
       "op 'addLayer' would take the document past its pixel budget: 537919488 bytes (3 layers "
       "\u00d7 1 frame of 16384x16384)" +
           kTail},
      // 26,843 frames of 200 × 100 fit; the same at 200 × 200 do not, judged before any cel is
      // remade.
      {200, 100, 1, 26843, R"({"op":"resizeCanvas","width":200,"height":200})",
       "op 'resizeCanvas' would take the document past its pixel budget: 1073720000 bytes (1 "
       "layer \u00d7 26843 frames of 200x200)" +
           kTail},
      {200, 100, 1, 26843, R"({"op":"resizeCanvas","width":200,"height":50})", ""},
      {100, 100, 1, 53687, R"({"op":"scaleDocument","factor":2})",
       "op 'scaleDocument' would take the document past its pixel budget: 2147480000 bytes (1 "
       "layer \u00d7 53687 frames of 200x200)" +
           kTail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    auto editor = plannedDocument(c.width, c.height, c.layers, c.frames);
    const std::string before = shapeOf(editor->doc());
    const OpResult result = applyOp(*editor, test::parse(c.op));
    if (c.error.empty()) {
      EXPECT_TRUE(opOk(result)) << result.dump();
      EXPECT_LE(plannedPixels(editor->doc()).bytes, kMaxDocumentPixelBytes);
      continue;
    }
    EXPECT_EQ(result.value("error", std::string()), c.error);
    EXPECT_EQ(result.refusalId, "pixelBudget");
    EXPECT_EQ(shapeOf(editor->doc()), before);
    EXPECT_EQ(editor->undoDepth(), 0u);
  }
}

// A refused op leaves the steps to redo; a refused transaction takes back what its earlier ops
// did and records nothing.
TEST(PixelBudget, ARefusalKeepsTheHistory) {
  auto editor = plannedDocument(16384, 16384, 1, 1);
  ASSERT_TRUE(opOk(applyOp(*editor, test::parse(R"({"op":"duplicateLayer","layerId":"L0"})"))));
  ASSERT_TRUE(opOk(applyOp(*editor, test::parse(R"({"op":"addLayer","kind":"group"})"))));
  ASSERT_TRUE(editor->undo());
  EXPECT_FALSE(opOk(applyOp(*editor, test::parse(R"({"op":"addFrame"})"))));
  EXPECT_EQ(editor->undoDepth(), 1u);
  EXPECT_EQ(editor->redoDepth(), 1u);
  EXPECT_EQ(editor->doc().frames.size(), 1u);

  ASSERT_TRUE(editor->undo());
  const std::string before = shapeOf(editor->doc());
  const OpResult result = applyOps(*editor, test::parse(R"([{"op":"addLayer","kind":"group"},
      {"op":"addLayer","name":"fits"},{"op":"addLayer","name":"past"}])"));
  EXPECT_EQ(result.value("failedIndex", -1), 2);
  EXPECT_EQ(shapeOf(editor->doc()), before);
  EXPECT_EQ(editor->undoDepth(), 0u);
  EXPECT_TRUE(editor->canRedo());
  EXPECT_TRUE(editor->redo());
  EXPECT_EQ(editor->doc().layers.size(), 2u);
}

// The reader and the ops judge by the same plan: the fullest document the ops leave reads back,
// and one layer more is what both refuse.
TEST(PixelBudget, WhatTheOpsLeaveOpensAgain) {
  auto editor = plannedDocument(16384, 16384, 1, 1);
  ASSERT_TRUE(opOk(applyOp(*editor, test::parse(R"({"op":"addLayer"})"))));
  const OpResult refused = applyOp(*editor, test::parse(R"({"op":"addLayer"})"));
  ASSERT_FALSE(opOk(refused));
  auto reopened = readDocumentFile(writeDocumentFile(editor->doc()));
  ASSERT_TRUE(reopened) << reopened.error();
  EXPECT_EQ(reopened->layers.size(), 2u);

  Document past = editor->doc();
  past.layers.push_back(past.layers[0]);
  past.layers.back().id = "L9";
  auto refusedFile = readDocumentFile(writeDocumentFile(past));
  ASSERT_FALSE(refusedFile);
  EXPECT_NE(refusedFile.error().find("805306368 bytes"), std::string::npos) << refusedFile.error();
  EXPECT_NE(refused.value("error", std::string()).find("805306368 bytes"), std::string::npos);
}

}  // namespace
}  // namespace zek
