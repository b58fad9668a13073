// Aseprite files (written by the tests' own writer) as documents: colour depths, the layer
// tree, linked and compressed cels, palettes, tags, slices and the notes of what was dropped.

#include <gtest/gtest.h>

#include <set>

#include "aseprite_test_writer.hpp"
#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/labels.hpp"
#include "core/util/json.hpp"
#include "formats/aseprite/aseprite_import.hpp"

namespace zek {
namespace {

using asetest::AseWriter;
using asetest::Entry;

Bytes rgbaPixels(std::initializer_list<std::array<int, 4>> pixels) {
  Bytes out;
  for (const auto& p : pixels)
    for (int v : p) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

const Cel* celAt(const Document& doc, std::size_t layer, std::size_t frame) {
  return getCel(doc, doc.layers[layer].id, doc.frames[frame].id);
}

Json kinds(const ImportReport& report) {
  Json out = Json::array();
  for (const auto& entry : report) out.push_back(entry);
  return out;
}

TEST(AsepriteImport, RgbaFileWithGroupsLinkedAndCompressedCels) {
  const Bytes red = rgbaPixels({{255, 0, 0, 255}, {255, 0, 0, 255}});
  AseWriter w(4, 2, 32);
  w.frame(5)
      .layer("Group", 1 | 2 | 32, 1)
      .userData(2, {229, 72, 77, 255})  // the layer chunk just before gets a label
      .layer("Body", 1, 0, 1, 16)       // locked (not editable), blend "addition"
      .layer("Ref", 3 | 64, 0, 1)
      .layer("Top", 3, 0, 0, 40, 128)
      .cel(1, 1, 0, 2, 1, red)
      .cel(3, 3, 1, 2, 1, red, true, 128)  // half outside the canvas, compressed
      .userData(2, {1, 2, 3, 255});        // after a cel: noted, not a label
  w.frame(33).linkedCel(1, 0);
  w.frame(20000).linkedCel(1, 1).colorProfile(2);
  auto result = importAseprite(w.bytes());
  ASSERT_TRUE(result.ok()) << result.detail.value_or("");
  const Document& doc = result.doc;

  ASSERT_EQ(doc.layers.size(), 3u);  // the reference layer is left out
  EXPECT_EQ(doc.layers[0].name, "Group");
  EXPECT_EQ(doc.layers[0].kind, LayerKind::Group);
  EXPECT_TRUE(doc.layers[0].collapsed);
  EXPECT_EQ(doc.layers[0].label, std::string(layerLabels[0].color));
  EXPECT_EQ(doc.layers[1].parentId, doc.layers[0].id);
  EXPECT_TRUE(doc.layers[1].locked);
  EXPECT_FALSE(doc.layers[2].locked);
  EXPECT_FALSE(doc.layers[2].parentId);
  EXPECT_NEAR(doc.layers[2].opacity, 128 / 255.0, 1e-9);

  std::vector<double> durations;
  for (const Frame& f : doc.frames) durations.push_back(f.durationMs);
  EXPECT_EQ(durations, (std::vector<double>{10, 33, 10000}));

  // Three frames of one image: two links, one of them through the other.
  std::set<std::string> ids;
  for (std::size_t f = 0; f < 3; ++f) {
    ASSERT_TRUE(celAt(doc, 1, f)) << f;
    ids.insert(celAt(doc, 1, f)->imageId);
  }
  EXPECT_EQ(ids.size(), 1u);
  EXPECT_EQ(doc.palette.colors, (std::vector<ColorValue>{0, packColor(255, 0, 0)}));
  EXPECT_EQ(*celAt(doc, 1, 0)->pixels, (Bytes{0, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(*celAt(doc, 2, 0)->pixels, (Bytes{0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_FALSE(celAt(doc, 2, 1));

  EXPECT_EQ(kinds(result.report),
            (Json{
                Json{{"kind", "skippedData"}, {"what", "userData"}},
                Json{{"kind", "skippedData"}, {"what", "iccProfile"}},
                Json{{"kind", "normalizedBlend"}, {"name", "Body"}, {"blendMode", "addition"}},
                Json{{"kind", "skippedLayer"}, {"name", "Ref"}},
                Json{{"kind", "normalizedBlend"}, {"name", "Top"}, {"blendMode", "#40"}},
                Json{{"kind", "skippedData"}, {"what", "celOpacity"}},
            }));
}

TEST(AsepriteImport, LayerOpacityCountsOnlyWhenTheHeaderSaysItIsValid) {
  for (std::uint32_t flags : {0u, 1u}) {
    AseWriter w(1, 1, 32, 0, flags);
    w.frame().layer("Faint", 3, 0, 0, 0, 10).cel(0, 0, 0, 1, 1, rgbaPixels({{1, 1, 1, 255}}));
    auto result = importAseprite(w.bytes());
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.doc.layers[0].opacity, flags ? 0.1 : 1.0);
    EXPECT_EQ(result.report.size(), flags ? 1u : 0u);  // clampedOpacity from 10/255
  }
}

TEST(AsepriteImport, IndexedFilesKeepTheirIndicesWithTheTransparentSlotExchanged) {
  const std::vector<Entry> colors = {{9, 9, 9, 255},   {255, 0, 0, 255}, {0, 255, 0, 0},
                                     {0, 0, 255, 255}, {1, 1, 1, 255},   {7, 7, 7, 255}};
  const Bytes indices = {5, 0, 1, 2, 3, 9};  // 9 lies beyond the palette
  struct Case {
    int transparent;
    Bytes want;
    std::vector<ColorValue> palette;
  };
  const ColorValue c0 = packColor(9, 9, 9), c1 = packColor(255, 0, 0), c3 = packColor(0, 0, 255),
                   c4 = packColor(1, 1, 1), c5 = packColor(7, 7, 7);
  const std::vector<Case> cases = {
      // Index 5 is transparent: 5 → 0, 0 → 5, and slot 5 holds the file's colour 0.
      {5, {0, 5, 1, 2, 3, 0}, {0, c1, 0, c3, c4, c0}},
      {0, {5, 0, 1, 2, 3, 0}, {0, c1, 0, c3, c4, c5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transparent);
    AseWriter w(3, 2, 8, c.transparent);
    w.frame()
        .oldPalette({{0, {{50, 50, 50}}}})  // a newer palette chunk wins
        .palette(6, 0, colors)
        .layer("L")
        .cel(0, 0, 0, 3, 2, indices);
    auto result = importAseprite(w.bytes());
    ASSERT_TRUE(result.ok()) << result.detail.value_or("");
    EXPECT_EQ(*result.doc.cels.begin()->second.pixels, c.want);
    // A colour of alpha 0 is stored as 0, like every transparent colour.
    EXPECT_EQ(result.doc.palette.colors, c.palette);
  }

  AseWriter old(2, 1, 8);
  old.frame()
      .oldPalette({{1, {{10, 20, 30}}}, {1, {{40, 50, 60}}}})
      .layer("L")
      .cel(0, 0, 0, 2, 1, {1, 3});
  auto fromOld = importAseprite(old.bytes());
  ASSERT_TRUE(fromOld.ok());
  EXPECT_EQ(fromOld.doc.palette.colors,
            (std::vector<ColorValue>{0, packColor(10, 20, 30), 0, packColor(40, 50, 60)}));

  AseWriter none(2, 1, 8);
  none.frame().layer("L").cel(0, 0, 0, 2, 1, {1, 1});
  auto refused = importAseprite(none.bytes());
  EXPECT_EQ(refused.error, "parseFailed");
  EXPECT_EQ(refused.detail, "indexed file without a palette");
}

// Aseprite draws a Background layer opaque: its pixels of the transparent index show the
// file's colour of that index, so they take a slot of that colour made opaque.
TEST(AsepriteImport, ABackgroundLayerKeepsTheColourOfTheTransparentIndex) {
  struct Case {
    const char* name;
    int transparent;
    std::vector<Entry> colors;
    int slot;  // where the background's transparent-index pixels land
    std::vector<ColorValue> palette;
  };
  const ColorValue black = packColor(0, 0, 0), red = packColor(255, 0, 0),
                   green = packColor(0, 255, 0);
  std::vector<Entry> full(256, Entry{1, 2, 3, 255});
  full[0] = {0, 255, 0, 0};
  full[200] = {0, 250, 0, 255};
  const Case cases[] = {
      // Index 0, stored with alpha 0 as files often do: a new slot, opaque black.
      {"index 0", 0, {{0, 0, 0, 0}, {255, 0, 0, 255}, {0, 255, 0, 255}}, 3, {0, red, green, black}},
      // Index 2, exchanged with 0 on every layer; its colour green (alpha 128) in a new slot.
      {"index 2",
       2,
       {{255, 0, 0, 255}, {0, 0, 0, 255}, {0, 255, 0, 128}},
       3,
       {0, black, red, green}},
      // The opaque colour is already in the palette: its slot.
      {"colour present",
       2,
       {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}},
       1,
       {0, green, red}},
      // A full palette: the nearest colour to opaque green.
      {"full palette", 0, full, 200, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto t = static_cast<std::uint8_t>(c.transparent);
    const Bytes pixels = {t, 1, t, 0};
    AseWriter w(4, 1, 8, c.transparent);
    w.frame()
        .palette(static_cast<std::uint32_t>(c.colors.size()), 0, c.colors)
        .layer("Background", 1 | 2 | 8)
        .layer("Top")
        .cel(0, 0, 0, 4, 1, pixels)
        .cel(1, 0, 0, 4, 1, pixels);
    auto result = importAseprite(w.bytes());
    ASSERT_TRUE(result.ok()) << result.detail.value_or("");
    // Index 0 stands for the transparent index when that is 0, else for itself exchanged.
    const auto s = static_cast<std::uint8_t>(c.slot);
    EXPECT_EQ(*celAt(result.doc, 0, 0)->pixels, (Bytes{s, 1, s, t == 0 ? s : t}));
    EXPECT_EQ(*celAt(result.doc, 1, 0)->pixels, (Bytes{0, 1, 0, t}));
    if (!c.palette.empty()) EXPECT_EQ(result.doc.palette.colors, c.palette);
  }
}

TEST(AsepriteImport, GreyscaleBecomesGreyRgbaAndTooManyGreysAskForReduction) {
  AseWriter small(2, 1, 16);
  small.frame().layer("G").cel(0, 0, 0, 2, 1, {200, 255, 10, 128});
  auto result = importAseprite(small.bytes());
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.doc.palette.colors,
            (std::vector<ColorValue>{0, packColor(200, 200, 200), packColor(10, 10, 10, 128)}));

  Bytes greys;
  for (int v = 0; v < 150; ++v)
    for (int a : {255, 100})
      greys.insert(greys.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(a)});
  AseWriter many(300, 1, 16);
  many.frame().layer("G").cel(0, 0, 0, 300, 1, greys, true);
  auto refused = importAseprite(many.bytes());
  EXPECT_EQ(refused.error, "tooManyColors");
  EXPECT_EQ(refused.colorCount, 300);
  auto reduced = importAseprite(many.bytes(), QuantizeOptions{255});
  ASSERT_TRUE(reduced.ok());
  EXPECT_LE(reduced.doc.palette.colors.size(), 256u);
  EXPECT_EQ(reduced.report.back()["kind"], "quantized");
}

TEST(AsepriteImport, TagsAndSlicesGetUniqueNamesAndTheirBoundsHeld) {
  AseWriter w(2, 2, 32);
  w.frame().layer("L").cel(0, 0, 0, 1, 1, rgbaPixels({{1, 2, 3, 255}}));
  w.frame().tags({{0, 1, 0, 0, {0, 0, 0}, "Walk"},
                  {1, 9, 1, 2, {255, 0, 16}, "Walk"},
                  {2, 0, 3, 0, {0, 0, 0}, ""},
                  {0, 0, 2, 0, {0, 0, 0}, "Tag 3"}});
  w.slice("hit", 2, 0, -3, 4, 0, 5)
      .slice("", 1, 2, 0, 0, 2, 2)
      .slice("hit", 1, 0, 1, 1, 1, 1)
      .slice("nokeys", 0, 0, 0, 0, 0, 0);
  auto result = importAseprite(w.bytes());
  ASSERT_TRUE(result.ok());
  const Document& doc = result.doc;
  ASSERT_EQ(doc.tags.size(), 4u);
  std::vector<std::string> names, directions, colors;
  for (const auto& t : doc.tags) {
    names.push_back(t.name);
    directions.push_back(t.direction);
    colors.push_back(t.color);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Walk", "Walk (2)", "Tag 3", "Tag 3 (2)"}));
  EXPECT_EQ(directions, (std::vector<std::string>{"forward", "reverse", "pingpong", "pingpong"}));
  EXPECT_EQ(colors, (std::vector<std::string>{std::string(tagColorCycle[0]), "#ff0010",
                                              std::string(tagColorCycle[2]),
                                              std::string(tagColorCycle[3])}));
  // Frame numbers beyond the document are held to its last frame.
  EXPECT_EQ(doc.tags[1].toFrameId, doc.frames[1].id);
  EXPECT_EQ(doc.tags[2].fromFrameId, doc.frames[1].id);

  ASSERT_EQ(doc.slices.size(), 3u);  // a slice without keys has no bounds
  EXPECT_EQ(doc.slices[0].name, "hit");
  EXPECT_EQ(
      (std::array<int, 4>{doc.slices[0].x, doc.slices[0].y, doc.slices[0].w, doc.slices[0].h}),
      (std::array<int, 4>{-3, 4, 1, 5}));
  EXPECT_EQ(doc.slices[1].name, "slice-2");
  EXPECT_EQ(doc.slices[2].name, "hit (2)");
  EXPECT_EQ(kinds(result.report), (Json{
                                      Json{{"kind", "skippedData"}, {"what", "tagRepeat"}},
                                      Json{{"kind", "sliceKeysDropped"}, {"name", "hit"}},
                                      Json{{"kind", "sliceKeysDropped"}, {"name", ""}},
                                      Json{{"kind", "normalizedTagDirection"}, {"name", "Tag 3"}},
                                  }));
}

TEST(AsepriteImport, DamagedAndUnreadableFilesAreRefusedWithTheReason) {
  auto good = [] {
    AseWriter w(2, 2, 32);
    w.frame().layer("L").cel(0, 0, 0, 1, 1, rgbaPixels({{1, 2, 3, 255}}));
    w.frame().layer("M");
    return w;
  };
  auto patched = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
    Bytes out = good().bytes();
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    return out;
  };
  Bytes cut = good().bytes();
  cut.resize(cut.size() - 3);
  AseWriter badStream(2, 2, 32);
  badStream.frame().layer("L").rawCelData(0, 2, {1, 0, 1, 0, 0x12, 0x34, 5, 6});
  AseWriter bigCel(2, 2, 32);
  bigCel.frame().layer("L").rawCelData(0, 0, {10, 0, 10, 0, 1, 2, 3});
  AseWriter hugeCel(2, 2, 32);
  hugeCel.frame().layer("L").rawCelData(0, 0, {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3});
  const Bytes base = good().bytes();
  const std::size_t secondFrame = 128 + base[128] + (std::size_t{base[129]} << 8);
  struct Case {
    const char* name;
    Bytes bytes;
    std::string detail;  // a prefix
  };
  const std::vector<Case> cases = {
      {"bad magic", patched(4, {0x00, 0xA5}), "not an Aseprite file (bad magic)"},
      {"bad depth", patched(12, {24, 0}), "bad color depth 24"},
      {"empty canvas", patched(8, {0, 0}), "empty canvas"},
      {"no frames", good().bytes(0), "no frames"},
      {"huge canvas", patched(8, {0xFF, 0xFF}),
       "canvas 65535x2 is larger than 16384 pixels a side"},
      {"bad frame magic", patched(secondFrame + 4, {1, 2}), "bad frame magic (frame 1)"},
      {"cut short", cut, "data ends"},
      {"more frames than written", good().bytes(3), "data ends"},
      {"broken zlib stream", badStream.bytes(), "cannot inflate"},
      {"cel larger than its chunk", bigCel.bytes(), "data ends"},
      {"cel beyond the pixel limit", hugeCel.bytes(), "the cels need more than 1 GiB of pixels"},
  };
  for (const auto& c : cases) {
    auto result = importAseprite(c.bytes);
    ASSERT_EQ(result.error, "parseFailed") << c.name;
    EXPECT_EQ(result.detail->rfind(c.detail, 0), 0u) << c.name << ": " << *result.detail;
  }
}

TEST(AsepriteImport, ACelLinkedInACircleIsNoCel) {
  AseWriter w(1, 1, 32);
  w.frame().layer("L").cel(0, 0, 0, 1, 1, rgbaPixels({{1, 2, 3, 255}}));
  w.frame().linkedCel(0, 2);
  w.frame().linkedCel(0, 1);
  auto result = importAseprite(w.bytes());
  ASSERT_TRUE(result.ok());
  EXPECT_TRUE(celAt(result.doc, 0, 0));
  EXPECT_FALSE(celAt(result.doc, 0, 1));
  EXPECT_FALSE(celAt(result.doc, 0, 2));
}

}  // namespace
}  // namespace zek
