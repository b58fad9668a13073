#pragma once
// What the layer ops share: the layer and parent parameters, a layer's subtree (one block of
// the pre-order list, which the structural ops move, take out or put back as that block), its
// cels and spans.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/history/edit_command.hpp"
#include "core/model/document.hpp"
#include "core/util/result.hpp"
#include "ops/op_args.hpp"

namespace zek {

// A layer-list command that changes one record.
EditCommand changedLayerCommand(const Document& doc, const EntityId& id, std::string name,
                                const std::function<void(Layer&)>& change);

// The layer named by the parameter, or "unknown layer: <value>".
Result<const Layer*> layerParam(const Document& doc, const Json* id);
// The group a layer goes into: "unknown parent: <value>" or "parent is not a group: <value>".
Result<const Layer*> parentGroupParam(const Document& doc, const Json* id);
// The layer and its descendants, in list order.
std::vector<const Layer*> layerSubtree(const Document& doc, const Layer& layer);
// Every cel of these layers, in cel-map order.
std::vector<Cel> celsOfLayers(const Document& doc, const std::unordered_set<EntityId>& layerIds);
// A "removeTweenSpan" for every span on these layers, in list order, each remembering the
// position it has when the ones before it are gone.
std::vector<EditCommand> removeSpansOf(const Document& doc,
                                       const std::unordered_set<EntityId>& layerIds);

}  // namespace zek
