#include "core/model/deformer_params.hpp"

namespace zek {

std::string_view deformerKind(const DeformerParams& params) {
  static constexpr std::string_view kNames[] = {"rotate", "mesh", "bezierMesh", "puppet",
                                                "freeTransform"};
  return kNames[params.index()];
}

}  // namespace zek
