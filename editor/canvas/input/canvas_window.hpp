#pragma once
// What the canvas asks of the window around it: the status bar's readings, the stage's zoom,
// the screen sampler, the shell's commands (the context menus' rows run them by name), the
// reference picture and the canvas-resize draft. The shell's binding implements it; every
// member does nothing here.
#include <optional>
#include <string>

#include "canvas/overlays/frame_rules.hpp"
#include "core/util/rect.hpp"

namespace zek {

class CanvasWindow {
 public:
  virtual ~CanvasWindow() = default;

  // The pixel under the pointer, and the size a selection drag spans ({w, h} as x, y).
  virtual void hoverPixel(std::optional<PixelPoint> /*pixel*/) {}
  virtual void selectionDragSize(std::optional<PixelPoint> /*size*/) {}
  // The zoom tool's requests, in window points.
  virtual void zoomStep(int /*x*/, int /*y*/, bool /*out*/) {}
  virtual void zoomToMarquee(int /*x0*/, int /*y0*/, int /*x1*/, int /*y1*/) {}
  virtual void zoomScrub(int /*x*/, int /*y*/, int /*pixelSize*/) {}
  // The eyedropper pressed beside the canvas samples the screen.
  virtual void sampleScreen() {}
  // A context-menu row's command, by its name in the shell's command table ("onCopy").
  virtual void runCommand(const std::string& /*name*/) {}

  // The reference picture: its rows of the context menu, and its frame while it is adjusted.
  virtual void toggleUnderlay() {}
  virtual void adjustUnderlay() {}
  virtual void underlayToWindow() {}
  virtual void removeUnderlay() {}
  virtual void setUnderlayRect(const DocRect& /*rect*/) {}
  virtual void underlayAdjusted() {}
  // The canvas-resize frame's new bounds.
  virtual void setResizeDraft(const ResizeBounds& /*bounds*/) {}
};

// What a canvas nobody binds calls: nothing happens.
inline CanvasWindow& ignoredCanvasWindow() {
  static CanvasWindow none;
  return none;
}

}  // namespace zek
