// Photoshop exports read back by our own reader and importer: the three frame modes, trimmed
// layer images, layer ids, per-frame states and the timeline resource.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/labels.hpp"
#include "core/model/new_document.hpp"
#include "core/util/ids.hpp"
#include "formats/psd/psd_channels.hpp"
#include "formats/psd/psd_document.hpp"
#include "formats/psd/psd_export.hpp"
#include "formats/psd/psd_import.hpp"
#include "formats/psd/psd_resources.hpp"
#include "test_data_dir.hpp"

namespace zek {
namespace {

// A 4 × 2 document of `frames` frames: layer "Walk" (red) and a group "G" holding the clipped
// layer "Clip" (blue), with the group itself clipped and collapsed.
Document sample(int frames) {
  Document doc = newDocument(4, 2);
  doc.palette.colors = {0, packColor(255, 0, 0), packColor(0, 0, 255), packColor(0, 255, 0, 128)};
  Layer& walk = doc.layers[0];
  walk.name = "Walk";
  walk.label = labelColorForKey("violet");
  walk.opacity = 0.6;
  Layer group;
  group.id = newId("layer");
  group.name = "G";
  group.kind = LayerKind::Group;
  group.clipped = true;
  group.collapsed = true;
  Layer clip;
  clip.id = newId("layer");
  clip.name = "Clip";
  clip.parentId = group.id;
  clip.clipped = true;
  clip.visible = false;
  doc.layers.push_back(group);
  doc.layers.push_back(clip);
  doc.frames[0].durationMs = 100;
  for (int f = 1; f < frames; ++f) doc.frames.push_back({newId("frame"), f == 1 ? 35.0 : 100.0});
  doc.cels.begin()->second.pixels = std::make_shared<Bytes>(Bytes{0, 1, 1, 0, 0, 0, 0, 0});
  doc.cels.set(
      celKey(clip.id, doc.frames[0].id),
      makeCel(clip.id, doc.frames[0].id, std::make_shared<Bytes>(Bytes{2, 2, 2, 2, 2, 2, 2, 3})));
  return doc;
}

PsdDocument readBack(const Result<Bytes>& bytes) {
  EXPECT_TRUE(bytes) << bytes.error();
  auto doc = readPsd(*bytes);
  EXPECT_TRUE(doc) << doc.error();
  return *doc;
}

// The merged image's bytes as the file stores them, interleaved RGBA: RLE rows after the three
// sections that follow the header.
Bytes storedComposite(const Bytes& file, int width, int height) {
  ByteReader r(file, ByteOrder::Big);
  r.skip(26);
  for (int section = 0; section < 3; ++section) r.skip(r.u32());
  EXPECT_EQ(r.u16(), 1);
  std::vector<std::size_t> lengths(4 * static_cast<std::size_t>(height));
  for (auto& length : lengths) length = r.u16();
  const auto w = static_cast<std::size_t>(width);
  Bytes out(4 * w * static_cast<std::size_t>(height)), row(w);
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    psd::unpackRow(r.bytes(lengths[i]), row);
    const std::size_t channel = i / static_cast<std::size_t>(height),
                      y = i % static_cast<std::size_t>(height);
    for (std::size_t x = 0; x < w; ++x) out[4 * (y * w + x) + channel] = row[x];
  }
  EXPECT_TRUE(r.ok());
  return out;
}

std::vector<std::pair<int, bool>> states(const PsdLayer& layer) {
  std::vector<std::pair<int, bool>> out;
  for (const auto& s : layer.frameStates) out.push_back({s.frames.at(0), s.enable.value_or(true)});
  return out;
}

TEST(PsdExport, TheCurrentFrameRoundTripsThroughOurImporter) {
  const Document doc = sample(1);
  const PsdDocument psd = readBack(encodePsd(doc, {std::nullopt, "animation"}));
  EXPECT_FALSE(psd.timeline);  // one frame is always "current"
  ASSERT_EQ(psd.layers.size(), 2u);
  const PsdLayer& walk = psd.layers[0];
  EXPECT_EQ(walk.name, "Walk");
  EXPECT_EQ(walk.color, "violet");
  EXPECT_EQ(walk.id, 1);
  EXPECT_NEAR(walk.opacity, 0.6, 0.003);
  ASSERT_TRUE(walk.image);  // trimmed to its two red pixels
  EXPECT_EQ((std::array<int, 4>{walk.image->left, walk.image->top, walk.image->width,
                                walk.image->height}),
            (std::array<int, 4>{1, 0, 2, 1}));
  const PsdLayer& group = psd.layers[1];
  EXPECT_TRUE(group.isGroup);
  EXPECT_FALSE(group.opened);
  EXPECT_TRUE(group.clipping);
  EXPECT_EQ(group.id, 2);
  ASSERT_EQ(group.children.size(), 1u);
  EXPECT_EQ(group.children[0].id, 3);
  EXPECT_TRUE(group.children[0].hidden);
  // The composite is the frame drawn at full opacity, hidden layers left out.
  ASSERT_TRUE(psd.composite);
  EXPECT_EQ(
      std::vector<std::uint8_t>(psd.composite->rgba.begin() + 4, psd.composite->rgba.begin() + 8),
      (std::vector<std::uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(psd.composite->rgba[3], 0);

  auto back = importPsd(*encodePsd(doc), {});
  ASSERT_TRUE(back.ok()) << back.detail.value_or("");
  ASSERT_EQ(back.doc.layers.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const Layer &a = doc.layers[i], &b = back.doc.layers[i];
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.visible, a.visible);
    EXPECT_EQ(b.kind, a.kind);
    EXPECT_EQ(b.clipped, a.clipped);
    EXPECT_EQ(b.label, a.label);
    EXPECT_EQ(b.collapsed, a.collapsed);
    EXPECT_NEAR(b.opacity, a.opacity, 0.003);
    if (a.kind == LayerKind::Group) continue;
    const Cel* ca = getCel(doc, a.id, doc.frames[0].id);
    const Cel* cb = getCel(back.doc, b.id, back.doc.frames[0].id);
    ASSERT_TRUE(cb) << a.name;
    for (std::size_t p = 0; p < 8; ++p)
      EXPECT_EQ(back.doc.palette.colors[(*cb->pixels)[p]], doc.palette.colors[(*ca->pixels)[p]])
          << a.name << " " << p;
  }
  EXPECT_EQ(back.doc.layers[2].parentId, back.doc.layers[1].id);
}

TEST(PsdExport, AnimationsWritePerFrameStatesAndTheTimeline) {
  Document doc = sample(4);
  const std::string walk = doc.layers[0].id, clip = doc.layers[2].id;
  // Walk: its own picture in frame 1, another shared by frames 2 and 3, nothing in frame 4.
  auto second = std::make_shared<Bytes>(Bytes{1, 0, 0, 0, 0, 0, 0, 0});
  doc.cels.set(celKey(walk, doc.frames[1].id), Cel{walk, doc.frames[1].id, "image-second", second});
  doc.cels.set(celKey(walk, doc.frames[2].id), Cel{walk, doc.frames[2].id, "image-second", second});
  // Clip: blank in frame 1, one picture linked through frames 2 to 4.
  doc.layers[2].visible = true;
  Cel& clipCel = *getCel(doc, clip, doc.frames[0].id);
  clipCel.pixels = std::make_shared<Bytes>(8, 0);
  auto shared = std::make_shared<Bytes>(Bytes{2, 0, 0, 0, 0, 0, 0, 0});
  for (int f = 1; f < 4; ++f)
    doc.cels.set(celKey(clip, doc.frames[f].id), Cel{clip, doc.frames[f].id, "image-clip", shared});

  const PsdDocument psd = readBack(encodePsd(doc, {doc.frames[1].id, "animation"}));
  ASSERT_EQ(psd.layers.size(), 2u);
  const PsdLayer& walkGroup = psd.layers[0];
  EXPECT_TRUE(walkGroup.isGroup);
  EXPECT_FALSE(walkGroup.opened);
  EXPECT_EQ(walkGroup.color, "violet");
  ASSERT_EQ(walkGroup.children.size(), 2u);
  EXPECT_EQ(walkGroup.children[0].name, "Walk 1");
  EXPECT_EQ(walkGroup.children[1].name, "Walk 2");
  EXPECT_EQ(states(walkGroup.children[1]),
            (std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {3, true}, {4, false}}));
  const PsdLayer& group = psd.layers[1];
  EXPECT_FALSE(group.clipping);  // a group loses its clipping in the animation tree
  ASSERT_EQ(group.children.size(), 1u);
  const PsdLayer& clipLayer = group.children[0];
  EXPECT_TRUE(clipLayer.clipping);
  EXPECT_EQ(states(clipLayer),
            (std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {3, true}, {4, true}}));
  // The records' own visibility shows the chosen frame, as the merged image does: Walk 1 is
  // frame 1's picture, Walk 2 that of frames 2 and 3, Clip shows from frame 2 on.
  const struct {
    std::size_t chosen;
    bool walk1Hidden, walk2Hidden, clipHidden;
  } chosenFrames[] = {{0, false, true, true}, {1, true, false, false}, {3, true, true, false}};
  for (const auto& c : chosenFrames) {
    SCOPED_TRACE(c.chosen);
    const PsdDocument shown = readBack(encodePsd(doc, {doc.frames[c.chosen].id, "animation"}));
    EXPECT_EQ(shown.layers[0].children[0].hidden, c.walk1Hidden);
    EXPECT_EQ(shown.layers[0].children[1].hidden, c.walk2Hidden);
    EXPECT_EQ(shown.layers[1].children[0].hidden, c.clipHidden);
  }
  // A hidden layer shows in no frame.
  doc.layers[2].visible = false;
  const PsdDocument hiddenClip = readBack(encodePsd(doc, {doc.frames[1].id, "animation"}));
  EXPECT_EQ(states(hiddenClip.layers[1].children[0]),
            (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {3, false}, {4, false}}));
  doc.layers[2].visible = true;

  ASSERT_TRUE(psd.timeline);
  std::vector<int> ids;
  std::vector<double> delays;
  for (const auto& f : psd.timeline->frames) {
    ids.push_back(f.id);
    delays.push_back(*f.delay);
  }
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(delays,
            (std::vector<double>{0.1, 0.04, 0.1, 0.1}));  // 35 ms is written as 4 hundredths
  EXPECT_EQ(psd.timeline->animations.at(0), ids);

  // Our importer reads the animation back as frames.
  auto back = importPsd(*encodePsd(doc, {std::nullopt, "animation"}), {});
  ASSERT_TRUE(back.ok()) << back.detail.value_or("");
  EXPECT_EQ(back.doc.frames.size(), 4u);
  EXPECT_EQ(back.doc.frames[1].durationMs, 40);
}

// A hidden layer shows in no frame of the timeline, and comes back as a hidden layer with its
// pixels, not as an empty one.
TEST(PsdExport, AnAnimationComesBackWithItsHiddenLayer) {
  Document doc = sample(3);  // Clip is hidden, blue in frame 1
  for (bool fold : {true, false}) {
    SCOPED_TRACE(fold);
    PsdImportOptions options;
    options.foldExclusive = fold;
    auto back = importPsd(*encodePsd(doc, {doc.frames[2].id, "animation"}), options);
    ASSERT_TRUE(back.ok()) << back.detail.value_or("");
    ASSERT_EQ(back.doc.frames.size(), 3u);
    const Layer* clip = nullptr;
    for (const Layer& layer : back.doc.layers)
      if (layer.name == "Clip") clip = &layer;
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->visible);
    for (const Frame& frame : back.doc.frames) {
      const Cel* cel = getCel(back.doc, clip->id, frame.id);
      ASSERT_TRUE(cel);
      EXPECT_EQ(back.doc.palette.colors[(*cel->pixels)[0]], packColor(0, 0, 255));
      EXPECT_EQ(back.doc.palette.colors[(*cel->pixels)[7]], packColor(0, 255, 0, 128));
    }
  }
}

TEST(PsdExport, GroupsModeWritesOneGroupPerFrameAndTheChosenFramesComposite) {
  Document doc = sample(3);
  doc.cels.set(celKey(doc.layers[0].id, doc.frames[1].id),
               makeCel(doc.layers[0].id, doc.frames[1].id,
                       std::make_shared<Bytes>(Bytes{0, 0, 0, 0, 0, 0, 0, 1})));
  for (const auto& [frameId, chosen] :
       std::vector<std::pair<std::optional<std::string>, std::size_t>>{
           {doc.frames[1].id, 1}, {std::string("frame-unknown"), 0}}) {
    const PsdDocument psd = readBack(encodePsd(doc, {frameId, "groups"}));
    ASSERT_EQ(psd.layers.size(), 3u);
    for (std::size_t f = 0; f < 3; ++f) {
      EXPECT_EQ(psd.layers[f].name, "Frame " + std::to_string(f + 1));
      EXPECT_EQ(psd.layers[f].hidden, f != chosen);
      EXPECT_FALSE(psd.layers[f].opened);
    }
    EXPECT_EQ(psd.composite->rgba[7 * 4 + 3], chosen == 1 ? 255 : 0);
  }
}

TEST(PsdExport, TheMergedImageHoldsColoursComposedOverWhite) {
  // What readers of the format expect at each alpha, 0 (white, whatever the colour) to 255.
  const std::vector<std::array<int, 3>> stored = {
      {41, 255, 41},  {41, 153, 127}, {173, 153, 206}, {40, 153, 126}, {77, 64, 210}, {0, 64, 191},
      {255, 64, 255}, {200, 1, 255},  {100, 1, 254},   {0, 1, 254},    {90, 0, 255}};
  for (const auto& [color, alpha, want] : stored)
    EXPECT_EQ(
        psd::matteOverWhite(static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(alpha)),
        want)
        << color << " at " << alpha;
  // Reading undoes it as closely as eight bits allow: exactly when opaque and for 0 and 255.
  for (int alpha = 1; alpha <= 255; ++alpha)
    for (int color = 0; color <= 255; ++color) {
      const auto a = static_cast<std::uint8_t>(alpha);
      const int back =
          psd::unmatteFromWhite(psd::matteOverWhite(static_cast<std::uint8_t>(color), a), a);
      if (alpha == 255 || color == 0 || color == 255)
        ASSERT_EQ(back, color) << "alpha " << alpha;
      else
        ASSERT_LE(std::abs(back - color), std::ceil(127.5 / alpha)) << color << " at " << alpha;
    }
  EXPECT_EQ(psd::unmatteFromWhite(255, 0), 0);
}

// The pixels the outside readers check (psd_peers/translucent.json): alphas 255, 153, 64 and 1,
// the first row in colours eight bits keep exactly over white, the second in others.
std::vector<ColorValue> translucentPixels() {
  const auto list = nlohmann::json::parse(
      std::ifstream(std::string(ZEK_TEST_DATA_DIR) + "/../psd_peers/translucent.json"));
  std::vector<ColorValue> out;
  for (const auto& p : list.at("pixels")) out.push_back(packColor(p[0], p[1], p[2], p[3]));
  return out;
}

TEST(PsdExport, TheMergedImageOfTranslucentPixelsComesBackFromAFlattenedImport) {
  const std::vector<ColorValue> pixels = translucentPixels();
  ASSERT_EQ(pixels.size(), 8u);
  Document doc = newDocument(4, 2);
  auto indices = std::make_shared<Bytes>();
  doc.palette.colors = {0};
  for (ColorValue c : pixels) {
    indices->push_back(static_cast<std::uint8_t>(doc.palette.colors.size()));
    doc.palette.colors.push_back(c);
  }
  doc.cels.begin()->second.pixels = indices;
  auto bytes = encodePsd(doc, {});
  ASSERT_TRUE(bytes) << bytes.error();

  const Bytes stored = storedComposite(*bytes, 4, 2);
  std::vector<ColorValue> straightBack;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgba c = unpackColor(pixels[i]);
    const auto a = static_cast<std::uint8_t>(c.a);
    const std::array<int, 3> channels = {c.r, c.g, c.b};
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_EQ(stored[4 * i + k], psd::matteOverWhite(static_cast<std::uint8_t>(channels[k]), a))
          << "pixel " << i;
    EXPECT_EQ(stored[4 * i + 3], c.a);
    straightBack.push_back(packColor(psd::unmatteFromWhite(stored[4 * i], a),
                                     psd::unmatteFromWhite(stored[4 * i + 1], a),
                                     psd::unmatteFromWhite(stored[4 * i + 2], a), c.a));
  }
  // The first row exactly; the second as eight bits keep it ((41, 173, 255) at 153 as
  // (42, 173, 255)).
  EXPECT_EQ(std::vector<ColorValue>(straightBack.begin(), straightBack.begin() + 4),
            std::vector<ColorValue>(pixels.begin(), pixels.begin() + 4));
  EXPECT_EQ(straightBack[4], packColor(42, 173, 255, 153));

  PsdImportOptions flattened;
  flattened.mode = "composite";
  auto back = importPsd(*bytes, flattened);
  ASSERT_TRUE(back.ok()) << back.detail.value_or("");
  ASSERT_EQ(back.doc.layers.size(), 1u);
  const Cel* cel = getCel(back.doc, back.doc.layers[0].id, back.doc.frames[0].id);
  ASSERT_TRUE(cel);
  std::vector<ColorValue> imported;
  for (std::uint8_t index : *cel->pixels) imported.push_back(back.doc.palette.colors[index]);
  EXPECT_EQ(imported, straightBack);
}

TEST(PsdExport, ResourcesAreFoundAndInsertedOnlyWhereTheFileHasASection) {
  const Bytes block = psdTimelineResource({100, 35}, 1);
  EXPECT_EQ(insertImageResource(Bytes{1, 2, 3}, block), (Bytes{1, 2, 3}));
  EXPECT_FALSE(findImageResources(Bytes(40, 0)));
  auto plain = encodePsd(sample(1));
  ASSERT_TRUE(plain);
  EXPECT_FALSE(findAnimationBlock(*plain));
  const Bytes with = insertImageResource(*plain, block);
  EXPECT_EQ(with.size(), plain->size() + block.size());
  ASSERT_TRUE(findAnimationBlock(with));
  auto section = findImageResources(with);
  EXPECT_EQ(section->second - section->first, block.size());
  auto read = readPsd(with);
  ASSERT_TRUE(read) << read.error();
  ASSERT_TRUE(read->timeline);
  EXPECT_EQ(read->timeline->frames.size(), 2u);
}

}  // namespace
}  // namespace zek
