// The time-lapse recorder's cost per recorded edit, on a painted picture of each side beside
// each other (the goal: /4096 at most 2 × /200): BM_TimelapseRecordEdit/<side> applies a
// 4-pixel drawPixels op as an agent's request does (the op's step, then the revision raised
// beside its pixels) and waits until the recorder has kept its snapshot. `keptKiB` is what the
// process holds more per edit afterwards (the snapshots kept in memory); `snapshots` counts
// what the recorder kept, one for each edit and the first.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_documents.hpp"
#include "core/color/color_value.hpp"
#include "formats/timelapse/timelapse_recorder.hpp"
#include "ops/apply_op.hpp"
#include "process_memory.hpp"

namespace zek::bench {
namespace {

void BM_TimelapseRecordEdit(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  auto editor = std::make_unique<DocumentEditor>(patternedLayersDocument(side, 1));
  const EntityId layer = editor->doc().layers[0].id, frame = editor->doc().frames[0].id;
  TimelapseRecorder recorder(
      TimelapseRecorderInputs{.editor = [&] { return editor.get(); },
                              .activeFrameId = [&] { return frame; },
                              .recordSetting = [] { return true; },
                              .activeTabId = [] { return std::string("tab"); },
                              .log = [](const std::string&) {}});
  recorder.activate();
  const auto& colors = editor->doc().palette.colors;
  std::size_t next = 0;
  const auto edit = [&] {
    next = next % (colors.size() - 1) + 1;
    Json pixels = Json::array();
    for (const auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
      pixels.push_back(
          {{"x", side / 2 + dx}, {"y", side / 2 + dy}, {"color", formatHexColor(colors[next])}});
    const OpResult result =
        applyOp(*editor, Op{{"op", "drawPixels"}, {"layerId", layer}, {"pixels", pixels}});
    if (!opOk(result)) state.SkipWithError("the op failed");
    recorder.drain();
  };
  edit();  // the first snapshot is whole
  const double resident = statusMiB("VmRSS");
  for (auto _ : state) edit();
  state.counters["keptKiB"] =
      (statusMiB("VmRSS") - resident) * 1024 / static_cast<double>(state.iterations());
  // Every edit changed a shown pixel, so each one is a snapshot of its own.
  state.counters["snapshots"] = static_cast<double>(recorder.snapshots().size());
}
BENCHMARK(BM_TimelapseRecordEdit)
    ->Arg(200)
    ->Arg(4096)
    ->Iterations(10)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zek::bench
