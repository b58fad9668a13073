#pragma once
#include <QObject>
#include <QTimer>

#include "ui/settings/save_timer.hpp"

namespace zek {

class SettingsStore;

// The settings' save timer on the Qt event loop.
class QtSaveTimer : public SaveTimer {
 public:
  QtSaveTimer();
  void start(int delayMs, std::function<void()> fire) override;
  void cancel() override;
  bool active() const { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> fire_;
};

// Writes a change that is still waiting for its timer when the application quits.
QMetaObject::Connection flushSettingsOnQuit(SettingsStore& store);

}  // namespace zek
