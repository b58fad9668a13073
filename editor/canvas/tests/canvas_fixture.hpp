#pragma once
// A canvas view over a real controller with fake seams, and pointer events sent to it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>

#include "canvas/host/canvas_host.hpp"
#include "canvas/view/canvas_view.hpp"
#include "controller/editor_controller.hpp"
#include "controller/testing/fake_seams.hpp"
#include "core/store/key_value_store.hpp"

namespace zek {

// The one QApplication of the canvas's test program, made on first use.
inline QApplication& canvasTestApp() {
  static int argc = 1;
  static char name[] = "zek_canvas_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return existing;
    return new QApplication(argc, argv);
  }();
  return *app;
}

class CanvasFixture : public ::testing::Test {
 protected:
  static constexpr int kZoom = 10;
  static constexpr int kMargin = 20;

  explicit CanvasFixture(int width = 8, int height = 8) {
    canvasTestApp();
    ControllerSetup setup;
    setup.width = width;
    setup.height = height;
    controller =
        std::make_unique<EditorController>(std::move(setup), ControllerServices{scheduler, &store});
    view = std::make_unique<CanvasView>(CanvasServices{scheduler, clock, {}, {}});
    view->setPixelSize(kZoom);
    view->setOrigin({kMargin, kMargin});
    view->resize(width * kZoom + 2 * kMargin, height * kZoom + 2 * kMargin);
    host = std::make_unique<CanvasHost>(*view, canvasPartsOf(*controller), settings);
  }

  // The widget point of a cell's centre.
  static QPointF cellPoint(int x, int y) {
    return {kMargin + (x + 0.5) * kZoom, kMargin + (y + 0.5) * kZoom};
  }
  void send(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton,
            Qt::KeyboardModifiers mods = {}) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, view->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, mods);
    QApplication::sendEvent(view.get(), &event);
  }
  // Press on the first cell, move through the others, release on the last.
  void drag(std::vector<PixelPoint> cells, Qt::MouseButton button = Qt::LeftButton,
            Qt::KeyboardModifiers mods = {}) {
    send(QEvent::MouseButtonPress, cellPoint(cells[0].x, cells[0].y), button, mods);
    for (std::size_t i = 1; i < cells.size(); ++i)
      send(QEvent::MouseMove, cellPoint(cells[i].x, cells[i].y), button, mods);
    send(QEvent::MouseButtonRelease, cellPoint(cells.back().x, cells.back().y), button, mods);
  }
  // The composite's alpha at a pixel.
  int alphaAt(int x, int y) const {
    const auto& pixels = *controller->compositePixels();
    return pixels[(static_cast<std::size_t>(y) * controller->canvasSize()->width + x) * 4 + 3];
  }
  std::string colorAt(int x, int y) const {
    return controller->canvasActions().getPixelColor(x, y).value_or("");
  }

  testing::FakeClock clock;
  testing::FakeScheduler scheduler{&clock};
  testing::FakeSettings settings;
  MemoryKeyValueStore store;
  std::unique_ptr<EditorController> controller;
  std::unique_ptr<CanvasView> view;
  std::unique_ptr<CanvasHost> host;
};

}  // namespace zek
