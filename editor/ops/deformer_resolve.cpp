// GCC 12 at -O2 warns, falsely, that a copied deformer's point lists may be used
// uninitialized while the nested variants of its parameters are moved into the result; the
// warning comes from the standard headers, so it is turned off for this file from its start.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "core/deformer/deformer_params_json.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"

namespace zek {

Result<DeformerParams> resolveDeformerParams(const Document& doc, const Json* deformerId,
                                             const Json* params) {
  using M = OpMessage;
  const bool hasId = deformerId && !deformerId->is_null();
  const bool hasParams = params && !params->is_null();
  if (hasId && hasParams) return fail(opRefusal(M::DeformerBoth));
  if (hasId) {
    if (const std::string* id = asText(deformerId)) {
      for (const Deformer& deformer : doc.deformers)
        if (deformer.id == *id) return deformer.params;
    }
    return fail(opRefusal(M::UnknownDeformer, {shown(deformerId)}));
  }
  if (hasParams) return deformerParamsFromJson(params);
  return fail(opRefusal(M::DeformerNeeded));
}

}  // namespace zek
