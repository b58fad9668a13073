/*
 * Lists the deformer ops, tying each name and its fields to the handler that runs it. The warps
 * commit pixels through commands and are marked kRecorded; the library ops edit the document's
 * deformers directly and are marked kInPlace. The handlers read their fields by these same names,
 * so a field renamed here must be renamed in its handler too.
 */
#include "ops/deformer/deformer_ops.hpp"
#include "ops/op_rows.hpp"

// The deformer ops: warps of one cel and the saved-deformer library.

namespace zek {

// The leading numbers jump from 15 to 35, so a row's place in the list says nothing about its
// number.
std::vector<OpSpec> deformerOpRows() {
  using G = OpGroup;
  return {
      {12,
       "meshWarpLayer",
       G::Deformer,
       {"layerId", "frameId", "mesh", "mask"},
       kRecorded,
       &meshWarpLayerOp},
      {13,
       "bezierMeshWarpLayer",
       G::Deformer,
       {"layerId", "frameId", "mesh", "subdiv", "mask"},
       kRecorded,
       &bezierMeshWarpLayerOp},
      {14,
       "puppetWarpLayer",
       G::Deformer,
       {"layerId", "frameId", "pins", "mask"},
       kRecorded,
       &puppetWarpLayerOp},
      {15,
       "freeTransformLayer",
       G::Deformer,
       {"layerId", "frameId", "corners", "srcCorners", "mask"},
       kRecorded,
       &freeTransformLayerOp},
      {35, "saveDeformer", G::Deformer, {"name", "params"}, kInPlace, &saveDeformerOp},
      {36, "deleteDeformer", G::Deformer, {"deformerId"}, kInPlace, &deleteDeformerOp},
      {37, "renameDeformer", G::Deformer, {"deformerId", "name"}, kInPlace, &renameDeformerOp},
      {38,
       "duplicateDeformer",
       G::Deformer,
       {"deformerId", "name"},
       kInPlace,
       &duplicateDeformerOp},
      {39,
       "applyDeformer",
       G::Deformer,
       {"layerId", "frameId", "deformerId", "params", "mask"},
       kRecorded,
       &applyDeformerOp},
      {40,
       "applyDeformerTween",
       G::Deformer,
       {"layerId", "frameId", "from", "to", "t", "mask"},
       kRecorded,
       &applyDeformerTweenOp},
  };
}

}  // namespace zek
