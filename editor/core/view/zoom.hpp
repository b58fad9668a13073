#pragma once
#include <array>

namespace zek {

// Pixel sizes (screen pixels per document pixel, an integer 1..40 on the canvas) of the
// shortcuts view.zoomLevel1..6.
inline constexpr std::array<int, 6> zoomPresets = {1, 2, 4, 8, 16, 32};
inline constexpr int kMinPixelSize = 1;
inline constexpr int kMaxPixelSize = 40;

int clampZoom(int value, int min = kMinPixelSize, int max = kMaxPixelSize);

// The next power of two above `current` (direction 1) or below it (any other direction).
int stepZoom(int current, int direction, int min = kMinPixelSize, int max = kMaxPixelSize);

// The largest pixel size at which a width x height canvas fits the view; the minimum when a
// size is not positive.
int fitZoom(double viewW, double viewH, double width, double height, int min = kMinPixelSize,
            int max = kMaxPixelSize);

struct ZoomTarget {
  int pixelSize = 1;
  double centerX = 0;  // document coordinates
  double centerY = 0;
};

// The pixel size that shows the rectangle (document coordinates) in the view, and its centre.
ZoomTarget zoomToRect(double viewW, double viewH, double x0, double y0, double x1, double y1,
                      int min = kMinPixelSize, int max = kMaxPixelSize);

}  // namespace zek
