#pragma once
// The choice lists the export dialogs and the agent tools offer.
#include <array>

namespace zek {

inline constexpr std::array<int, 4> exportScales{1, 2, 4, 8};  // PNG, slice, sequence, GIF
inline constexpr std::array<int, 4> sheetScales{1, 2, 4, 8};
inline constexpr std::array<int, 3> sheetSpacings{0, 1, 2};

template <std::size_t N>
constexpr bool isOneOf(const std::array<int, N>& choices, double value) {
  for (int c : choices) {
    if (c == value) return true;
  }
  return false;
}

}  // namespace zek
