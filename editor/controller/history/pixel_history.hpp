#pragma once
// How painted pixels join the undo history.
#include <cstdint>
#include <vector>

#include "core/history/document_editor.hpp"

namespace zek {

// Pixels of one cel already written in place: their positions with the old and new values.
struct PixelChanges {
  std::vector<std::uint32_t> positions;
  std::vector<std::uint8_t> before;
  std::vector<std::uint8_t> after;

  void add(std::size_t at, std::uint8_t oldValue, std::uint8_t newValue) {
    positions.push_back(static_cast<std::uint32_t>(at));
    before.push_back(oldValue);
    after.push_back(newValue);
  }
  bool empty() const { return positions.empty(); }
};

// The commands that record the changes without running them: "pixelDelta", then the commands
// that render again the tween spans fed by the painted image (already run on the document).
std::vector<EditCommand> pixelDeltaSteps(DocumentEditor& editor, const EntityId& layerId,
                                         const EntityId& frameId, PixelChanges changes);

// The history gains one step for the changes without running it: "pixelDelta", or
// "pixelDelta+tween" when tween spans fed by the painted image are rendered again in the same
// step. False when spans were rendered again.
bool recordPixelDelta(DocumentEditor& editor, const EntityId& layerId, const EntityId& frameId,
                      PixelChanges changes);

}  // namespace zek
