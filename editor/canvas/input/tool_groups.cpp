/*
 * Sorts tools into groups by name and turns Shift and Alt into a selection mode. A name missing
 * from a list is simply outside that group, so a new tool has to be added to each list whose
 * behaviour it needs.
 */
#include <array>

#include "canvas/input/canvas_gestures.hpp"

namespace zek {

namespace {

template <std::size_t N>
bool among(std::string_view tool, const std::array<std::string_view, N>& tools) {
  for (std::string_view t : tools)
    if (t == tool) return true;
  return false;
}

constexpr std::array<std::string_view, 3> kSelectionTools{"select-rect", "select-lasso",
                                                          "select-wand"};
constexpr std::array<std::string_view, 3> kOverlayTools{"transform", "puppet", "mesh"};
constexpr std::array<std::string_view, 4> kAltPickTools{"pen", "eraser", "fill", "gradient"};

}  // namespace

std::optional<SelectionMode> modifierSelectionMode(const Modifiers& mods) {
  // Both keys are tested first; otherwise Shift with Alt would end as Add.
  if (mods.shift && mods.alt) return SelectionMode::Intersect;
  if (mods.shift) return SelectionMode::Add;
  if (mods.alt) return SelectionMode::Subtract;
  // No modifier leaves the choice of mode to the caller.
  return std::nullopt;
}

bool isSelectionTool(std::string_view tool) {
  return among(tool, kSelectionTools);
}
bool isOverlayTool(std::string_view tool) {
  return among(tool, kOverlayTools);
}
bool picksWithAlt(std::string_view tool) {
  return among(tool, kAltPickTools);
}

}  // namespace zek
