#pragma once
// Parameters without pixels: the undeformed pose of a given structure and the blend between
// two poses of one structure.
#include <optional>

#include "core/model/deformer_params.hpp"

namespace zek {

// a + (b − a) · t for every coordinate (t not clamped); none when the kinds or the
// structures (grid sizes, lines, pin and corner counts) differ.
std::optional<DeformerParams> interpolateDeformerParams(const DeformerParams& a,
                                                        const DeformerParams& b, double t);

// The same structure with no effect on a width × height canvas: rotation 0, mesh points on
// their grid, pins on their sources, corners on the source corners.
DeformerParams identityDeformerParams(const DeformerParams& params, int width, int height);

}  // namespace zek
