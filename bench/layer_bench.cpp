// Layer and terrain work: merging a stack of layers in every frame, and rendering a terrain
// layer (against BM_FlattenFrame/1, the flatten of one image layer of the same size), and
// undoing a transaction that added many layers.
#include <benchmark/benchmark.h>

#include "core/color/color_value.hpp"
#include "core/history/document_editor.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/terrain/terrain.hpp"
#include "core/util/json.hpp"
#include "ops/apply_op.hpp"

namespace {

using namespace zek;

constexpr int kSide = 200;

Document paletteDoc() {
  Document doc;
  doc.width = doc.height = kSide;
  doc.palette.colors = {0};
  for (int i = 1; i < 16; ++i) doc.palette.colors.push_back(packColor(i * 16, 255 - i * 12, i * 5));
  return doc;
}

// 8 image layers × 16 frames, every cel its own image with a diagonal pattern and gaps.
Document stackDoc() {
  Document doc = paletteDoc();
  for (int f = 0; f < 16; ++f) doc.frames.push_back(Frame{"F" + std::to_string(f), 100});
  for (int l = 0; l < 8; ++l) {
    const std::string id = "L" + std::to_string(l);
    doc.layers.push_back(Layer{.id = id, .name = id});
    for (int f = 0; f < 16; ++f) {
      const EntityId& frame = doc.frames[static_cast<std::size_t>(f)].id;
      auto px = std::make_shared<Bytes>(kSide * kSide, 0);
      for (int p = 0; p < kSide * kSide; ++p) {
        const int v = (p * (l + 3) + f * 7 + l) % 23;
        (*px)[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(v < 15 ? v + 1 : 0);
      }
      doc.cels.set(celKey(id, frame), Cel{id, frame, id + frame, px});
    }
  }
  return doc;
}

void BM_MergeLayers(benchmark::State& state) {
  const Document base = stackDoc();
  Json op{{"op", "mergeLayers"}, {"layerIds", Json::array()}};
  for (const Layer& layer : base.layers) op["layerIds"].push_back(layer.id);
  for (auto _ : state) {
    state.PauseTiming();
    DocumentEditor editor(cloneDocument(base));
    state.ResumeTiming();
    benchmark::DoNotOptimize(applyOp(editor, op));
  }
}
BENCHMARK(BM_MergeLayers)->Unit(benchmark::kMillisecond);

// A 200 × 200 terrain layer of tile 8 (25 × 25 cells, all painted) over its base block.
void BM_RenderTerrain(benchmark::State& state) {
  Document doc = paletteDoc();
  doc.frames.push_back(Frame{"F", 100});
  doc.layers.push_back(Layer{.id = "base", .name = "Base"});
  doc.layers.push_back(Layer{.id = "ter",
                             .name = "Ground",
                             .kind = LayerKind::Terrain,
                             .terrain = TerrainSettings{8, "base", 0, 0}});
  auto base = std::make_shared<Bytes>(kSide * kSide, 0);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 16; ++x)
      (*base)[static_cast<std::size_t>(y * kSide + x)] = 1 + (x + y) % 15;
  }
  doc.cels.set(celKey("base", "F"), Cel{"base", "F", "img-base", base});
  doc.cels.set(celKey("ter", "F"), Cel{"ter", "F", "img-ter", std::make_shared<Bytes>(25 * 25, 1)});
  for (auto _ : state) benchmark::DoNotOptimize(renderTerrainLayer(doc, doc.layers[1], "F"));
}
BENCHMARK(BM_RenderTerrain);

// One transaction of N addLayer ops on a 200 × 200 document with 16 frames, then its undo and
// redo: the time per layer stays flat as N grows (each step finds its layer where it put it).
void BM_UndoAddedLayers(benchmark::State& state) {
  Document base = paletteDoc();
  base.layers.push_back(Layer{.id = "L", .name = "L"});
  for (int f = 0; f < 16; ++f) base.frames.push_back(Frame{"F" + std::to_string(f), 100});
  const std::vector<Json> ops(static_cast<std::size_t>(state.range(0)), {{"op", "addLayer"}});
  for (auto _ : state) {
    state.PauseTiming();
    DocumentEditor editor(base);
    applyOps(editor, ops);
    state.ResumeTiming();
    editor.undo();
    editor.redo();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UndoAddedLayers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
