#include "lib/app/main_window.hpp"

#include <QMainWindow>
#include <QWidget>

namespace zek::host {

void applyWindowConfig(QWidget& window, const WindowConfig& config) {
  window.setObjectName(QString::fromStdString(config.label));
  window.setWindowTitle(QString::fromStdString(config.title));
  window.resize(config.width, config.height);
  // Where the editor draws nothing, the desktop behind the window shows through.
  window.setAttribute(Qt::WA_TranslucentBackground, config.transparent);
}

std::unique_ptr<QWidget> createPlaceholderWindow(const AppHandle&, const WindowConfig& config) {
  auto window = std::make_unique<QMainWindow>();
  applyWindowConfig(*window, config);
  auto* central = new QWidget(window.get());
  central->setObjectName("placeholder");
  central->setAutoFillBackground(true);
  window->setCentralWidget(central);
  return window;
}

}  // namespace zek::host
