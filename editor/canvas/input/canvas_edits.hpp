#pragma once
// What the canvas changes: one call per gesture on the document, the tools and the selection.
// `ControllerEdits` (canvas/host/controller_edits.hpp) makes each one a call on the editor
// controller; the shell's binding adds the window's rules on top. Every member does nothing
// here, so a view nobody binds (or a test that follows a few gestures) takes the rest quietly.
#include <optional>
#include <string>

#include "core/model/document.hpp"
#include "core/raster/line_pattern.hpp"
#include "core/selection/combine.hpp"
#include "core/selection/selection.hpp"
#include "core/util/rect.hpp"

namespace zek {

class CanvasEdits {
 public:
  virtual ~CanvasEdits() = default;

  // A pen or eraser stroke: its start, each pixel it passes (erasing with the pen's right
  // button; Alt as the pen's modifier), its end.
  virtual void startStroke() {}
  virtual void drawPixel(int /*x*/, int /*y*/, bool /*erase*/, bool /*alt*/) {}
  virtual void endStroke() {}
  // The one-shot tools at a pixel or between two.
  virtual void fill(int /*x*/, int /*y*/) {}
  virtual void pickColor(int /*x*/, int /*y*/) {}
  virtual void drawShape(int /*x0*/, int /*y0*/, int /*x1*/, int /*y1*/,
                         const std::optional<LinePattern>& /*pattern*/) {}
  virtual void drawGradient(int /*x0*/, int /*y0*/, int /*x1*/, int /*y1*/) {}
  // The text tool: the draft typed in the canvas's text box, stamped at a pixel.
  virtual void setTextDraft(const std::string& /*text*/) {}
  virtual void stampText(int /*x*/, int /*y*/) {}

  // The selection: a finished rectangle or lasso, the magic wand's click, its live preview
  // while dragged (committed on release, cancelled on leaving), the menu's rows.
  virtual void setSelection(std::optional<Selection> /*selection*/) {}
  virtual void selectSimilar(int /*x*/, int /*y*/, SelectionMode /*mode*/) {}
  virtual void previewSimilar(int /*x*/, int /*y*/, SelectionMode /*mode*/, double /*tolerance*/) {}
  virtual void commitSimilarPreview() {}
  virtual void cancelSimilarPreview() {}
  virtual void clearSelection() {}
  virtual void invertSelection() {}

  // The move tool and floating pixels. A move or copy drag answers the floating pixels'
  // top-left, none when nothing lifted; arming answers false when nothing lies under the
  // pointer to move.
  virtual std::optional<PixelPoint> beginMove(int /*x*/, int /*y*/, bool /*pick*/,
                                              std::optional<bool> /*allLayers*/) {
    return std::nullopt;
  }
  virtual std::optional<PixelPoint> beginCopyDrag() { return std::nullopt; }
  virtual bool armMoveTarget(int /*x*/, int /*y*/, bool /*pick*/) { return true; }
  virtual void disarmMoveTarget() {}
  virtual void moveFloating(int /*x*/, int /*y*/) {}
  virtual void commitFloating() {}
  virtual void cancelFloating() {}

  // The symmetry axes' centre, in half pixels.
  virtual void moveSymmetryCenter(double /*ax2*/, double /*by2*/) {}
  virtual void resetSymmetryCenter() {}

  // The slice tool. An update gives the whole rectangle: a move changes only x and y.
  virtual void createSlice(const Rect& /*rect*/) {}
  virtual void updateSlice(const EntityId& /*id*/, const Rect& /*rect*/) {}
  virtual void selectSlice(const std::optional<EntityId>& /*id*/) {}
};

// What a canvas nobody binds calls: nothing happens.
inline CanvasEdits& ignoredCanvasEdits() {
  static CanvasEdits none;
  return none;
}

}  // namespace zek
