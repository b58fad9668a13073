#include "ops/op_rows.hpp"
#include "ops/terrain/terrain_ops.hpp"

// The terrain ops: base blocks, painted cells and baking.

namespace zek {

std::vector<OpSpec> terrainOpRows() {
  using G = OpGroup;
  return {
      {32, "setTerrainBase", G::Terrain, {"layerId", "terrain"}, kRecorded, &setTerrainBaseOp},
      {33,
       "paintTerrain",
       G::Terrain,
       {"layerId", "frameId", "cells", "rect", "fill", "on"},
       kRecorded,
       &paintTerrainOp},
      {34, "bakeTerrainLayer", G::Terrain, {"layerId"}, kRecorded, &bakeTerrainLayerOp},
  };
}

}  // namespace zek
