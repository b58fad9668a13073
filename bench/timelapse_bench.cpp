// The time-lapse recorder's cost per recorded edit, on a painted picture of each side beside
// each other (the goal: /4096 at most 2 × /200): BM_TimelapseRecordEdit/<side> applies a
// 4-pixel edit and waits until the recorder has kept its snapshot. `keptKiB` is what the
// process holds more per edit afterwards (the snapshots kept in memory).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_documents.hpp"
#include "core/history/cel_commands.hpp"
#include "formats/timelapse/timelapse_recorder.hpp"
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
  std::uint8_t value = 1;
  const auto edit = [&] {
    value = static_cast<std::uint8_t>(value % 15 + 1);
    const auto at = static_cast<std::uint32_t>(side / 2 * side + side / 2);
    const Bytes& px = *editor->doc().cels.get(celKey(layer, frame))->pixels;
    std::vector<std::uint32_t> where = {at, at + 1, at + static_cast<std::uint32_t>(side),
                                        at + static_cast<std::uint32_t>(side) + 1};
    std::vector<std::uint8_t> before, after(4, value);
    for (const auto p : where) before.push_back(px[p]);
    editor->apply(
        pixelDeltaCommand(layer, frame, std::move(where), std::move(before), std::move(after)));
    recorder.drain();
  };
  edit();  // the first snapshot is whole
  const double resident = statusMiB("VmRSS");
  for (auto _ : state) edit();
  state.counters["keptKiB"] =
      (statusMiB("VmRSS") - resident) * 1024 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TimelapseRecordEdit)
    ->Arg(200)
    ->Arg(4096)
    ->Iterations(10)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zek::bench
