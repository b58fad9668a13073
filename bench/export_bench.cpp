// The animated GIF export (64 frames of 200 × 200 at scale 2) and the time-lapse MP4 (300
// snapshots of 200 × 200 at scale 4). With ZEK_GIF_BENCH_DIR or ZEK_TIMELAPSE_BENCH_DIR set, the
// same frames are also written there as PNGs for bench/gif_peer.sh and bench/timelapse_peer.sh.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/composite/flatten.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "formats/gif/gif_export.hpp"
#include "formats/image/image_codec.hpp"
#include "formats/timelapse/timelapse_export.hpp"
#include "formats/timelapse/timelapse_mp4.hpp"

namespace zek {
namespace {

constexpr int kSide = 200;

// Bands of 15 colours that drift a little from frame to frame, with a transparent hole.
Bytes pattern(int k) {
  Bytes pixels(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const int dx = x - 100, dy = y - 100;
      pixels[static_cast<std::size_t>(y * kSide + x)] =
          dx * dx + dy * dy < 400
              ? 0
              : static_cast<std::uint8_t>(1 + ((x + 2 * y + k * 3) / 9 + (x * y / 97)) % 15);
    }
  return pixels;
}

std::vector<ColorValue> palette() {
  std::vector<ColorValue> colors{0};
  for (int i = 1; i < 16; ++i)
    colors.push_back(static_cast<ColorValue>((i * 16) << 24 | (255 - i * 12) << 16 |
                                             (i * 37 % 256) << 8 | 0xFF));
  return colors;
}

Document gifDoc() {
  Document doc = newDocument(kSide, kSide);
  doc.palette.colors = palette();
  doc.frames.clear();
  doc.cels = {};
  const std::string layer = doc.layers[0].id;
  for (int k = 0; k < 64; ++k) {
    const std::string frame = "frame-" + std::to_string(k);
    doc.frames.push_back({frame, 100});
    doc.cels.set(celKey(layer, frame), makeCel(layer, frame, std::make_shared<Bytes>(pattern(k))));
  }
  return doc;
}

void writePng(const std::string& path, const Bytes& rgba, int w, int h) {
  const auto png = encodePng(rgba, w, h);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
}

Bytes scaled(const Bytes& rgba, int w, int h, int scale) {
  Bytes out(static_cast<std::size_t>(w * scale * h * scale * 4));
  for (int y = 0; y < h * scale; ++y)
    for (int x = 0; x < w * scale; ++x)
      for (int c = 0; c < 4; ++c)
        out[static_cast<std::size_t>((y * w * scale + x) * 4 + c)] =
            rgba[static_cast<std::size_t>(((y / scale) * w + x / scale) * 4 + c)];
  return out;
}

void BM_EncodeGif(benchmark::State& state) {
  const Document doc = gifDoc();
  if (const char* dir = std::getenv("ZEK_GIF_BENCH_DIR")) {
    char name[32];
    for (std::size_t k = 0; k < doc.frames.size(); ++k) {
      std::snprintf(name, sizeof name, "/frame%03zu.png", k);
      writePng(dir + std::string(name),
               scaled(flattenFrame(doc, doc.frames[k].id), kSide, kSide, 2), 2 * kSide, 2 * kSide);
    }
  }
  GifExportOptions options;
  options.scale = 2;
  for (auto _ : state) {
    auto bytes = encodeDocumentGif(doc, options);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_EncodeGif)->Unit(benchmark::kMillisecond);

// A drawing that grows pixel row by pixel row over 300 snapshots.
std::vector<TimelapseSnapshot> timelapseSnapshots() {
  std::vector<TimelapseSnapshot> snapshots;
  const Bytes full = pattern(0);
  for (int i = 0; i < 300; ++i) {
    Bytes indices(full.size(), 0);
    const std::size_t drawn = full.size() * static_cast<std::size_t>(i + 1) / 300;
    std::copy_n(full.begin(), drawn, indices.begin());
    snapshots.push_back(snapshotOf(indices, kSide, kSide, palette(), i * 1000));
  }
  return snapshots;
}

void BM_EncodeTimelapseMp4(benchmark::State& state) {
  const auto snapshots = timelapseSnapshots();
  const auto plan = planTimelapseFrames(300, std::nullopt, 24);
  if (const char* dir = std::getenv("ZEK_TIMELAPSE_BENCH_DIR")) {
    char name[32];
    for (std::size_t u = 0; u < plan.size(); ++u) {
      const Bytes rgb = composeTimelapseFrame(snapshots[static_cast<std::size_t>(plan[u])], kSide,
                                              kSide, 4, "white", 4 * kSide, 4 * kSide);
      Bytes rgba;
      for (std::size_t p = 0; p < rgb.size(); p += 3)
        rgba.insert(rgba.end(), {rgb[p], rgb[p + 1], rgb[p + 2], 255});
      std::snprintf(name, sizeof name, "/frame%03zu.png", u);
      writePng(dir + std::string(name), rgba, 4 * kSide, 4 * kSide);
    }
  }
  for (auto _ : state) {
    auto bytes = encodeTimelapseMp4(snapshots, plan, 24, 4, "white");
    if (!bytes) state.SkipWithError(bytes.error().c_str());
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_EncodeTimelapseMp4)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace zek
