// Frames: deleting many frames of a layered document and undoing the deletions, and the plan
// of a GIF with colour cycling baked in.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/animation/color_cycling.hpp"
#include "core/color/color_value.hpp"
#include "core/history/document_editor.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "ops/apply_op.hpp"

namespace zek {
namespace {

// 64 × 64, 16 layers × 256 frames, every cel a picture of its own.
Document framesDocument() {
  Document doc = newDocument(64, 64);
  doc.palette.colors = {0, packColor(255, 0, 0), packColor(0, 255, 0), packColor(0, 0, 255)};
  doc.layers.clear();
  doc.frames.clear();
  doc.cels.clear();
  for (int l = 0; l < 16; ++l) doc.layers.push_back(Layer{.id = "l" + std::to_string(l)});
  for (int f = 0; f < 256; ++f) doc.frames.push_back({"f" + std::to_string(f), 100});
  for (const Layer& layer : doc.layers) {
    for (const Frame& frame : doc.frames) {
      Bytes& px = *ensureCel(doc, layer.id, frame.id).pixels;
      for (std::size_t i = 0; i < px.size(); i += 5) px[i] = static_cast<std::uint8_t>(1 + i % 3);
    }
  }
  return doc;
}

// 100 deleteFrame ops (every other frame of the first 200), then 100 undos. The counters give
// each part's milliseconds and the undo's cost per unit of delete.
void BM_DeleteFrames(benchmark::State& state) {
  const Document start = framesDocument();
  double deleting = 0, undoing = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    DocumentEditor editor(cloneDocument(start));
    const auto t0 = Clock::now();
    for (int f = 0; f < 200; f += 2) {
      benchmark::DoNotOptimize(
          applyOp(editor, Op{{"op", "deleteFrame"}, {"frameId", "f" + std::to_string(f)}}));
    }
    const auto t1 = Clock::now();
    while (editor.undo()) {
    }
    const auto t2 = Clock::now();
    const double d = std::chrono::duration<double>(t1 - t0).count();
    const double u = std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(d + u);
    deleting += d;
    undoing += u;
    if (editor.doc().frames.size() != 256)
      state.SkipWithError("undo did not bring the frames back");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["delete_ms"] = deleting / n * 1e3;
  state.counters["undo_ms"] = undoing / n * 1e3;
  state.counters["undo_per_delete"] = deleting > 0 ? undoing / deleting : 0;
}
BENCHMARK(BM_DeleteFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

// 24 frames of 70 ms and three cycling ramps (7 slots at 120 ms, 5 at 90 ms ping-pong, 3 at
// 200 ms reverse): a loop of 25,200 ms, 976 events before merging.
void BM_PlanCycleBake(benchmark::State& state) {
  Document doc = newDocument(16, 16);
  doc.palette.colors.assign(32, 0);
  for (int i = 1; i < 32; ++i)
    doc.palette.colors[static_cast<std::size_t>(i)] = packColor(i * 8, 255 - i * 8, i);
  doc.frames.clear();
  for (int f = 0; f < 24; ++f) doc.frames.push_back({"f" + std::to_string(f), 70});
  doc.ramps = {{"ramp-a", "a", {1, 2, 3, 4, 5, 6, 7}, RampCycle{120, "forward", true}},
               {"ramp-b", "b", {8, 9, 10, 11, 12}, RampCycle{90, "pingpong", true}},
               {"ramp-c", "c", {13, 14, 15}, RampCycle{200, "reverse", true}}};
  std::size_t frames = 0;
  for (auto _ : state) {
    auto plan = planCycleBake(doc);
    frames = plan ? plan->frames.size() : 0;
    benchmark::DoNotOptimize(plan);
  }
  state.counters["gif_frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_PlanCycleBake)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zek
