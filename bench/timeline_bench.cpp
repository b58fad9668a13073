// The timeline grid's paint: a 64-layer document with many frames, painted once from nothing
// (a new grid, no thumbnails drawn yet) and after one scroll step (one column). Both paint
// only the rows and columns in view, so neither grows with the frames off screen: each runs at
// 256 and at 1024 frames.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "controller/editor_controller.hpp"
#include "controller/testing/fake_seams.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "panels/layers/layer_shell.hpp"
#include "panels/testing/quiet_timeline_host.hpp"
#include "panels/timeline/timeline_grid.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {
namespace {

QApplication& timelineApp() {
  static int argc = 1;
  static char name[] = "zek_bench";
  static char* argv[] = {name, nullptr};
  if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return *running;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* instance = new QApplication(argc, argv);
  return *instance;
}

// 64 image layers × `frames` frames on a 16 × 16 canvas, every cel its own picture.
Document timelineDocument(int frames) {
  Document doc = newDocument(16, 16);
  doc.palette.colors = {0, 0xff0000ff, 0x00ff00ff, 0x0000ffff};
  doc.layers.clear();
  doc.frames.clear();
  doc.cels = {};
  for (int f = 0; f < frames; ++f) doc.frames.push_back({"f" + std::to_string(f), 100});
  for (int l = 0; l < 64; ++l) {
    Layer layer;
    layer.id = "l" + std::to_string(l);
    layer.name = "Layer " + std::to_string(l);
    doc.layers.push_back(layer);
    for (int f = 0; f < frames; ++f) {
      auto pixels = std::make_shared<Bytes>(16 * 16, 0);
      for (int i = 0; i < 16; ++i)
        (*pixels)[i * 16 + (i + l + f) % 16] = static_cast<std::uint8_t>(1 + (l + f) % 3);
      doc.cels.set(celKey(layer.id, doc.frames[f].id), makeCel(layer.id, doc.frames[f].id, pixels));
    }
  }
  return doc;
}

// The window around the layer rows: no notices, no dialog, no shortcuts.
class QuietLayerShell final : public LayerShell {
 public:
  void showNotice(const std::string&, bool) override {}
  void showOpError(const Failure&) override {}
  void addTerrainLayer() override {}
  std::string shortcutText(KeymapCommand) const override { return {}; }
};

struct TimelineBench {
  testing::FakeScheduler scheduler;
  MemoryKeyValueStore store;
  DocumentEditor tab;
  std::unique_ptr<EditorController> controller;
  std::shared_ptr<LayerCommands> commands;
  testing::QuietTimelineHost host;  // nothing plays, the preview row is off

  explicit TimelineBench(int frames) : tab(timelineDocument(frames)) {
    timelineApp();
    controller = std::make_unique<EditorController>(ControllerSetup{},
                                                    ControllerServices{scheduler, &store});
    controller->attachEditor(tab, std::nullopt);
    commands = std::make_shared<LayerCommands>(
        LayerPanelServices{*controller, strings::StringTable::forLanguage(strings::Language::En),
                           std::make_unique<QuietLayerShell>()});
  }
  std::unique_ptr<TimelineGrid> grid() {
    auto g = std::make_unique<TimelineGrid>(commands, *controller, host);
    g->resize(1200, 420);
    g->refresh();
    return g;
  }
};

void paint(TimelineGrid& grid, QImage& target) {
  QPainter p(&target);
  grid.viewport()->render(&p);
}

void BM_TimelinePaintCold(benchmark::State& state) {
  TimelineBench bench(static_cast<int>(state.range(0)));
  QImage target(1200, 420, QImage::Format_ARGB32_Premultiplied);
  int cels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = bench.grid();
    grid->scrollTo(40 * 100, 38 * 20);
    state.ResumeTiming();
    paint(*grid, target);
    cels = grid->paintedCels();
    state.PauseTiming();
    grid.reset();
    state.ResumeTiming();
  }
  state.counters["cels"] = cels;
}

void BM_TimelinePaint(benchmark::State& state) {
  TimelineBench bench(static_cast<int>(state.range(0)));
  QImage target(1200, 420, QImage::Format_ARGB32_Premultiplied);
  auto grid = bench.grid();
  grid->scrollTo(40 * 100, 38 * 20);
  paint(*grid, target);
  int step = 0;
  for (auto _ : state) {
    grid->scrollTo(40 * (100 + (++step % 2)), 38 * 20);  // one column along
    paint(*grid, target);
  }
  state.counters["cels"] = grid->paintedCels();
}

BENCHMARK(BM_TimelinePaintCold)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimelinePaint)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zek
