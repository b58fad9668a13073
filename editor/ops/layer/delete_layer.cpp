// deleteLayer: a layer, or a group with its subtree, with its cels and tween spans.
#include "core/history/cel_commands.hpp"
#include "core/history/layer_commands.hpp"
#include "core/model/layer_tree.hpp"
#include "ops/layer/layer_ops.hpp"
#include "ops/layer/layer_tree_edit.hpp"
#include "ops/op_messages.hpp"

namespace zek {

OpResult deleteLayerOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  auto found = layerParam(doc, args.get("layerId"));
  if (!found) return opFailure(found.failure());
  const Layer& layer = **found;
  std::unordered_set<EntityId> gone;
  for (const Layer* l : layerSubtree(doc, layer)) gone.insert(l->id);
  if (doc.layers.size() - gone.size() < 1) return opFailure(opRefusal(OpMessage::LastLayer));

  std::vector<EditCommand> commands = removeSpansOf(doc, gone);
  std::vector<Cel> cels = celsOfLayers(doc, gone);
  if (gone.size() == 1) {
    commands.push_back(deleteLayerCommand(layer, layerIndex(doc, layer.id), std::move(cels)));
  } else {
    // A group and its subtree: one block of the list.
    const LayerBlock block{layer.id, static_cast<std::size_t>(layerIndex(doc, layer.id)),
                           gone.size()};
    commands.push_back(deleteLayerBlockCommand(block, "deleteLayer"));
    commands.push_back(removeCelsCommand(std::move(cels)));
  }
  editor.apply(commands.size() == 1 ? std::move(commands.front())
                                    : compositeCommand(std::move(commands), "deleteLayer"));
  return opSuccess(0);
}

}  // namespace zek
