#include "shell/app/app_canvas_binding.hpp"

#include <QMainWindow>

#include "canvas/view/canvas_view.hpp"
#include "core/view/zoom.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/stage/stage_view.hpp"

namespace zek {

void App::bindCanvas() {
  canvasBinding_ = std::make_unique<CanvasBinding>(*this);
  CanvasView& canvas = widgets_->canvas();
  canvas.setEdits(canvasBinding_.get());
  canvas.setSessionEdits(canvasBinding_.get());
  canvas.setCanvasWindow(canvasBinding_.get());
}

void App::CanvasBinding::pickColor(int x, int y) {
  if (const auto color = controller_.getPixelColor(x, y); color && *color != "transparent")
    app_.pickColor(*color);
}

void App::CanvasBinding::setTextDraft(const std::string& text) {
  app_.textDraft_.text = text;
  app_.textDraftChanged();
}

void App::CanvasBinding::stampText(int x, int y) {
  if (!app_.textDraft_.text.empty()) controller_.stampText(x, y, app_.textDraft_);
}

// Refused commits show their notice; the tool goes back to the one the transform left.
void App::CanvasBinding::commitTransform() {
  app_.commitTransform();
}

// The move frame's handles start a transform that returns to the move tool.
bool App::CanvasBinding::activateMoveFrame() {
  if (!ControllerEdits::activateMoveFrame()) return false;
  app_.returnTool_ = "move";
  app_.afterToolChange();
  return true;
}

// The status bar follows the pixel under the pointer and the size a selection drag spans.
void App::CanvasBinding::hoverPixel(std::optional<PixelPoint> pixel) {
  app_.setStatusPointer(pixel);
}

void App::CanvasBinding::selectionDragSize(std::optional<PixelPoint> size) {
  app_.setSelectionDragSize(size ? std::optional(std::pair{size->x, size->y}) : std::nullopt);
}

QPointF App::CanvasBinding::stagePoint(int x, int y) const {
  return QPointF(app_.stage().viewport()->mapFrom(&app_.window_, QPoint(x, y)));
}

void App::CanvasBinding::zoomStep(int x, int y, bool out) {
  StageView& stage = app_.stage();
  stage.setZoom(stepZoom(stage.pixelSize(), out ? -1 : 1), stagePoint(x, y),
                ZoomAnchorMode::Cursor);
}

void App::CanvasBinding::zoomToMarquee(int x0, int y0, int x1, int y1) {
  app_.stage().zoomToMarquee(stagePoint(x0, y0), stagePoint(x1, y1));
}

void App::CanvasBinding::zoomScrub(int x, int y, int pixelSize) {
  app_.stage().setZoom(pixelSize, stagePoint(x, y), ZoomAnchorMode::Cursor);
}

void App::CanvasBinding::sampleScreen() {
  app_.runCommand("onScreenEyedropper");
}

// The context menus run the commands of the command table, so their refusals show the same
// notices as the menus'.
void App::CanvasBinding::runCommand(const std::string& name) {
  app_.runCommand(name);
}

void App::CanvasBinding::toggleUnderlay() {
  app_.underlay().toggle();
}

void App::CanvasBinding::adjustUnderlay() {
  app_.underlay().adjustStart();
}

void App::CanvasBinding::underlayToWindow() {
  app_.underlay().toWindow();
}

void App::CanvasBinding::removeUnderlay() {
  app_.underlay().remove();
}

void App::CanvasBinding::setUnderlayRect(const DocRect& r) {
  app_.underlay().setRect({r.x, r.y, r.w, r.h});
}

void App::CanvasBinding::underlayAdjusted() {
  app_.underlay().adjustDone();
}

void App::CanvasBinding::setResizeDraft(const ResizeBounds& b) {
  app_.setResizeDraftBounds(b.x0, b.y0, b.x1, b.y1);
}

}  // namespace zek
