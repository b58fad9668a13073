#pragma once
// A monotonic millisecond clock.
#include <cstdint>

namespace zek {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t nowMs() const = 0;
};

}  // namespace zek
