#pragma once
// The layer actions' own state: the layers panel's multi-selection and the counter behind
// default layer names; and the answers of the layer actions that answer.
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/result.hpp"

namespace zek {

class LayerActions {
 public:
  const std::vector<EntityId>& selectedLayerIds() const { return selectedLayerIds_; }
  void setSelectedLayerIds(std::vector<EntityId> ids) { selectedLayerIds_ = std::move(ids); }
  int layerCounter() const { return layerCounter_; }
  // Another document was attached: names go on from its number of layers; the
  // multi-selection is kept.
  void attach(const Document& doc) { layerCounter_ = static_cast<int>(doc.layers.size()); }
  // "Layer <n>" for a layer made by the actions: the counter goes past the number of layers
  // and on by one, so names never step back after deletions.
  std::string nextLayerName(const Document& doc);

 private:
  std::vector<EntityId> selectedLayerIds_;
  int layerCounter_ = 1;
};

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

}  // namespace zek
