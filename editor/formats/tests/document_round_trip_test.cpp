#include <gtest/gtest.h>

#include <tuple>

#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/tests/extreme_slices.hpp"
#include "formats/aseprite/aseprite_export.hpp"
#include "formats/aseprite/aseprite_import.hpp"
#include "formats/tests/sample_documents.hpp"
#include "formats/zek/document_file.hpp"

namespace zek {
namespace {

Document reload(const Document& doc) {
  auto parsed = parseDocumentFileText(documentFileText(writeDocumentFile(doc)));
  EXPECT_TRUE(parsed) << parsed.error();
  auto read = readDocumentFile(*parsed);
  EXPECT_TRUE(read) << read.error();
  return read ? std::move(*read) : Document{};
}

TEST(DocumentRoundTrip, KeepsEverythingTheFileHolds) {
  const Document doc = testdocs::richDocument();
  const std::string text = documentFileText(writeDocumentFile(doc));
  const Document back = reload(doc);
  // The file form names frames, images and spans by position: writing the
  // reloaded document again must give the same text.
  EXPECT_EQ(documentFileText(writeDocumentFile(back)), text);

  EXPECT_EQ(back.palette, doc.palette);
  EXPECT_EQ(back.layers, doc.layers);
  EXPECT_EQ(back.deformers, doc.deformers);
  EXPECT_EQ(back.meta, doc.meta);
  EXPECT_EQ(back.symmetry, doc.symmetry);
  EXPECT_EQ(back.tile, doc.tile);
  ASSERT_EQ(back.frames.size(), 3u);
  EXPECT_EQ(back.frames[1].durationMs, 33.5);
  ASSERT_EQ(back.selections.size(), 1u);
  EXPECT_EQ(back.selections[0].mask, doc.selections[0].mask);
  ASSERT_EQ(back.tweens.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.tweens[i].motion, doc.tweens[i].motion);
    EXPECT_EQ(back.tweens[i].easing, doc.tweens[i].easing);
  }
}

TEST(DocumentRoundTrip, RenewsFrameImageSpanTagRampSliceAndSelectionIds) {
  const Document doc = testdocs::richDocument();
  const Document back = reload(doc);
  for (std::size_t i = 0; i < doc.frames.size(); ++i) {
    EXPECT_NE(back.frames[i].id, doc.frames[i].id);
  }
  EXPECT_NE(back.tweens[0].id, doc.tweens[0].id);
  EXPECT_NE(back.tags[0].id, doc.tags[0].id);
  EXPECT_NE(back.ramps[0].id, doc.ramps[0].id);
  EXPECT_NE(back.slices[0].id, doc.slices[0].id);
  EXPECT_NE(back.selections[0].id, doc.selections[0].id);
  // Spans and tags point at the new frames by their old positions.
  EXPECT_EQ(back.tweens[1].fromFrameId, back.frames[1].id);
  EXPECT_EQ(back.tweens[1].toFrameId, back.frames[2].id);
  EXPECT_EQ(back.tags[0].toFrameId, back.frames[1].id);
  for (const auto& [key, cel] : back.cels) {
    EXPECT_EQ(key, celKey(cel.layerId, cel.frameId));
    for (const auto& [oldKey, oldCel] : doc.cels) EXPECT_NE(cel.imageId, oldCel.imageId);
  }
}

// Slices anywhere an int reaches, as large as an int allows, come back from a .zek file and
// from an Aseprite file as they were.
TEST(DocumentRoundTrip, SlicesAtTheEndsOfAnIntComeBackAsTheyWere) {
  Document doc = newDocument(8, 8);
  for (const test::ExtremeSlice& row : test::extremeSlices()) doc.slices.push_back(row.slice);
  const auto rects = [](const Document& d) {
    std::vector<std::tuple<std::string, int, int, int, int>> out;
    for (const Slice& s : d.slices) out.emplace_back(s.name, s.x, s.y, s.w, s.h);
    return out;
  };
  EXPECT_EQ(rects(reload(doc)), rects(doc));
  const auto bytes = encodeAseprite(doc);
  ASSERT_TRUE(bytes) << bytes.error();
  const ImportResult imported = importAseprite(*bytes);
  ASSERT_FALSE(imported.error) << *imported.error;
  EXPECT_EQ(rects(imported.doc), rects(doc));
}

TEST(DocumentRoundTrip, LinkedCelsStayLinkedAndOthersStayApart) {
  const Document doc = testdocs::richDocument();
  const Document back = reload(doc);
  const std::string& base = back.layers[0].id;
  const Cel* first = getCel(back, base, back.frames[0].id);
  const Cel* third = getCel(back, base, back.frames[2].id);
  const Cel* child = getCel(back, "layer-child", back.frames[1].id);
  const Cel* terrain = getCel(back, "layer-terrain", back.frames[0].id);
  ASSERT_TRUE(first && third && child && terrain);
  EXPECT_EQ(first->imageId, third->imageId);
  EXPECT_EQ(first->pixels, third->pixels);
  EXPECT_NE(first->pixels, child->pixels);
  EXPECT_EQ(*first->pixels, *getCel(doc, doc.layers[0].id, doc.frames[0].id)->pixels);
  EXPECT_EQ(terrain->pixels->size(), 2u);
  // The cel map keeps its order through the file.
  std::vector<std::string> layers;
  for (const auto& [key, cel] : back.cels) layers.push_back(cel.layerId);
  EXPECT_EQ(layers, (std::vector<std::string>{base, base, "layer-child", "layer-terrain"}));
}

}  // namespace
}  // namespace zek
