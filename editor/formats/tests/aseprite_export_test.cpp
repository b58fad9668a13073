#include <gtest/gtest.h>
#include <zlib.h>

#include "core/color/color_value.hpp"
#include "core/model/new_document.hpp"
#include "core/tests/terrain_fixture.hpp"
#include "formats/aseprite/aseprite_export.hpp"
#include "formats/tests/aseprite_read.hpp"

namespace zek {
namespace {

using testase::Chunk;
using testase::readAse;

// An 8 × 12 canvas, four frames: "base" (labelled, half opaque) shows one image in frames 0, 1
// and 3; "clip" is clipped to it with one image in frames 0 and 1; "ter" is a terrain layer
// painted in frames 0 and 1 from one cel image; "deep" lies two groups down with a blank cel.
Document sampleDoc() {
  Document doc = testing::terrainDoc(8, 12, 4);
  doc.palette.colors.clear();
  for (int i = 0; i < 26; ++i)
    doc.palette.colors.push_back(i == 0 ? 0 : packColor(i * 10, 255 - i, 7, 255));
  doc.frames = {{"F", 300}, {"F2", 100}, {"F3", 33.5}, {"F4", 0}};
  Layer& base = doc.layers[0];
  base.label = "#e5484D";
  base.opacity = 0.5;
  const Cel baseCel = *getCel(doc, "base", "F");
  for (const char* f : {"F2", "F4"})
    doc.cels.set(celKey("base", f), Cel{"base", f, baseCel.imageId, baseCel.pixels});
  testing::paintCells(doc, {"##", "#.", ".."});
  const Cel ter = *getCel(doc, "ter", "F");
  doc.cels.set(celKey("ter", "F2"), Cel{"ter", "F2", ter.imageId, ter.pixels});

  Layer clip{.id = "clip", .name = "Clip", .clipped = true};
  doc.layers.insert(doc.layers.begin() + 1, clip);
  auto shade = std::make_shared<Bytes>(96, 3);
  for (const char* f : {"F", "F2"})
    doc.cels.set(celKey("clip", f), Cel{"clip", f, "img-clip", shade});

  doc.layers.push_back(
      {.id = "G", .name = "G", .visible = false, .kind = LayerKind::Group, .collapsed = true});
  doc.layers.push_back({.id = "H", .name = "H", .kind = LayerKind::Group, .parentId = "G"});
  doc.layers.push_back({.id = "deep", .name = "Tief ü", .parentId = "H", .locked = true});
  doc.cels.set(celKey("deep", "F"), makeCel("deep", "F", blankBuffer(8, 12)));

  doc.tags = {{"t1", "run", "F3", "F", "pingpong", "#6E7074"},
              {"t2", "gone", "F", "nope", "forward", "#FFFFFF"},
              {"t3", "odd", "F2", "F2", "reverse", "teal"}};
  doc.slices = {{"s1", "hit", -2, 3, 4, 5, true}};
  return doc;
}

Bytes inflate(const Bytes& data, std::size_t size) {
  Bytes out(size);
  uLongf length = size;
  EXPECT_EQ(uncompress(out.data(), &length, data.data(), static_cast<uLong>(data.size())), Z_OK);
  EXPECT_EQ(length, size);
  return out;
}

TEST(AsepriteExport, HeaderFramesAndDocumentChunks) {
  const Document doc = sampleDoc();
  const auto bytes = encodeAseprite(doc);
  ASSERT_TRUE(bytes) << bytes.error();
  const auto file = readAse(*bytes);
  EXPECT_EQ(file.dword(0), bytes->size());
  EXPECT_EQ(file.word(4), 0xA5E0u);
  EXPECT_EQ(file.word(6), 4u);
  EXPECT_EQ(file.word(8), 8u);
  EXPECT_EQ(file.word(10), 12u);
  EXPECT_EQ(file.word(12), 8u);
  EXPECT_EQ(file.dword(14), 1u);
  EXPECT_EQ(file.word(18), 300u);
  EXPECT_EQ(file.word(32), 26u);
  EXPECT_EQ(file.header[34], 1);
  EXPECT_EQ(file.word(40), 16u);

  ASSERT_EQ(file.frames.size(), 4u);
  const unsigned durations[] = {300, 100, 34, 1};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(file.frames[i].duration, durations[i]);
    EXPECT_EQ(file.frames[i].oldChunks, file.frames[i].chunks);
  }
  const auto& first = file.frames[0].list;
  const int order[] = {0x2007, 0x2019, 0x2004, 0x2020, 0x2004, 0x2004,
                       0x2004, 0x2004, 0x2004, 0x2018, 0x2022};
  for (std::size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(first.at(i).type, order[i]) << i;

  const Chunk& palette = first[1];
  EXPECT_EQ(palette.dword(0), 26u);
  EXPECT_EQ(palette.dword(8), 25u);
  EXPECT_EQ(palette.dword(20 + 2), 0u);     // slot 0: four zero bytes
  EXPECT_EQ(palette.data[20 + 6 + 2], 10);  // slot 1's red
  EXPECT_EQ(palette.data[20 + 6 + 5], 255);

  struct LayerRow {
    unsigned flags, type, level, opacity;
    const char* name;
  } layers[] = {{3, 0, 0, 128, "Base"},   {3, 0, 0, 255, "Clip"}, {3, 0, 0, 255, "Ground"},
                {2 | 32, 1, 0, 255, "G"}, {3, 1, 1, 255, "H"},    {1, 0, 2, 255, "Tief ü"}};
  const auto chunks = file.frames[0].of(0x2004);
  ASSERT_EQ(chunks.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(chunks[i]->word(0), layers[i].flags) << i;
    EXPECT_EQ(chunks[i]->word(2), layers[i].type) << i;
    EXPECT_EQ(chunks[i]->word(4), layers[i].level) << i;
    EXPECT_EQ(chunks[i]->data[12], layers[i].opacity) << i;
    EXPECT_EQ(chunks[i]->string(16), layers[i].name) << i;
  }
  EXPECT_EQ(first[3].dword(0), 2u);
  EXPECT_EQ((Bytes{first[3].data.begin() + 4, first[3].data.end()}),
            (Bytes{0xE5, 0x48, 0x4D, 255}));

  const Chunk& tags = first[9];
  ASSERT_EQ(tags.word(0), 2u);  // the tag with a missing end is left out
  EXPECT_EQ(tags.word(10), 0u);
  EXPECT_EQ(tags.word(12), 2u);
  EXPECT_EQ(tags.data[14], 2);
  EXPECT_EQ((Bytes{tags.data.begin() + 23, tags.data.begin() + 27}), (Bytes{0x6E, 0x70, 0x74, 0}));
  EXPECT_EQ(tags.string(27), "run");
  const std::size_t second = 27 + 2 + 3;
  EXPECT_EQ(tags.word(second), 1u);
  EXPECT_EQ(tags.data[second + 4], 1);
  EXPECT_EQ((Bytes{tags.data.begin() + static_cast<long>(second) + 13,
                   tags.data.begin() + static_cast<long>(second) + 16}),
            (Bytes{0, 0, 0}));  // a colour that is no "#rrggbb" is black

  const Chunk& slice = first[10];
  EXPECT_EQ(slice.dword(0), 1u);
  EXPECT_EQ(slice.string(12), "hit");
  EXPECT_EQ(static_cast<int>(slice.dword(12 + 5 + 4)), -2);
  EXPECT_EQ(slice.dword(12 + 5 + 8), 3u);
  EXPECT_EQ(slice.dword(12 + 5 + 12), 4u);
}

TEST(AsepriteExport, CropsCelsLinksSharedImagesAndNeverLinksDerivedPictures) {
  const Document doc = sampleDoc();
  const auto file = readAse(*encodeAseprite(doc));
  // (layer index, cel type, link target) per frame.
  struct CelRow {
    unsigned layer, type, link;
  };
  const std::vector<std::vector<CelRow>> want = {
      {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}},
      {{0, 1, 0}, {1, 2, 0}, {2, 2, 0}},
      {},
      {{0, 1, 0}},
  };
  for (std::size_t f = 0; f < 4; ++f) {
    const auto cels = file.frames[f].of(0x2005);
    ASSERT_EQ(cels.size(), want[f].size()) << f;
    for (std::size_t i = 0; i < cels.size(); ++i) {
      EXPECT_EQ(cels[i]->word(0), want[f][i].layer) << f;
      EXPECT_EQ(cels[i]->word(7), want[f][i].type) << f;
      EXPECT_EQ(cels[i]->data[6], 255) << f;
      if (want[f][i].type == 1) {
        EXPECT_EQ(cels[i]->word(16), want[f][i].link) << f;
      }
    }
  }
  // The base block fills the canvas; the clipped layer shows only where base has pixels.
  const Chunk& base = *file.frames[0].of(0x2005)[0];
  EXPECT_EQ(base.shortAt(2), 0);
  EXPECT_EQ(base.shortAt(4), 0);
  ASSERT_EQ(base.word(16), 8u);
  ASSERT_EQ(base.word(18), 12u);
  const Bytes rows(base.data.begin() + 20, base.data.end());
  EXPECT_EQ(inflate(rows, 96), *getCel(doc, "base", "F")->pixels);

  // A cel painted only inside is cropped to its box.
  Document small = doc;
  auto dot = blankBuffer(8, 12);
  (*dot)[5 * 8 + 3] = 7;
  (*dot)[6 * 8 + 6] = 9;
  small.cels.set(celKey("deep", "F"), makeCel("deep", "F", dot));
  const auto smallFile = readAse(*encodeAseprite(small));
  const auto deep = smallFile.frames[0].of(0x2005).back();
  EXPECT_EQ(deep->word(0), 5u);
  EXPECT_EQ(deep->shortAt(2), 3);
  EXPECT_EQ(deep->shortAt(4), 5);
  EXPECT_EQ(deep->word(16), 4u);
  EXPECT_EQ(deep->word(18), 2u);
  EXPECT_EQ(inflate(Bytes(deep->data.begin() + 20, deep->data.end()), 8),
            (Bytes{7, 0, 0, 0, 0, 0, 0, 9}));
}

TEST(AsepriteExport, ACompressorFailureOrAnOversizedDocumentFailsTheWholeFile) {
  const auto bytes = encodeAseprite(sampleDoc(), [](const Bytes&) -> Result<Bytes> {
    return fail("zlib compression failed (-4)");
  });
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error(), "zlib compression failed (-4)");

  Document wide = newDocument(40000, 1);
  EXPECT_EQ(encodeAseprite(wide).error(),
            "an Aseprite file holds canvases of 1 to 32767 pixels a side, not 40000x1");
  Document many = newDocument(2, 2);
  many.frames.resize(70000, many.frames[0]);
  EXPECT_EQ(encodeAseprite(many).error(), "an Aseprite file holds at most 65535 frames, not 70000");
}

TEST(AsepriteExport, ContentBox) {
  EXPECT_EQ(contentBox(Bytes(6, 0), 3, 2), std::nullopt);
  EXPECT_EQ(contentBox(Bytes{0, 0, 0, 0, 4, 0}, 3, 2), (Rect{1, 1, 1, 1}));
  EXPECT_EQ(contentBox(Bytes{1, 0, 0, 0, 0, 2}, 3, 2), (Rect{0, 0, 3, 2}));
  EXPECT_EQ(contentBox(Bytes{1, 2}, 3, 2), std::nullopt);  // not the canvas size
}

}  // namespace
}  // namespace zek
