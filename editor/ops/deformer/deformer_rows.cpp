#include "ops/op_rows.hpp"

// The deformer ops: warps of one cel and the saved-deformer library.
// An op without a handler answers that it is not available in this build yet.

namespace zek {

std::vector<OpSpec> deformerOpRows() {
  using G = OpGroup;
  return {
      {12, "meshWarpLayer", G::Deformer, {"layerId", "frameId", "mesh", "mask"}, kRecorded},
      {13, "bezierMeshWarpLayer", G::Deformer, {"layerId", "frameId", "mesh", "subdiv", "mask"}, kRecorded},
      {14, "puppetWarpLayer", G::Deformer, {"layerId", "frameId", "pins", "mask"}, kRecorded},
      {15, "freeTransformLayer", G::Deformer, {"layerId", "frameId", "corners", "srcCorners", "mask"}, kRecorded},
      {35, "saveDeformer", G::Deformer, {"name", "params"}, kInPlace},
      {36, "deleteDeformer", G::Deformer, {"deformerId"}, kInPlace},
      {37, "renameDeformer", G::Deformer, {"deformerId", "name"}, kInPlace},
      {38, "duplicateDeformer", G::Deformer, {"deformerId", "name"}, kInPlace},
      {39, "applyDeformer", G::Deformer, {"layerId", "frameId", "deformerId", "params", "mask"}, kRecorded},
      {40, "applyDeformerTween", G::Deformer, {"layerId", "frameId", "from", "to", "t", "mask"}, kRecorded},
  };
}

}  // namespace zek
