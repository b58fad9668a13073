#pragma once
// Commands that add, remove, reorder and replace layers.
#include <string>
#include <vector>

#include "core/history/edit_command.hpp"

namespace zek {

EditCommand addLayerCommand(Layer layer, std::vector<Cel> cels, int index);
EditCommand addLayersCommand(std::vector<Layer> layers, std::vector<Cel> cels, int index);
EditCommand deleteLayerCommand(Layer layer, int index, std::vector<Cel> cels);
// Swaps the layers at two list positions (its own undo).
EditCommand swapLayersCommand(int i, int j);
// Changes the layer list from `before` to `after` by layer id: the layers only one side holds,
// the fields that differ and, when it reorders, the order. Layers and fields other edits
// changed since are left as they are.
// Changes one layer from `before` to `after` (the same id), found by id: only the fields in
// which the two differ, when other edits changed it since; nothing when it is gone.
EditCommand changeLayerCommand(Layer before, Layer after, std::string name);
EditCommand setLayersCommand(std::vector<Layer> before, std::vector<Layer> after,
                             std::string name = "setLayers");

}  // namespace zek
