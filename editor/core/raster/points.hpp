#pragma once
#include <vector>

#include "core/util/rect.hpp"

namespace zek {

// Rasterisers return lists of integer pixel positions in drawing order.
using PixelPoints = std::vector<PixelPoint>;

}  // namespace zek
