#include "ops/op_work.hpp"

#include <algorithm>
#include <variant>

#include "core/deformer/deformer_params_json.hpp"
#include "core/warp/warp.hpp"
#include "core/warp/warp_messages.hpp"
#include "ops/op_args.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"
#include "ops/pixel/stroke_spans.hpp"

namespace zek {
namespace {

// The pins of the puppet warp the op makes: its own pins, or the puppet parameters or saved
// puppet deformer an applyDeformer names; none for any other op.
std::optional<std::vector<PuppetPin>> puppetPinsOf(const Op& op, const Document& doc) {
  if (!op.is_object()) return std::nullopt;
  const OpArgs args(op);
  const std::string name = args.opName();
  Result<DeformerParams> params = fail(std::string());
  if (name == "puppetWarpLayer") {
    Json given{{"kind", "puppet"}};
    if (const Json* pins = args.get("pins")) given["pins"] = *pins;
    params = deformerParamsFromJson(&given);
  } else if (name == "applyDeformer") {
    params = resolveDeformerParams(doc, args.get("deformerId"), args.get("params"));
  }
  if (!params) return std::nullopt;
  const auto* puppet = std::get_if<PuppetParams>(&params.value());
  if (!puppet) return std::nullopt;
  return puppet->pins;
}

std::string counted(std::size_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

std::optional<std::uint64_t> plannedOpWork(const Op& op, const Document& doc) {
  if (auto stroke = plannedStrokeOp(op, doc.width, doc.height)) return stroke;
  if (auto pins = puppetPinsOf(op, doc)) return plannedPuppetWork(*pins, doc.width, doc.height);
  return std::nullopt;
}

std::optional<std::string> opWorkRefusal(const Op& op, const Document& doc) {
  const Json* mask = op.is_object() ? OpArgs(op).get("mask") : nullptr;
  if (const Json* points = member(mask, "points")) {
    if (auto refused = maskPointsRefusal(*points, doc.width, doc.height)) return refused->message;
  }
  if (auto stroke = plannedStrokeOp(op, doc.width, doc.height)) return strokeWorkRefusal(*stroke);
  if (auto pins = puppetPinsOf(op, doc)) {
    const std::uint64_t work = plannedPuppetWork(*pins, doc.width, doc.height);
    if (work > kMaxPuppetWork) {
      return warp_messages::puppetTooLarge(pins->size(), doc.width, doc.height, work);
    }
  }
  return std::nullopt;
}

Failure pixelBudgetRefusal(std::string_view opName, const PlannedPixels& planned) {
  return opRefusal(
      OpMessage::PixelBudget,
      {std::string(opName), std::to_string(planned.bytes), counted(planned.layers, "layer"),
       counted(std::max<std::size_t>(planned.frames, 1), "frame"), std::to_string(planned.width),
       std::to_string(planned.height), std::to_string(kMaxDocumentPixelBytes)});
}

Failure layerLimitRefusal(std::string_view opName, std::size_t layers) {
  return opRefusal(OpMessage::LayerLimit, {std::string(opName), std::to_string(layers),
                                           std::to_string(kMaxDocumentLayers)});
}

std::optional<Failure> pixelBudgetRefusalAt(const Op& op, const Document& doc, int width,
                                            int height, int tileFactor) {
  const PlannedPixels planned = plannedPixelsAt(doc, width, height, tileFactor);
  if (planned.bytes <= kMaxDocumentPixelBytes) return std::nullopt;
  return pixelBudgetRefusal(OpArgs(op).opName(), planned);
}

}  // namespace zek
