#include "shell/app/qt_scheduler.hpp"

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <utility>

namespace zek {

namespace {
constexpr int kFrameMs = 16;
}

QtScheduler::QtScheduler() = default;

// The timers are children of the context, which goes with the scheduler.
QtScheduler::~QtScheduler() = default;

void QtScheduler::onNextFrame(std::function<void()> callback) {
  frame_.push_back(std::move(callback));
  if (frameQueued_) return;
  frameQueued_ = true;
  QTimer::singleShot(kFrameMs, &context_, [this] {
    frameQueued_ = false;
    auto batch = std::exchange(frame_, {});
    for (auto& run : batch) run();
  });
}

void QtScheduler::post(std::function<void()> callback) {
  QTimer::singleShot(0, &context_, std::move(callback));
}

TimerId QtScheduler::startTimer(int delayMs, std::function<void()> callback) {
  const TimerId id = ++lastId_;
  auto* timer = new QTimer(&context_);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, &context_, [this, id, callback = std::move(callback)] {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->deleteLater();
    timers_.erase(it);
    callback();
  });
  timers_[id] = timer;
  timer->start(std::max(0, delayMs));
  return id;
}

void QtScheduler::cancelTimer(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  it->second->stop();
  it->second->deleteLater();
  timers_.erase(it);
}

std::int64_t SteadyClock::nowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace zek
