// The editor controller: a long pen stroke, and the document view rebuilt after a one-pixel
// change against a rebuild from nothing.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_documents.hpp"
#include "controller/editor_controller.hpp"
#include "controller/testing/fake_seams.hpp"
#include "controller/view/build_document_view.hpp"

namespace zek {
namespace {

// 500 samples of a wavy line across a 200 x 200 canvas, round brush of size 8, four-fold
// symmetry; one undo between strokes keeps the canvas the same for every run.
void BM_StrokeDrag(benchmark::State& state) {
  testing::FakeScheduler scheduler;
  MemoryKeyValueStore store;
  ToolBrushes brushes;
  brushes.pen.size = 8;
  ToolOptionsStore(&store).saveToolBrushes(brushes);
  EditorController controller({.width = 200, .height = 200}, {scheduler, &store});
  DocumentEditor tab(newDocument(200, 200));
  tab.doc().symmetry = Symmetry{200, 200, {"x", "y"}};
  controller.attachEditor(tab, std::nullopt);
  controller.setCurrentColor("#336699");
  std::vector<PixelPoint> samples;
  for (int i = 0; i < 500; ++i)
    samples.push_back({10 + i * 180 / 500, 100 + static_cast<int>(60 * std::sin(i * 0.05))});
  for (auto _ : state) {
    controller.startStroke();
    for (const auto& p : samples) controller.setPixel(p.x, p.y);
    scheduler.runFrame();
    controller.endStroke();
    state.PauseTiming();
    controller.undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StrokeDrag)->Unit(benchmark::kMillisecond);

// The rebuild at the end of a one-pixel stroke, told which image the stroke painted. Arg 0:
// the pixel changes in the active frame, whose composite is drawn again; arg 1: in another
// frame, whose composite waits until it is asked for.
void onePixelRebuild(benchmark::State& state, bool told) {
  DocumentEditor editor(bench::linkedLayersDocument());
  const Document& doc = editor.doc();
  const EntityId active = doc.frames[0].id;
  const Cel& cel = *doc.cels.get(celKey(doc.layers[5].id, doc.frames[state.range(0) ? 6 : 0].id));
  const IdSet touched{cel.imageId};
  ViewCache cache = emptyViewCache();
  buildDocumentView(editor, active, cache);
  std::uint8_t value = 0;
  for (auto _ : state) {
    (*cel.pixels)[4321] = value = value == 1 ? 0 : 1;
    benchmark::DoNotOptimize(buildDocumentView(editor, active, cache, told ? &touched : nullptr));
  }
}

void BM_BuildDocumentView(benchmark::State& state) {
  onePixelRebuild(state, true);
}
BENCHMARK(BM_BuildDocumentView)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same rebuild comparing every picture with its cel (after an edit from elsewhere).
void BM_BuildDocumentViewChecked(benchmark::State& state) {
  onePixelRebuild(state, false);
}
BENCHMARK(BM_BuildDocumentViewChecked)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same document built from an empty cache every time.
void BM_BuildDocumentViewFull(benchmark::State& state) {
  DocumentEditor editor(bench::linkedLayersDocument());
  const EntityId active = editor.doc().frames[0].id;
  for (auto _ : state) {
    ViewCache cache = emptyViewCache();
    benchmark::DoNotOptimize(buildDocumentView(editor, active, cache));
  }
}
BENCHMARK(BM_BuildDocumentViewFull)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zek
