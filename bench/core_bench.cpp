#include <benchmark/benchmark.h>

#include "bench_documents.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/util/ids.hpp"

namespace zek {
namespace {

// Nearest match of a colour in a full 256-entry palette.
void BM_NearestColorIndex(benchmark::State& state) {
  Palette palette = emptyPalette();
  for (int i = 1; i < kMaxPaletteColors; ++i)
    palette.colors.push_back(packColor(i * 37, i * 91, i * 13, 255 - (i % 3) * 40));
  ColorValue probe = 0x12345678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(nearestColorIndex(palette, probe));
    probe = (probe * 1664525u + 1013904223u) | 0xFFu;
  }
}
BENCHMARK(BM_NearestColorIndex);

// The shared 32-layer, 16-frame document with linked cels.
void BM_CloneDocument(benchmark::State& state) {
  const Document doc = bench::linkedLayersDocument();
  for (auto _ : state) {
    Document copy = cloneDocument(doc);
    benchmark::DoNotOptimize(copy.cels.size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(doc.cels.size()));
}
BENCHMARK(BM_CloneDocument)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zek
