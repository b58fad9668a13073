// What the edit commands ask of the window: the refusal cue, tool switching, the transform's
// and the sessions' ends and the resize-by-drag draft.
#include <algorithm>

#include "canvas/host/canvas_host.hpp"
#include "shell/app/app.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/app/controller_sessions.hpp"
#include "shell/floats/float_layer.hpp"
#include "shell/keyboard/spring_tools.hpp"
#include "shell/panel_hookup/panel_hookup.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

namespace {

bool isWarpTool(const std::string& tool) {
  return tool == "transform" || tool == "puppet" || tool == "mesh";
}

bool isDrawingTool(const std::string& tool) {
  static const char* const kTools[] = {"pen",  "fill",      "gradient", "line",        "polyline",
                                       "rect", "rect-fill", "ellipse",  "ellipse-fill"};
  return std::find(std::begin(kTools), std::end(kTools), tool) != std::end(kTools);
}

}  // namespace

void App::refuse(std::string text) {
  ++refusals_;
  showNotice(std::move(text), NoticeKind::Error);
}

void App::connectSessions() {
  sessions_ = std::make_unique<ControllerSessions>(controller_->transformActions(),
                                                   controller_->tweenSessionActions(), *strings_);
}

void App::switchTool(const std::string& tool) {
  const std::string current = controller_->tools().currentTool();
  if (controller_->selectionAndMove().floating()) controller_->clipboardActions().commitFloating();
  if (isWarpTool(current) && current != tool) sessions_->cancelTransform();
  if (isWarpTool(tool) && current != tool) {
    returnTool_ = "pen";
    sessions_->beginTransform(tool == "transform" ? "freeTransform" : tool);
  }
  controller_->setCurrentTool(tool);
  afterToolChange();
}

void App::afterToolChange() {
  const std::string& tool = controller_->tools().currentTool();
  if (isDrawingTool(tool)) lastDrawingTool_ = tool;
  if (springs_) springs_->noteTool(tool);
  if (widgets_) widgets_->canvasHost().refresh();
  if (floatLayer_) floatLayer_->sync();
  refreshMenus();
  // The status bar names the tool and its hint at once, not on the pointer's next move.
  refreshStatus();
}

void App::pickColor(const std::string& color) {
  controller_->tools().setCurrentColor(color);
  if (springs_ && springs_->springHeld()) return;
  controller_->setCurrentTool(lastDrawingTool_);
  afterToolChange();
}

void App::commitTransform() {
  const bool tween = sessions_->tweenPending();
  if (auto error = sessions_->commitTransform()) return showNotice(*error);
  if (tween) showNotice(strings_->text("notice.tweenCreated"));
  if (returnTool_ == "move") controller_->selectionAndMove().disarmMove();
  controller_->setCurrentTool(std::exchange(returnTool_, "pen"));
  afterToolChange();
}

void App::setCelRange(std::optional<CelRange> range) {
  celRange_ = std::move(range);
  refreshMenus();
}

void App::keyframeFromCelRange() {
  if (!celRange_ || celRange_->frameIds.size() < 2) return;
  const CelRange range = *celRange_;
  if (auto error = controller_->transformActions().createTweenSpan(
          range.layerId, range.frameIds.front(), range.frameIds.back()))
    return showNotice(*error);
  switchTool("pen");
  showNotice(strings_->text("notice.tweenCreated"));
}

void App::cancelTransform() {
  sessions_->cancelTransform();
  controller_->setCurrentTool(std::exchange(returnTool_, "pen"));
  afterToolChange();
}

void App::applyPathSession() {
  if (sessions_->pathPointCount() < 2) return showNotice(strings_->text("notice.pathNeedPoints"));
  if (auto error = sessions_->applyPath()) showNotice(*error);
  refreshMenus();
}

void App::cancelPathSession() {
  sessions_->cancelPath();
  refreshMenus();
}

void App::applyWaveSession() {
  if (auto error = sessions_->applyWave()) showNotice(*error);
  refreshMenus();
}

void App::cancelWaveSession() {
  sessions_->cancelWave();
  refreshMenus();
}

void App::beginResizeDraft() {
  if (controller_->selectionAndMove().floating()) controller_->clipboardActions().commitFloating();
  if (sessions_->transformOpen()) cancelTransform();
  const Document& doc = controller_->editor().doc();
  resizeDraft_ =
      ResizeDraft{tabs_->activeTabId(), doc.width, doc.height, 0, 0, doc.width, doc.height};
  refreshMenus();
  if (widgets_) widgets_->canvasHost().refresh();  // the resize frame
}

const ResizeDraft* App::resizeDraft() const {
  if (!resizeDraft_ || resizeDraft_->tab != tabs_->activeTabId()) return nullptr;
  const Document& doc = controller_->editor().doc();
  if (doc.width != resizeDraft_->docW || doc.height != resizeDraft_->docH) return nullptr;
  return &*resizeDraft_;
}

void App::setResizeDraftBounds(int x0, int y0, int x1, int y1) {
  if (!resizeDraft()) return;
  resizeDraft_->x0 = x0;
  resizeDraft_->y0 = y0;
  resizeDraft_->x1 = x1;
  resizeDraft_->y1 = y1;
  refreshMenus();
  if (widgets_) widgets_->canvasHost().refresh();  // the resize frame
}

void App::applyResizeDraft() {
  const ResizeDraft* draft = resizeDraft();
  if (!draft) return;
  const ResizeDraft d = *draft;
  resizeDraft_.reset();
  const Result<void> done =
      controller_->canvasActions().resizeCanvas(d.x1 - d.x0, d.y1 - d.y0, -d.x0, -d.y0);
  if (!done) showOpError(done.failure());
  refreshMenus();
  if (widgets_) widgets_->canvasHost().refresh();  // the resize frame
}

void App::cancelResizeDraft() {
  resizeDraft_.reset();
  refreshMenus();
  if (widgets_) widgets_->canvasHost().refresh();  // the resize frame
}

}  // namespace zek
