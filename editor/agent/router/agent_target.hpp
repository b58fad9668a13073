#pragma once
// Which open document a request aims at: the active tab without `documentId`, else the tab
// the document host finds for it.
#include "agent/agent_outcome.hpp"
#include "agent/listener/agent_context.hpp"
#include "core/util/json.hpp"

namespace zek {

struct AgentTarget {
  DocumentEditor* editor = nullptr;
  bool active = false;
};

// The `documentId` member of the params, or null when there is none (null itself counts as
// given).
const Json* documentIdOf(const Json& params);

Result<AgentTarget> resolveAgentTarget(AgentContext& context, const Json& params);

}  // namespace zek
