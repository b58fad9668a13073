#pragma once
// The controller's scheduler on the Qt event loop: frame callbacks at the display rate,
// posted callbacks on the next turn, single-shot timers that can be cancelled.
#include <QObject>
#include <map>
#include <memory>
#include <vector>

#include "controller/seams/clock.hpp"
#include "controller/seams/scheduler.hpp"

class QTimer;

namespace zek {

class QtScheduler final : public Scheduler {
 public:
  QtScheduler();
  ~QtScheduler() override;

  void onNextFrame(std::function<void()> callback) override;
  void post(std::function<void()> callback) override;
  TimerId startTimer(int delayMs, std::function<void()> callback) override;
  void cancelTimer(TimerId id) override;

 private:
  QObject context_;  // owns the timers; its destruction drops everything pending
  std::vector<std::function<void()>> frame_;
  bool frameQueued_ = false;
  std::map<TimerId, QTimer*> timers_;
  TimerId lastId_ = 0;
};

// Milliseconds of a monotonic clock.
class SteadyClock final : public Clock {
 public:
  std::int64_t nowMs() const override;
};

}  // namespace zek
