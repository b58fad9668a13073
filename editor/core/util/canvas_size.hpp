#pragma once

namespace zek {

// A document's canvas in pixels.
struct CanvasSize {
  int width = 0;
  int height = 0;
};

}  // namespace zek
