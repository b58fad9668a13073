/*
 * Encodes small documents as GIF files and decodes the bytes again with readGif, so the checks see
 * the finished file and not the encoder's own state. The document tests go through
 * encodeDocumentGif with its options for frame choice, scale, delay and baked colour cycles. The
 * frame rule tests call gifFrameIndices and addGifFrame directly to cover transparency, table
 * sizes and refused dimensions.
 */
#include <gtest/gtest.h>

#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "formats/gif/gif_export.hpp"
#include "formats/gif/gif_frame.hpp"
#include "formats/tests/gif_read.hpp"

namespace zek {
namespace {

using testgif::readGif;
using testgif::Rgb;

// A 3 × 2 document with frames f1, f2, f3 (5, 125 and 100 ms); frame k shows index k at
// pixel k and index 1 at pixel 0.
Document threeFrames() {
  Document doc = newDocument(3, 2);
  doc.palette.colors = {0, parseHexColor("#ff0000"), parseHexColor("#00ff00"),
                        parseHexColor("#0000ff")};
  doc.frames = {{"f1", 5}, {"f2", 125}, {"f3", 100}};
  // The cels from newDocument belong to a frame that was just replaced, so they go before the new
  // ones are set.
  doc.cels = {};
  const std::string layer = doc.layers[0].id;
  for (int k = 1; k <= 3; ++k) {
    auto pixels = blankBuffer(3, 2);
    (*pixels)[0] = 1;
    (*pixels)[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k);
    doc.cels.set(celKey(layer, "f" + std::to_string(k)),
                 makeCel(layer, "f" + std::to_string(k), pixels));
  }
  return doc;
}

TEST(DocumentGif, WritesTheFirstTableGloballyLaterOnesLocallyAndLoopsForever) {
  const auto bytes = encodeDocumentGif(threeFrames());
  ASSERT_TRUE(bytes) << bytes.error();
  const auto gif = readGif(*bytes);
  ASSERT_TRUE(gif.ok);
  EXPECT_TRUE(gif.gif89);
  EXPECT_TRUE(gif.loopsForever);
  EXPECT_EQ(gif.width, 3);
  EXPECT_EQ(gif.height, 2);
  const std::vector<Rgb> table = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  EXPECT_EQ(gif.globalColors, table);
  ASSERT_EQ(gif.frames.size(), 3u);
  const int delays[] = {1, 13, 10};  // 5 ms is held to 10; 12.5 hundredths round up
  for (std::size_t k = 0; k < 3; ++k) {
    const auto& frame = gif.frames[k];
    // The first frame relies on the global table, and later frames carry a local one even though
    // the colours are the same.
    EXPECT_EQ(frame.localColors.has_value(), k > 0) << k;
    if (k > 0) {
      EXPECT_EQ(frame.localColors, table);
    }
    // Each frame must be cleared before the next is drawn. Otherwise the transparent pixels of f2
    // would let f1 show through: pixel 1 is 1 in f1 but 0 in f2, and would stay red.
    EXPECT_EQ(frame.disposal, DISPOSE_BACKGROUND);
    EXPECT_EQ(frame.transparent, 0);
    EXPECT_EQ(frame.delay, delays[k]) << k;
    std::vector<unsigned char> want(6, 0);
    want[0] = 1;
    want[k + 1] = static_cast<unsigned char>(k + 1);
    EXPECT_EQ(frame.pixels, want) << k;
  }
}

TEST(DocumentGif, ChoosesFramesInPlayOrderScalesAndOverridesDelays) {
  const Document doc = threeFrames();
  GifExportOptions options;
  // Neither the order nor the repeat counts, and the unknown id is ignored, so f1 and f3 are
  // written in document order.
  options.frameIds = std::vector<EntityId>{"f3", "f1", "f3", "missing"};
  // The fraction is dropped, so 3 × 2 becomes 6 × 4 at a scale of 2.
  options.scale = 2.7;
  options.delayMs = 40;
  const auto gif = readGif(*encodeDocumentGif(doc, options));
  ASSERT_EQ(gif.frames.size(), 2u);
  EXPECT_EQ(gif.width, 6);
  EXPECT_EQ(gif.height, 4);
  EXPECT_EQ(gif.frames[0].delay, 4);
  // f1 first: index 1 at pixels 0 and 1 of the document, each a 2 × 2 block.
  const std::vector<unsigned char> f1 = {1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0,
                                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(gif.frames[0].pixels, f1);
  EXPECT_EQ(gif.frames[1].pixels[12], 3);  // f3's index 3 at document pixel 3 (row 1, x 0)

  // With no known frame left, the export reports an error instead of giving an empty file.
  options.frameIds = std::vector<EntityId>{"missing"};
  const auto none = encodeDocumentGif(doc, options);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), "no frames to export as a GIF");
}

TEST(GifFrameRule, TranslucentUnknownAndMissingColours) {
  struct Case {
    const char* name;
    std::vector<ColorValue> colors;
    std::vector<std::uint8_t> in, want;
    std::vector<Rgb> table;
  };
  // The last two hex digits are alpha: 64 is 100, below the limit of 128, and c8 is 200, above it.
  const ColorValue red = parseHexColor("#ff0000"), ghost = parseHexColor("#00ff0064"),
                   mist = parseHexColor("#0000ffc8");
  // Tables grow to a power of two with black entries, so three colours take four places and a
  // single one takes two. A translucent colour keeps its place in the table even when its pixels
  // are turned to index 0, so the other indices need not move.
  const Case cases[] = {
      {"alpha below 128 turns transparent",
       {0, red, red, ghost},
       {1, 3, 2, 3},
       {1, 0, 2, 0},
       {{0, 0, 0}, {255, 0, 0}, {255, 0, 0}, {0, 255, 0}}},
      {"alpha 200 everywhere stays and is written opaque",
       {0, mist, mist},
       {1, 2, 0, 2},
       {1, 2, 0, 2},
       {{0, 0, 0}, {0, 0, 255}, {0, 0, 255}, {0, 0, 0}}},
      {"an index beyond the palette is transparent",
       {0, red, red},
       {1, 9, 200, 2},
       {1, 0, 0, 2},
       {{0, 0, 0}, {255, 0, 0}, {255, 0, 0}, {0, 0, 0}}},
      {"only the transparent slot: two black entries",
       {0},
       {0, 0, 1, 0},
       {0, 0, 0, 0},
       {{0, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    // The indices are checked twice, straight from the rule and after a full write and read, so
    // both paths must agree.
    EXPECT_EQ(gifFrameIndices(c.in, 2, 2, c.colors, 1), c.want) << c.name;
    GifWriter writer;
    ASSERT_TRUE(addGifFrame(writer, c.in, 2, 2, c.colors, 100, 1)) << c.name;
    const auto gif = readGif(*writer.finish());
    ASSERT_TRUE(gif.ok) << c.name;
    EXPECT_EQ(gif.globalColors, c.table) << c.name;
    EXPECT_EQ(gif.frames[0].pixels, c.want) << c.name;
  }
}

TEST(GifFrameRule, RefusesFramesBeyondTheFormatBeforeAllocating) {
  GifWriter writer;
  const std::vector<std::uint8_t> wide(20000, 1);
  // The scale of 4 takes the width from 20000 to 80000, past the 65535 that the 16-bit size fields
  // of a GIF can hold.
  const auto added = addGifFrame(writer, wide, 20000, 1, {0, 0xFF0000FF}, 100, 4);
  ASSERT_FALSE(added);
  EXPECT_EQ(added.error(), "a GIF frame of 80000x4 cannot be written (1 to 65535 pixels a side)");
  // The refused frame was not added, so the writer has nothing to finish.
  EXPECT_FALSE(writer.finish());
}

// Frames of 100 ms; a ramp over slots 1 and 2 that steps every 50 ms.
Document cyclingDoc(int frames, int stepMs) {
  Document doc = threeFrames();
  // Cutting the list keeps f1 and f2 with their ids, so their cels still match.
  doc.frames.resize(static_cast<std::size_t>(frames));
  for (auto& frame : doc.frames) frame.durationMs = 100;
  doc.ramps.push_back({"ramp-1", "ramp-1", {1, 2}, RampCycle{stepMs, "forward", true}});
  return doc;
}

TEST(DocumentGif, BakesColourCyclesIntoFramesWithTheirOwnTables) {
  GifExportOptions options;
  options.bakeCycles = true;
  options.delayMs = 500;  // ignored while baking
  const auto gif = readGif(*encodeDocumentGif(cyclingDoc(2, 50), options));
  // Loop 200 ms, cycle 100 ms: events every 50 ms, frame f1 twice then f2 twice.
  ASSERT_EQ(gif.frames.size(), 4u);
  // Baking changes the tables and leaves the indices alone: one step swaps the colours of slots 1
  // and 2, and a second step brings them back.
  const std::vector<Rgb> still = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  const std::vector<Rgb> moved = {{0, 0, 0}, {0, 255, 0}, {255, 0, 0}, {0, 0, 255}};
  EXPECT_EQ(gif.globalColors, still);
  EXPECT_EQ(gif.frames[1].localColors, moved);
  EXPECT_EQ(gif.frames[2].localColors, still);
  for (const auto& frame : gif.frames) EXPECT_EQ(frame.delay, 5);
  EXPECT_EQ(gif.frames[1].pixels, gif.frames[0].pixels);
  EXPECT_NE(gif.frames[2].pixels, gif.frames[0].pixels);

  // A plan past the event cap falls back to the plain frames with their durations.
  Document capped = cyclingDoc(2, 50);
  // With f1 lasting 99999 ms, steps of 20 ms make about 5000 events in one pass over the frames.
  capped.ramps[0].cycle->stepMs = 20;
  capped.frames[0].durationMs = 99999;
  // Cleared so that the fallback shows the frames' own durations; 99999 ms rounds to 10000
  // hundredths.
  options.delayMs.reset();
  const auto plain = readGif(*encodeDocumentGif(capped, options));
  ASSERT_EQ(plain.frames.size(), 2u);
  EXPECT_EQ(plain.frames[0].delay, 10000);
}

}  // namespace
}  // namespace zek
