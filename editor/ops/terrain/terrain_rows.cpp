#include "ops/op_rows.hpp"

// The terrain ops: base blocks, painted cells and baking.
// An op without a handler answers that it is not available in this build yet.

namespace zek {

std::vector<OpSpec> terrainOpRows() {
  using G = OpGroup;
  return {
      {32, "setTerrainBase", G::Terrain, {"layerId", "terrain"}, kRecorded},
      {33, "paintTerrain", G::Terrain, {"layerId", "frameId", "cells", "rect", "fill", "on"}, kRecorded},
      {34, "bakeTerrainLayer", G::Terrain, {"layerId"}, kRecorded},
  };
}

}  // namespace zek
