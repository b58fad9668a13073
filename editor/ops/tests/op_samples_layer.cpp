/*
 * Gives the rows for making, ordering, grouping, merging and restyling layers. The document has
 * two image layers and no group, so the rows that need a group build one in their setup and name
 * it as "$0.layerId", the member under which both addLayer and groupLayers answer the id.
 */
#include "op_samples.hpp"

namespace zek::test {

// Several refusals come from the kind or place of L1: it is an image layer, so it can't be a
// parent, be ungrouped or be collapsed, and it lies at the bottom, so it has no layer to be
// clipped to.
std::vector<OpSample> layerOpSamples() {
  // The case of a label's hex digits matters: "#E5484D" is taken and "#e5484d" refused.
  return {
      {"[]", R"({"op":"addLayer","name":"New"})", R"({"op":"addLayer","parentId":"L1"})"},
      {"[]", R"({"op":"duplicateLayer","layerId":"L1"})",
       R"({"op":"duplicateLayer","layerId":"nope"})"},
      {"[]", R"({"op":"deleteLayer","layerId":"L2"})", R"({"op":"deleteLayer","layerId":"nope"})"},
      {"[]", R"({"op":"moveLayer","layerId":"L1","to":1})",
       R"({"op":"moveLayer","layerId":"L1","parentId":"L2","to":0})"},
      {"[]", R"({"op":"setLayerVisible","layerId":"L1","visible":false})",
       R"({"op":"setLayerVisible","layerId":"L1","visible":"no"})"},
      {"[]", R"({"op":"setLayerLocked","layerId":"L1","locked":true})", nullptr},
      {"[]", R"({"op":"setLayerAlphaLocked","layerId":"L2","alphaLocked":true})", nullptr},
      {"[]", R"({"op":"setLayerOpacity","layerId":"L1","opacity":0.5})",
       R"({"op":"setLayerOpacity","layerId":"L1","opacity":null})"},
      {"[]", R"({"op":"setLayerClipped","layerId":"L2","clipped":true})",
       R"({"op":"setLayerClipped","layerId":"L1","clipped":true})"},
      {"[]", R"({"op":"setLayerOutline","layerId":"L1","outline":{"width":2}})",
       R"({"op":"setLayerOutline","layerId":"L1","outline":{"color":9}})"},
      {"[]", R"({"op":"renameLayer","layerId":"L1","name":"Ink"})", nullptr},
      {"[]", R"({"op":"groupLayers","layerIds":["L1","L2"],"name":"Both"})",
       R"({"op":"groupLayers","layerIds":["L1","nope"]})"},
      {R"([{"op":"groupLayers","layerIds":["L2"]}])",
       R"({"op":"ungroupLayers","groupId":"$0.layerId"})",
       R"({"op":"ungroupLayers","groupId":"L1"})"},
      {"[]", R"({"op":"mergeLayers","layerIds":["L1","L2"]})",
       R"({"op":"mergeLayers","layerIds":["L1"]})"},
      {"[]", R"({"op":"setLayerLabel","layerId":"L1","label":"#E5484D"})",
       R"({"op":"setLayerLabel","layerId":"L1","label":"#e5484d"})"},
      {R"([{"op":"addLayer","kind":"group"}])",
       R"({"op":"setLayerCollapsed","groupId":"$0.layerId","collapsed":true})",
       R"({"op":"setLayerCollapsed","groupId":"L1","collapsed":true})"},
  };
}

}  // namespace zek::test
