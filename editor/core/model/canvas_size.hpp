#pragma once

namespace zek {

// A canvas's width and height in document pixels.
struct CanvasSize {
  int width = 0;
  int height = 0;
};

}  // namespace zek
