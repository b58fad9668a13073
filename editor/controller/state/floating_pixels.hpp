#pragma once
// Pixels lifted off layers, copied or pasted, waiting to be put down; the pixel clipboard
// they come from; and what a move lifted, so that it can be folded back.
#include <optional>
#include <string>
#include <vector>

#include "core/history/document_editor.hpp"
#include "core/selection/selection.hpp"

namespace zek {

// height rows of width entries; none = not part of the pixels.
using PixelRows = std::vector<std::vector<std::optional<std::string>>>;

struct FloatingPixels {
  int x = 0, y = 0;  // top-left in document pixels, may lie off the canvas
  int width = 0, height = 0;
  PixelRows pixels;
  std::optional<std::string> kind;  // "move", "copy", none for pasted pixels
};

struct PixelClipboard {
  int width = 0, height = 0;
  int originX = 0, originY = 0;  // where the copied box lay
  PixelRows pixels;
};

struct LiftedLayer {
  EntityId layerId;
  std::vector<int> positions;        // row-major pixel indices, in the order considered
  std::vector<std::uint8_t> before;  // parallel to positions
  Bytes indices;                     // the floating box's size, this layer's own indices
};

struct LiftedMove {
  EntityId frameId;
  bool fromSelection = false;
  std::optional<Selection> prevSelection;
  std::vector<LiftedLayer> layers;
};

}  // namespace zek
