// The canvas's repaint against the cost of putting one prepared picture of the view's size on
// the screen: a 200 × 200 document at zoom 16 in a 1920 × 1080 view with the pixel grid on.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "canvas/view/canvas_view.hpp"
#include "controller/testing/fake_seams.hpp"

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

}  // namespace
