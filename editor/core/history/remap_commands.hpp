#pragma once
// Rewriting a cel's image through a palette index table (removing or moving a colour).
#include <optional>
#include <vector>

#include "core/history/edit_command.hpp"

namespace zek {

// Rewrites every pixel of the image of the cel at the layer and frame through the table
// (entry i = the new index of old index i). Undo maps back through the inverse table and puts
// `merged` back where it stood: the old index that the table sends where another one goes too
// (the removed colour of a merge), whose positions the rewrite notes each time it runs. Holds
// the table and those positions only, never a copy of the image.
EditCommand remapPixelsCommand(const EntityId& layerId, const EntityId& frameId,
                               const std::vector<int>& table, std::optional<int> merged);

}  // namespace zek
