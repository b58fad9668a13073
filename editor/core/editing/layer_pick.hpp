#pragma once
// Which layers a pointer or the move tool addresses.
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"

namespace zek {

// The top-most layer that is not a group, is effectively visible, is not effectively locked and
// whose cel on the frame holds a non-zero index at (x, y); none off the canvas.
std::optional<EntityId> topLayerAt(const Document& doc, const EntityId& frameId, int x, int y);

// The selected layers when at least two of them exist, else the active layer; a group stands for
// its non-group descendants. Each layer once, in that order, and only effectively visible ones.
std::vector<EntityId> moveScopeLayers(const Document& doc, const std::vector<EntityId>& selectedIds,
                                      const EntityId& activeId);

}  // namespace zek
