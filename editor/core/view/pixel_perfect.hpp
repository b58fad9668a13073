#pragma once
#include <optional>

#include "core/raster/points.hpp"

namespace zek {

// State of the filter that drops the corner pixel of every L-shaped step of a freehand
// stroke, so one-pixel lines stay one pixel thin.
struct PixelPerfectState {
  std::optional<PixelPoint> prev;     // the last point passed on
  std::optional<PixelPoint> pending;  // a point held back
};

PixelPerfectState newPixelPerfect();
// Feeds the next pixel of the stroke; answers the point to draw now, if any.
std::optional<PixelPoint> pixelPerfectFeed(PixelPerfectState& state, int x, int y);
// Ends the stroke: answers the held point, if any.
std::optional<PixelPoint> pixelPerfectFlush(PixelPerfectState& state);

}  // namespace zek
