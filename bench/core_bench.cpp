#include <benchmark/benchmark.h>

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

// A 200 x 200 document with 32 layers x 16 frames, every fourth cel linked to its neighbour.
void BM_CloneDocument(benchmark::State& state) {
  SeededIdSource ids(7);
  ScopedIdSource scope(ids);
  Document doc = newDocument(200, 200);
  doc.cels.clear();
  doc.layers.clear();
  doc.frames.clear();
  for (int l = 0; l < 32; ++l) {
    Layer layer;
    layer.id = newId("layer");
    layer.name = "Layer " + std::to_string(l + 1);
    doc.layers.push_back(layer);
  }
  for (int f = 0; f < 16; ++f) doc.frames.push_back({newId("frame"), 100});
  for (const Layer& layer : doc.layers)
    for (std::size_t f = 0; f < doc.frames.size(); ++f) {
      const auto& frame = doc.frames[f];
      if (f % 4 == 1) {
        const Cel& prev = *getCel(doc, layer.id, doc.frames[f - 1].id);
        doc.cels.set(celKey(layer.id, frame.id),
                     Cel{layer.id, frame.id, prev.imageId, prev.pixels});
      } else {
        ensureCel(doc, layer.id, frame.id);
      }
    }
  for (auto _ : state) {
    Document copy = cloneDocument(doc);
    benchmark::DoNotOptimize(copy.cels.size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(doc.cels.size()));
}
BENCHMARK(BM_CloneDocument)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zek
