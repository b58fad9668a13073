#include "ops/op_rows.hpp"

// The layer ops: the layer tree, its flags, labels and outlines.
// An op without a handler answers that it is not available in this build yet.

namespace zek {

std::vector<OpSpec> layerOpRows() {
  using G = OpGroup;
  return {
      {16, "addLayer", G::Layer, {"name", "kind", "parentId", "terrain"}, kRecorded},
      {17, "duplicateLayer", G::Layer, {"layerId", "name"}, kRecorded},
      {18, "deleteLayer", G::Layer, {"layerId"}, kRecorded},
      {19, "moveLayer", G::Layer, {"layerId", "to", "parentId"}, kRecorded},
      {20, "setLayerVisible", G::Layer, {"layerId", "visible"}, kInPlace},
      {21, "setLayerLocked", G::Layer, {"layerId", "locked"}, kInPlace},
      {22, "setLayerAlphaLocked", G::Layer, {"layerId", "alphaLocked"}, kInPlace},
      {23, "setLayerOpacity", G::Layer, {"layerId", "opacity"}, kInPlace},
      {24, "setLayerClipped", G::Layer, {"layerId", "clipped"}, kRecorded},
      {25, "setLayerOutline", G::Layer, {"layerId", "outline"}, kRecorded},
      {26, "renameLayer", G::Layer, {"layerId", "name"}, kInPlace},
      {27, "groupLayers", G::Layer, {"layerIds", "name"}, kRecorded},
      {28, "ungroupLayers", G::Layer, {"groupId"}, kRecorded},
      {29, "mergeLayers", G::Layer, {"layerIds", "name"}, kRecorded},
      {30, "setLayerLabel", G::Layer, {"layerId", "label"}, kInPlace},
      {31, "setLayerCollapsed", G::Layer, {"groupId", "collapsed"}, kInPlace},
  };
}

}  // namespace zek
