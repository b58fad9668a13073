// The canvas's repaint against the cost of putting one prepared picture of the view's size on
// the screen: a 200 × 200 document at zoom 16 in a 1920 × 1080 view with the pixel grid on.
// And what one pointer move costs that changes nothing (BM_CanvasPointerMove) against a full
// build of the scene from the controller (BM_CanvasSceneBuild), over the same editing scene.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <memory>

#include "canvas/floats/doc_float_window.hpp"
#include "canvas/host/canvas_host.hpp"
#include "canvas/view/canvas_view.hpp"
#include "controller/editor_controller.hpp"
#include "controller/testing/fake_seams.hpp"
#include "core/model/new_document.hpp"
#include "ui/strings/string_table.hpp"

namespace {

constexpr int kViewW = 1920, kViewH = 1080, kSide = 200;

QApplication& app() {
  static int argc = 1;
  static char name[] = "zek_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = [] {
    // One application per process: the timeline's benchmarks may have made it.
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return running;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *instance;
}

zek::CompositePtr composite(int seed) {
  auto rgba = std::make_shared<zek::Bytes>(std::size_t(kSide) * kSide * 4);
  for (std::size_t i = 0; i < rgba->size(); i += 4) {
    const auto v = static_cast<std::uint8_t>((i / 4 * 2654435761u + seed) >> 24);
    (*rgba)[i] = v, (*rgba)[i + 1] = 255 - v, (*rgba)[i + 2] = v / 2;
    (*rgba)[i + 3] = v < 40 ? 0 : 255;  // some transparent pixels show the checkerboard
  }
  return rgba;
}

// One repaint of the view after the composite changed (as during a stroke): the document is
// converted, scaled over the checkerboard and drawn with the grid over it.
void BM_CanvasRepaint(benchmark::State& state) {
  app();
  zek::testing::FakeClock clock;
  zek::testing::FakeScheduler scheduler(&clock);
  zek::CanvasView view({scheduler, clock, {}, {}});
  view.resize(kViewW, kViewH);
  view.setPixelSize(16);
  view.setOrigin({-600, -400});  // the 3200 × 3200 canvas fills the view
  zek::CanvasScene scene;
  scene.width = scene.height = kSide;
  scene.currentTool = "fill";
  scene.showGrid = true;
  const zek::CompositePtr pictures[2] = {composite(1), composite(2)};
  QImage target(kViewW, kViewH, QImage::Format_ARGB32_Premultiplied);
  int n = 0;
  for (auto _ : state) {
    scene.pixels = pictures[n++ & 1];
    view.setScene(scene);
    QPainter painter(&target);
    view.render(&painter);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_CanvasRepaint)->Unit(benchmark::kMillisecond);

// The preview float following the live composite of a side × side document through a 4-pixel
// edit: the float's picture made again from the new composite (BM_DocFloatLiveEdit/200 beside
// /4096).
void BM_DocFloatLiveEdit(benchmark::State& state) {
  app();
  const int side = static_cast<int>(state.range(0));
  zek::testing::FakeClock clock;
  zek::testing::FakeScheduler scheduler(&clock);
  zek::strings::StringTable strings;
  zek::DocFloatWindow window({scheduler, strings}, {});
  const zek::Document doc = zek::newDocument(side, side);
  zek::DocFloatState shown;
  shown.doc = &doc;
  zek::Bytes rgba(std::size_t(side) * side * 4, 200);
  zek::CompositePtr lives[2];
  for (int turn = 0; turn < 2; ++turn) {
    for (int i = 0; i < 4; ++i) rgba[std::size_t(i) * 4] = std::uint8_t(turn * 60);
    lives[turn] = std::make_shared<const zek::Bytes>(rgba);
  }
  shown.live = lives[1];
  window.setState(shown);
  int n = 0;
  for (auto _ : state) {
    shown.live = lives[n++ & 1];
    window.setState(shown);
    benchmark::DoNotOptimize(window.picture().constBits());
  }
}
BENCHMARK(BM_DocFloatLiveEdit)->Arg(200)->Arg(4096)->Unit(benchmark::kMillisecond);

// One QPainter::drawImage of a prepared picture of the view's size.
void BM_ViewportBlit(benchmark::State& state) {
  app();
  QImage picture(kViewW, kViewH, QImage::Format_ARGB32_Premultiplied);
  picture.fill(QColor(200, 120, 40));
  QImage target(kViewW, kViewH, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&target);
    painter.drawImage(0, 0, picture);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_ViewportBlit)->Unit(benchmark::kMillisecond);

// An editing scene: a 200 × 200 document with a painted layer and two more, the pen with a
// square brush of 3, a 64 × 64 selection and a slice, in a canvas view over its host.
struct EditingScene {
  QApplication& application = app();  // before the view
  zek::testing::FakeClock clock;
  zek::testing::FakeScheduler scheduler{&clock};
  zek::testing::FakeSettings settings;
  zek::EditorController controller{zek::ControllerSetup{kSide, kSide}, {scheduler}};
  zek::CanvasView view{{scheduler, clock, {}, {}}};
  std::unique_ptr<zek::CanvasHost> host;

  EditingScene() {
    view.resize(kViewW, kViewH);
    view.setPixelSize(4);
    view.setOrigin({560, 140});
    zek::EditorController& c = controller;
    c.setCurrentTool("pen");
    c.strokes().start();
    for (int x = 10; x < 190; ++x) c.strokes().setPixel(x, x / 2 + 5);
    c.endStroke();
    c.layerActions().addLayer();
    c.layerActions().addLayer();
    zek::Selection selection;
    for (int y = 40; y < 104; ++y)
      for (int x = 40; x < 104; ++x) selection.add(x, y);
    c.selectionAndMove().setSelection(std::move(selection));
    (void)c.sliceActions().addSlice({8, 8, 32, 32, std::nullopt});
    c.tools().setToolBrush("pen", zek::BrushChange{"square", 3.0, {}, {}});
    host = std::make_unique<zek::CanvasHost>(view, zek::canvasPartsOf(controller), settings);
  }
  void move(QPointF at) {
    QMouseEvent event(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(&view, &event);
  }
};

// The scene built again from the controller and handed to the view.
void BM_CanvasSceneBuild(benchmark::State& state) {
  EditingScene scene;
  for (auto _ : state) scene.host->refresh();
}
BENCHMARK(BM_CanvasSceneBuild)->Unit(benchmark::kMicrosecond);

// A pointer move over the canvas inside one document pixel: the view's event, the gesture
// rules, and the host's check that nothing the scene is built from changed.
void BM_CanvasPointerMove(benchmark::State& state) {
  EditingScene scene;
  const QPointF points[2] = {{560 + 4 * 70 + 1, 140 + 4 * 70 + 1},
                             {560 + 4 * 70 + 2, 140 + 4 * 70 + 3}};
  scene.move(points[0]);
  const auto built = scene.host->scenesBuilt();
  int n = 0;
  for (auto _ : state) scene.move(points[n++ & 1]);
  if (scene.host->scenesBuilt() != built)
    state.SkipWithError("a move that changed nothing built a scene");
}
BENCHMARK(BM_CanvasPointerMove)->Unit(benchmark::kMicrosecond);

}  // namespace
