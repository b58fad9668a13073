/*
 * Checks the way from recorded snapshots to a finished timelapse. A plan lists which snapshot each
 * output frame shows; the GIF and MP4 encoders take the snapshots with that plan, a frame rate and
 * a scale, and bring earlier canvas sizes to the last one. The pixel helpers they need and the
 * texts about span and size are tested on their own with small hand-computed values. Encoded files
 * are then read back, the GIF by the tests' reader and the MP4 by a walk over its boxes and by
 * libavformat's demuxer working from memory.
 */
#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstring>

#include "formats/tests/gif_read.hpp"
#include "formats/timelapse/timelapse_export.hpp"
#include "formats/timelapse/timelapse_mp4.hpp"
#include "formats/timelapse/timelapse_stats.hpp"

namespace zek {
namespace {

// Colours are written 0xRRGGBBAA, and indices go row by row, w × h of them.
TimelapseSnapshot filled(int w, int h, std::vector<ColorValue> palette, Bytes indices,
                         std::int64_t t = 0) {
  return snapshotOf(indices, w, h, std::move(palette), t);
}

TEST(TimelapsePlan, SpreadsHoldsAndKeepsEverySnapshotWhenThereAreFew) {
  // 15 s at 24 frames a second would be 360 frames, more than there are snapshots. Each is
  // therefore shown once, and the last is repeated 23 times to stay for a full second: 100 + 23 =
  // 123.
  const auto few = planTimelapseFrames(100, 15, 24);
  ASSERT_EQ(few.size(), 123u);
  EXPECT_EQ(few[99], 99);
  EXPECT_EQ(few[122], 99);

  // With more snapshots than the 360 wanted frames, these are spread evenly from the first to the
  // last, and the same 23 repeats follow: 383 in all, 24 of them showing snapshot 999.
  const auto many = planTimelapseFrames(1000, 15, 24);
  ASSERT_EQ(many.size(), 383u);
  EXPECT_EQ(many[0], 0);
  EXPECT_EQ(many[1], 3);      // round(999 / 359) = round(2.78)
  EXPECT_EQ(many[180], 501);  // round(180 · 999 / 359) = round(500.89)
  EXPECT_EQ(many[359], 999);
  EXPECT_EQ(std::count(many.begin(), many.end(), 999), 24);

  // With no length given, the single snapshot and its 23 repeats make 24 frames. In the next case
  // 0.01 s at 2 frames a second is 0.02 of a frame, which still counts as one, and that one is the
  // last snapshot.
  EXPECT_EQ(planTimelapseFrames(1, std::nullopt, 24), std::vector<int>(24, 0));
  EXPECT_EQ(planTimelapseFrames(5, 0.01, 2), (std::vector<int>{4, 4}));  // one wanted, held once
  EXPECT_TRUE(planTimelapseFrames(0, 30, 24).empty());
}

TEST(TimelapseFrames, EarlierCanvasSizesArePaddedOrCutAndColoursComeFromTheirOwnPalette) {
  const auto small = filled(2, 2, {0, 0xFF000080}, {1, 0, 0, 1});
  // The picture stays at the top left: a height of 1 cuts the second row off, a width of 3 adds
  // index 0 at the right.
  EXPECT_EQ(snapshotIndicesAt(small, 3, 1), (Bytes{1, 0, 0}));
  EXPECT_EQ(snapshotIndicesAt(small, 3, 3), (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 0}));
  const auto beyond = filled(2, 1, {0, 0x00FF00FF}, {1, 7});
  // The output is 4 × 2 pixels of four bytes. Index 7 lies outside the two-colour palette and
  // comes out as transparent black instead of reading past its end.
  EXPECT_EQ(snapshotRgba(beyond, 2, 1, 2),
            (Bytes{0, 255, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0,
                   0, 255, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(timelapseAutoScale(32, 32), 16);
  EXPECT_EQ(timelapseAutoScale(100, 60), 12);
  EXPECT_EQ(timelapseAutoScale(1000, 800), 1);
  // The last factors are the lengths of the run lists, two numbers a run: 1, 0, 0, 1 makes three
  // runs and so 6 numbers, while 1, 7 makes two runs and so 4.
  EXPECT_EQ(estimateTimelapseBytes({small, beyond}), (40 + 22 + 6 * 6) + (40 + 22 + 6 * 4));
}

TEST(TimelapseStats, SpanAndSizeTexts) {
  using Unit = TimelapseSpan::Unit;
  // The cases sit near the changes of unit: 30 s already rounds up to a minute, 47 h 59 min is
  // still told in hours, and 50 h becomes 2 days and 2 hours.
  struct SpanCase {
    double ms;
    Unit unit;
    int first, second;
  } spans[] = {{29000, Unit::UnderMinute, 0, 0},
               {30000, Unit::Minutes, 1, 0},
               {90 * 60000.0, Unit::Hours, 1, 30},
               {50 * 3600000.0, Unit::Days, 2, 2},
               {47 * 3600000.0 + 59 * 60000.0, Unit::Hours, 47, 59}};
  for (const auto& c : spans) {
    const auto span = timelapseSpan(c.ms);
    EXPECT_EQ(span.unit, c.unit) << c.ms;
    EXPECT_EQ(span.first, c.first) << c.ms;
    EXPECT_EQ(span.second, c.second) << c.ms;
  }
  EXPECT_EQ(timelapseSizeText(512000), "500 KB");
  // 300 bytes are less than a third of a KB, yet the text doesn't fall to 0. One byte short of a
  // MiB, in the next line, still counts in KB and rounds up to 1024.
  EXPECT_EQ(timelapseSizeText(300), "1 KB");
  EXPECT_EQ(timelapseSizeText(1048575), "1024 KB");
  EXPECT_EQ(timelapseSizeText(3407872), "3.3 MB");  // 3.25 MiB rounds half up
}

TEST(TimelapseGif, EveryFrameAtTheLastSizeWithItsOwnPaletteAndTransparency) {
  const auto early = filled(1, 1, {0, 0xFF0000FF}, {1});
  const auto late = filled(2, 2, {0, 0x0000FFFF, 0x00FF0010}, {1, 2, 0, 1});
  // Snapshot 0 is shown once and snapshot 1 twice. At scale 2 the last canvas of 2 × 2 gives 4 × 4
  // frames, and the 1 × 1 snapshot fills their top left quarter.
  const auto bytes = encodeTimelapseGif({early, late}, {0, 1, 1}, 24, 2);
  ASSERT_TRUE(bytes) << bytes.error();
  const auto gif = testgif::readGif(*bytes);
  ASSERT_EQ(gif.frames.size(), 3u);
  EXPECT_EQ(gif.width, 4);
  // GIF delays count hundredths of a second, so 1000 / 24 = 41.7 ms becomes 4.
  EXPECT_EQ(gif.frames[0].delay, 4);  // 42 ms
  EXPECT_EQ(gif.frames[0].pixels,
            (std::vector<unsigned char>{1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ((*gif.globalColors)[1], (testgif::Rgb{255, 0, 0}));
  // The global table holds the first frame's palette, so the second snapshot, whose index 1 is
  // blue and not red, has to bring a local one.
  EXPECT_EQ((*gif.frames[1].localColors)[1], (testgif::Rgb{0, 0, 255}));
  EXPECT_EQ(gif.frames[1].pixels[2], 0);  // alpha 16: transparent
  EXPECT_FALSE(encodeTimelapseGif({}, {}, 24));
}

TEST(TimelapseMp4Frames, BackgroundsEvenSizesAndCompositing) {
  // 3 × 1 at scale 1: coded 4 × 2; the extra column and row repeat the last background pixel.
  const auto glass = filled(3, 1, {0, 0x00000080, 0xFF0000FF}, {1, 2, 0});
  const Bytes white = composeTimelapseFrame(glass, 3, 1, 1, "white", 4, 2);
  const std::uint8_t half = 127;  // (0 · 128 + 255 · 127) / 255
  EXPECT_EQ(white, (Bytes{half, half, half, 255, 0,   0,   255, 255, 255, 255, 255, 255,
                          255,  255,  255,  255, 255, 255, 255, 255, 255, 255, 255, 255}));
  // Checker squares are 4 snapshot pixels: 8 output pixels at scale 2.
  const auto empty = filled(9, 1, {0}, Bytes(9, 0));
  const Bytes checker = composeTimelapseFrame(empty, 9, 1, 2, "checker", 18, 2);
  // Three bytes a pixel, no alpha. Pixel 7 ends the first light square, 8 starts the dark one and
  // 16 the next light one.
  EXPECT_EQ(checker[7 * 3], 255);
  EXPECT_EQ(checker[8 * 3], 217);
  EXPECT_EQ(checker[16 * 3], 255);
  EXPECT_EQ(checker[17 * 3], 255);
  EXPECT_EQ(composeTimelapseFrame(empty, 9, 1, 1, "black", 10, 2)[0], 0);
}

// The top-level boxes of an MP4, in file order.
std::vector<std::string> boxes(const Bytes& file) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at + 8 <= file.size();) {
    // A box starts with its size, 32 bits big-endian and counting the 8 header bytes, then its
    // four-letter type.
    const std::size_t size = static_cast<std::size_t>(file[at]) << 24 | file[at + 1] << 16 |
                             file[at + 2] << 8 | file[at + 3];
    out.emplace_back(reinterpret_cast<const char*>(file.data() + at + 4), 4);
    // Size 0 (up to the end of the file) and 1 (a 64-bit size follows) are not lengths to step by;
    // adding 0 would loop for ever.
    if (size < 8) break;
    at += size;
  }
  return out;
}

TEST(TimelapseMp4, H264IndexFirstEveryFrameWithItsDuration) {
  ASSERT_TRUE(canEncodeMp4());
  std::vector<TimelapseSnapshot> snapshots;
  for (int i = 0; i < 5; ++i) {
    Bytes indices(31 * 17, 0);
    // Each snapshot has 40 more coloured pixels than the one before, from none to 160 of 527, so
    // successive pictures differ.
    std::fill_n(indices.begin(), i * 40, 1);
    snapshots.push_back(filled(31, 17, {0, 0x3366CCFF}, indices, i));
  }
  const auto plan = planTimelapseFrames(5, std::nullopt, 24);
  const auto bytes = encodeTimelapseMp4(snapshots, plan, 24, 1, "checker");
  ASSERT_TRUE(bytes) << bytes.error();
  const auto order = boxes(*bytes);
  const auto moov = std::find(order.begin(), order.end(), "moov"),
             mdat = std::find(order.begin(), order.end(), "mdat");
  ASSERT_NE(moov, order.end());
  ASSERT_NE(mdat, order.end());
  // With the index ahead of the media data a player can start before it has the whole file.
  EXPECT_LT(moov, mdat);

  // Read it back with the demuxer: the stream, its coded size, and every packet's duration.
  struct Source {
    const Bytes* bytes;
    std::size_t at = 0;
  } source{&*bytes};
  // The buffer has to come from av_malloc, since libavformat may free it and put another in its
  // place.
  auto* buffer = static_cast<unsigned char*>(av_malloc(4096));
  AVIOContext* io = avio_alloc_context(
      buffer, 4096, 0, &source,
      [](void* opaque, std::uint8_t* out, int size) {
        auto* s = static_cast<Source*>(opaque);
        const auto n = static_cast<int>(
            std::min<std::size_t>(static_cast<std::size_t>(size), s->bytes->size() - s->at));
        // The end is reported as an error code; a read callback must not return 0 for it.
        if (n == 0) return AVERROR_EOF;
        std::memcpy(out, s->bytes->data() + s->at, static_cast<std::size_t>(n));
        s->at += static_cast<std::size_t>(n);
        return n;
      },
      nullptr,
      [](void* opaque, std::int64_t offset, int whence) -> std::int64_t {
        auto* s = static_cast<Source*>(opaque);
        // AVSEEK_SIZE asks for the length and must leave the position alone. The mask with 3 below
        // drops other flags, such as AVSEEK_FORCE, from whence.
        if (whence & AVSEEK_SIZE) return static_cast<std::int64_t>(s->bytes->size());
        s->at = static_cast<std::size_t>(
            (whence & 3) == SEEK_CUR   ? static_cast<std::int64_t>(s->at) + offset
            : (whence & 3) == SEEK_END ? static_cast<std::int64_t>(s->bytes->size()) + offset
                                       : offset);
        return static_cast<std::int64_t>(s->at);
      });
  AVFormatContext* format = avformat_alloc_context();
  // The context needs its reader before it is opened, as no file name is given.
  format->pb = io;
  ASSERT_EQ(avformat_open_input(&format, nullptr, nullptr, nullptr), 0);
  ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
  const AVStream* stream = format->streams[0];
  EXPECT_EQ(stream->codecpar->codec_id, AV_CODEC_ID_H264);
  // 31 × 17 is rounded up to even sides.
  EXPECT_EQ(stream->codecpar->width, 32);
  EXPECT_EQ(stream->codecpar->height, 18);
  AVPacket* packet = av_packet_alloc();
  int packets = 0;
  std::int64_t total = 0;
  while (av_read_frame(format, packet) >= 0) {
    ++packets;
    EXPECT_GT(packet->duration, 0);
    total += packet->duration;
    av_packet_unref(packet);
  }
  EXPECT_EQ(packets, static_cast<int>(plan.size()));
  // Turned from the stream's time base into 24ths of a second, the durations must add up to one
  // for each planned frame: 5 + 23 = 28.
  EXPECT_EQ(av_rescale_q(total, stream->time_base, AVRational{1, 24}),
            static_cast<std::int64_t>(plan.size()));
  av_packet_free(&packet);
  avformat_close_input(&format);
  // Closing the input doesn't free a reader supplied by the caller. The buffer is freed through
  // io, which may hold a different one by now, and before io itself goes.
  av_freep(&io->buffer);
  avio_context_free(&io);
}

}  // namespace
}  // namespace zek
