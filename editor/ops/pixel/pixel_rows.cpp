/*
 * Lists the pixel ops as rows that bind a name to its parameter names and a handler. All rows but
 * drawPixels go through pixelOp into runPixelOp, which hands the op function a full copy of the
 * cel's pixels and commits the buffer it returns. drawPixels takes a shorter path when the
 * document has no tweens: it commits a set of writes and copies no buffer. On both paths a refusal
 * returns before the commit.
 */
#include "core/model/cels.hpp"
#include "core/selection/mask_rle.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_rows.hpp"
#include "ops/op_support.hpp"
#include "ops/pixel/pixel_job.hpp"

// The pixel ops: the ops that change the index buffer of one cel. Each one computes the
// cel's new buffer from a copy; the shared run resolves the target and commits the change.

namespace zek {
namespace {

// The cel is ensured before fn looks at its own arguments, so an op that fn refuses has already
// passed through ensureCel, though no pixels are committed for it.
OpResult runPixelOp(OpEditor& editor, const Op& op, PixelOpFn fn) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  auto target = resolvePaintTarget(doc, args.get("layerId"), args.get("frameId"));
  if (!target) return opFailure(target.failure());
  const EntityId layerId = target->layer->id;
  const Cel& cel = editor.ensureCel(layerId, target->frameId);
  // The job holds its own copy of the pixels, so an op function may move job.pixels out and return
  // it, as drawTextOp and shadePixelsOp do, and leave the cel's buffer alone.
  PixelJob job{editor, doc, args, layerId, target->frameId, doc.width, doc.height, *cel.pixels};
  job.pixels.resize(cellCount(doc.width, doc.height), 0);
  auto next = fn(job);
  if (!next) return opFailure(next.failure());
  return opSuccess(commitPixels(editor, layerId, target->frameId, std::move(next.value())));
}

// With the op function as a template argument, each instance is a plain function whose address can
// stand in a row.
template <PixelOpFn Fn>
OpResult pixelOp(OpEditor& editor, const Op& op) {
  return runPixelOp(editor, op, Fn);
}

// drawPixels names its pixels: they become the step as they are, without a copy of the cel,
// unless tween spans may be fed by the painted image (they render from its whole buffer).
OpResult drawPixelsHandler(OpEditor& editor, const Op& op) {
  Document& doc = editor.doc();
  if (!doc.tweens.empty()) return runPixelOp(editor, op, &drawPixelsOp);
  const OpArgs args(op);
  auto target = resolvePaintTarget(doc, args.get("layerId"), args.get("frameId"));
  if (!target) return opFailure(target.failure());
  const EntityId layerId = target->layer->id;
  editor.ensureCel(layerId, target->frameId);
  // The job's pixel buffer is empty on this path, so nothing called with it may index job.pixels
  // by canvas cell.
  PixelJob job{editor, doc, args, layerId, target->frameId, doc.width, doc.height, Bytes()};
  auto writes = drawPixelsWrites(job);
  if (!writes) return opFailure(writes.failure());
  return opSuccess(commitPixelWrites(editor, layerId, target->frameId, std::move(*writes)));
}

}  // namespace

// The numbers run from 1 to 11 and then jump to 78, so a row's number cannot be taken from its
// position in the list. The parameter names follow what the op reads: for drawText they are the
// arguments drawTextOp asks for, plus the two ids that runPixelOp resolves.
std::vector<OpSpec> pixelOpRows() {
  using G = OpGroup;
  return {
      {1,
       "drawPixels",
       G::Pixel,
       {"layerId", "frameId", "pixels", "palette"},
       kRecorded,
       &drawPixelsHandler},
      {2,
       "fill",
       G::Pixel,
       {"layerId", "frameId", "x", "y", "color", "palette", "mask", "sampleAllLayers", "symmetry",
        "dither", "wrap"},
       kRecorded,
       &pixelOp<&fillOp>},
      {3,
       "drawShape",
       G::Pixel,
       {"layerId", "frameId", "shape", "x0", "y0", "x1", "y1", "filled", "color", "palette", "iso",
        "symmetry", "dither", "wrap"},
       kRecorded,
       &pixelOp<&drawShapeOp>},
      {4,
       "drawStroke",
       G::Pixel,
       {"layerId", "frameId", "points", "brush", "color", "erase", "palette", "symmetry", "wrap"},
       kRecorded,
       &pixelOp<&drawStrokeOp>},
      {5,
       "drawText",
       G::Pixel,
       {"layerId", "frameId", "text", "font", "x", "y", "scale", "color", "letterSpacing",
        "lineHeight", "palette", "mask"},
       kRecorded,
       &pixelOp<&drawTextOp>},
      {6,
       "drawGradient",
       G::Pixel,
       {"layerId", "frameId", "shape", "from", "to", "source", "bands", "palette", "mask"},
       kRecorded,
       &pixelOp<&drawGradientOp>},
      {7,
       "mirrorHalf",
       G::Pixel,
       {"layerId", "frameId", "direction", "symmetry"},
       kRecorded,
       &pixelOp<&mirrorHalfOp>},
      {8, "clearLayer", G::Pixel, {"layerId", "frameId"}, kRecorded, &pixelOp<&clearLayerOp>},
      {9,
       "translatePixels",
       G::Pixel,
       {"layerId", "frameId", "dx", "dy", "mask", "wrap"},
       kRecorded,
       &pixelOp<&translatePixelsOp>},
      {10,
       "flipPixels",
       G::Pixel,
       {"layerId", "frameId", "axis", "mask"},
       kRecorded,
       &pixelOp<&flipPixelsOp>},
      {11,
       "rotateLayer",
       G::Pixel,
       {"layerId", "frameId", "degrees", "mask"},
       kRecorded,
       &pixelOp<&rotateLayerOp>},
      {78,
       "shadePixels",
       G::Pixel,
       {"layerId", "frameId", "points", "mask", "ramp", "step"},
       kRecorded,
       &pixelOp<&shadePixelsOp>},
  };
}

}  // namespace zek
