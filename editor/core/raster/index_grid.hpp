#pragma once
// Whole grids of bytes (index buffers, terrain cells, masks) moved to a canvas of another size.
// A source shorter than width × height reads as 0 past its end.
#include <cstdint>

#include "core/model/document.hpp"

namespace zek {

// The grid on a new width × height grid, its cell (0, 0) landing at (dx, dy); what falls
// outside is cut off, the rest is 0.
Bytes shiftedGrid(const Bytes& source, int width, int height, int newWidth, int newHeight,
                  std::int64_t dx, std::int64_t dy);

// Each cell repeated as a factor × factor block (factor >= 1).
Bytes scaledGrid(const Bytes& source, int width, int height, int factor);

}  // namespace zek
