/*
 * One exact-match search of the shapeTools table answers both shape queries, so a new row reaches
 * both.
 */
#include "core/tools/shape_tools.hpp"

namespace zek {

std::optional<ShapeTool> shapeToolFor(std::string_view tool) {
  for (const auto& entry : shapeTools) {
    if (entry.tool == tool) return entry;
  }
  return std::nullopt;
}

bool isShapeTool(std::string_view tool) {
  return shapeToolFor(tool).has_value();
}

bool toolHasBrush(std::string_view tool) {
  return tool == "pen" || tool == "eraser";
}

}  // namespace zek
