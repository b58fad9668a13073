#pragma once
// The rows each op group contributes to the op table (defined in the group's folder).
#include <vector>

#include "ops/op_table.hpp"

namespace zek {

std::vector<OpSpec> pixelOpRows();
std::vector<OpSpec> deformerOpRows();
std::vector<OpSpec> layerOpRows();
std::vector<OpSpec> terrainOpRows();
std::vector<OpSpec> frameOpRows();
std::vector<OpSpec> paletteOpRows();
std::vector<OpSpec> sliceOpRows();
std::vector<OpSpec> documentOpRows();

}  // namespace zek
