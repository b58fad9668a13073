/*
 * Gives the rows for warping a layer and for storing, renaming, copying, deleting and applying
 * deformers. The warps and saveDeformer start from an empty setup; the rows that need a stored
 * deformer share one setup that saves a quarter turn and reach it as "$0.deformerId", the result
 * of op 0. The failing ops are refused for their arguments, such as an empty pin list or an
 * unknown id.
 */
#include "op_samples.hpp"

namespace zek::test {

// The sample canvas is 8 × 8; a quarter turn of it changes most of its pixels.
std::vector<OpSample> deformerOpSamples() {
  // Where a failing op names this stored id, as in renameDeformer, the refusal comes from another
  // member (the name 7) and not from the id.
  constexpr const char* kSaved =
      R"([{"op":"saveDeformer","name":"Turn","params":{"kind":"rotate","degrees":90}}])";
  // A 1 × 1 mesh takes four points, left to right and then top to bottom; moving the left pair
  // from x 0 to 2 squeezes the image. The tween runs at t 1, the end with the saved 90 degree
  // turn, because its start is a turn of 0 degrees.
  return {
      {"[]",
       R"({"op":"meshWarpLayer","layerId":"L1","mesh":{"cols":1,"rows":1,"points":[{"x":2,"y":0},{"x":8,"y":0},{"x":2,"y":8},{"x":8,"y":8}]}})",
       R"({"op":"meshWarpLayer","layerId":"L1","mesh":{"cols":1,"rows":1,"points":[]}})"},
      {"[]",
       R"({"op":"bezierMeshWarpLayer","layerId":"L2","frameId":"F2","subdiv":2,"mesh":{"cols":1,"rows":1,"anchors":[{"x":1,"y":0},{"x":9,"y":0},{"x":1,"y":8},{"x":9,"y":8}],"hEdges":[{"h1":{"x":3,"y":0},"h2":{"x":6,"y":0}},{"h1":{"x":3,"y":8},"h2":{"x":6,"y":8}}],"vEdges":[{"h1":{"x":1,"y":3},"h2":{"x":1,"y":5}},{"h1":{"x":9,"y":3},"h2":{"x":9,"y":5}}]}})",
       R"({"op":"bezierMeshWarpLayer","layerId":"L2","mesh":{"cols":0,"rows":1}})"},
      {"[]",
       R"({"op":"puppetWarpLayer","layerId":"L1","pins":[{"src":{"x":4,"y":4},"dst":{"x":6,"y":5}}]})",
       R"({"op":"puppetWarpLayer","layerId":"L1","pins":[]})"},
      {"[]",
       R"({"op":"freeTransformLayer","layerId":"L1","corners":[{"x":8,"y":0},{"x":8,"y":8},{"x":0,"y":8},{"x":0,"y":0}],"mask":{"rect":{"x":0,"y":0,"w":4,"h":8}}})",
       R"({"op":"freeTransformLayer","layerId":"L1","corners":[{"x":8,"y":0}]})"},
      {"[]", R"({"op":"saveDeformer","params":{"kind":"rotate","degrees":45}})",
       R"({"op":"saveDeformer","params":{"kind":"twirl"}})"},
      {kSaved, R"({"op":"deleteDeformer","deformerId":"$0.deformerId"})",
       R"({"op":"deleteDeformer","deformerId":"nope"})"},
      {kSaved, R"({"op":"renameDeformer","deformerId":"$0.deformerId","name":"Spin"})",
       R"({"op":"renameDeformer","deformerId":"$0.deformerId","name":7})"},
      {kSaved, R"({"op":"duplicateDeformer","deformerId":"$0.deformerId"})",
       R"({"op":"duplicateDeformer","deformerId":"nope"})"},
      {kSaved, R"({"op":"applyDeformer","layerId":"L2","deformerId":"$0.deformerId"})",
       R"({"op":"applyDeformer","layerId":"L2","deformerId":"$0.deformerId","params":{"kind":"rotate","degrees":1}})"},
      {kSaved,
       R"({"op":"applyDeformerTween","layerId":"L1","from":{"params":{"kind":"rotate","degrees":0}},"to":{"deformerId":"$0.deformerId"},"t":1})",
       R"({"op":"applyDeformerTween","layerId":"L1","from":{"params":{"kind":"puppet","pins":[{"src":{"x":1,"y":1},"dst":{"x":1,"y":1}}]}},"to":{"deformerId":"$0.deformerId"},"t":0.5})"},
  };
}

}  // namespace zek::test
