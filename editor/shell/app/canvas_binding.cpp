#include "shell/app/canvas_binding.hpp"

#include "core/view/zoom.hpp"
#include "shell/commands/command_runner.hpp"
#include "shell/stage/stage_view.hpp"
#include "shell/underlay/reference_underlay.hpp"

namespace zek {

CanvasBinding::CanvasBinding(CanvasBindingParts parts)
    : ControllerEdits(parts.edits),
      shell_(parts.shell),
      commands_(parts.commands),
      stage_(parts.stage),
      window_(parts.window),
      underlay_(parts.underlay),
      textDraft_(parts.textDraft) {}

void CanvasBinding::pickColor(int x, int y) {
  if (const auto color = parts_.canvas.getPixelColor(x, y); color && *color != "transparent")
    shell_.pickColor(*color);
}

void CanvasBinding::setTextDraft(const std::string& text) {
  textDraft_.text = text;
  shell_.textDraftChanged();
}

void CanvasBinding::stampText(int x, int y) {
  if (!textDraft_.text.empty()) parts_.canvas.stampText(x, y, textDraft_);
}

// Refused commits show their notice; the tool goes back to the one the transform left.
void CanvasBinding::commitTransform() {
  shell_.commitTransform();
}

// The move frame's handles start a transform that returns to the move tool.
bool CanvasBinding::activateMoveFrame() {
  if (!ControllerEdits::activateMoveFrame()) return false;
  shell_.transformBeganFromMoveFrame();
  return true;
}

// The status bar follows the pixel under the pointer and the size a selection drag spans.
void CanvasBinding::hoverPixel(std::optional<PixelPoint> pixel) {
  shell_.setStatusPointer(pixel);
}

void CanvasBinding::selectionDragSize(std::optional<PixelPoint> size) {
  shell_.setSelectionDragSize(size ? std::optional(std::pair{size->x, size->y}) : std::nullopt);
}

QPointF CanvasBinding::stagePoint(int x, int y) const {
  return QPointF(stage_.viewport()->mapFrom(&window_, QPoint(x, y)));
}

void CanvasBinding::zoomStep(int x, int y, bool out) {
  stage_.setZoom(stepZoom(stage_.pixelSize(), out ? -1 : 1), stagePoint(x, y),
                 ZoomAnchorMode::Cursor);
}

void CanvasBinding::zoomToMarquee(int x0, int y0, int x1, int y1) {
  stage_.zoomToMarquee(stagePoint(x0, y0), stagePoint(x1, y1));
}

void CanvasBinding::zoomScrub(int x, int y, int pixelSize) {
  stage_.setZoom(pixelSize, stagePoint(x, y), ZoomAnchorMode::Cursor);
}

void CanvasBinding::sampleScreen() {
  commands_.runCommand("onScreenEyedropper");
}

// The context menus run the commands of the command table, so their refusals show the same
// notices as the menus'.
void CanvasBinding::runCommand(const std::string& name) {
  commands_.runCommand(name);
}

void CanvasBinding::toggleUnderlay() {
  underlay_.toggle();
}

void CanvasBinding::adjustUnderlay() {
  underlay_.adjustStart();
}

void CanvasBinding::underlayToWindow() {
  underlay_.toWindow();
}

void CanvasBinding::removeUnderlay() {
  underlay_.remove();
}

void CanvasBinding::setUnderlayRect(const DocRect& r) {
  underlay_.setRect({r.x, r.y, r.w, r.h});
}

void CanvasBinding::underlayAdjusted() {
  underlay_.adjustDone();
}

void CanvasBinding::setResizeDraft(const ResizeBounds& b) {
  shell_.setResizeDraftBounds(b.x0, b.y0, b.x1, b.y1);
}

}  // namespace zek
