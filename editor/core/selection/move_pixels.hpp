#pragma once
// Moving and mirroring the selected pixels of an index buffer.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/selection/mask_rle.hpp"
#include "core/util/wrap.hpp"

namespace zek {

enum class FlipAxis : std::uint8_t { X, Y };

// Non-zero pixels (where the mask is set) moved by (dx, dy); on a wrapping axis they re-enter at
// the opposite edge, otherwise they fall off. Moved pixels overwrite their targets; when two land
// on one target the later one in row order wins.
std::vector<std::uint8_t> translateIndices(std::span<const std::uint8_t> buffer, int width,
                                           int height, int dx, int dy, std::optional<MaskView> mask,
                                           std::optional<TileMode> mode);

// Non-zero pixels (where the mask is set) mirrored within the canvas, or with a mask within the
// bounding box of its selected cells.
std::vector<std::uint8_t> flipIndices(std::span<const std::uint8_t> buffer, int width, int height,
                                      FlipAxis axis, std::optional<MaskView> mask = std::nullopt);

}  // namespace zek
