#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/model/new_document.hpp"
#include "core/util/json.hpp"
#include "op_fixture.hpp"

namespace zek {
namespace {

Json drawOn(const std::string& layer, const std::string& frame, int x, int y, const char* color) {
  return {{"op", "drawPixels"},
          {"layerId", layer},
          {"frameId", frame},
          {"pixels", {{{"x", x}, {"y", y}, {"color", color}}}}};
}

// True when cels share a buffer exactly when they share an image id.
bool imageIdsMatchBuffers(const Document& doc) {
  std::map<EntityId, const Bytes*> byId;
  std::map<const Bytes*, EntityId> byBuffer;
  for (const auto& [key, cel] : doc.cels) {
    auto [a, newId] = byId.emplace(cel.imageId, cel.pixels.get());
    auto [b, newBuffer] = byBuffer.emplace(cel.pixels.get(), cel.imageId);
    if (a->second != cel.pixels.get() || b->second != cel.imageId) return false;
  }
  return true;
}

std::vector<std::string> celKeys(const Document& doc) {
  std::vector<std::string> out;
  for (const auto& [key, cel] : doc.cels) out.push_back(key);
  return out;
}

// Frames f1..f3; f1 and f3 share one image, f2 has no cel; one recorded step drew at (2, 2).
struct Transaction : ::testing::Test {
  test::OpFixture f;
  std::string L;
  void SetUp() override {
    L = f.layer();
    Document& doc = f.doc();
    doc.cels = {};
    doc.frames = {{"f1", 100}, {"f2", 100}, {"f3", 100}};
    Cel& first = ensureCel(doc, L, "f1");
    doc.cels.set(celKey(L, "f3"), Cel{L, "f3", first.imageId, first.pixels});
    ASSERT_TRUE(opOk(f.run(drawOn(L, "f1", 2, 2, "#ff0000"))));
  }
  int at(const std::string& frame, int x, int y) {
    return (*getCel(f.doc(), L, frame)->pixels)[static_cast<std::size_t>(y * 8 + x)];
  }
};

TEST_F(Transaction, FailureAfterInPlaceChangesRestoresEverything) {
  Document& doc = f.doc();
  const Document before = cloneDocument(doc);
  const IndexBuffer shared = getCel(doc, L, "f1")->pixels;
  const auto rev = f.editor->revision();
  const auto depth = f.editor->undoDepth();

  const std::vector<Op> ops{
      drawOn(L, "f2", 0, 0, "#123456"),  // a blank cel and a new colour, both in place
      drawOn(L, "f1", 1, 1, "#abcdef"),  // paints through the link into f3 too
      {{"op", "fill"}, {"layerId", L}, {"frameId", "f2"}, {"x", 7}, {"y", 7}, {"color", "#fedcba"}},
      drawOn(L, "f3", 9, 9, "#ff0000"),
  };
  auto answer = applyOps(*f.editor, ops);
  ASSERT_FALSE(opOk(answer));
  EXPECT_EQ(answer["failedIndex"], 3);
  EXPECT_EQ(answer["error"], "pixel out of bounds: (9, 9)");

  EXPECT_EQ(doc.palette, before.palette);
  EXPECT_EQ(celKeys(doc), celKeys(before));  // the blank cel of f2 is gone again
  EXPECT_EQ(doc.layers, before.layers);
  for (const auto& [key, cel] : before.cels) {
    EXPECT_EQ(*doc.cels.get(key)->pixels, *cel.pixels) << key;
    EXPECT_EQ(doc.cels.get(key)->imageId, cel.imageId) << key;
  }
  EXPECT_TRUE(imageIdsMatchBuffers(doc));
  EXPECT_EQ(getCel(doc, L, "f1")->pixels, shared);  // the very buffer, still linked
  EXPECT_EQ(f.editor->revision(), rev);
  EXPECT_EQ(f.editor->undoDepth(), depth);

  // The history recorded before the transaction still works, on both linked frames.
  ASSERT_TRUE(f.editor->undo());
  EXPECT_EQ(at("f1", 2, 2), 0);
  EXPECT_EQ(at("f3", 2, 2), 0);
  ASSERT_TRUE(f.editor->redo());
  EXPECT_EQ(at("f3", 2, 2), 1);
  EXPECT_TRUE(imageIdsMatchBuffers(doc));

  // A later transaction records normally and undoes cleanly.
  ASSERT_TRUE(opOk(applyOps(*f.editor, std::vector<Op>{drawOn(L, "f2", 4, 4, "#123456")})));
  EXPECT_EQ(doc.palette.colors.size(), before.palette.colors.size() + 1);
  EXPECT_EQ(at("f2", 4, 4), static_cast<int>(before.palette.colors.size()));
  ASSERT_TRUE(f.editor->undo());
  EXPECT_EQ(at("f2", 4, 4), 0);
  EXPECT_EQ(doc.palette.colors.size(), before.palette.colors.size() + 1);  // colours stay
  ASSERT_TRUE(f.editor->undo());
  EXPECT_EQ(at("f1", 2, 2), 0);
  EXPECT_FALSE(f.editor->canUndo());
}

TEST_F(Transaction, FailureAfterRedoneStepsLeavesRedoAlone) {
  Document& doc = f.doc();
  ASSERT_TRUE(f.editor->undo());
  const auto redo = f.editor->redoDepth();
  auto answer = applyOps(*f.editor, std::vector<Op>{drawOn(L, "f2", 0, 0, "#00ff00"),
                                                    {{"op", "clearLayer"}, {"layerId", "nope"}}});
  ASSERT_FALSE(opOk(answer));
  EXPECT_EQ(f.editor->redoDepth(), redo);  // nothing was recorded, so redo survives
  EXPECT_EQ(getCel(doc, L, "f2"), nullptr);
  ASSERT_TRUE(f.editor->redo());
  EXPECT_EQ(at("f1", 2, 2), 1);
  EXPECT_EQ(at("f3", 2, 2), 1);
  EXPECT_TRUE(imageIdsMatchBuffers(doc));
}

}  // namespace
}  // namespace zek
