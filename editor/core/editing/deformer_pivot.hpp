#pragma once
#include "core/model/deformer_params.hpp"
#include "core/model/geometry.hpp"

namespace zek {

// The pivot of a deformation: the mean of a free transform's source corners when it has them,
// else the canvas centre.
Point deformerPivot(const DeformerParams& params, int width, int height);

}  // namespace zek
