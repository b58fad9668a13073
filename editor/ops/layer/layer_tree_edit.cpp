#include "ops/layer/layer_tree_edit.hpp"

#include "core/history/layer_commands.hpp"
#include "core/history/span_commands.hpp"
#include "core/model/layer_tree.hpp"
#include "ops/op_messages.hpp"

namespace zek {

EditCommand changedLayerCommand(const Document& doc, const EntityId& id, std::string name,
                                const std::function<void(Layer&)>& change) {
  const Layer* layer = findLayer(doc, id);
  if (!layer) return {std::move(name), [](Document&) {}, [](Document&) {}};
  Layer after = *layer;
  change(after);
  return changeLayerCommand(*layer, std::move(after), std::move(name));
}

Result<const Layer*> layerParam(const Document& doc, const Json* id) {
  const std::string* text = asText(id);
  const Layer* layer = text ? findLayer(doc, *text) : nullptr;
  if (!layer) return fail(opRefusal(OpMessage::UnknownLayer, {shown(id)}));
  return layer;
}

Result<const Layer*> parentGroupParam(const Document& doc, const Json* id) {
  const std::string* text = asText(id);
  const Layer* parent = text ? findLayer(doc, *text) : nullptr;
  if (!parent) return fail(opRefusal(OpMessage::UnknownParent, {shown(id)}));
  if (!isGroup(*parent)) return fail(opRefusal(OpMessage::ParentNotGroup, {shown(id)}));
  return parent;
}

std::vector<const Layer*> layerSubtree(const Document& doc, const Layer& layer) {
  std::vector<const Layer*> out{&layer};
  if (isGroup(layer)) {
    for (const Layer* below : descendantLayers(doc, layer.id)) out.push_back(below);
  }
  return out;
}

std::vector<Cel> celsOfLayers(const Document& doc, const std::unordered_set<EntityId>& layerIds) {
  std::vector<Cel> out;
  for (const auto& [key, cel] : doc.cels) {
    if (layerIds.contains(cel.layerId)) out.push_back(cel);
  }
  return out;
}

std::vector<EditCommand> removeSpansOf(const Document& doc,
                                       const std::unordered_set<EntityId>& layerIds) {
  std::vector<EditCommand> out;
  int removed = 0;
  for (std::size_t i = 0; i < doc.tweens.size(); ++i) {
    const TweenSpan& span = doc.tweens[i];
    if (!layerIds.contains(span.layerId)) continue;
    out.push_back(removeTweenSpanCommand(span, static_cast<int>(i) - removed));
    ++removed;
  }
  return out;
}

}  // namespace zek
