#include "bridge/log.hpp"

namespace zek {

void log_line(const char* target, spdlog::level::level_enum level, const std::string& text) {
  if (auto logger = spdlog::get(target)) logger->log(level, "{}", text);
}

}  // namespace zek
