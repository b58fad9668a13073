#pragma once
#include <functional>

namespace zek {

// A restartable single-shot timer. The interface runs it on its event loop; tests fire it
// by hand.
class SaveTimer {
 public:
  virtual ~SaveTimer() = default;
  // Replaces any pending callback; `fire` runs once after `delayMs` unless cancelled.
  virtual void start(int delayMs, std::function<void()> fire) = 0;
  virtual void cancel() = 0;
};

}  // namespace zek
