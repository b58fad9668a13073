#pragma once
// The undo step of a paste: none, the single command, or a composite under the paste's name.
#include <optional>
#include <vector>

#include "core/history/edit_command.hpp"

namespace zek {

inline std::optional<EditCommand> pasteStep(std::vector<EditCommand> steps, const char* name) {
  if (steps.empty()) return std::nullopt;
  if (steps.size() == 1) return std::move(steps.front());
  return compositeCommand(std::move(steps), name);
}

}  // namespace zek
