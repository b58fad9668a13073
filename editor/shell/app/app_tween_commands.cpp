// The tween sessions the timeline's cel menu starts: a pose span over a cel range (free
// transform, mesh or puppet), a path or wave animation over it, reopening a span's session and
// baking a span. Each first settles what is open: floating pixels are committed and the
// sessions the new one does not continue are cancelled.
#include <algorithm>

#include "controller/editor_controller.hpp"
#include "shell/app/app.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

namespace {

// The tool that edits a transform of the kind.
std::string toolForTransformKind(const std::string& kind) {
  if (kind == "freeTransform") return "transform";
  if (kind == "bezierMesh") return "mesh";
  return kind;
}

}  // namespace

void App::settleForSession(bool keepPath, bool keepWave) {
  if (controller_->selectionAndMove().floating()) controller_->clipboardActions().commitFloating();
  if (sessions_->transformOpen()) sessions_->cancelTransform();
  if (!keepPath && sessions_->pathOpen()) sessions_->cancelPath();
  if (!keepWave && sessions_->waveOpen()) sessions_->cancelWave();
}

void App::onKeyframeRange(const EntityId& layerId, const std::vector<EntityId>& frameIds,
                          const std::string& kind) {
  if (frameIds.size() < 2) return;
  settleForSession(false, true);
  controller_->transformActions().beginTweenSpanSession(layerId, frameIds.front(), frameIds.back(),
                                                        kind);
  returnTool_ = "pen";
  controller_->setCurrentTool(toolForTransformKind(kind));
  afterToolChange();
  showNotice(strings_->text("notice.tweenPosePrompt"));
}

void App::onPathRange(const EntityId& layerId, const std::vector<EntityId>& frameIds) {
  if (frameIds.size() < 2) return;
  settleForSession(true, false);
  const bool begun = controller_->tweenSessionActions().beginTweenPathSession(
      layerId, frameIds.front(), frameIds.back());
  showNotice(strings_->text(begun ? "notice.pathPrompt" : "notice.pathEmptyStart"));
  refreshMenus();
}

void App::onWaveRange(const EntityId& layerId, const std::vector<EntityId>& frameIds) {
  if (frameIds.size() < 2) return;
  settleForSession(false, true);
  const bool begun = controller_->tweenSessionActions().beginTweenWaveSession(
      layerId, frameIds.front(), frameIds.back());
  showNotice(strings_->text(begun ? "notice.wavePrompt" : "notice.pathEmptyStart"));
  refreshMenus();
}

void App::onOpenTweenSession(const EntityId& spanId) {
  settleForSession(false, false);
  if (!controller_->transformActions().openTweenSpan(spanId)) return refreshMenus();
  if (controller_->tweenSessions().path) {
    showNotice(strings_->text("notice.pathPrompt"));
  } else if (controller_->tweenSessions().wave) {
    showNotice(strings_->text("notice.wavePrompt"));
  } else {
    selectTransformTool();
  }
  refreshMenus();
}

void App::onEditDeformer(const EntityId& deformerId) {
  if (controller_->selectionAndMove().floating()) controller_->clipboardActions().commitFloating();
  if (controller_->transformActions().editDeformer(deformerId)) selectTransformTool();
  refreshMenus();
}

void App::selectTransformTool() {
  returnTool_ = "pen";
  controller_->setCurrentTool(toolForTransformKind(
      controller_->transformActions().transformKind().value_or("freeTransform")));
  afterToolChange();
}

void App::onBakeTween(const EntityId& spanId) {
  controller_->frameActions().bakeTweenSpan(spanId);
  // A refused bake leaves the span in place; the notice only reports a bake that happened.
  const auto& spans = controller_->tweens();
  if (std::none_of(spans.begin(), spans.end(), [&](const TweenRow& t) { return t.id == spanId; }))
    showNotice(strings_->text("notice.tweenBaked"));
}

}  // namespace zek
