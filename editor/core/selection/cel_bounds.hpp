#pragma once
#include <optional>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/rect.hpp"

namespace zek {

// Union of the content bounds of the cels, measuring each image id once; none when all are
// empty.
std::optional<Rect> celsContentBounds(const std::vector<Cel>& cels, int width, int height);

}  // namespace zek
