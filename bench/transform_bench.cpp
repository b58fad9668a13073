// Transform sessions: a free-transform drag of 60 pointer samples on a 200 x 200 layer, each
// sample showing a new preview; and one preview update on a 1024 x 1024 layer beside the
// flatten of the same document (BM_TransformPreviewFlatten), the floor of an update. The
// session's first warped update makes the 8x image the later ones sample; it is left out.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_documents.hpp"
#include "controller/editor_controller.hpp"
#include "controller/testing/fake_seams.hpp"
#include "core/composite/flatten.hpp"

namespace zek {
namespace {

struct TransformBench {
  DocumentEditor tab;
  testing::FakeScheduler scheduler;
  MemoryKeyValueStore store;
  std::unique_ptr<EditorController> controller;

  explicit TransformBench(int side) : tab(bench::patternedLayersDocument(side, 1)) {
    controller = std::make_unique<EditorController>(ControllerSetup{},
                                                    ControllerServices{scheduler, &store});
    controller->attachEditor(tab, std::nullopt);
    controller->transformActions().beginTransform("freeTransform");
  }
  // The corners with the top-right one dragged by (d, d / 2).
  std::vector<Point> dragged(double d) const {
    const auto& corners =
        std::get<FreeTransformParams>(controller->transforms().session()->params).corners;
    std::vector<Point> out(corners.begin(), corners.end());
    out[1] = {out[1].x + d, out[1].y + d / 2};
    return out;
  }
};

void BM_TransformPreview(benchmark::State& state) {
  TransformBench bench(200);
  const auto corners = bench.dragged(0);
  for (auto _ : state) {
    bench.controller->transformActions().armWarpCheckpoint();
    for (int i = 1; i <= 60; ++i) {
      auto moved = corners;
      moved[1] = {corners[1].x + i * 0.7, corners[1].y + i * 0.35};
      bench.controller->transformActions().setTransformCorners(moved);
    }
    benchmark::DoNotOptimize(bench.controller->compositePixels());
  }
}
BENCHMARK(BM_TransformPreview)->Unit(benchmark::kMillisecond);

void BM_TransformPreviewUpdate(benchmark::State& state) {
  TransformBench bench(1024);
  const auto corners = bench.dragged(0);
  bench.controller->transformActions().setTransformCorners(
      bench.dragged(0.3));  // the 8x image is made once
  int i = 0;
  for (auto _ : state) {
    auto moved = corners;
    moved[1] = {corners[1].x + (++i % 50) * 0.7, corners[1].y + (i % 50) * 0.35};
    bench.controller->transformActions().setTransformCorners(moved);
    benchmark::DoNotOptimize(bench.controller->compositePixels());
  }
}
BENCHMARK(BM_TransformPreviewUpdate)->Unit(benchmark::kMillisecond);

void BM_TransformPreviewFlatten(benchmark::State& state) {
  const Document doc = bench::patternedLayersDocument(1024, 1);
  for (auto _ : state) benchmark::DoNotOptimize(flattenFrameWithOpacity(doc, doc.frames[0].id));
}
BENCHMARK(BM_TransformPreviewFlatten)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zek
