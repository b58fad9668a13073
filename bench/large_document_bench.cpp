// Large documents through the engine as the editor meets them: a painted side × side .zek
// opened from its text up to the controller's first view (BM_OpenPaintedZek), beside the bare
// JSON parse of the same text (BM_ParsePaintedZekJson) and the reader's share alone
// (BM_ReadPaintedZek); and a full-canvas op an agent sends to a blank side × side document,
// through the router and the controller's view rebuild, with its undo. The parse, the open,
// the op and the undo report the peak memory they took above what was resident before
// ("peakMiB"), over the document's pixel bytes ("peakOverPixels").
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "agent/listener/controller_context.hpp"
#include "agent/router/agent_router.hpp"
#include "bench_documents.hpp"
#include "controller/editor_controller.hpp"
#include "controller/testing/fake_seams.hpp"
#include "core/color/color_value.hpp"
#include "core/util/json.hpp"
#include "formats/zek/document_file.hpp"
#include "process_memory.hpp"

namespace zek {
namespace {

double mib(std::uint64_t bytes) {
  return static_cast<double>(bytes) / (1 << 20);
}

const std::string& paintedText(int side) {
  static std::map<int, std::string> texts;
  auto& text = texts[side];
  if (text.empty())
    text = documentFileText(writeDocumentFile(bench::patternedLayersDocument(side, 1)));
  return text;
}

void reportPeak(benchmark::State& state, double peakMiB, std::uint64_t pixels) {
  state.counters["peakMiB"] = peakMiB;
  state.counters["peakOverPixels"] = peakMiB / mib(pixels);
}

void BM_ParsePaintedZekJson(benchmark::State& state) {
  const std::string& text = paintedText(static_cast<int>(state.range(0)));
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::PeakMemory memory;
    state.ResumeTiming();
    {
      auto json = Json::parse(text);
      benchmark::DoNotOptimize(json);
    }
    peak = std::max(peak, memory.riseMiB());
  }
  state.counters["fileMiB"] = mib(text.size());
  reportPeak(state, peak, static_cast<std::uint64_t>(state.range(0)) * state.range(0));
}
BENCHMARK(BM_ParsePaintedZekJson)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParsePaintedZekJson)->Arg(16384)->Iterations(2)->Unit(benchmark::kMillisecond);

// The reader's own share of BM_OpenPaintedZek: the text (copied, as a read of the file would
// make it) parsed and the document read, without a controller.
void BM_ReadPaintedZek(benchmark::State& state) {
  const std::string& text = paintedText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto file = parseDocumentFile(text);
    auto doc = file ? readDocumentFile(*file) : Result<Document>(file.failure());
    if (!doc) {
      state.SkipWithError(doc.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_ReadPaintedZek)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPaintedZek)->Arg(16384)->Iterations(2)->Unit(benchmark::kMillisecond);

// The text (copied, as a read of the file would make it) is parsed, the document read and a
// controller attached to it, which builds the view the window draws first (the active frame's
// composite included). The goal for the peak is 4 × the pixel bytes and the file's size
// ("peakOverGoal" at most 1).
void BM_OpenPaintedZek(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const std::string& text = paintedText(side);
  testing::FakeScheduler scheduler;
  EditorController controller({}, {scheduler});
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::PeakMemory memory;
    state.ResumeTiming();
    {
      auto file = parseDocumentFile(text);
      if (!file) {
        state.SkipWithError(file.error().c_str());
        break;
      }
      auto doc = readDocumentFile(*file);
      if (!doc) {
        state.SkipWithError(doc.error().c_str());
        break;
      }
      file = fail("read");  // the text goes before the view is built, as the window lets it go
      auto editor = std::make_unique<DocumentEditor>(std::move(doc).value());
      controller.attachEditor(*editor, std::nullopt);
      benchmark::DoNotOptimize(controller.view()->compositePixels);
      peak = std::max(peak, memory.riseMiB());
      state.PauseTiming();
      DocumentEditor blank(newDocument(8, 8));
      controller.attachEditor(blank, std::nullopt);
      editor.reset();
      state.ResumeTiming();
    }
  }
  const auto pixels = static_cast<std::uint64_t>(side) * side;
  reportPeak(state, peak, pixels);
  state.counters["peakOverGoal"] = peak / mib(4 * pixels + text.size());
}
BENCHMARK(BM_OpenPaintedZek)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPaintedZek)->Arg(16384)->Iterations(2)->Unit(benchmark::kMillisecond);

// An agent's op and undo on the active tab: the router over the controller, as the window
// mounts it.
struct AgentTab {
  testing::FakeScheduler scheduler;
  std::unique_ptr<EditorController> controller;
  std::unique_ptr<ControllerAgentContext> context;
  AgentRouter router{scheduler};
  DocumentEditor tab;

  explicit AgentTab(int side) : tab(newDocument(side, side)) {
    tab.doc().palette.colors = {0, packColor(0x10, 0x20, 0x30), packColor(0x40, 0x50, 0x60)};
    controller =
        std::make_unique<EditorController>(ControllerSetup{}, ControllerServices{scheduler});
    controller->attachEditor(tab, std::nullopt);
    context = std::make_unique<ControllerAgentContext>(*controller);
  }

  bool call(const std::string& method, Json params) {
    bool ok = false;
    router.route(*context, method, std::move(params),
                 [&](AgentOutcome outcome) { ok = static_cast<bool>(outcome); });
    scheduler.runPosted();
    return ok;
  }
};

Json fullCanvasOp(int kind, const std::string& layer, int side) {
  if (kind != 1)
    return {{"op", "drawShape"}, {"layerId", layer}, {"shape", "rect"},
            {"x0", 0},           {"y0", 0},          {"x1", side - 1},
            {"y1", side - 1},    {"filled", true},   {"color", "#102030"}};
  return {{"op", "drawGradient"},
          {"layerId", layer},
          {"shape", "linear"},
          {"from", {{"x", 0}, {"y", 0}}},
          {"to", {{"x", side - 1}, {"y", side - 1}}},
          {"source", {{"kind", "colors"}, {"fg", "#102030"}, {"bg", "#405060"}}}};
}

// Arguments: the side, then 0 for a filled rectangle, 1 for a linear gradient corner to
// corner, 2 for the rectangle as a transaction of one op (zek_apply_ops); the undo after each
// op is untimed.
void BM_AgentFullCanvasOp(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  AgentTab agent(side);
  const Json op =
      fullCanvasOp(static_cast<int>(state.range(1)), agent.tab.doc().layers[0].id, side);
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::PeakMemory memory;
    state.ResumeTiming();
    const bool ok = state.range(1) == 2 ? agent.call("applyOps", {{"ops", Json::array({op})}})
                                        : agent.call("applyOp", {{"op", op}});
    state.PauseTiming();
    if (!ok) {
      state.SkipWithError("the op failed");
      break;
    }
    peak = std::max(peak, memory.riseMiB());
    agent.call("undo", Json::object());
    state.ResumeTiming();
  }
  reportPeak(state, peak, static_cast<std::uint64_t>(side) * side);
}
BENCHMARK(BM_AgentFullCanvasOp)
    ->Args({4096, 0})
    ->Args({4096, 1})
    ->Args({4096, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgentFullCanvasOp)->Args({16384, 0})->Iterations(2)->Unit(benchmark::kMillisecond);

// The undo of the filled rectangle of BM_AgentFullCanvasOp (the op itself untimed).
void BM_AgentUndoFullCanvasOp(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  AgentTab agent(side);
  const Json op = fullCanvasOp(0, agent.tab.doc().layers[0].id, side);
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    agent.call("applyOp", {{"op", op}});
    bench::PeakMemory memory;
    state.ResumeTiming();
    const bool ok = agent.call("undo", Json::object());
    state.PauseTiming();
    if (!ok) {
      state.SkipWithError("the undo failed");
      break;
    }
    peak = std::max(peak, memory.riseMiB());
    state.ResumeTiming();
  }
  reportPeak(state, peak, static_cast<std::uint64_t>(side) * side);
}
BENCHMARK(BM_AgentUndoFullCanvasOp)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgentUndoFullCanvasOp)->Arg(16384)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zek
