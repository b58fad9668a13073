#pragma once
// The agent context over the editor controller's public interface, with what only the shell
// knows: its describe context, the reference placement and the document host.
#include <functional>
#include <memory>

#include "agent/listener/agent_context.hpp"
#include "controller/editor_controller.hpp"

namespace zek {

struct AgentShellHooks {
  std::function<std::shared_ptr<const DescribeContext>()> getDescribeContext;  // empty: none
  ReferencePlacer setReference;            // empty: placement unavailable
  std::function<DocumentHost*()> getHost;  // empty: no documentId targeting
};

// Every member reads the controller when it is called; the controller must outlive the
// context.
AgentContext controllerAgentContext(EditorController& controller, AgentShellHooks hooks);

}  // namespace zek
