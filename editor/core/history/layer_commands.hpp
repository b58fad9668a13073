#pragma once
// Commands that add, remove, reorder and replace layers.
#include <optional>
#include <string>
#include <vector>

#include "core/history/edit_command.hpp"

namespace zek {

EditCommand addLayerCommand(Layer layer, std::vector<Cel> cels, int index);
EditCommand addLayersCommand(std::vector<Layer> layers, std::vector<Cel> cels, int index);
EditCommand deleteLayerCommand(Layer layer, int index, std::vector<Cel> cels);
// A layer and its subtree, the `count` layers from list position `at` on, the layer `id`
// first. Both commands find the layer by id (else at `at`) and leave the layers' other fields as
// they stand, so that names, visibility and opacity set in place since stay.
struct LayerBlock {
  EntityId id;
  std::size_t at = 0;
  std::size_t count = 1;
};
// Takes the block out; undo puts it back at its position as it stood when taken out.
EditCommand deleteLayerBlockCommand(LayerBlock block, std::string name);
// Moves the block to position `to` of the list without it, its first layer's parent set to
// `parent`; undo moves it back to where it stood under the parent it had.
EditCommand moveLayerBlockCommand(LayerBlock block, std::optional<EntityId> parentBefore,
                                  std::size_t to, std::optional<EntityId> parent, std::string name);
// Puts `group` over some of a parent's children. `stretch` is the run of the parent's children
// from the first of them to the last, its first layer `stretch.id`; `blocks` are the lengths of
// the children's blocks (a child and its subtree) in list order, each marked as going into the
// group or not. The group takes the stretch's start, the chosen blocks follow it in their order,
// their first layers' parent set to the group, then the others; undo takes the group out and
// puts every block back where it stood, the chosen ones under `parentBefore`.
struct ChildBlock {
  std::size_t count = 1;
  bool chosen = false;
};
EditCommand groupLayerBlocksCommand(Layer group, LayerBlock stretch, std::vector<ChildBlock> blocks,
                                    std::optional<EntityId> parentBefore);
// Takes the group, the first layer of `block` (the group and its subtree), out of the list; its
// children go to its parent. Undo puts the group back as it stood when taken out, its children
// under it again.
EditCommand ungroupLayerBlockCommand(LayerBlock block);
// Swaps the layers at two list positions (its own undo).
EditCommand swapLayersCommand(int i, int j);
// Changes one layer from `before` to `after` (the same id), found by id: only the fields in
// which the two differ, when other edits changed it since; nothing when it is gone.
EditCommand changeLayerCommand(Layer before, Layer after, std::string name);
// Changes the layer list from `before` to `after` by layer id: the layers only one side holds,
// the fields that differ and, when it reorders, the order. Layers and fields other edits
// changed since are left as they are.
EditCommand setLayersCommand(std::vector<Layer> before, std::vector<Layer> after,
                             std::string name = "setLayers");

}  // namespace zek
