#pragma once
// Deferred work on the editor's one thread: once per display frame, on the next turn of the
// event loop, and single-shot timers. Callbacks never run inside the call that schedules them.
#include <cstdint>
#include <functional>
#include <memory>

namespace zek {

using TimerId = std::uint64_t;

class Scheduler {
 public:
  virtual ~Scheduler() = default;
  // Runs the callback before the next display frame is drawn.
  virtual void onNextFrame(std::function<void()> callback) = 0;
  // Runs the callback on the next turn of the event loop.
  virtual void post(std::function<void()> callback) = 0;
  // Runs the callback once, after at least `delayMs`; the id cancels it.
  virtual TimerId startTimer(int delayMs, std::function<void()> callback) = 0;
  // Cancelling a timer that already ran or was cancelled does nothing.
  virtual void cancelTimer(TimerId id) = 0;
};

// Merges requests so that the work runs at most once per display frame.
class FrameCoalescer {
 public:
  FrameCoalescer(Scheduler& scheduler, std::function<void()> work)
      : scheduler_(scheduler), work_(std::move(work)) {}
  FrameCoalescer(const FrameCoalescer&) = delete;
  FrameCoalescer& operator=(const FrameCoalescer&) = delete;
  ~FrameCoalescer() { *alive_ = false; }

  void request();
  // Drops a request that has not run yet.
  void cancel() { pending_ = false; }
  bool pending() const { return pending_; }

 private:
  Scheduler& scheduler_;
  std::function<void()> work_;
  bool pending_ = false;
  bool queued_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zek
