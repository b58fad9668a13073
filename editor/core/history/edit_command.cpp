#include "core/history/edit_command.hpp"

#include <memory>

namespace zek {

EditCommand compositeCommand(std::vector<EditCommand> children, std::string name) {
  std::size_t held = 0;
  for (const auto& child : children) held += child.heldBytes;
  auto shared = std::make_shared<const std::vector<EditCommand>>(std::move(children));
  return {std::move(name),
          [shared](Document& doc) {
            for (const auto& child : *shared) child.apply(doc);
          },
          [shared](Document& doc) {
            for (auto it = shared->rbegin(); it != shared->rend(); ++it) it->undo(doc);
          },
          held};
}

}  // namespace zek
