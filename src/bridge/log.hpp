#pragma once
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

}  // namespace zek
