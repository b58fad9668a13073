// moveLayer, groupLayers and ungroupLayers: each moves blocks of the list (a layer and its
// subtree) and records only them.
#include <algorithm>
#include <cmath>

#include "core/history/layer_commands.hpp"
#include "core/model/layer_tree.hpp"
#include "core/util/ids.hpp"
#include "ops/layer/layer_ops.hpp"
#include "ops/layer/layer_tree_edit.hpp"
#include "ops/op_messages.hpp"

namespace zek {
namespace {

using M = OpMessage;

// The new parent of a moved layer: absent keeps the current one, null is the root.
Result<std::optional<EntityId>> moveTarget(const Document& doc, const Layer& layer,
                                           const Json* parentId) {
  if (!parentId) return layer.parentId;
  if (parentId->is_null()) return std::optional<EntityId>();
  auto parent = parentGroupParam(doc, parentId);
  if (!parent) return parent.failure();
  return std::optional<EntityId>((*parent)->id);
}

// The list position, in the list without `block`, at which the block stands as the child of
// `parent` at slot `to` (from the bottom; `to` cut to its whole part and held to 0…the number
// of children; one that is not a number counts as 0). The children are looked for in the
// parent's subtree only, and no further than that slot.
std::size_t slotPosition(const Document& doc, const std::optional<EntityId>& parent, const Json* to,
                         const LayerBlock& block) {
  const double slot = std::max(0.0, std::trunc(asFinite(to).value_or(0)));
  std::size_t first = 0, end = doc.layers.size();
  if (parent) {
    first = static_cast<std::size_t>(layerIndex(doc, *parent)) + 1;
    end = first + descendantLayers(doc, *parent).size();
  }
  const auto without = [&](std::size_t i) { return i <= block.at ? i : i - block.count; };
  double child = 0;
  for (std::size_t i = first; i < end; ++i) {
    if (i >= block.at && i < block.at + block.count) continue;
    if (doc.layers[i].parentId != parent) continue;
    if (child >= slot) return without(i);
    ++child;
  }
  return without(end);
}

}  // namespace

OpResult moveLayerOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  auto found = layerParam(doc, args.get("layerId"));
  if (!found) return opFailure(found.failure());
  const Layer& layer = **found;
  auto parent = moveTarget(doc, layer, args.get("parentId"));
  if (!parent) return opFailure(parent.failure());
  if (*parent) {
    const auto subtree = layerSubtree(doc, layer);
    const bool inside = std::any_of(subtree.begin(), subtree.end(),
                                    [&](const Layer* l) { return l->id == **parent; });
    if (inside) return opFailure(opRefusal(M::MoveIntoItself));
  }
  // The layer and its subtree move as one block of the list.
  const LayerBlock block{layer.id, static_cast<std::size_t>(layerIndex(doc, layer.id)),
                         layerSubtree(doc, layer).size()};
  const std::size_t to = slotPosition(doc, *parent, args.get("to"), block);
  editor.apply(moveLayerBlockCommand(block, layer.parentId, to, *parent, "moveLayer"));
  return opSuccess(0);
}

OpResult groupLayersOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  const Json* ids = args.get("layerIds");
  if (!ids || ids->is_null() || (ids->is_array() && ids->empty())) {
    return opFailure(opRefusal(M::NoLayersToGroup));
  }
  if (!ids->is_array())
    return opFailure(wrongParam(args, "layerIds", "a list of layer ids").message);
  std::unordered_set<EntityId> selected;
  const Layer* first = nullptr;
  for (const Json& entry : *ids) {
    const std::string* id = asText(&entry);
    const Layer* layer = id ? findLayer(doc, *id) : nullptr;
    if (!layer) return opFailure(opRefusal(M::UnknownLayerInSelection));
    if (first && first->parentId != layer->parentId) {
      return opFailure(opRefusal(M::GroupSameLevel));
    }
    first = first ? first : layer;
    selected.insert(layer->id);
  }
  auto name = optionalTextParam(args, "name");
  if (!name) return opFailure(name.failure());

  Layer group{.id = newId("layer"),
              .name = name->value_or("Group"),
              .kind = LayerKind::Group,
              .parentId = first->parentId};
  // The parent's children from the lowest chosen one to the highest, block by block: the
  // group takes the first one's place, the others between them move above it.
  std::size_t at = doc.layers.size();
  for (const EntityId& id : selected)
    at = std::min(at, static_cast<std::size_t>(layerIndex(doc, id)));
  std::vector<ChildBlock> blocks;
  std::size_t count = 0, left = selected.size();
  for (std::size_t i = at; left > 0 && i < doc.layers.size();) {
    const Layer& child = doc.layers[i];
    const ChildBlock block{layerSubtree(doc, child).size(), selected.contains(child.id)};
    left -= block.chosen ? 1 : 0;
    blocks.push_back(block);
    count += block.count;
    i += block.count;
  }
  const EntityId groupId = group.id;
  const LayerBlock stretch{doc.layers[at].id, at, count};
  editor.apply(
      groupLayerBlocksCommand(std::move(group), stretch, std::move(blocks), first->parentId));
  return layerIdResult(groupId);
}

OpResult ungroupLayersOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  auto found = layerParam(doc, args.get("groupId"));
  if (!found) return opFailure(found.failure());
  const Layer& group = **found;
  if (!isGroup(group)) return opFailure(opRefusal(M::NotAGroup, {shown(args.get("groupId"))}));
  // The group and its subtree are one block of the list; its children stay where they stand.
  const LayerBlock block{group.id, static_cast<std::size_t>(layerIndex(doc, group.id)),
                         layerSubtree(doc, group).size()};
  editor.apply(ungroupLayerBlockCommand(block));
  return opSuccess(0);
}

}  // namespace zek
