#pragma once
// Mirror-half copy: one side of a symmetry axis copied over the other.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/model/document.hpp"

namespace zek {

// Left to right, right to left (about the vertical axis), top to bottom, bottom to top.
enum class MirrorHalfDirection : std::uint8_t { L2R, R2L, T2B, B2T };

inline constexpr std::array<std::string_view, 4> mirrorHalfDirections{"l2r", "r2l", "t2b", "b2t"};

std::optional<MirrorHalfDirection> parseMirrorHalfDirection(std::string_view text);

// Every column (row) strictly on the destination side of the axis takes, whole and with its
// transparency, the mirrored source line when that lies on the canvas.
std::vector<std::uint8_t> mirrorHalfCopy(std::span<const std::uint8_t> pixels, int width,
                                         int height, const Symmetry& symmetry,
                                         MirrorHalfDirection direction);

}  // namespace zek
