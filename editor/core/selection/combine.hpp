#pragma once
// Set arithmetic of the live selection. None (std::nullopt) means nothing is selected; the
// combined selection is never an empty set.
#include <array>
#include <optional>
#include <string_view>

#include "core/selection/selection.hpp"

namespace zek {

enum class SelectionMode : std::uint8_t { New, Add, Subtract, Intersect };

inline constexpr std::array<std::string_view, 4> selectionModeNames{"new", "add", "subtract",
                                                                    "intersect"};

std::optional<SelectionMode> parseSelectionMode(std::string_view text);
std::string_view selectionModeName(SelectionMode mode);

std::optional<Selection> combineSelection(const std::optional<Selection>& current,
                                          const Selection& next, SelectionMode mode);

// Every canvas pixel, row by row, that the selection does not hold; none when that is empty.
std::optional<Selection> complementSelection(const std::optional<Selection>& selection, int width,
                                             int height);

}  // namespace zek
