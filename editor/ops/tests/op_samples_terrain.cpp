#include "op_samples.hpp"

namespace zek::test {

// Terrain samples draw from a base block of L1's 8 × 8 canvas: tile 4 needs 8 × 12, so the
// block lies off the canvas, which the ops allow (the layer then draws nothing).
std::vector<OpSample> terrainOpSamples() {
  return {
      {R"([{"op":"addLayer","kind":"terrain","terrain":{"tile":4,"baseLayerId":"L1","baseX":0,"baseY":0}}])",
       R"({"op":"setTerrainBase","layerId":"$0.layerId","terrain":{"baseLayerId":"L2"}})",
       R"({"op":"setTerrainBase","layerId":"$0.layerId","terrain":{"tile":5}})"},
      // (A frame without cells gets a blank cel from the first paint, which undo leaves.)
      {R"([{"op":"addLayer","kind":"terrain","terrain":{"tile":4,"baseLayerId":"L1","baseX":0,"baseY":0}},
           {"op":"paintTerrain","layerId":"$0.layerId","frameId":"F2","cells":[{"x":1,"y":1}]}])",
       R"({"op":"paintTerrain","layerId":"$0.layerId","frameId":"F2","rect":{"x":0,"y":0,"w":2,"h":1}})",
       R"({"op":"paintTerrain","layerId":"$0.layerId","cells":[{"x":0,"y":0},{"x":2,"y":0}]})"},
      // Baking needs a block on the canvas: the canvas grows to 8 × 12 first.
      {R"([{"op":"resizeCanvas","width":8,"height":12},
           {"op":"addLayer","kind":"terrain","terrain":{"tile":4,"baseLayerId":"L1","baseX":0,"baseY":0}},
           {"op":"paintTerrain","layerId":"$1.layerId","cells":[{"x":0,"y":0}]}])",
       R"({"op":"bakeTerrainLayer","layerId":"$1.layerId"})",
       R"({"op":"bakeTerrainLayer","layerId":"L1"})"},
  };
}

}  // namespace zek::test
