#pragma once
// One pixel op at work: its target cel, a copy of the cel's pixels to change, and the
// parameters. Each op computes the cel's new buffer or a message.
#include "core/util/result.hpp"
#include "ops/op_args.hpp"
#include "ops/op_editor.hpp"
#include "ops/op_support.hpp"
#include "ops/pixel/ink.hpp"

namespace zek {

struct PixelJob {
  OpEditor& editor;  // palette colours the policy adds go through it
  Document& doc;
  const OpArgs& args;
  EntityId layerId;
  EntityId frameId;
  int width = 0;
  int height = 0;
  Bytes pixels;  // the cel's buffer before the op (a copy)

  const Json* get(std::string_view name) const { return args.get(name); }
};

// The ink of a drawing op, read in the order dither, colour (under the palette policy),
// dither ink, symmetry, wrap.
struct DrawInk {
  int color = 0;
  std::optional<Ink> dither;
  CompiledSymmetryPtr symmetry;
  std::optional<TileMode> wrap;
  const Ink* ink() const { return dither ? &*dither : nullptr; }
};
Result<DrawInk> readDrawInk(PixelJob& job);

using PixelOpFn = Result<Bytes> (*)(PixelJob& job);

// The document ramp whose id is the text value, or null.
const Ramp* findRampById(const Document& doc, const Json* id);

Result<Bytes> drawPixelsOp(PixelJob& job);
// The writes of drawPixels, in order, read without the job's pixels.
Result<PixelWrites> drawPixelsWrites(PixelJob& job);
Result<Bytes> drawShapeOp(PixelJob& job);
Result<Bytes> drawStrokeOp(PixelJob& job);
Result<Bytes> drawTextOp(PixelJob& job);
Result<Bytes> fillOp(PixelJob& job);
Result<Bytes> drawGradientOp(PixelJob& job);
Result<Bytes> mirrorHalfOp(PixelJob& job);
Result<Bytes> clearLayerOp(PixelJob& job);
Result<Bytes> translatePixelsOp(PixelJob& job);
Result<Bytes> flipPixelsOp(PixelJob& job);
Result<Bytes> rotateLayerOp(PixelJob& job);
Result<Bytes> shadePixelsOp(PixelJob& job);

}  // namespace zek
