#pragma once
// The agent context over the editor controller's AgentDocument role, with what only the shell
// knows asked of its AgentShell.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "agent/listener/agent_context.hpp"
#include "agent/listener/agent_shell.hpp"
#include "controller/roles/agent_document.hpp"

namespace zek {

class ControllerAgentContext final : public AgentContext {
 public:
  // The controller and the shell must outlive the context. Without a shell there is no
  // describe context, no reference placement and no document host.
  explicit ControllerAgentContext(AgentDocument& controller, AgentShell* shell = nullptr);

  // The controller's editor; a move in progress is folded back first, so that no agent sees
  // or saves the holes it leaves.
  DocumentEditor& editor() override;
  void afterChange() override;
  ActiveIds activeIds() override;
  // The controller's selection as points on the canvas (those off it left out).
  std::optional<SelectionPixels> selection() override;
  std::shared_ptr<const DescribeContext> describeContext() override;
  std::vector<CustomBrush> customBrushes() override;
  ActiveColors colors() override;
  void foldMoveSession() override;
  void besidePreviews(const std::function<void()>& edit) override;
  bool placesReferences() override;
  void setReference(const Json& params, ReferenceDone done) override;
  DocumentHost* host() override;

 private:
  AgentDocument& controller_;
  AgentShell* shell_;
};

}  // namespace zek
