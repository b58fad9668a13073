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
EditCommand setLayersCommand(std::vector<Layer> before, std::vector<Layer> after,
                             std::string name = "setLayers");

}  // namespace zek
