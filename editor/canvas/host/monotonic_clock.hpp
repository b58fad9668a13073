#pragma once
// Milliseconds of the steady clock, for the canvas's refusal shake and colour blink.
#include <chrono>

#include "controller/seams/clock.hpp"

namespace zek {

class MonotonicClock final : public Clock {
 public:
  std::int64_t nowMs() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace zek
