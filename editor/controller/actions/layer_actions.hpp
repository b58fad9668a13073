#pragma once
// The layer actions' own state: the layers panel's multi-selection and the counter behind
// default layer names.
#include <vector>

#include "core/model/document.hpp"

namespace zek {

class LayerActions {
 public:
  const std::vector<EntityId>& selectedLayerIds() const { return selectedLayerIds_; }
  void setSelectedLayerIds(std::vector<EntityId> ids) { selectedLayerIds_ = std::move(ids); }
  int layerCounter() const { return layerCounter_; }
  // Another document was attached: names go on from its number of layers; the
  // multi-selection is kept.
  void attach(const Document& doc) { layerCounter_ = static_cast<int>(doc.layers.size()); }

 private:
  std::vector<EntityId> selectedLayerIds_;
  int layerCounter_ = 1;
};

}  // namespace zek
