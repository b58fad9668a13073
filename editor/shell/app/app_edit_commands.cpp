// The edit commands: the menu and shortcut handlers that call the controller and show what
// went wrong, tool switching and the resize-by-drag draft.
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

void App::connectSessions() {
  sessions_ = std::make_unique<ControllerSessions>(controller_->transformActions(),
                                                   controller_->tweenSessionActions(), *strings_);
}

void App::refuseEdit(std::string_view key, bool withLayerName) {
  std::string text = strings_->text(key);
  if (withLayerName) {
    std::string name = "?";
    for (const LayerRow& row : controller_->layers())
      if (row.id == controller_->activeLayerId()) name = row.name;
    text = strings_->format(key, {strings::StringArg(name)});
  }
  ++refusals_;
  showNotice(std::move(text), NoticeKind::Error);
}

void App::showEditResult(ActionResult result, bool fill) {
  switch (result) {
    case ActionResult::Ok:
      return;
    case ActionResult::None:
      if (!fill) return;
      break;
    case ActionResult::Locked:
      return refuseEdit("notice.layerLocked");
    case ActionResult::Hidden:
      return refuseEdit("notice.editHidden");
    case ActionResult::PaletteFull:
      if (fill) return refuseEdit("notice.fillPaletteFull");
      break;
    default:
      break;
  }
  refuseEdit(fill ? "notice.fillNothing" : "notice.eraseNothing", true);
}

void App::onDeleteSelection() {
  showEditResult(controller_->clipboardActions().deleteSelection(), false);
}
void App::onFillSelection() {
  showEditResult(controller_->clipboardActions().fillSelection(), true);
}
void App::onFillSelectionBg() {
  showEditResult(controller_->clipboardActions().fillSelectionBg(), true);
}
void App::onInvertSelection() {
  controller_->selectionActions().invertSelection();
}

void App::onDeselect() {
  if (controller_->selectionAndMove().floating())
    controller_->clipboardActions().cancelFloating();
  else
    controller_->selectionAndMove().setSelection(std::nullopt);
}

void App::onFreeTransform() {
  switchTool("transform");
}
// Without a selection, which only its key can run it with, it duplicates the active layer.
void App::onLayerViaCopy() {
  if (!controller_->selectionAndMove().selection().has_value())
    return controller_->layerActions().duplicateLayer(controller_->activeLayerId());
  controller_->layerActions().layerFromSelection("copy");
}
void App::onLayerViaCut() {
  controller_->layerActions().layerFromSelection("cut");
}

void App::onNewBrush() {
  switch (controller_->createBrushFromSelection()) {
    case ActionResult::Ok:
      return switchTool("pen");
    case ActionResult::NoSelection:
      return showNotice(strings_->text("notice.brushNoSelection"));
    case ActionResult::TooLarge:
      return refuseEdit("notice.brushTooLarge");
    default:
      return refuseEdit("notice.brushEmpty");
  }
}

void App::onTrimLayerToSelection() {
  const ActionResult result = controller_->canvasActions().trimLayerToSelection();
  if (result == ActionResult::Locked) refuseEdit("notice.layerLocked");
  if (result == ActionResult::Hidden) refuseEdit("notice.editHidden");
}

void App::onTrimCanvas() {
  const Result<bool> done = controller_->canvasActions().trimCanvas();
  if (!done) return showOpError(done.failure());
  if (!*done) showNotice(strings_->text("notice.canvasEmpty"));
}

void App::onCenterContent() {
  const Result<bool> done = controller_->canvasActions().centerContent();
  if (!done) return showOpError(done.failure());
  if (!*done) showNotice(strings_->text("notice.canvasEmpty"));
}

void App::onCropToSelection() {
  const Result<bool> done = controller_->canvasActions().cropToSelection();
  if (!done) showOpError(done.failure());
}

void App::onClear() {
  controller_->canvasActions().clearCanvas();
}
void App::onFlipHorizontal() {
  controller_->canvasActions().flipPixels("x");
}
void App::onFlipVertical() {
  controller_->canvasActions().flipPixels("y");
}
void App::onMirrorHalfL2R() {
  controller_->canvasActions().mirrorHalf("l2r");
}
void App::onMirrorHalfR2L() {
  controller_->canvasActions().mirrorHalf("r2l");
}
void App::onMirrorHalfT2B() {
  controller_->canvasActions().mirrorHalf("t2b");
}
void App::onMirrorHalfB2T() {
  controller_->canvasActions().mirrorHalf("b2t");
}

void App::onSaveSelection() {
  if (panels_) return panels_->saveSelection();
  if (!controller_->sliceActions().saveSelection()) showNotice(strings_->text("sel.noSelection"));
}

void App::mergeLayers() {
  const auto& selected = controller_->layerActions().selectedLayerIds();
  if (selected.size() >= 2) return controller_->layerActions().mergeLayers(selected);
  const auto& layers = controller_->layers();
  const auto active = std::find_if(layers.begin(), layers.end(), [&](const LayerRow& row) {
    return row.id == controller_->activeLayerId();
  });
  if (active == layers.end()) return;
  if (active->kind == LayerKind::Group)
    return controller_->layerActions().mergeLayers({active->id});
  // The sibling just before it in list order is the one below.
  for (auto it = std::make_reverse_iterator(active); it != layers.rend(); ++it) {
    if (it->parentId != active->parentId) continue;
    return controller_->layerActions().mergeLayers({it->id, active->id});
  }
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

void App::onScreenEyedropper() {
  // The host's screen colour sampler; a cancel or a failure changes nothing.
  services_.host.invoke("sample_screen_color", nlohmann::json::object(),
                        [this, alive = alive_](Result<nlohmann::json> answer) {
                          if (*alive && answer.ok() && answer->is_string() &&
                              !answer->get_ref<const std::string&>().empty())
                            pickColor(answer->get<std::string>());
                        });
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

void App::onResizeByDrag() {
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
