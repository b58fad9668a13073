#pragma once
// What the layers panel, its menu and popovers read of the active document and ask of it: the
// layer rows and pictures of the current view, the active layer and frame, the layers panel's
// selection, and the layer actions. The editor controller is one; a panel given this sees
// nothing else of it.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "controller/actions/frame_answers.hpp"
#include "controller/actions/layer_actions.hpp"
#include "controller/view/document_view.hpp"
#include "controller/view/view_subscribers.hpp"

namespace zek {

class LayerDocument {
 public:
  virtual ~LayerDocument() = default;

  // The current view; a new one replaces it after every change, and each new one reaches the
  // subscribers.
  virtual const DocumentViewPtr& view() const = 0;
  virtual ViewSubscription subscribe(ViewListener onViewChanged) = 0;
  // The same, for a subscriber that holds the view between views: `letGo` is called just
  // before each rebuild, which then draws into what nobody holds any more.
  virtual ViewSubscription subscribe(ViewListener onViewChanged, ViewLetGo letGo) = 0;
  virtual void unsubscribe(ViewSubscription id) = 0;
  virtual const std::vector<LayerRow>& layers() const = 0;
  virtual const std::unordered_map<CelKey, PicturePtr>& cels() const = 0;
  virtual const std::unordered_map<EntityId, RectPtr>& layerCrops() const = 0;
  virtual const EntityId& activeLayerId() const = 0;
  virtual const EntityId& activeFrameId() const = 0;

  // The layers panel's selection and the active layer change no document and publish no view.
  virtual const std::vector<EntityId>& selectedLayerIds() const = 0;
  virtual void setSelectedLayerIds(std::vector<EntityId> ids) = 0;
  virtual void setActiveLayer(const EntityId& layerId) = 0;

  // The layer actions, each one undo step; an id that names no layer does nothing.
  // None, or the refusal of a layer that would take the document past its pixel budget.
  virtual std::optional<Failure> addLayer() = 0;
  virtual void addGroup() = 0;
  virtual void duplicateLayer(const EntityId& layerId) = 0;
  virtual void deleteLayer(const EntityId& layerId) = 0;
  virtual void groupLayers(const std::vector<EntityId>& layerIds) = 0;
  virtual void ungroupLayers(const EntityId& groupId) = 0;
  virtual void mergeLayers(const std::vector<EntityId>& layerIds) = 0;
  virtual void moveLayerTo(const EntityId& layerId, int position,
                           const std::optional<EntityId>& parentId = std::nullopt) = 0;
  // None, or the op's text when it was refused.
  virtual std::optional<std::string> copyLayerTo(const EntityId& layerId, int position,
                                                 const std::optional<EntityId>& parentId) = 0;
  virtual void toggleLayerVisibility(const EntityId& layerId) = 0;
  virtual void toggleLayerLocked(const EntityId& layerId) = 0;
  virtual void toggleLayerAlphaLocked(const EntityId& layerId) = 0;
  virtual void toggleLayerClipped(const EntityId& layerId) = 0;
  virtual void toggleLayerCollapsed(const EntityId& groupId) = 0;
  virtual void setLayerOpacity(const EntityId& layerId, double value) = 0;
  virtual void renameLayer(const EntityId& layerId, const std::string& name) = 0;
  virtual void setLayerLabel(const EntityId& layerId, const std::optional<std::string>& label) = 0;
  // Live calls preview in place; the final call makes the whole drag one undo step.
  virtual void setLayerOutline(const EntityId& layerId, const std::optional<OutlinePatch>& patch,
                               bool live = false) = 0;
  // The number of copied layers (0: none), and the pasted ones with their notice.
  virtual int copyLayersToClipboard(const std::vector<EntityId>& layerIds) = 0;
  virtual std::optional<ClipboardAnswer> pasteLayersFromClipboard(
      const std::optional<EntityId>& targetLayerId) = 0;
};

}  // namespace zek
