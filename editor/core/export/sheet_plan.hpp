#pragma once
// The steps of the sprite sheet shared by its layout and its rendering.
#include <string>
#include <vector>

#include "core/export/sprite_sheet.hpp"

namespace zek::sheet {

struct SheetPlan {
  SpriteSheetLayout layout;
  int scale = 1, spacing = 0;
  std::vector<EntityId> frameIds;      // exported frames, in order, repeats kept
  std::vector<EntityId> cellFrameIds;  // the frame each cell shows
  std::vector<int> cellOfFrame;        // per exported position, its cell
};

SheetPlan planSheet(const Document& doc, const SpriteSheetOptions& options);

// A cell's rectangle: rows filled left to right, top to bottom. Only for sheets within
// kMaxSheetPixels, whose coordinates fit an int.
Rect cellRect(const SheetPlan& plan, int cell);

}  // namespace zek::sheet
