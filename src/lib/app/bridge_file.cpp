#include "lib/app/bridge_file.hpp"

#include <cstdlib>

#include "bridge/discovery.hpp"

namespace zek::host {

std::optional<std::filesystem::path> homeFolder() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::nullopt;
  return std::filesystem::path(home);
}

std::optional<std::filesystem::path> bridge_file() {
  return bridge::bridge_file();
}

}  // namespace zek::host
