#include "lib/app/bridge_file.hpp"

#include <cstdlib>

namespace zek::host {

std::optional<std::filesystem::path> homeFolder() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::nullopt;
  return std::filesystem::path(home);
}

std::optional<std::filesystem::path> bridge_file() {
  auto home = homeFolder();
  if (!home) return std::nullopt;
  return *home / ".zekeditor" / "bridge.json";
}

}  // namespace zek::host
