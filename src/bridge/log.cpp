#include "bridge/log.hpp"

#include <utility>

namespace zek {

void log_line(const char* target, spdlog::level::level_enum level, const std::string& text) {
  if (auto logger = spdlog::get(target)) logger->log(level, "{}", text);
}

std::optional<std::size_t> LogThrottle::pass() {
  std::lock_guard lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  if (last_ && now - *last_ < period_) {
    ++held_;
    return std::nullopt;
  }
  last_ = now;
  return std::exchange(held_, 0);
}

}  // namespace zek
