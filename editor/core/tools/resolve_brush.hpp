#pragma once
// A tool's stored brush turned into the footprint description strokes use.

#include <vector>

#include "core/raster/brush.hpp"
#include "core/tools/tool_options_store.hpp"

namespace zek {

// Round and square settings as they are; a library reference becomes the
// library entry's custom brush in the reference's mode, or a round brush of
// size 1 when the entry is gone.
BrushSpec resolveBrush(const ToolBrush& brush, const std::vector<CustomBrush>& library);

}  // namespace zek
