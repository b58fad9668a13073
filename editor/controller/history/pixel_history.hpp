#pragma once
// How painted pixels join the undo history.
#include <cstdint>
#include <vector>

#include "core/history/document_editor.hpp"

namespace zek {

// The pixels of the cel are already written; the history gains one step without running it:
// "pixelDelta", or "pixelDelta+tween" when tween spans fed by the painted image are rendered
// again in the same step. False when spans were rendered again.
bool recordPixelDelta(DocumentEditor& editor, const EntityId& layerId, const EntityId& frameId,
                      std::vector<std::uint32_t> positions, std::vector<std::uint8_t> before,
                      std::vector<std::uint8_t> after);

}  // namespace zek
