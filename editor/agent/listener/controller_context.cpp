#include "agent/listener/controller_context.hpp"

#include "core/editing/selection_mask.hpp"

namespace zek {

ControllerAgentContext::ControllerAgentContext(AgentDocument& controller, AgentShell* shell)
    : controller_(controller), shell_(shell) {}

DocumentEditor& ControllerAgentContext::editor() {
  if (controller_.foldMoveSession()) controller_.sync();
  return controller_.editor();
}

void ControllerAgentContext::afterChange() {
  controller_.afterChange();
}

ActiveIds ControllerAgentContext::activeIds() {
  return {controller_.activeLayerId(), controller_.activeFrameId()};
}

std::optional<SelectionPixels> ControllerAgentContext::selection() {
  const Document& doc = controller_.editor().doc();
  auto record = selectionToMask(controller_.selectionAndMove().selection(), doc.width, doc.height);
  if (!record) return std::nullopt;
  return SelectionPixels{std::move(record->points), record->bounds};
}

std::shared_ptr<const DescribeContext> ControllerAgentContext::describeContext() {
  return shell_ ? shell_->describeContext() : nullptr;
}

std::vector<CustomBrush> ControllerAgentContext::customBrushes() {
  return controller_.tools().customBrushes();
}

ActiveColors ControllerAgentContext::colors() {
  return {controller_.tools().currentColor(), controller_.tools().backgroundColor()};
}

void ControllerAgentContext::foldMoveSession() {
  controller_.foldMoveSession();
}

void ControllerAgentContext::besidePreviews(const std::function<void()>& edit) {
  controller_.besidePreviews(edit);
}

bool ControllerAgentContext::placesReferences() {
  return shell_ != nullptr;
}

void ControllerAgentContext::setReference(const Json& params, ReferenceDone done) {
  if (shell_) shell_->placeReference(params, std::move(done));
}

DocumentHost* ControllerAgentContext::host() {
  return shell_ ? shell_->documentHost() : nullptr;
}

}  // namespace zek
