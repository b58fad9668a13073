#pragma once
// The layer actions of the layers panel, its menu and the shell, over the layer ops: one part
// of the editor controller, reached as `layerActions()`, holding the layers panel's
// multi-selection and the counter behind default layer names; and the answers of the layer
// actions that answer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controller/actions/action_host.hpp"
#include "controller/actions/frame_answers.hpp"
#include "controller/actions/live_previews.hpp"
#include "core/history/edit_command.hpp"
#include "core/model/document.hpp"
#include "core/util/result.hpp"

namespace zek {

// Where a layer made by the actions goes: directly above the active layer and its whole
// subtree, as the active layer's sibling (so the list stays in pre-order); the top of the
// stack when the active id names no layer.
struct LayerPlace {
  int index = 0;
  std::optional<EntityId> parentId;
};
LayerPlace newLayerPlace(const Document& doc, const EntityId& activeLayerId);

// A patch over a layer's outline (or over the default outline when it has none).
struct OutlinePatch {
  std::optional<int> color;
  std::optional<int> width;
  std::optional<std::string> shape;
  std::optional<std::string> place;
};
LayerOutline patchedOutline(const std::optional<LayerOutline>& current, const OutlinePatch& patch);

// importImageAsLayer: {ok: true, quantized} or {ok: false, error: "paletteFull"}. A canvas
// growth the resize op refused is reported in `resizeError`; the picture is then placed on
// the unchanged canvas.
struct ImportQuantized {
  int from = 0;
  int to = 0;
};
struct ImportLayerAnswer {
  bool ok = true;
  std::optional<std::string> error;
  // A layer that would take the document past its pixel budget: its refusal (error then holds
  // its text).
  std::optional<Failure> refusal;
  std::optional<ImportQuantized> quantized;
  std::optional<std::string> resizeError;
};

class LayerActions {
 public:
  // The controller whose attached document the actions change and whose view they rebuild,
  // and the live previews (an outline drag) it keeps beside the others.
  LayerActions(ActionHost& host, LivePreviews& previews) : host_(host), previews_(previews) {}
  LayerActions(const LayerActions&) = delete;
  LayerActions& operator=(const LayerActions&) = delete;

  // The layers panel's multi-selection: no document change, no view.
  const std::vector<EntityId>& selectedLayerIds() const { return selectedLayerIds_; }
  void setSelectedLayerIds(std::vector<EntityId> ids) { selectedLayerIds_ = std::move(ids); }
  int layerCounter() const { return layerCounter_; }
  // Another document was attached: names go on from its number of layers; the
  // multi-selection is kept.
  void attach(const Document& doc) { layerCounter_ = static_cast<int>(doc.layers.size()); }

  // The actions, over the layer ops. An id that names no layer does nothing; a layer becomes
  // active only when its op succeeded and answered its id.
  // None, or the refusal of a layer that would take the document past its pixel budget.
  std::optional<Failure> addLayer();
  void addGroup();
  // None, or the op's error text.
  std::optional<Failure> addTerrainLayer(const TerrainSettings& terrain);
  // "cut" takes the pixels off an unlocked cel; any other mode copies.
  void layerFromSelection(std::string_view mode);
  ImportLayerAnswer importImageAsLayer(const Bytes& rgba, int width, int height,
                                       const std::string& name, bool grow);
  void deleteLayer(const EntityId& layerId);
  void duplicateLayer(const EntityId& layerId);
  // "up" or "down" by one entry among the layer's plain siblings.
  void moveLayer(const EntityId& layerId, std::string_view direction);
  void moveLayerTo(const EntityId& layerId, int position,
                   const std::optional<EntityId>& parentId = std::nullopt);
  void toggleLayerVisibility(const EntityId& layerId);
  void toggleLayerLocked(const EntityId& layerId);
  void toggleLayerAlphaLocked(const EntityId& layerId);
  void toggleLayerClipped(const EntityId& layerId);
  void toggleLayerCollapsed(const EntityId& groupId);
  void setLayerOpacity(const EntityId& layerId, double value);
  void renameLayer(const EntityId& layerId, const std::string& name);
  void setLayerLabel(const EntityId& layerId, const std::optional<std::string>& label);
  // Live calls preview in place; the final call makes the whole drag one undo step.
  void setLayerOutline(const EntityId& layerId, const std::optional<OutlinePatch>& patch,
                       bool live = false);
  // The outline popover closed without a final call: the outline from before the drag.
  void cancelLayerOutline();
  void groupLayers(const std::vector<EntityId>& layerIds);
  void ungroupLayers(const EntityId& groupId);
  void mergeLayers(const std::vector<EntityId>& layerIds);
  // The duplicate moved to the place, as one undo step; nothing changes on a refusal (the op's
  // text).
  std::optional<std::string> copyLayerTo(const EntityId& layerId, int position,
                                         const std::optional<EntityId>& parentId);
  // The number of copied layers; 0 when nothing was copied.
  int copyLayersToClipboard(const std::vector<EntityId>& layerIds);
  // None when the clipboard holds no record of layers.
  std::optional<ClipboardAnswer> pasteLayersFromClipboard(
      const std::optional<EntityId>& targetLayerId);

 private:
  // "Layer <n>" for a layer made by the actions: the counter goes past the number of layers
  // and on by one, so names never step back after deletions.
  std::string nextLayerName(const Document& doc);
  // A layer made here goes above the active layer's subtree (with `before` run first in the
  // same step when given); the id an op answered becomes active. A layer that would take the
  // document past its pixel budget is refused (named by the step) instead.
  std::optional<Failure> placeNewLayer(Layer layer, std::vector<Cel> cels,
                                       std::vector<EditCommand> before, const char* stepName);
  void makeActiveOnSuccess(const OpResult& result);
  void runLayerOp(const Op& op);
  void toggleLayerFlag(const EntityId& layerId, const char* opName, const char* param,
                       bool Layer::*field);

  ActionHost& host_;
  LivePreviews& previews_;
  std::vector<EntityId> selectedLayerIds_;
  int layerCounter_ = 1;
};

}  // namespace zek
