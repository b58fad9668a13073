// The assembled window, timed until its event loop is idle again (offscreen):
// - BM_WindowSmallEdit/200 and /4096: a 4-pixel agent drawPixels on a painted document of that
//   side, then every event it posts (the view, the panels, the timeline, the canvas, paints);
// - BM_WindowUndoSmallEdit/200 and /4096: the agent's undo of such an edit;
// - BM_WindowOpenLargeZek beside BM_ParseLargeZekJson: File > Open of a painted 4096² .zek
//   until the window is idle, with the peak memory above what was resident before (peakMiB,
//   peakOverPixels, and peakOverGoal against 4 × the pixel bytes and the file's size), and
//   the bare JSON parse of the same file's text;
// - BM_WindowFirstEditAfterOpen/200 and /4096: the first edit after a fresh open of a painted
//   document of that side, a 1-pixel drawPixels adding a palette colour;
// - BM_WindowReopenBesideTimelapse: the painted 4096² file opened again once its time-lapse
//   recording holds a snapshot, with the peak memory of the open and the recording's reading;
// - BM_WindowAddLayersAt/1 and /90000: an agent request of 10,000 addLayer on a saved
//   16 × 16 document of that many layers, until the window is idle (peakMiB: the resident
//   peak's rise during it);
// - BM_WindowFullCanvasOp/<side>/<op>: a full-canvas filled rect (0) or gradient (1) through
//   the agent on a blank 4096² or 16,384² document in a fresh child process: the peak memory
//   above what the open document held (counters peakMiB, pixelMiB, peakOverPixels), the time
//   to the answer and until the window is idle after the op and after its undo, and the
//   engine's own time for the same op (applyOp and the view rebuild, no window) in a fresh
//   child of its own.
// The times are the wall time from the request to the last event handled (manual time; the
// CPU time also counts the background threads and the idle wait's polling).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "bench_documents.hpp"
#include "bench_window.hpp"
#include "controller/editor_controller.hpp"
#include "controller/testing/fake_seams.hpp"
#include "core/model/new_document.hpp"
#include "core/util/json.hpp"
#include "formats/timelapse/timelapse_recorder.hpp"
#include "ops/apply_op.hpp"
#include "process_memory.hpp"

namespace zek::bench {
namespace {

double seconds(BenchClock::duration d) {
  return std::chrono::duration<double>(d).count();
}
double millis(BenchClock::duration d) {
  return seconds(d) * 1000;
}

// The windows the benchmarks share, each with its document open; made on first use.
struct PaintedWindow {
  std::unique_ptr<BenchWindow> window;
  std::string layerId;
  int turn = 0;
};
std::map<int, PaintedWindow>& paintedWindows() {
  static auto* windows = new std::map<int, PaintedWindow>();
  return *windows;
}

// A window with a painted side × side document of one layer open, warmed by two edits (the
// first adds the edits' colours to the palette).
PaintedWindow& paintedWindow(int side) {
  PaintedWindow& w = paintedWindows()[side];
  if (w.window) return w;
  w.window = std::make_unique<BenchWindow>();
  const Document doc = patternedLayersDocument(side, 1);
  w.layerId = doc.layers[0].id;
  w.window->open(writeZek(w.window->folder(), "painted.zek", doc));
  for (int i = 0; i < 2; ++i) w.window->timedTool("zek_apply_op", smallEdit(w.layerId, w.turn++));
  return w;
}

// A tool's answer that reports no failure.
bool accepted(const std::string& answer) {
  return answer != "no answer" && answer.rfind("Error", 0) != 0 &&
         answer.find(R"("ok":false)") == std::string::npos;
}

void BM_WindowSmallEdit(benchmark::State& state) {
  PaintedWindow& w = paintedWindow(static_cast<int>(state.range(0)));
  double answered = 0;
  for (auto _ : state) {
    const auto t = w.window->timedTool("zek_apply_op", smallEdit(w.layerId, w.turn++));
    if (!accepted(t.answer)) {
      state.SkipWithError(t.answer.c_str());
      break;
    }
    state.SetIterationTime(seconds(t.idle));
    answered += millis(t.answered);
  }
  state.counters["answerMs"] = answered / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WindowSmallEdit)
    ->Arg(200)
    ->Arg(4096)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_WindowUndoSmallEdit(benchmark::State& state) {
  PaintedWindow& w = paintedWindow(static_cast<int>(state.range(0)));
  double answered = 0;
  for (auto _ : state) {
    const auto edit = w.window->timedTool("zek_apply_op", smallEdit(w.layerId, w.turn++));
    const auto t = w.window->timedTool("zek_undo", nlohmann::json::object());
    if (!accepted(edit.answer) || !accepted(t.answer)) {
      state.SkipWithError((edit.answer + " / " + t.answer).c_str());
      break;
    }
    state.SetIterationTime(seconds(t.idle));
    answered += millis(t.answered);
  }
  state.counters["answerMs"] = answered / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WindowUndoSmallEdit)
    ->Arg(200)
    ->Arg(4096)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The painted 4096² × 1 layer file both open benchmarks read.
constexpr int kLargeSide = 4096;
struct LargeZek {
  BenchFolder folder;
  std::string path;
  std::string text;
};
const LargeZek& largeZek() {
  static const LargeZek* file = [] {
    auto* f = new LargeZek();
    f->path = writeZek(f->folder, "large.zek", patternedLayersDocument(kLargeSide, 1));
    std::ifstream in(f->path, std::ios::binary);
    f->text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return f;
  }();
  return *file;
}

void BM_WindowOpenLargeZek(benchmark::State& state) {
  const LargeZek& file = largeZek();
  static BenchWindow* window = new BenchWindow();
  double peak = 0;
  for (auto _ : state) {
    PeakMemory memory;
    state.SetIterationTime(seconds(window->open(file.path)));
    peak = std::max(peak, memory.riseMiB());
    if (window->app().tabs().tabs().size() < 2) {
      state.SkipWithError("the file did not open");
      break;
    }
    window->closeActive();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.text.size()));
  const double pixelMiB = double(kLargeSide) * kLargeSide / (1 << 20);
  state.counters["peakMiB"] = peak;
  state.counters["peakOverPixels"] = peak / pixelMiB;
  state.counters["peakOverGoal"] =
      peak / (4 * pixelMiB + static_cast<double>(file.text.size()) / (1 << 20));
}
BENCHMARK(BM_WindowOpenLargeZek)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

void BM_ParseLargeZekJson(benchmark::State& state) {
  const LargeZek& file = largeZek();
  for (auto _ : state) {
    const auto start = BenchClock::now();
    auto json = Json::parse(file.text);
    benchmark::DoNotOptimize(json);
    state.SetIterationTime(seconds(BenchClock::now() - start));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.text.size()));
}
BENCHMARK(BM_ParseLargeZekJson)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

// The first edit after opening a painted document of that side: the file opened through the
// agent (its time-lapse recording removed first, so that every open is the same), then one
// 1-pixel drawPixels in a colour the palette lacks, timed until the window is idle; the tab is
// then closed unsaved.
void BM_WindowFirstEditAfterOpen(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  static BenchFolder* records = new BenchFolder();
  static BenchWindow* window = new BenchWindow({.timelapseFolder = records->path.string()});
  const Document doc = patternedLayersDocument(side, 1);
  const std::string path =
      writeZek(window->folder(), "first-" + std::to_string(side) + ".zek", doc);
  const nlohmann::json pixel{{"x", side / 2}, {"y", side / 2}, {"color", "#123456"}};
  const nlohmann::json edit{{"op",
                             {{"op", "drawPixels"},
                              {"layerId", doc.layers[0].id},
                              {"palette", "add"},
                              {"pixels", nlohmann::json::array({pixel})}}}};
  TimelapseRecorder& recorder = window->app().timelapseRecorder();
  double answered = 0;
  for (auto _ : state) {
    for (const auto& entry : std::filesystem::directory_iterator(records->path))
      std::filesystem::remove_all(entry.path());
    const std::string opened = window->callTool("zek_open_document", {{"path", path}});
    settle();
    recorder.drain();  // the recording's merge, which the edit does not wait for
    const auto t = window->timedTool("zek_apply_op", edit);
    recorder.drain();
    window->discardActive();
    // Each iteration must open the file afresh: a tab left open would make the next edit a
    // second one on a document that already has the colour.
    if (!accepted(opened) || !accepted(t.answer) ||
        opened.find(R"("alreadyOpen":false)") == std::string::npos) {
      state.SkipWithError((opened + " / " + t.answer).c_str());
      break;
    }
    state.SetIterationTime(seconds(t.idle));
    answered += millis(t.answered);
  }
  state.counters["answerMs"] = answered / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WindowFirstEditAfterOpen)
    ->Arg(200)
    ->Arg(4096)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The painted 4096² file opened in a fresh window once its time-lapse recording holds a
// snapshot of it (made by an edit in an earlier window): the peak memory of the open and of
// the recorder's reading of the recording, above what was resident before (peakMiB,
// peakOverPixels), beside BM_WindowOpenLargeZek's peak without a recording; recordMiB is the
// recording's size.
void BM_WindowReopenBesideTimelapse(benchmark::State& state) {
  const LargeZek& file = largeZek();
  static BenchFolder* records = new BenchFolder();
  const BenchWindow::Options options{.timelapseFolder = records->path.string()};
  static const std::string made = [&] {
    BenchWindow first(options);
    first.open(file.path);
    const auto edit = first.timedTool(
        "zek_apply_op", smallEdit(patternedLayersDocument(kLargeSide, 1).layers[0].id, 0));
    first.app().timelapseRecorder().drain();
    first.discardActive();
    return edit.answer;
  }();
  double recordMiB = 0;
  for (const auto& entry : std::filesystem::directory_iterator(records->path))
    recordMiB += static_cast<double>(entry.file_size()) / (1 << 20);
  double peak = 0;
  for (auto _ : state) {
    BenchWindow window(options);
    PeakMemory memory;
    const auto took = window.open(file.path);
    window.app().timelapseRecorder().drain();
    peak = std::max(peak, memory.riseMiB());
    state.SetIterationTime(seconds(took));
    if (!accepted(made) || window.app().tabs().tabs().size() < 2) {
      state.SkipWithError(("the file did not open: " + made).c_str());
      break;
    }
  }
  const double pixelMiB = double(kLargeSide) * kLargeSide / (1 << 20);
  state.counters["peakMiB"] = peak;
  state.counters["peakOverPixels"] = peak / pixelMiB;
  state.counters["recordMiB"] = recordMiB;
}
BENCHMARK(BM_WindowReopenBesideTimelapse)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A blank 16 × 16 document of `layers` image layers (one cel), as a file: the tab it opens in
// is saved, so the time-lapse recorder follows its edits too.
std::string manyLayersFile(const BenchFolder& folder, int layers) {
  SeededIdSource ids(5);
  ScopedIdSource scope(ids);
  Document doc = newDocument(16, 16);
  for (int i = 1; i < layers; ++i)
    doc.layers.push_back(Layer{.id = newId("layer"), .name = "L" + std::to_string(i)});
  return writeZek(folder, "layers-" + std::to_string(layers) + ".zek", doc);
}

// One agent request of 10,000 addLayer on a document of N layers, until the window is idle,
// then its undo (untimed): counters answerMs and peakMiB, how far the resident peak rose
// during the request. /1 beside /90000: what the request adds, and what the list around it
// costs the window besides.
void BM_WindowAddLayersAt(benchmark::State& state) {
  static BenchWindow* window = new BenchWindow();
  const int layers = static_cast<int>(state.range(0));
  window->open(manyLayersFile(window->folder(), layers));
  nlohmann::json adds = nlohmann::json::array();
  for (int i = 0; i < 10000; ++i)
    adds.push_back({{"op", "addLayer"}, {"name", "A" + std::to_string(i)}});
  const nlohmann::json args{{"ops", adds}};
  double answered = 0, peak = 0;
  for (auto _ : state) {
    PeakMemory memory;
    const auto t = window->timedTool("zek_apply_ops", args);
    peak = std::max(peak, memory.riseMiB());
    const auto undo = window->timedTool("zek_undo", nlohmann::json::object());
    if (!accepted(t.answer) || !accepted(undo.answer)) {
      state.SkipWithError((t.answer.substr(0, 200) + " / " + undo.answer).c_str());
      break;
    }
    state.SetIterationTime(seconds(t.idle));
    answered += millis(t.answered);
  }
  state.counters["answerMs"] = answered / static_cast<double>(state.iterations());
  state.counters["peakMiB"] = peak;
}
BENCHMARK(BM_WindowAddLayersAt)
    ->Arg(1)
    ->Arg(90000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

Json fullCanvasOp(const std::string& layer, int side, int kind) {
  if (kind == 0)
    return {{"op", "drawShape"}, {"layerId", layer}, {"shape", "rect"},
            {"x0", 0},           {"y0", 0},          {"x1", side - 1},
            {"y1", side - 1},    {"filled", true},   {"color", "#102030"},
            {"palette", "add"}};
  return {{"op", "drawGradient"},
          {"layerId", layer},
          {"shape", "linear"},
          {"from", {{"x", 0}, {"y", 0}}},
          {"to", {{"x", side - 1}, {"y", side - 1}}},
          {"source", {{"kind", "colors"}, {"fg", "#102030"}, {"bg", "#405060"}}},
          {"palette", "add"}};
}

constexpr const char* kChildFlag = "--window-full-canvas=";

// A child's part, its numbers on one line of standard output: the op through the window
// (`engineOnly` false), or the engine alone, the op on the same blank document and the view
// rebuild after it, without a window. Each runs in a fresh process of its own, so that
// neither starts from memory the other left.
int runFullCanvasChild(int side, int kind, bool engineOnly) {
  if (engineOnly) {
    testing::FakeScheduler scheduler;
    EditorController controller({.width = 32, .height = 32}, {scheduler});
    DocumentEditor tab(newDocument(side, side));
    controller.attachEditor(tab, std::nullopt);
    const auto start = BenchClock::now();
    const bool ok = opOk(applyOp(tab, fullCanvasOp(tab.doc().layers[0].id, side, kind)));
    controller.afterChange();
    std::printf("%f\n", millis(BenchClock::now() - start));
    std::fflush(stdout);
    return ok ? 0 : 1;
  }
  BenchWindow window;
  const Document doc = newDocument(side, side);
  const std::string layer = doc.layers[0].id;
  window.open(writeZek(window.folder(), "blank.zek", doc));
  resetPeakMemory();
  const double before = statusMiB("VmRSS");
  const Json op = fullCanvasOp(layer, side, kind);
  const auto edit = window.timedTool("zek_apply_op", nlohmann::json{{"op", op}});
  const double peak = statusMiB("VmHWM") - before;
  const auto undo = window.timedTool("zek_undo", nlohmann::json::object());
  if (!accepted(edit.answer) || !accepted(undo.answer)) {
    std::fprintf(stderr, "%s / %s\n", edit.answer.c_str(), undo.answer.c_str());
    return 1;
  }
  std::printf("%f %f %f %f %f\n", peak, millis(edit.answered), millis(edit.idle),
              millis(undo.answered), millis(undo.idle));
  std::fflush(stdout);
  return 0;
}

// Runs a child part and reads `count` numbers from it; false when it failed.
bool fullCanvasChild(int side, int kind, bool engineOnly, double* out, int count) {
  const std::string command = "/proc/" + std::to_string(getpid()) + "/exe " + kChildFlag +
                              std::to_string(side) + "," + std::to_string(kind) + "," +
                              (engineOnly ? "1" : "0");
  std::FILE* child = popen(command.c_str(), "r");
  if (!child) return false;
  int got = 0;
  while (got < count && std::fscanf(child, "%lf", &out[got]) == 1) ++got;
  return pclose(child) == 0 && got == count;
}

void BM_WindowFullCanvasOp(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const int kind = static_cast<int>(state.range(1));
  for (auto _ : state) {
    double v[5] = {}, engineMs = 0;
    if (!fullCanvasChild(side, kind, false, v, 5) ||
        !fullCanvasChild(side, kind, true, &engineMs, 1)) {
      state.SkipWithError("the child failed");
      break;
    }
    state.SetIterationTime(v[2] / 1000);
    const double pixelMiB = static_cast<double>(side) * side / (1 << 20);
    state.counters["peakMiB"] = v[0];
    state.counters["pixelMiB"] = pixelMiB;
    state.counters["peakOverPixels"] = v[0] / pixelMiB;
    state.counters["answerMs"] = v[1];
    state.counters["idleMs"] = v[2];
    state.counters["undoAnswerMs"] = v[3];
    state.counters["undoIdleMs"] = v[4];
    state.counters["engineMs"] = engineMs;
    state.counters["uiPastEngineMs"] = v[2] - engineMs;
  }
}
BENCHMARK(BM_WindowFullCanvasOp)
    ->ArgsProduct({{4096, 16384}, {0, 1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zek::bench

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], zek::bench::kChildFlag, std::strlen(zek::bench::kChildFlag)) == 0) {
      int side = 0, kind = 0, engineOnly = 0;
      if (std::sscanf(argv[i] + std::strlen(zek::bench::kChildFlag), "%d,%d,%d", &side, &kind,
                      &engineOnly) != 3)
        return 2;
      return zek::bench::runFullCanvasChild(side, kind, engineOnly != 0);
    }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::fflush(stdout);
  zek::bench::removeBenchFolders();
  std::_Exit(0);  // the windows and the Qt application are left to the process's end
}
