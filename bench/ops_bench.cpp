// The op language: a large mixed transaction, the restore after a failing one against the
// cost of one document clone, what wrapping one op in a transaction adds to it, and one
// drawPixels listing every pixel of the largest canvas.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_documents.hpp"
#include "controller/editor_controller.hpp"
#include "controller/testing/fake_seams.hpp"
#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "ops/apply_op.hpp"
#include "process_memory.hpp"

namespace zek {
namespace {

Document layeredDocument(int layers, int frames, int size = 200) {
  Document doc = newDocument(size, size);
  doc.palette.colors = {0, packColor(255, 0, 0), packColor(0, 255, 0), packColor(0, 0, 255)};
  for (int i = 1; i < layers; ++i) doc.layers.push_back(Layer{.id = "l" + std::to_string(i)});
  for (int i = 1; i < frames; ++i) doc.frames.push_back(Frame{"f" + std::to_string(i), 100});
  for (const auto& layer : doc.layers) {
    for (const auto& frame : doc.frames) {
      Bytes& px = *ensureCel(doc, layer.id, frame.id).pixels;
      for (std::size_t i = 0; i < px.size(); i += 7) px[i] = 1 + i % 3;
    }
  }
  return doc;
}

std::vector<Op> mixedOps(const std::string& layer, int count) {
  const char* colors[] = {"#ff0000", "#00ff00", "#0000ff"};
  std::vector<Op> ops;
  for (int i = 0; i < count; ++i) {
    const int x = (i * 37) % 200, y = (i * 53) % 200;
    const char* color = colors[i % 3];
    switch (i % 3) {
      case 0:
        ops.push_back({{"op", "drawPixels"},
                       {"layerId", layer},
                       {"pixels", {{{"x", x}, {"y", y}, {"color", color}}}}});
        break;
      case 1:
        ops.push_back({{"op", "drawShape"},
                       {"layerId", layer},
                       {"shape", "rect"},
                       {"x0", x},
                       {"y0", y},
                       {"x1", x + 20},
                       {"y1", y + 12},
                       {"color", color}});
        break;
      default:
        ops.push_back({{"op", "fill"}, {"layerId", layer}, {"x", x}, {"y", y}, {"color", color}});
    }
  }
  return ops;
}

void BM_ApplyOps(benchmark::State& state) {
  const Document base = layeredDocument(1, 1);
  const auto ops = mixedOps(base.layers[0].id, 1000);
  for (auto _ : state) {
    state.PauseTiming();
    DocumentEditor editor(cloneDocument(base));
    state.ResumeTiming();
    benchmark::DoNotOptimize(applyOps(editor, ops));
  }
}
BENCHMARK(BM_ApplyOps)->Unit(benchmark::kMillisecond);

void BM_CloneDocument(benchmark::State& state) {
  const Document doc = layeredDocument(32, 16);
  for (auto _ : state) benchmark::DoNotOptimize(cloneDocument(doc));
}
BENCHMARK(BM_CloneDocument)->Unit(benchmark::kMillisecond);

// A large canvas through the op path as an agent drives it: one filled drawShape over the whole
// of a 2048 x 2048 layer through applyOp, then the view rebuild that follows every agent edit.
// The colour alternates so that every op changes every pixel.
void BM_FillRectLarge(benchmark::State& state) {
  testing::FakeScheduler scheduler;
  EditorController controller({.width = 32, .height = 32}, {scheduler});
  DocumentEditor tab(bench::patternedLayersDocument(2048, 1));
  controller.attachEditor(tab, std::nullopt);
  const std::string layer = tab.doc().layers[0].id;
  const char* colors[] = {"#102030", "#405060"};
  int k = 0;
  for (auto _ : state) {
    const Op op{{"op", "drawShape"}, {"layerId", layer}, {"shape", "rect"},
                {"x0", 0},           {"y0", 0},          {"x1", 2047},
                {"y1", 2047},        {"filled", true},   {"color", colors[k++ & 1]}};
    benchmark::DoNotOptimize(applyOp(tab, op));
    controller.afterChange();
  }
}
BENCHMARK(BM_FillRectLarge)->Unit(benchmark::kMillisecond);

// The floor of BM_FillRectLarge: read the bytes of that layer once and write each back
// through a table of 256 indices, the least a pixel op does per pixel (compare
// BM_TouchLayerBytes).
void BM_TouchLayerLarge(benchmark::State& state) {
  Document doc = bench::patternedLayersDocument(2048, 1);
  Bytes& px = *getCel(doc, doc.layers[0].id, doc.frames[0].id)->pixels;
  std::array<std::uint8_t, 256> remap{};
  for (int k = 0; k < 256; ++k) remap[k] = static_cast<std::uint8_t>(k % 15 + 1);
  for (auto _ : state) {
    for (auto& v : px) v = remap[v];
    benchmark::DoNotOptimize(px.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TouchLayerLarge)->Unit(benchmark::kMillisecond);

// The peak memory of one op over the whole of a blank 16,384 x 16,384 layer through applyOp
// (arg 0: a fill from a corner, 1: a filled drawShape rectangle, 2: a linear gradient corner to
// corner), set against the bytes of the document's pixels. Measured in a child process whose
// peak resident memory is reset after the fork, less what it shares with the benchmark
// process: counters "peakMiB" (the document included), "pixelMiB" and "peakOverPixels".
void BM_FullCanvasOpPeakMemory(benchmark::State& state) {
  constexpr int kSide = 16384;
  for (auto _ : state) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    const pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      bench::resetPeakMemory();
      const double before = bench::statusMiB("VmRSS");
      DocumentEditor editor(newDocument(kSide, kSide));
      const std::string layer = editor.doc().layers[0].id;
      const Op ops[] = {
          {{"op", "fill"}, {"layerId", layer}, {"x", 0}, {"y", 0}, {"color", "#102030"}},
          {{"op", "drawShape"},
           {"layerId", layer},
           {"shape", "rect"},
           {"x0", 0},
           {"y0", 0},
           {"x1", kSide - 1},
           {"y1", kSide - 1},
           {"filled", true},
           {"color", "#102030"}},
          {{"op", "drawGradient"},
           {"layerId", layer},
           {"shape", "linear"},
           {"from", {{"x", 0}, {"y", 0}}},
           {"to", {{"x", kSide - 1}, {"y", kSide - 1}}},
           {"source", {{"kind", "colors"}, {"fg", "#102030"}, {"bg", "#405060"}}}},
      };
      const bool ok = opOk(applyOp(editor, ops[state.range(0)]));
      const double peak = bench::statusMiB("VmHWM") - before;
      const ssize_t wrote = write(pipeEnds[1], &peak, sizeof peak);
      _exit(ok && wrote == sizeof peak ? 0 : 1);
    }
    close(pipeEnds[1]);
    double peakMiB = 0;
    const ssize_t got = child < 0 ? 0 : read(pipeEnds[0], &peakMiB, sizeof peakMiB);
    close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || got != sizeof peakMiB) {
      state.SkipWithError("the op failed");
      break;
    }
    const double pixelMiB = static_cast<double>(kSide) * kSide / (1 << 20);
    state.counters["peakMiB"] = peakMiB;
    state.counters["pixelMiB"] = pixelMiB;
    state.counters["peakOverPixels"] = peakMiB / pixelMiB;
  }
}
BENCHMARK(BM_FullCanvasOpPeakMemory)
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A transaction that paints and then fails: one clone, the ops, the restore.
void BM_TransactionRestore(benchmark::State& state) {
  DocumentEditor editor(layeredDocument(32, 16));
  const std::string layer = editor.doc().layers[0].id;
  const std::vector<Op> ops{
      {{"op", "clearLayer"}, {"layerId", layer}},
      {{"op", "fill"}, {"layerId", layer}, {"x", -1}, {"y", 0}, {"color", "#ff0000"}}};
  for (auto _ : state) benchmark::DoNotOptimize(applyOps(editor, ops));
}
BENCHMARK(BM_TransactionRestore)->Unit(benchmark::kMillisecond);

// One drawPixels on a 32-layer × 16-frame 1024 × 1024 document: on its own (0) and as a
// transaction of that one op (1). The transaction saves only what the op changes, so the two
// should cost about the same; a whole-document copy would cost about 512 MiB.
void BM_TransactionOverhead(benchmark::State& state) {
  static DocumentEditor editor(layeredDocument(32, 16, 1024));
  const std::string layer = editor.doc().layers[0].id;
  const bool transaction = state.range(0) == 1;
  int turn = 0;
  for (auto _ : state) {
    const Op op{{"op", "drawPixels"},
                {"layerId", layer},
                {"pixels", {{{"x", 5}, {"y", 7}, {"color", ++turn % 2 ? "#ff0000" : "#00ff00"}}}}};
    if (transaction) {
      benchmark::DoNotOptimize(applyOps(editor, std::vector<Op>{op}));
    } else {
      benchmark::DoNotOptimize(applyOp(editor, op));
    }
  }
}
BENCHMARK(BM_TransactionOverhead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One drawPixels listing all 40,000 pixels of a 200 × 200 canvas, alone (0) and as a
// transaction of that one op (1): the reading and checking of each listed entry is what grows
// with the list.
void BM_DrawPixelsList(benchmark::State& state) {
  static DocumentEditor editor(layeredDocument(1, 1));
  const std::string layer = editor.doc().layers[0].id;
  Op ops[2];
  for (int turn = 0; turn < 2; ++turn) {
    Json pixels = Json::array();
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) {
        pixels.push_back(
            {{"x", x}, {"y", y}, {"color", (x + y + turn) % 2 ? "#ff0000" : "#00ff00"}});
      }
    }
    ops[turn] = Op{{"op", "drawPixels"}, {"layerId", layer}, {"pixels", std::move(pixels)}};
  }
  const bool transaction = state.range(0) == 1;
  int turn = 0;
  for (auto _ : state) {
    const Op& op = ops[++turn % 2];
    if (transaction) {
      benchmark::DoNotOptimize(applyOps(editor, std::vector<Op>{op}));
    } else {
      benchmark::DoNotOptimize(applyOp(editor, op));
    }
  }
}
BENCHMARK(BM_DrawPixelsList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zek
