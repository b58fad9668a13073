/*
 * Runs one pixel op by name: a fixed table gives the handler, the layer and frame arguments give
 * the paint target, and the handler computes a new index buffer from a copy of the cel's pixels.
 * Only a successful result reaches commitPixels.
 */
#include "ops/pixel/pixel_ops.hpp"

#include <string_view>
#include <utility>

#include "core/model/cels.hpp"
#include "core/selection/mask_rle.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"
#include "ops/pixel/pixel_job.hpp"

namespace zek {
namespace {

constexpr std::pair<std::string_view, PixelOpFn> kPixelOps[] = {
    {"drawPixels", &drawPixelsOp},       {"fill", &fillOp},
    {"drawShape", &drawShapeOp},         {"drawStroke", &drawStrokeOp},
    {"drawText", &drawTextOp},           {"drawGradient", &drawGradientOp},
    {"mirrorHalf", &mirrorHalfOp},       {"clearLayer", &clearLayerOp},
    {"translatePixels", &translatePixelsOp}, {"flipPixels", &flipPixelsOp},
    {"rotateLayer", &rotateLayerOp},     {"shadePixels", &shadePixelsOp},
};

}  // namespace

OpResult applyPixelOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const std::string name = args.opName();
  PixelOpFn fn = nullptr;
  for (const auto& [opName, handler] : kPixelOps) {
    if (opName == name) fn = handler;
  }
  // The name is settled before the document is touched, so an unknown op never gets as far as
  // ensureCel.
  if (!fn) return opFailure(opMessage(OpMessage::UnknownOp, {name}));
  Document& doc = editor.doc();
  auto target = resolvePaintTarget(doc, args.get("layerId"), args.get("frameId"));
  if (!target) return opFailure(target.error());
  const EntityId layerId = target->layer->id;
  const Cel& cel = ensureCel(doc, layerId, target->frameId);
  PixelJob job{doc, args, layerId, target->frameId, doc.width, doc.height, *cel.pixels};
  // A buffer of another length is cut or padded with index 0, so a handler can address each cell
  // of the canvas.
  job.pixels.resize(cellCount(doc.width, doc.height), 0);
  auto next = fn(job);
  if (!next) return opFailure(next.error());
  return opSuccess(commitPixels(editor, layerId, target->frameId, std::move(next.value())));
}

}  // namespace zek
