#pragma once
// Which tools draw shapes and which carry a brush setting.

#include <optional>
#include <string_view>

namespace zek {

struct ShapeTool {
  std::string_view tool;
  std::string_view shape;  // "line", "rect" or "ellipse"
  bool filled;
};

inline constexpr ShapeTool shapeTools[] = {
    {"line", "line", false},       {"rect", "rect", false},           {"rect-fill", "rect", true},
    {"ellipse", "ellipse", false}, {"ellipse-fill", "ellipse", true},
};

// The shape a tool draws, or none for a tool that is not a shape tool.
std::optional<ShapeTool> shapeToolFor(std::string_view tool);
bool isShapeTool(std::string_view tool);
// True for "pen" and "eraser".
bool toolHasBrush(std::string_view tool);

}  // namespace zek
