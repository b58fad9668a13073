#include "lib/app/logging.hpp"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace zek::host {

namespace {

std::mutex& loggerMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

void installStderrLogging() {
  std::lock_guard lock(loggerMutex());
  if (spdlog::get("zek")) return;
  auto logger = spdlog::stderr_logger_mt("zek");
  spdlog::set_default_logger(logger);
}

std::shared_ptr<spdlog::logger> moduleLogger(std::string_view target) {
  std::lock_guard lock(loggerMutex());
  std::string name(target);
  if (auto logger = spdlog::get(name)) return logger;
  auto base = spdlog::default_logger();
  auto logger = std::make_shared<spdlog::logger>(name, base->sinks().begin(), base->sinks().end());
  logger->set_level(base->level());
  spdlog::register_logger(logger);
  return logger;
}

}  // namespace zek::host
