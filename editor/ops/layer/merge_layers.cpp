// mergeLayers: what the named layers show, frame by frame, becomes one image layer.
#include <algorithm>
#include <map>

#include "core/composite/clip.hpp"
#include "core/composite/flatten.hpp"
#include "core/history/cel_commands.hpp"
#include "core/history/layer_commands.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/util/ids.hpp"
#include "ops/layer/layer_ops.hpp"
#include "ops/layer/layer_tree_edit.hpp"
#include "ops/op_messages.hpp"

namespace zek {
namespace {

using M = OpMessage;

// The named layers in list order, after the checks in their order.
Result<std::vector<const Layer*>> mergeMembers(const OpArgs& args, const Document& doc) {
  const Json* ids = args.get("layerIds");
  if (!ids || ids->is_null() || (ids->is_array() && ids->empty())) {
    return fail(opRefusal(M::NoLayersToMerge));
  }
  if (!ids->is_array()) return wrongParam(args, "layerIds", "a list of layer ids");
  for (auto a = ids->begin(); a != ids->end(); ++a) {
    if (std::find(std::next(a), ids->end(), *a) != ids->end()) {
      return fail(opRefusal(M::DuplicateInSelection));
    }
  }
  std::unordered_set<EntityId> named;
  const Layer* first = nullptr;
  for (const Json& entry : *ids) {
    auto layer = layerParam(doc, &entry);
    if (!layer) return layer.failure();
    named.insert((*layer)->id);
    first = first ? first : *layer;
  }
  for (const EntityId& id : named) {
    if (findLayer(doc, id)->parentId != first->parentId) {
      return fail(opRefusal(M::MergeSameLevel));
    }
  }
  if (named.size() < 2 && !isGroup(*first)) return fail(opRefusal(M::MergeNeedsTwo));
  // In list order, found through the document's index rather than a walk of the whole list.
  std::vector<std::pair<int, const Layer*>> placed;
  for (const EntityId& id : named) placed.emplace_back(layerIndex(doc, id), findLayer(doc, id));
  std::sort(placed.begin(), placed.end());
  std::vector<const Layer*> members;
  for (const auto& [at, layer] : placed) members.push_back(layer);
  return members;
}

// The merged cels: frames whose merged layers hold the same images share one result when no
// merged layer's look depends on other layers.
std::vector<Cel> mergedCels(const Document& doc, const EntityId& layerId,
                            const std::vector<const Layer*>& merged) {
  LayerFilter filter;
  std::vector<const Layer*> pictures;
  bool share = true;
  for (const Layer* layer : merged) {
    filter.insert(layer->id);
    if (!isGroup(*layer)) pictures.push_back(layer);
    share = share && !dependsOnOtherLayers(doc, *layer);
  }
  std::map<std::vector<std::string>, std::optional<Cel>> byImages;
  std::vector<Cel> out;
  for (const Frame& frame : doc.frames) {
    std::vector<std::string> images;
    bool any = false;
    for (const Layer* layer : pictures) {
      const Cel* cel = getCel(doc, layer->id, frame.id);
      images.push_back(cel ? "image:" + cel->imageId : std::string());
      any = any || cel;
    }
    if (!any) continue;
    auto cached = share ? byImages.find(images) : byImages.end();
    if (cached == byImages.end()) {
      auto pixels = std::make_shared<Bytes>(flattenFrameIndices(doc, frame.id, &filter));
      const bool blank = std::all_of(pixels->begin(), pixels->end(), [](auto v) { return v == 0; });
      std::optional<Cel> cel;
      if (!blank) cel = Cel{layerId, {}, newId("image"), std::move(pixels)};
      cached = byImages.insert_or_assign(std::move(images), std::move(cel)).first;
    }
    if (cached->second) {
      out.push_back(*cached->second);
      out.back().frameId = frame.id;
    }
  }
  return out;
}

}  // namespace

OpResult mergeLayersOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  auto members = mergeMembers(args, doc);
  if (!members) return opFailure(members.failure());
  auto name = optionalTextParam(args, "name");
  if (!name) return opFailure(name.failure());
  const Layer& top = *members->back();

  std::vector<const Layer*> merged;
  std::unordered_set<EntityId> mergedIds;
  for (const Layer* member : *members) {
    for (const Layer* layer : layerSubtree(doc, *member)) {
      merged.push_back(layer);
      mergedIds.insert(layer->id);
    }
  }
  Layer result{.id = newId("layer"),
               .name = name->value_or(top.name),
               .parentId = top.parentId,
               .label = top.label};
  std::vector<Cel> added = mergedCels(doc, result.id, merged);

  // Each member with its subtree is a block of the list, taken out from the top down so that
  // the positions below stay; the merged layer takes the top member's place.
  std::vector<EditCommand> commands = removeSpansOf(doc, mergedIds);
  std::size_t below = 0;
  for (auto member = members->rbegin(); member != members->rend(); ++member) {
    const LayerBlock block{(*member)->id, static_cast<std::size_t>(layerIndex(doc, (*member)->id)),
                           layerSubtree(doc, **member).size()};
    if (*member != &top) below += block.count;
    commands.push_back(deleteLayerBlockCommand(block, "mergeLayers"));
  }
  const int at = layerIndex(doc, top.id) - static_cast<int>(below);
  const EntityId id = result.id;
  commands.push_back(addLayerCommand(std::move(result), {}, at));
  commands.push_back(
      replaceCelsCommand(celsOfLayers(doc, mergedIds), std::move(added), "mergeLayers"));
  editor.apply(compositeCommand(std::move(commands), "mergeLayers"));
  return layerIdResult(id);
}

}  // namespace zek
