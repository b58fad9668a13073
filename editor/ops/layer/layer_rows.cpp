#include "ops/layer/layer_ops.hpp"
#include "ops/op_rows.hpp"

// The layer ops: the layer tree, its flags, labels and outlines.

namespace zek {

std::vector<OpSpec> layerOpRows() {
  using G = OpGroup;
  return {
      {16, "addLayer", G::Layer, {"name", "kind", "parentId", "terrain"}, kRecorded, &addLayerOp},
      {17, "duplicateLayer", G::Layer, {"layerId", "name"}, kRecorded, &duplicateLayerOp},
      {18, "deleteLayer", G::Layer, {"layerId"}, kRecorded, &deleteLayerOp},
      {19, "moveLayer", G::Layer, {"layerId", "to", "parentId"}, kRecorded, &moveLayerOp},
      {20, "setLayerVisible", G::Layer, {"layerId", "visible"}, kInPlace, &setLayerVisibleOp},
      {21, "setLayerLocked", G::Layer, {"layerId", "locked"}, kInPlace, &setLayerLockedOp},
      {22,
       "setLayerAlphaLocked",
       G::Layer,
       {"layerId", "alphaLocked"},
       kInPlace,
       &setLayerAlphaLockedOp},
      {23, "setLayerOpacity", G::Layer, {"layerId", "opacity"}, kInPlace, &setLayerOpacityOp},
      {24, "setLayerClipped", G::Layer, {"layerId", "clipped"}, kRecorded, &setLayerClippedOp},
      {25, "setLayerOutline", G::Layer, {"layerId", "outline"}, kRecorded, &setLayerOutlineOp},
      {26, "renameLayer", G::Layer, {"layerId", "name"}, kInPlace, &renameLayerOp},
      {27, "groupLayers", G::Layer, {"layerIds", "name"}, kRecorded, &groupLayersOp},
      {28, "ungroupLayers", G::Layer, {"groupId"}, kRecorded, &ungroupLayersOp},
      {29, "mergeLayers", G::Layer, {"layerIds", "name"}, kRecorded, &mergeLayersOp},
      {30, "setLayerLabel", G::Layer, {"layerId", "label"}, kInPlace, &setLayerLabelOp},
      {31, "setLayerCollapsed", G::Layer, {"groupId", "collapsed"}, kInPlace, &setLayerCollapsedOp},
  };
}

}  // namespace zek
