#include "core/history/edit_command.hpp"

#include <memory>

namespace zek {

EditCommand compositeCommand(std::vector<EditCommand> children, std::string name) {
  auto shared = std::make_shared<const std::vector<EditCommand>>(std::move(children));
  return {std::move(name),
          [shared](Document& doc) {
            for (const auto& child : *shared) child.apply(doc);
          },
          [shared](Document& doc) {
            for (auto it = shared->rbegin(); it != shared->rend(); ++it) it->undo(doc);
          }};
}

}  // namespace zek
