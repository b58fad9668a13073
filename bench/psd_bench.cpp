// Importing a 1024 × 1024 Photoshop document of 16 layers (written by our own export): the
// reader, the canvas buffers, the palette and the index conversion. bench/psd_peer.sh times
// psd-tools reading and compositing the same file; with ZEK_PSD_BENCH_FILE set this program
// writes the file there.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/util/ids.hpp"
#include "formats/psd/psd_export.hpp"
#include "formats/psd/psd_import.hpp"

namespace zek {
namespace {

constexpr int kSide = 1024;
constexpr int kLayers = 16;

// Each layer: pixel-art blocks of 8 × 8 in a band of its own, in 12 colours of its own.
Bytes benchPsd() {
  Document doc = newDocument(kSide, kSide);
  doc.layers.clear();
  doc.cels.clear();
  for (int l = 0; l < kLayers; ++l)
    for (int c = 0; c < 12; ++c)
      doc.palette.colors.push_back(packColor(l * 15, c * 20, 255 - l * 10, 255));
  for (int l = 0; l < kLayers; ++l) {
    Layer layer;
    layer.id = newId("layer");
    layer.name = "Layer " + std::to_string(l + 1);
    doc.layers.push_back(layer);
    auto pixels = blankBuffer(kSide, kSide);
    const int top = l * kSide / kLayers / 2, bottom = top + kSide / 2;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < kSide; ++x) {
        const int block = (x / 8) * 7 + (y / 8) * 3;
        if (block % 5 == 0) continue;  // holes
        (*pixels)[static_cast<std::size_t>(y) * kSide + x] =
            static_cast<std::uint8_t>(1 + l * 12 + block % 12);
      }
    doc.cels.set(celKey(layer.id, doc.frames[0].id), makeCel(layer.id, doc.frames[0].id, pixels));
  }
  return *encodePsd(doc);
}

const Bytes& psdFile() {
  static const Bytes bytes = [] {
    Bytes b = benchPsd();
    if (const char* out = std::getenv("ZEK_PSD_BENCH_FILE"))
      std::ofstream(out, std::ios::binary)
          .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return b;
  }();
  return bytes;
}

void BM_ImportPsd(benchmark::State& state) {
  const Bytes& bytes = psdFile();
  for (auto _ : state) {
    ImportResult result = importPsd(bytes, {});
    if (!result.ok() || result.doc.layers.size() != kLayers) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ImportPsd)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zek
