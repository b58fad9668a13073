#pragma once
// The one-shot tool actions on the active cel and the canvas: one part of the editor
// controller, reached as `canvasActions()`. Each builds one op from the tool state and runs it
// through applyOp, as agents do (controller_paint.cpp: fill, text, shapes, gradients, terrain
// cells; controller_canvas.cpp: clearing, resizing, trimming, centring, cropping, mirror and
// flip, and the active frame's pixels for a PNG export).
#include <optional>
#include <string>
#include <vector>

#include "controller/actions/action_host.hpp"
#include "controller/state/action_result.hpp"
#include "controller/tools/text_stamp.hpp"
#include "core/util/result.hpp"
#include "ops/op_result.hpp"

namespace zek {

class CanvasActions {
 public:
  explicit CanvasActions(ActionHost& host) : host_(host) {}
  CanvasActions(const CanvasActions&) = delete;
  CanvasActions& operator=(const CanvasActions&) = delete;

  void fill(int x, int y);
  void stampText(int x, int y, const TextStamp& text);
  // The shape of the current tool; `iso` is a clean-slope line's run pattern.
  void drawShape(int x0, int y0, int x1, int y1,
                 const std::optional<std::vector<int>>& iso = std::nullopt);
  void drawGradient(int x0, int y0, int x1, int y1);
  // The colour of the top-most visible pixel through the active variant, "transparent", or
  // none off the canvas.
  std::optional<std::string> getPixelColor(int x, int y) const;
  void clearCanvas();
  // A lifted move is folded back first; the op's refusal is the error.
  Result<void> resizeCanvas(int width, int height, int offsetX = 0, int offsetY = 0);
  // False when the document has no opaque pixel; an error when the canvas refused the size.
  Result<bool> trimCanvas();
  Result<bool> centerContent();
  // False without a selection on the canvas; an error when the canvas refused the size.
  Result<bool> cropToSelection();
  ActionResult trimLayerToSelection();
  OpResult mirrorHalf(const std::string& direction);
  OpResult flipPixels(const std::string& axis);
  // The active frame as RGBA without layer opacity, a lifted move's pixels in place.
  Bytes exportPngPixels() const;

 private:
  // The painting actions' cel checks: reports why the active cel may not be painted.
  bool refusePaint();
  // Runs a painting op; the view is rebuilt when it changed pixels.
  void runPaintOp(const Op& op);
  // An op addressed to the active cel: {op, layerId, frameId}.
  Op activeCelOp(const char* name) const;
  // The selection as an op's mask parameter, none without one on the canvas.
  std::optional<Op> maskParam();
  // The fill's and the filled shapes' dither ink: {pattern, bg}.
  Op ditherParam() const;

  ActionHost& host_;
};

}  // namespace zek
