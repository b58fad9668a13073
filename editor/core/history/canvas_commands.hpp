#pragma once
// The command of the two ops that change the canvas size ("resizeCanvas", "scaleDocument").
#include <string>
#include <vector>

#include "core/history/edit_command.hpp"

namespace zek {

// Everything a change of the canvas size rewrites. Palette, frames, tags, ramps, deformers,
// metadata, symmetry and tile mode are not part of it.
struct CanvasState {
  int width = 0, height = 0;
  CelMap cels;  // the buffers are shared with the document, as in the cel map itself
  std::vector<SavedSelection> selections;
  std::vector<TweenSpan> tweens;
  std::vector<Slice> slices;
  std::vector<Layer> layers;
};

CanvasState canvasStateOf(const Document& doc);

// Sets the after state, undo the before state; layers and slices change by id.
EditCommand canvasCommand(std::string name, CanvasState before, CanvasState after);

}  // namespace zek
