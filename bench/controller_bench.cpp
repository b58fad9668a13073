// The editor controller: a long pen stroke, one display frame of an open stroke on a large
// document, and the document view rebuilt after a one-pixel change against a rebuild from
// nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench_documents.hpp"
#include "controller/editor_controller.hpp"
#include "controller/testing/fake_seams.hpp"
#include "controller/view/build_document_view.hpp"
#include "core/color/color_value.hpp"
#include "core/util/json.hpp"
#include "ops/apply_op.hpp"

namespace zek {
namespace {

// A controller whose pen has a round brush of size 8, attached to the given tab.
struct PenBench {
  testing::FakeScheduler scheduler;
  MemoryKeyValueStore store;
  std::unique_ptr<EditorController> controller;

  PenBench(DocumentEditor& tab, const std::optional<CapturedDocView>& view) {
    ToolBrushes brushes;
    brushes.pen.size = 8;
    ToolOptionsStore(&store).saveToolBrushes(brushes);
    controller = std::make_unique<EditorController>(ControllerSetup{},
                                                    ControllerServices{scheduler, &store});
    controller->attachEditor(tab, view);
  }
};

// 500 samples of a wavy line across a 200 x 200 canvas, round brush of size 8, four-fold
// symmetry; one undo between strokes keeps the canvas the same for every run.
void BM_StrokeDrag(benchmark::State& state) {
  DocumentEditor tab(newDocument(200, 200));
  tab.doc().symmetry = Symmetry{200, 200, {"x", "y"}};
  PenBench bench(tab, std::nullopt);
  EditorController& controller = *bench.controller;
  controller.tools().setCurrentColor("#336699");
  std::vector<PixelPoint> samples;
  for (int i = 0; i < 500; ++i)
    samples.push_back({10 + i * 180 / 500, 100 + static_cast<int>(60 * std::sin(i * 0.05))});
  for (auto _ : state) {
    controller.strokes().start();
    for (const auto& p : samples) controller.strokes().setPixel(p.x, p.y);
    bench.scheduler.runFrame();
    controller.endStroke();
    state.PauseTiming();
    controller.undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StrokeDrag)->Unit(benchmark::kMillisecond);

// One display frame of an open stroke: an 8-pixel round dab on a 1024 x 1024 document of 16
// layers, and the refresh of the composite that follows it. The colour alternates so that
// every dab changes its pixels.
void BM_StrokeRefresh(benchmark::State& state) {
  DocumentEditor tab(bench::patternedLayersDocument(1024, 16));
  PenBench bench(tab, CapturedDocView{tab.doc().layers[8].id, tab.doc().frames[0].id});
  EditorController& controller = *bench.controller;
  const std::string colors[] = {formatHexColor(tab.doc().palette.colors[3]),
                                formatHexColor(tab.doc().palette.colors[7])};
  controller.strokes().start();
  int k = 0;
  for (auto _ : state) {
    controller.tools().setCurrentColor(colors[k++ & 1]);
    controller.strokes().setPixel(500, 400);
    bench.scheduler.runFrame();
    benchmark::DoNotOptimize(controller.compositePixels());
  }
  controller.endStroke();
}
BENCHMARK(BM_StrokeRefresh)->Unit(benchmark::kMillisecond);

// A contiguous fill through the controller on the 1024 × 1024 layer of BM_FloodSelect: the op
// built from the tool state, the flood, the recorded step and the view rebuilt; then undo and
// its rebuild.
void BM_FloodFillAction(benchmark::State& state) {
  DocumentEditor tab(newDocument(1024, 1024));
  Document& doc = tab.doc();
  doc.palette.colors = {0, 0x202020ff, 0x3366ccff};
  *getCel(doc, doc.layers[0].id, doc.frames[0].id)->pixels = bench::wallGrid(1024);
  PenBench bench(tab, std::nullopt);
  EditorController& controller = *bench.controller;
  controller.setCurrentTool("fill");
  controller.tools().setCurrentColor("#3366cc");
  for (auto _ : state) {
    controller.canvasActions().fill(0, 0);
    controller.undo();
    benchmark::DoNotOptimize(controller.compositePixels());
  }
}
BENCHMARK(BM_FloodFillAction)->Unit(benchmark::kMillisecond);

// The floor of BM_FloodFillAction: the least a fill and its undo touch on that layer, every
// pixel read and the reached ones written with the new index, then back.
void BM_TouchFillBytes(benchmark::State& state) {
  Bytes px = bench::wallGrid(1024);
  for (auto _ : state) {
    for (auto& v : px) v = v == 0 ? 2 : v;
    for (auto& v : px) v = v == 2 ? 0 : v;
    benchmark::DoNotOptimize(px.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TouchFillBytes)->Unit(benchmark::kMillisecond);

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

// A 64-pixel stroke of a one-pixel pen on one layer, the same on a 200 x 200 and a 4096 x 4096
// canvas: press, the moves with a display frame every 8 of them, release (the commit and the
// view after it). An untimed undo between strokes keeps the canvas the same for every run.
struct SmallStroke {
  DocumentEditor tab;
  testing::FakeScheduler scheduler;
  MemoryKeyValueStore store;
  std::unique_ptr<EditorController> controller;

  explicit SmallStroke(int side) : tab(newDocument(side, side)) {
    ToolBrushes brushes;
    brushes.pen.size = 1;
    ToolOptionsStore(&store).saveToolBrushes(brushes);
    controller = std::make_unique<EditorController>(ControllerSetup{},
                                                    ControllerServices{scheduler, &store});
    controller->attachEditor(tab, std::nullopt);
    controller->tools().setCurrentColor("#336699");
    // The first stroke adds its colour to the palette, which redraws everything; the timed
    // strokes find it there.
    stroke();
    controller->undo();
  }

  void stroke() {
    controller->strokes().start();
    for (int i = 0; i < 64; ++i) {
      controller->strokes().setPixel(60 + i, 70 + i / 4);
      if (i % 8 == 7) scheduler.runFrame();
    }
    controller->endStroke();
  }
};

void BM_SmallStroke(benchmark::State& state) {
  SmallStroke bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bench.stroke();
    benchmark::DoNotOptimize(bench.controller->compositePixels());
    state.PauseTiming();
    bench.controller->undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SmallStroke)->Arg(200)->Arg(4096)->Unit(benchmark::kMicrosecond);

// The undo of that stroke and the view after it; the redo between undos is not timed.
void BM_UndoSmallStroke(benchmark::State& state) {
  SmallStroke bench(static_cast<int>(state.range(0)));
  bench.stroke();
  for (auto _ : state) {
    bench.controller->undo();
    benchmark::DoNotOptimize(bench.controller->compositePixels());
    state.PauseTiming();
    bench.controller->redo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoSmallStroke)->Arg(200)->Arg(4096)->Unit(benchmark::kMicrosecond);

// The same 64 pixels as an agent's drawPixels op: applyOp and the view rebuilt after it. An
// untimed undo between ops keeps the canvas the same.
void BM_SmallStrokeOp(benchmark::State& state) {
  SmallStroke bench(static_cast<int>(state.range(0)));
  Json pixels = Json::array();
  for (int i = 0; i < 64; ++i)
    pixels.push_back({{"x", 60 + i}, {"y", 70 + i / 4}, {"color", "#336699"}});
  const Op op{{"op", "drawPixels"}, {"layerId", bench.tab.doc().layers[0].id}, {"pixels", pixels}};
  for (auto _ : state) {
    if (!opOk(applyOp(bench.tab, op))) {
      state.SkipWithError("the op failed");
      break;
    }
    bench.controller->afterChange();
    benchmark::DoNotOptimize(bench.controller->compositePixels());
    state.PauseTiming();
    bench.controller->undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SmallStrokeOp)->Arg(200)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zek
