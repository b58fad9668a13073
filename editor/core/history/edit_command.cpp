#include "core/history/edit_command.hpp"

#include <algorithm>
#include <memory>

namespace zek {

EditCommand compositeCommand(std::vector<EditCommand> children, std::string name) {
  std::size_t held = 0;
  for (const auto& child : children) held += child.heldBytes;
  auto shared = std::make_shared<const std::vector<EditCommand>>(std::move(children));
  const bool pixelsOnly = std::all_of(shared->begin(), shared->end(),
                                      [](const EditCommand& c) { return bool(c.pixelAreas); });
  CelAreasOf areas;
  if (pixelsOnly) {
    areas = [shared](int width) {
      CelAreas out;
      for (const auto& child : *shared) {
        CelAreas more = child.pixelAreas(width);
        out.insert(out.end(), more.begin(), more.end());
      }
      return out;
    };
  }
  return {std::move(name),
          [shared](Document& doc) {
            for (const auto& child : *shared) child.apply(doc);
          },
          [shared](Document& doc) {
            for (auto it = shared->rbegin(); it != shared->rend(); ++it) it->undo(doc);
          },
          held, std::move(areas)};
}

}  // namespace zek
