/*
 * Runs the latest callback handed to start() once on the Qt event loop, and flushes the settings
 * when the application quits.
 */
#include "ui/settings/qt_save_timer.hpp"

#include <QCoreApplication>

#include "ui/settings/settings_store.hpp"

namespace zek {

QtSaveTimer::QtSaveTimer() {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // Emptied before the call, so the callback can start() the timer again without its new
    // callback being cleared.
    auto fire = std::move(fire_);
    fire_ = nullptr;
    if (fire) fire();
  });
}

void QtSaveTimer::start(int delayMs, std::function<void()> fire) {
  fire_ = std::move(fire);
  timer_.start(delayMs);
}

void QtSaveTimer::cancel() {
  timer_.stop();
  fire_ = nullptr;
}

// The store must outlive the connection, as the slot holds a reference to it.
QMetaObject::Connection flushSettingsOnQuit(SettingsStore& store) {
  return QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                          [&store] { store.flush(); });
}

}  // namespace zek
