#pragma once
// Deformer parameters in their JSON form: the checks with their messages, and
// the conversions between JSON and DeformerParams.

#include <optional>
#include <string>

#include "core/model/deformer_params.hpp"
#include "core/util/json.hpp"
#include "core/util/result.hpp"

namespace zek {

// The largest bezier-mesh subdivision taken from outside (a warp costs
// 2·subdiv² triangles per cell).
inline constexpr int kMaxBezierSubdiv = 64;
// The most columns and rows a mesh or a bezier mesh taken from outside may have.
inline constexpr int kMaxMeshCells = 32;

// The first rule the value breaks, or none. A null pointer is a missing value.
std::optional<std::string> validateDeformerParams(const Json* params);
std::optional<std::string> validateBezierMesh(const Json* mesh);

// Validated parameters; a mesh's or bezier mesh's columns and rows are also held to at most
// kMaxMeshCells and a bezier mesh's subdiv to at most kMaxBezierSubdiv (a subdiv that is not
// a number reads as absent).
Result<DeformerParams> deformerParamsFromJson(const Json* params);
Json deformerParamsToJson(const DeformerParams& params);

}  // namespace zek
