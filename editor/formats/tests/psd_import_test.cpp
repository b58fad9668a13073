// Photoshop documents as documents: layer trees with masks and groups (files written by
// ag-psd, an outside writer: psd_peers/make_fixtures.mjs), timelines as frames, composites,
// and the files that cannot be imported.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/labels.hpp"
#include "core/util/json.hpp"
#include "formats/bytes/zlib_stream.hpp"
#include "formats/psd/psd_channels.hpp"
#include "formats/psd/psd_descriptor.hpp"
#include "formats/psd/psd_document.hpp"
#include "formats/psd/psd_import.hpp"
#include "formats/psd/psd_resources.hpp"
#include "test_data_dir.hpp"

namespace zek {
namespace {

Bytes psdFixture(const std::string& name) {
  std::ifstream in(std::string(ZEK_TEST_DATA_DIR) + "/psd/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The file without its image data: where the layer and mask section ends.
Bytes withoutComposite(Bytes bytes) {
  auto be32 = [&](std::size_t at) {
    return (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
           (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
  };
  std::size_t at = 26;
  for (int section = 0; section < 3; ++section) at += 4 + be32(at);
  bytes.resize(at);
  return bytes;
}

const Layer& layerNamed(const Document& doc, const std::string& name) {
  for (const Layer& layer : doc.layers)
    if (layer.name == name) return layer;
  throw std::runtime_error("no layer " + name);
}

// The colour of each pixel of the layer's cel in the frame.
std::vector<ColorValue> colors(const Document& doc, const Layer& layer, std::size_t frame = 0) {
  std::vector<ColorValue> out;
  const Cel* cel = getCel(doc, layer.id, doc.frames[frame].id);
  if (!cel) return out;
  for (std::uint8_t index : *cel->pixels) out.push_back(doc.palette.colors[index]);
  return out;
}

TEST(PsdImport, LayersGroupsAndMasksCarryOver) {
  auto result = importPsd(psdFixture("layers.psd"), {});
  ASSERT_TRUE(result.ok()) << result.detail.value_or("");
  const Document& doc = result.doc;
  std::vector<std::string> names;
  for (const Layer& layer : doc.layers) names.push_back(layer.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Back", "Layer", "Masked", "Group", "Clipped",
                                             "Off canvas", "Masked group"}));

  const Layer& back = layerNamed(doc, "Back");
  EXPECT_NEAR(back.opacity, 0.5, 0.01);
  EXPECT_EQ(back.label, labelColorForKey("green"));
  const Layer& group = layerNamed(doc, "Group");
  EXPECT_EQ(group.kind, LayerKind::Group);
  EXPECT_FALSE(group.visible);
  EXPECT_TRUE(group.collapsed);
  EXPECT_EQ(layerNamed(doc, "Clipped").parentId, group.id);
  EXPECT_TRUE(layerNamed(doc, "Clipped").clipped);

  const ColorValue green = packColor(0, 255, 0), halfGreen = packColor(0, 255, 0, 128);
  // The mask covers the left half at 128; outside it its default, 0, hides the pixels.
  EXPECT_EQ(colors(doc, layerNamed(doc, "Masked")),
            (std::vector<ColorValue>{halfGreen, halfGreen, 0, 0, halfGreen, halfGreen, 0, 0,
                                     halfGreen, halfGreen, 0, 0, halfGreen, halfGreen, 0, 0}));
  // A layer reaching past the canvas is cut at its edge.
  EXPECT_EQ(colors(doc, layerNamed(doc, "Off canvas"))[0], green);
  EXPECT_EQ(colors(doc, layerNamed(doc, "Off canvas"))[1], 0u);
  // The group with its own mask is one layer: its visible children at the mask's 128.
  const Layer& flattened = layerNamed(doc, "Masked group");
  EXPECT_EQ(flattened.kind, LayerKind::Image);
  EXPECT_FALSE(flattened.clipped);
  EXPECT_EQ(colors(doc, flattened), std::vector<ColorValue>(16, packColor(255, 0, 0, 128)));

  EXPECT_EQ(Json(result.report),
            (Json{
                Json{{"kind", "normalizedBlend"}, {"name", "Layer"}, {"blendMode", "multiply"}},
                Json{{"kind", "skippedLayer"}, {"name", "Empty"}},
                Json{{"kind", "flattenedGroup"}, {"name", "Masked group"}, {"childCount", 2}},
                Json{{"kind", "clippingIgnored"}, {"name", "Masked group"}},
            }));

  auto preflight = preflightPsd(psdFixture("layers.psd"));
  ASSERT_TRUE(preflight);
  EXPECT_EQ((std::array<int, 4>{preflight->width, preflight->height, preflight->layerCount,
                                preflight->frameCount}),
            (std::array<int, 4>{4, 4, 8, 1}));
}

TEST(PsdImport, ATimelineBecomesFramesAndLayersThatTakeTurnsFold) {
  const Bytes original = psdFixture("timeline.psd");
  // The animation block under another resource id is still found; the bytes stay as they were.
  Bytes moved = original;
  const auto idAt = findAnimationBlock(moved);
  ASSERT_TRUE(idAt);
  moved[*idAt + 1] = 0xA1;  // 4001
  const Bytes before = moved;
  for (const Bytes* bytes : std::array<const Bytes*, 2>{&original, &moved}) {
    auto result = importPsd(*bytes, {});
    ASSERT_TRUE(result.ok()) << result.detail.value_or("");
    const Document& doc = result.doc;
    std::vector<double> durations;
    for (const Frame& f : doc.frames) durations.push_back(f.durationMs);
    EXPECT_EQ(durations, (std::vector<double>{100, 250, 100}));  // no delay counts as 0.1 s
    std::vector<std::string> names;
    for (const Layer& layer : doc.layers) names.push_back(layer.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "Moved", "Faded"}));

    const Layer& a = layerNamed(doc, "A");
    EXPECT_EQ(colors(doc, a, 0)[0], packColor(255, 0, 0));
    EXPECT_EQ(colors(doc, a, 1)[1], packColor(0, 255, 0));  // B's pixel, in B's frame
    EXPECT_EQ(colors(doc, a, 2)[0], packColor(255, 0, 0));
    const Layer& m = layerNamed(doc, "Moved");
    const Cel* f1 = getCel(doc, m.id, doc.frames[1].id);
    const Cel* f2 = getCel(doc, m.id, doc.frames[2].id);
    EXPECT_EQ(f1->imageId, f2->imageId);  // one shifted copy for both frames
    EXPECT_NE(getCel(doc, m.id, doc.frames[0].id)->imageId, f1->imageId);
    EXPECT_EQ(colors(doc, m, 1)[6 + 3], packColor(0, 0, 255));
    EXPECT_EQ(Json(result.report),
              (Json{
                  Json{{"kind", "frameOpacityDropped"}, {"name", "Faded"}},
                  Json{{"kind", "foldedAnimation"}, {"name", "A"}, {"layerCount", 2}},
              }));
  }
  EXPECT_EQ(moved, before);

  PsdImportOptions unfolded;
  unfolded.foldExclusive = false;
  auto separate = importPsd(original, unfolded);
  ASSERT_TRUE(separate.ok());
  EXPECT_EQ(separate.doc.layers.size(), 4u);
  EXPECT_EQ(preflightPsd(original)->frameCount, 3);
}

TEST(PsdImport, CompositeImportsAreResampledUnderEachTargetPixelsCentre) {
  // Opaque only at source pixels 5, 15, 25, … on both axes.
  PsdDocument doc;
  doc.width = doc.height = 640;
  doc.composite = PsdImage{0, 0, 640, 640, Bytes(640 * 640 * 4, 0)};
  for (int y = 5; y < 640; y += 10)
    for (int x = 5; x < 640; x += 10) {
      std::uint8_t* p = doc.composite->rgba.data() + (static_cast<std::size_t>(y) * 640 + x) * 4;
      p[0] = 200;
      p[3] = 255;
    }
  auto bytes = writePsd(doc);
  ASSERT_TRUE(bytes) << bytes.error();
  PsdImportOptions options;
  options.mode = "composite";
  options.resizeTo = PsdSize{64, 64};
  options.compositeName = "Composite";
  auto result = importPsd(*bytes, options);
  ASSERT_TRUE(result.ok()) << result.detail.value_or("");
  ASSERT_EQ(result.doc.layers.size(), 1u);
  EXPECT_EQ(result.doc.width, 64);
  EXPECT_EQ(result.doc.layers[0].name, "Composite");
  EXPECT_EQ(*result.doc.cels.begin()->second.pixels, Bytes(64 * 64, 1));
  EXPECT_TRUE(result.report.empty());
}

TEST(PsdImport, LayersWithoutPixelsFallBackToTheCompositeThenToABlankLayer) {
  auto withComposite = importPsd(psdFixture("empty-layers.psd"), {});
  ASSERT_TRUE(withComposite.ok());
  ASSERT_EQ(withComposite.doc.layers.size(), 1u);
  EXPECT_EQ(withComposite.doc.layers[0].name, "Layer 1");
  EXPECT_EQ(colors(withComposite.doc, withComposite.doc.layers[0]),
            std::vector<ColorValue>(4, packColor(0, 0, 255)));
  const Json skipped = Json{Json{{"kind", "skippedLayer"}, {"name", "Nothing"}},
                            Json{{"kind", "skippedLayer"}, {"name", "Nothing either"}}};
  EXPECT_EQ(Json(withComposite.report), skipped);

  auto blank = importPsd(withoutComposite(psdFixture("empty-no-composite.psd")), {});
  ASSERT_TRUE(blank.ok()) << blank.detail.value_or("");
  ASSERT_EQ(blank.doc.layers.size(), 1u);
  EXPECT_EQ(blank.doc.layers[0].name, "Layer 1");
  EXPECT_EQ(colors(blank.doc, blank.doc.layers[0]), std::vector<ColorValue>(4, 0));
  EXPECT_EQ(Json(blank.report), skipped);
}

TEST(PsdImport, ALayerWhollyOffTheCanvasIsKeptBlank) {
  PsdDocument doc;
  doc.width = 4;
  doc.height = 2;
  PsdLayer away;
  away.name = "Away";
  away.image = PsdImage{10, -30, 2, 2, Bytes(16, 255)};
  doc.layers = {away};
  auto bytes = writePsd(doc);
  ASSERT_TRUE(bytes) << bytes.error();
  auto result = importPsd(*bytes, {});
  ASSERT_TRUE(result.ok()) << result.detail.value_or("");
  ASSERT_EQ(result.doc.layers.size(), 1u);
  EXPECT_EQ(result.doc.layers[0].name, "Away");
  EXPECT_EQ(colors(result.doc, result.doc.layers[0]), std::vector<ColorValue>(8, 0));
  EXPECT_TRUE(result.report.empty());
}

TEST(PsdImport, ChannelDataIsDecodedWithinItsOwnBounds) {
  // Two rows of 3: PackBits "1, 2, 3" and a run of three 9s.
  const Bytes rle = {0, 4, 0, 2, 2, 1, 2, 3, 0xFE, 9};
  auto decoded = psd::decodeChannel(1, rle, 3, 2);
  ASSERT_TRUE(decoded) << decoded.error();
  EXPECT_EQ(*decoded, (Bytes{1, 2, 3, 9, 9, 9}));
  // A row that unpacks longer than the layer is cut at its width; one that ends early is
  // filled with zeros.
  EXPECT_EQ(*psd::decodeChannel(1, Bytes{0, 2, 0, 2, 0x81, 7, 0, 5}, 3, 2),
            (Bytes{7, 7, 7, 5, 0, 0}));
  std::vector<std::uint8_t> plain(6, 4);
  const Bytes zip = *deflateBytes(plain);
  EXPECT_EQ(*psd::decodeChannel(2, zip, 3, 2), Bytes(6, 4));
  // Prediction: each byte adds to the one before it in its row.
  EXPECT_EQ(*psd::decodeChannel(3, *deflateBytes(Bytes{1, 1, 1, 5, 0, 251}), 3, 2),
            (Bytes{1, 2, 3, 5, 5, 0}));
  // Rows longer than one 128-byte run: what packRow writes unpacks to the row again, and a
  // row that ends early leaves zeros after it, whatever the buffer held.
  Bytes longRow(1000);
  for (std::size_t i = 0; i < longRow.size(); ++i)
    longRow[i] = static_cast<std::uint8_t>((i / 7) % 3 == 0 ? i % 251 : (i / 13) % 5);
  std::vector<std::uint8_t> packed;
  psd::packRow(longRow, packed);
  Bytes back(1000, 0xAA);
  EXPECT_EQ(psd::unpackRow(packed, back), 1000u);
  EXPECT_EQ(back, longRow);
  Bytes early(300, 0xAA), earlyWant(300, 0);
  EXPECT_EQ(psd::unpackRow(Bytes{1, 4, 5, 0xFE, 9, 5, 1}, early),
            6u);  // the last literal cut short
  std::copy_n(Bytes{4, 5, 9, 9, 9, 1}.begin(), 6, earlyWant.begin());
  EXPECT_EQ(early, earlyWant);
  // A channel without data (written for an empty layer) reads as zeros.
  EXPECT_EQ(*psd::decodeChannel(1, Bytes{}, 2, 2), Bytes(4, 0));

  struct Refusal {
    const char* name;
    int compression;
    Bytes data;
    const char* message;
  };
  const std::vector<Refusal> refusals = {
      {"row lengths cut short", 1, {0, 4, 0}, "RLE row lengths run past the channel data"},
      {"a row longer than the data", 1, {0, 9, 0, 1, 5}, "RLE row 0 runs past the channel data"},
      {"raw data too short", 0, {1, 2, 3}, "raw channel holds 3 of 6 bytes"},
      {"zlib giving more", 2, *deflateBytes(Bytes(7, 1)),
       "compressed data inflates to more than 6 bytes"},
      {"unknown compression", 7, {1}, "unknown channel compression 7"},
  };
  for (const auto& r : refusals) {
    auto result = psd::decodeChannel(r.compression, r.data, 3, 2);
    ASSERT_FALSE(result) << r.name;
    EXPECT_EQ(result.error(), r.message) << r.name;
  }
}

TEST(PsdImport, BlendModeKeysReadAsTheirNamesEvenWithTheirBytesReversed) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"norm", "normal"}, {"pass", "pass through"}, {"mul ", "multiply"}, {"lum ", "luminosity"},
      {"mron", "normal"}, {"ssap", "pass through"}, {"zzzz", "zzzz"}};
  for (const auto& [key, name] : cases) EXPECT_EQ(psdBlendModeName(key), name) << key;
  EXPECT_EQ(psdBlendModeKey("color dodge"), "div ");
}

TEST(PsdImport, TheMergedImageOfTranslucentPixelsIsReadAsStraightColours) {
  // ag-psd's file (psd_peers/translucent.json): the merged image composed over white, the layer
  // in straight colours. Where ag-psd composed over white it truncated, so the second row comes
  // back as ag-psd's own reader reads it ((41, 173, 255) at alpha 128 as (40, 171, 255)).
  const std::vector<ColorValue> straight = {
      packColor(41, 173, 255),      packColor(40, 175, 255, 153), packColor(0, 255, 0, 64),
      packColor(255, 0, 255, 1),    packColor(41, 173, 255, 153), packColor(255, 0, 77, 64),
      packColor(41, 173, 255, 128), packColor(200, 100, 50, 1)};
  const std::vector<ColorValue> merged = {straight[0],
                                          straight[1],
                                          straight[2],
                                          straight[3],
                                          packColor(40, 172, 255, 153),
                                          packColor(255, 0, 76, 64),
                                          packColor(40, 171, 255, 128),
                                          packColor(0, 0, 0, 1)};
  PsdImportOptions flattened;
  flattened.mode = "composite";
  auto composite = importPsd(psdFixture("translucent.psd"), flattened);
  ASSERT_TRUE(composite.ok()) << composite.detail.value_or("");
  EXPECT_EQ(colors(composite.doc, composite.doc.layers.at(0)), merged);
  auto layers = importPsd(psdFixture("translucent.psd"), {});
  ASSERT_TRUE(layers.ok()) << layers.detail.value_or("");
  EXPECT_EQ(colors(layers.doc, layerNamed(layers.doc, "Translucent")), straight);
}

TEST(PsdImport, NumbersAndChannelsBeyondWhatTheyCanHoldAreReadSafely) {
  // Descriptor numbers where ints belong (frame ids, frame lists, offsets): whatever an int
  // cannot hold falls back.
  const std::vector<std::pair<Json, int>> numbers = {
      {Json(7), 7},
      {Json(-3.9), -3},
      {Json(3.9), 3},
      {Json(2147483647.0), 2147483647},
      {Json(-2147483648.0), -2147483647 - 1},
      {Json(2147483648.0), -1},
      {Json(2.1e214), -1},
      {Json(-2.1e214), -1},
      {Json(std::nan("")), -1},
      {Json(std::numeric_limits<double>::infinity()), -1},
      {Json("7"), -1},
      {Json(), -1}};
  for (const auto& [value, want] : numbers)
    EXPECT_EQ(psd::descriptorInt(value, -1), want) << value.dump();

  // A channel part without columns, over data of every kind, copies nothing.
  std::vector<std::uint8_t> out, row;
  for (int compression : {0, 1})
    EXPECT_TRUE(psd::decodeChannelPart(compression, Bytes{0, 1, 0, 1, 0, 7, 0, 7}, 2, 2,
                                       {0, 0, 0, 2}, out, row))
        << compression;
  EXPECT_TRUE(out.empty());

  // A frame offset as large as an int holds moves the layer off the canvas in those frames.
  Bytes far = psdFixture("timeline.psd");
  const std::string key = "Hrznlong";
  const auto at = std::search(far.begin(), far.end(), key.begin(), key.end());
  ASSERT_NE(at, far.end());
  std::fill_n(at + 8, 1, 0x7F);
  std::fill_n(at + 9, 3, 0xFF);
  auto result = importPsd(far, {});
  ASSERT_TRUE(result.ok()) << result.detail.value_or("");
  const Layer& moved = layerNamed(result.doc, "Moved");
  EXPECT_EQ(colors(result.doc, moved, 0)[6], packColor(0, 0, 255));
  for (std::size_t frame : {1, 2}) {
    const auto shifted = colors(result.doc, moved, frame);
    EXPECT_TRUE(std::all_of(shifted.begin(), shifted.end(), [](ColorValue c) { return c == 0; }))
        << frame;
  }
}

TEST(PsdImport, FilesThatCannotBeImportedSayWhy) {
  const Bytes good = psdFixture("layers.psd");
  auto patched = [&](std::size_t at, std::uint8_t value) {
    Bytes out = good;
    out[at] = value;
    return out;
  };
  Bytes cut = good;
  cut.resize(cut.size() / 2);
  PsdImportOptions composite;
  composite.mode = "composite";
  struct Case {
    const char* name;
    Bytes bytes;
    PsdImportOptions options;
    std::string error;
    std::optional<std::string> detail;  // a prefix
  };
  const std::vector<Case> cases = {
      {"16 bits per channel", patched(23, 16), {}, "unsupportedFormat", "16-bit"},
      // Colour modes by their names; the large document format by its own.
      {"bitmap", patched(25, 0), {}, "unsupportedFormat", "Bitmap"},
      {"grayscale", patched(25, 1), {}, "unsupportedFormat", "Grayscale"},
      {"indexed", patched(25, 2), {}, "unsupportedFormat", "Indexed"},
      {"CMYK", patched(25, 4), {}, "unsupportedFormat", "CMYK"},
      {"multichannel", patched(25, 7), {}, "unsupportedFormat", "Multichannel"},
      {"duotone", patched(25, 8), {}, "unsupportedFormat", "Duotone"},
      {"Lab", patched(25, 9), {}, "unsupportedFormat", "Lab"},
      {"mode 5", patched(25, 5), {}, "unsupportedFormat", "color mode 5"},
      {"PSB", patched(5, 2), {}, "unsupportedFormat", "PSB (large document format)"},
      {"version 3", patched(5, 3), {}, "parseFailed", "unsupported Photoshop version 3"},
      {"not a PSD", Bytes{'G', 'I', 'F', '8', '9', 'a'}, {}, "parseFailed", "data ends"},
      {"bad signature", patched(0, 'X'), {}, "parseFailed", "not a Photoshop document"},
      {"cut in half", cut, {}, "parseFailed", "data ends"},
      {"huge canvas", patched(14, 0x7F), {}, "parseFailed", "canvas 4x2130706436 is larger"},
      // More channels than the format has would size the composite's buffers by that count.
      {"65283 channels",
       patched(12, 0xFF),
       {},
       "parseFailed",
       "an RGB document with 65283 channels"},
      {"no composite", withoutComposite(good), composite, "noComposite", std::nullopt},
  };
  for (const auto& c : cases) {
    auto result = importPsd(c.bytes, c.options);
    ASSERT_EQ(result.error, c.error) << c.name;
    if (c.detail)
      EXPECT_EQ(result.detail->rfind(*c.detail, 0), 0u) << c.name << ": " << *result.detail;
    else
      EXPECT_FALSE(result.detail) << c.name;
  }
  EXPECT_FALSE(preflightPsd(cut));
  EXPECT_FALSE(preflightPsd(Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace zek
