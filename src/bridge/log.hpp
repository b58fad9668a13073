#pragma once
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

#include <spdlog/spdlog.h>

namespace zek {

// Log targets of the two agent servers. Nothing is printed unless the program registers a
// spdlog logger under the target's name.
inline constexpr const char* kLogTargetBridge = "bridge";
inline constexpr const char* kLogTargetMcpHttp = "mcp_http";

void log_line(const char* target, spdlog::level::level_enum level, const std::string& text);

template <typename... Args>
void log_fmt(const char* target, spdlog::level::level_enum level, const char* templ,
             Args&&... args) {
  if (!spdlog::get(target)) return;
  log_line(target, level, fmt::format(fmt::runtime(templ), std::forward<Args>(args)...));
}

// Lets one line through per period and counts the lines it holds back meanwhile.
class LogThrottle {
 public:
  explicit LogThrottle(std::chrono::steady_clock::duration period = std::chrono::seconds(10))
      : period_(period) {}
  // None when this line is held back; else how many were held back since the last one.
  std::optional<std::size_t> pass();

 private:
  std::mutex mutex_;
  std::chrono::steady_clock::duration period_;
  std::optional<std::chrono::steady_clock::time_point> last_;
  std::size_t held_ = 0;
};

}  // namespace zek
